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

class SearchPicker;
class Session;

// The "Filtr" group under an inspection list: thirteen conditions, each a check box
// with its value control, and the buttons "Zapnout", "Vypnout" and "Vše vymazat".
// Control names carry the list's prefix: cfp/vfp/bfp on the performed list,
// cfn/vfn/bfn on the planned one. Customer, object and installed system are searched
// (SearchPicker) and read nothing until their box is ticked; the object and system
// searches follow the customer and object chosen above them.
class InspectionFilterPanel : public QGroupBox
{
    Q_OBJECT

public:
    InspectionFilterPanel(Session &session, InspectionListMode mode, QWidget *parent = nullptr);

    InspectionListMode mode() const { return m_mode; }

    // Refills this list's picker of one kind (FilterKind) from the database; a register
    // picker reads its current row again (nothing when its box is not ticked).
    void reloadKind(int kind);
    // Boxes enabled but "ins. systém", value controls disabled, dates set to today.
    void setStartState(const QDate &today);
    // The filter the panel's controls describe now.
    FiltrKontrol filter() const;
    bool isOn() const { return m_on; }

    void switchOn();
    void switchOff();
    void clearAll();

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
    // Narrows the object and installed-system searches to the customer and object chosen now.
    void followChoices();
    void follow(FilterCondition id, const PickerSearch &search);
    QString prefix(char kind) const;
    QCheckBox *box(FilterCondition id) const { return m_conditions[std::size_t(id)].box; }
    QComboBox *picker(FilterCondition id) const;
    SearchPicker *searchPicker(FilterCondition id) const;
    // The key chosen in a ticked register picker, else -1.
    int chosenKey(FilterCondition id) const;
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
