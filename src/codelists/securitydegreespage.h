#pragma once

#include "codelists/codelistdialog.h"
#include "codelists/editablecodelistpage.h"
#include "codelists/securitydegrees.h"

#include <functional>

class QComboBox;
class QLineEdit;

namespace ursa {

class Messages;

// The fields of a security degree, the same on the page and in the new-degree dialog.
struct DegreeFields
{
    void build(QFormLayout *form);
    // Fills both unit pickers; a database error is shown.
    void fillUnits(Session &session);
    // The degree as typed; nullopt after telling the user what is wrong. named decides
    // whether the name and the abbreviation are given.
    std::optional<SecurityDegree> read(Messages &messages, const std::function<bool(const QString &)> &named,
                                       const QString &namesMessage) const;

    QLineEdit *abbreviation = nullptr; // Edit2
    QLineEdit *name = nullptr;         // Edit1
    QLineEdit *first = nullptr;        // Edit3
    QComboBox *firstUnit = nullptr;    // ComboBox1
    QLineEdit *period = nullptr;       // Edit4
    QComboBox *periodUnit = nullptr;   // ComboBox2
    QLineEdit *revisions = nullptr;    // Edit5
};

// "Stupně zabezpečení": the security degrees with their default inspection schedule.
class SecurityDegreesPage : public EditableCodeListPage
{
    Q_OBJECT

public:
    SecurityDegreesPage(Session &session, MainServices &services, Definition definition, QWidget *parent = nullptr);
    void load() override;

protected:
    void showCurrent() override;
    void saveCurrent(int key) override;
    std::optional<int> runNewDialog() override;
    void removeCurrent(int key) override;

private:
    DegreeFields m_fields;
};

// "Nový stupeň zabezpečení".
class TFormNovaKategorie : public CodeListDialog
{
    Q_OBJECT

public:
    TFormNovaKategorie(Session &session, QWidget *parent);

protected:
    std::optional<int> write() override;

private:
    DegreeFields m_fields;
};

} // namespace ursa
