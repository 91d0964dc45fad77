#pragma once

#include "codelists/codelistdialog.h"
#include "codelists/editablecodelistpage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ursa {

// " Systémy ": the catalogue of the systems the firm installs.
class SystemsCataloguePage : public EditableCodeListPage
{
    Q_OBJECT

public:
    SystemsCataloguePage(Session &session, MainServices &services, Definition definition, QWidget *parent = nullptr);
    void load() override;

signals:
    // "Přiřazení typů zón EZS" on an entry of the type "EZS". Nothing happens until the
    // zone type assignment is connected here.
    void zoneTypeAssignmentRequested(int systemKey, const QString &systemName);

protected:
    void applyAccessRules() override;
    void showCurrent() override;
    void saveCurrent(int key) override;
    std::optional<int> runNewDialog() override;
    void removeCurrent(int key) override;

private:
    void updateEnabling();
    void assignZoneTypes();

    QLineEdit *m_name;
    QLineEdit *m_description;
    QComboBox *m_type; // ComboBox3, the types' names
    QCheckBox *m_active;
    QCheckBox *m_pco;
    QCheckBox *m_divisible;
    QComboBox *m_maximum;     // editable
    QPushButton *m_zoneTypes; // Button61
};

// "Nový systém".
class TFormNovySystem : public CodeListDialog
{
    Q_OBJECT

public:
    TFormNovySystem(Session &session, QWidget *parent);

protected:
    std::optional<int> write() override;

private:
    void updateEnabling();

    QLineEdit *m_name;
    QLineEdit *m_description;
    QComboBox *m_type; // the types' abbreviations
    QCheckBox *m_active;
    QCheckBox *m_pco;
    QCheckBox *m_divisible;
    QComboBox *m_maximum; // a fixed list
};

} // namespace ursa
