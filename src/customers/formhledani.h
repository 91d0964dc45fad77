#pragma once

#include "customers/nodetag.h"
#include "customers/registersearch.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace ursa {

class Session;

// "Hledání": finds customers, objects and installed systems by free text, by IČO or by
// the codes of a monitoring station, one hit per line. A double-click on a hit (or
// Enter on it) closes the window with OK and chosen() tells which node to show.
class TFormHledani : public QDialog
{
    Q_OBJECT

public:
    explicit TFormHledani(Session &session, QWidget *parent = nullptr);

    // The hit taken when the window was accepted.
    std::optional<NodeTag> chosen() const { return m_chosen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search();
    void choose(QListWidgetItem *item);

    Session &m_session;
    QLineEdit *m_text;
    QCheckBox *m_inCustomers;
    QCheckBox *m_inObjects;
    QLineEdit *m_ico;
    QLineEdit *m_systemCode;
    QLineEdit *m_subsystemCode;
    QListWidget *m_result;
    QList<SearchHit> m_hits;
    std::optional<NodeTag> m_chosen;
};

} // namespace ursa
