#pragma once

#include "inspections/inspectionfilterconditions.h"

#include <QGroupBox>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

namespace ursa {

class Session;

// The "Filtr" group under an inspection list: thirteen conditions, each a check box
// with its value control, and the buttons "Zapnout", "Vypnout" and "Vše vymazat".
// Control names carry the list's prefix: cfp/vfp/bfp on the performed list,
// cfn/vfn/bfn on the planned one.
class InspectionFilterPanel : public QGroupBox
{
    Q_OBJECT

public:
    InspectionFilterPanel(Session &session, InspectionListMode mode, QWidget *parent = nullptr);

    InspectionListMode mode() const { return m_mode; }
    int side() const;

    // Refills this list's picker of one kind (FilterKind) from the database.
    void reloadKind(int kind);
    // Boxes enabled but "ins. systém", value controls disabled, dates set to today.
    void setStartState(const QDate &today);
    // The filter the panel's controls describe now.
    FiltrKontrol filter() const;
    bool isOn() const { return m_on; }

    void switchOn();
    void switchOff();
    void clearAll();

    // Set by the main window: refills filter pickers by kind mask and side.
    std::function<void(int kinds, int sides)> reloadPickers;

signals:
    // The filter was switched on or off: the list must be rebuilt and reloaded.
    void filterChanged();

private:
    struct Condition
    {
        QCheckBox *box = nullptr;
        QWidget *value = nullptr; // a QComboBox or a QDateEdit, or none
    };

    void addCondition(const FilterConditionDef &definition);
    void onBoxToggled(FilterCondition id, bool checked);
    void requestReload(int kinds, int sides);
    QString prefix(char kind) const;
    QCheckBox *box(FilterCondition id) const { return m_conditions[std::size_t(id)].box; }
    QComboBox *picker(FilterCondition id) const;
    QDateEdit *dateField(FilterCondition id) const;

    Session &m_session;
    InspectionListMode m_mode;
    std::array<Condition, filterConditionCount> m_conditions;
    QPushButton *m_on_button = nullptr;
    QPushButton *m_off_button = nullptr;
    QPushButton *m_clear_button = nullptr;
    bool m_on = false;
};

} // namespace ursa
