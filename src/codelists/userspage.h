#pragma once

#include "codelists/codelistdialog.h"
#include "codelists/editablecodelistpage.h"

class QComboBox;
class QLineEdit;

namespace ursa {

// " Uživatelé " of the settings node "Nastavení": only the administrator adds, deletes
// and edits users; everybody who sees the page may change the own password, the
// administrator anybody's. ADMIN and the own account can be neither deleted nor edited.
class UsersPage : public EditableCodeListPage
{
    Q_OBJECT

public:
    UsersPage(Session &session, MainServices &services, Definition definition, QWidget *parent = nullptr);
    void load() override;

protected:
    bool editingAllowed() const override;
    void applyAccessRules() override;
    void showCurrent() override;
    void saveCurrent(int key) override;
    std::optional<int> runNewDialog() override;
    void removeCurrent(int key) override;

private:
    bool passwordChangeAllowed() const;
    void changePassword();

    QLineEdit *m_name;       // ednUzivJmeno
    QComboBox *m_level;      // cbnUzivOpravneni
    QPushButton *m_password; // Button52
};

// "Nový uživatel".
class TFormNovyUser : public CodeListDialog
{
    Q_OBJECT

public:
    TFormNovyUser(Session &session, QWidget *parent);

protected:
    std::optional<int> write() override;

private:
    QLineEdit *m_name;
    QLineEdit *m_password;
    QLineEdit *m_confirmation;
    QComboBox *m_level;
};

// "Změna hesla" of one user.
class TFormZmenaHesla : public CodeListDialog
{
    Q_OBJECT

public:
    TFormZmenaHesla(Session &session, int userKey, QWidget *parent);

protected:
    std::optional<int> write() override;

private:
    int m_userKey;
    QLineEdit *m_password;
    QLineEdit *m_confirmation;
};

} // namespace ursa
