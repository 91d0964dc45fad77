#pragma once

#include <QObject>

class QPushButton;

namespace ursa {

class InspectionListTab;
class Session;

// The command buttons under an inspection list: "Editovat záznam" (and a double-click
// or Enter on the grid), "Vložit kontrolu" and "Odstranit kontrolu" (and Delete on the
// grid) on the planned list, "Tržby" on the performed one, and the two print buttons,
// "Protokol" and "Export…" of both ("Oznámit PCO" of the planned list after "Protokol").
class InspectionListButtons : public QObject
{
    Q_OBJECT

public:
    InspectionListButtons(Session &session, InspectionListTab *tab);

    // "Vložit kontrolu": the wizard preselects the current row's customer, object and
    // system; the planned list reloads on the new row when it was marked for reloading.
    void insertInspection();
    void editCurrent();
    void deleteCurrent();
    void showRevenue();
    // "Export…": the list as a spreadsheet, the columns the grid shows in its order (prices
    // only for levels that see them); with several rows selected it asks whether only
    // those go, otherwise (or on No) the whole list does. The list is read whole first.
    void exportList();

signals:
    // "Protokol" (ButtonProtokolN / ButtonProtokolP): the protocol of the current row's
    // inspection (its OPRAVY key); nothing for an empty list.
    void protocolRequested(int inspectionKey);
    // "Oznámit PCO" (ButtonOznamitPCO, the planned list's): the notice for the monitoring
    // stations over the list's dates.
    void pcoNoticeRequested();

protected:
    // Enter and Delete on the grid.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *addButton(const char *name, const QString &caption);

    Session &m_session;
    InspectionListTab *m_tab;
    QPushButton *m_edit = nullptr;
    QPushButton *m_remove = nullptr; // the planned list's only
};

} // namespace ursa
