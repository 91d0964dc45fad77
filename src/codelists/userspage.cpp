/*
 * Holds the users page, which lists users and edits each user's name and level, and its two
 * dialogs for a new user and a password change. Editing rights come only from the access level's
 * administration rule. A password change is allowed for the user's own row, or for any row when
 * changeAnyPassword holds. Saving and removing refuse the ADMIN key and the logged-in user's own
 * key. Both dialogs compare the two password fields first, then store only passwordDigest of the
 * text.
 */
#include "codelists/userspage.h"

#include "app/accesslevels.h"
#include "app/databasework.h"
#include "app/formkit.h"
#include "app/passworddigest.h"
#include "app/session.h"
#include "codelists/users.h"
#include "data/codelist.h"
#include "data/listgrid.h"
#include "data/pickers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace ursa {

namespace {

QLineEdit *passwordField(QFormLayout *form, const char *name, const QString &label)
{
    // Password fields take up to 32 characters and are shown masked.
    QLineEdit *field = form::addRow(form, label, form::lineEdit(QString::fromLatin1(name), 32));
    field->setEchoMode(QLineEdit::Password);
    return field;
}

void fillLevels(Session &session, QComboBox *picker)
{
    runReading(session, [picker](db::Transaction &t) { fillCodeListPicker(picker, t, CodeList::Levels); });
}

// The two password fields agree; otherwise the user is told with the dialog's text.
bool samePasswords(Session &session, const QLineEdit *password, const QLineEdit *confirmation, const QString &message)
{
    // The comparison is exact text, so two empty fields pass.
    if (password->text() == confirmation->text())
        return true;
    session.messages().notice(message, QStringLiteral("Ursa"), Messages::Icon::Error);
    return false;
}

} // namespace

UsersPage::UsersPage(Session &session, MainServices &services, Definition definition, QWidget *parent)
    : EditableCodeListPage(session, services, std::move(definition),
                           {QStringLiteral("Button51"), QStringLiteral("Button50"), QStringLiteral("Button53"),
                            QString(), QStringLiteral("Přidat")},
                           parent)
    , m_level(form::comboBox(QStringLiteral("cbnUzivOpravneni")))
    , m_password(form::button(QStringLiteral("Button52"), QStringLiteral("Změna hesla"), this))
{
    grid()->setObjectName(QStringLiteral("DBGrid1"));
    // The grid is kept tall enough for at least eight rows.
    showAtLeastRows(grid(), 8);
    m_name = form::addRow(form(), QStringLiteral("Jméno:"), form::lineEdit(QStringLiteral("ednUzivJmeno"), 32));
    form()->addRow(QStringLiteral("Úroveň oprávnění:"), m_level);
    buttonRow()->insertWidget(2, m_password);
    connect(m_password, &QPushButton::clicked, this, &UsersPage::changePassword);
    // Sets the password button for the row current at construction.
    UsersPage::applyAccessRules();
}

void UsersPage::load()
{
    fillLevels(m_session, m_level);
    EditableCodeListPage::load();
}

bool UsersPage::editingAllowed() const
{
    // This override makes editing depend only on the administration rule of the current access
    // level.
    return accessRules(accessLevel()).administration;
}

bool UsersPage::passwordChangeAllowed() const
{
    const int key = currentKey();
    // A negative key means no row is current. For example, user 5 may change the password of row 5
    // without changeAnyPassword, but not that of row 6.
    return key >= 0 && (key == m_session.state().userKey || accessRules(accessLevel()).changeAnyPassword);
}

void UsersPage::applyAccessRules()
{
    EditableCodeListPage::applyAccessRules();
    // Runs after the base rules, so the password button follows only passwordChangeAllowed.
    m_password->setEnabled(passwordChangeAllowed());
}

void UsersPage::showCurrent()
{
    m_name->setText(table()->current(QStringLiteral("USERNAME")).toString());
    selectByKey(m_level, table()->current(QStringLiteral("OPRAVNENI")).toInt());
    // The password button depends on the shown row, so it is re-evaluated for each row.
    applyAccessRules();
}

void UsersPage::saveCurrent(int key)
{
    // ADMIN is checked before the own account, so an administrator logged in as ADMIN sees the
    // ADMIN message.
    if (key == administratorKey) {
        refuse(QStringLiteral("Uživatel ADMIN nemůže být editován."));
        return;
    }
    if (key == m_session.state().userKey) {
        refuse(QStringLiteral("Sám sebe nemůžete editovat."));
        return;
    }
    // The list is reloaded only when the save was written; a taken name leaves the form as typed.
    if (finishWrite(saveUser(m_session, key, m_name->text(), selectedKey(m_level))))
        reloadSelecting(key);
}

std::optional<int> UsersPage::runNewDialog()
{
    TFormNovyUser dialog(m_session, window());
    return dialog.run();
}

void UsersPage::removeCurrent(int key)
{
    // The confirmation is asked first, so the ADMIN and self refusals come after the user has
    // already agreed.
    if (!confirmed(QStringLiteral("Skutečně odstranit tohoto uživatele?")))
        return;
    if (key == administratorKey) {
        refuse(QStringLiteral("Uživatel ADMIN nemůže být odstraněn."));
        return;
    }
    if (key == m_session.state().userKey) {
        refuse(QStringLiteral("Sám sebe nemůžete odstranit."));
        return;
    }
    // Only a written delete removes the row, and it is dropped from the list without a reload.
    if (finishWrite(deleteUser(m_session, key)))
        removeCurrentRow();
}

void UsersPage::changePassword()
{
    // The rule is checked again because the current row may have changed since the button was
    // enabled.
    if (!passwordChangeAllowed())
        return;
    TFormZmenaHesla dialog(m_session, currentKey(), window());
    dialog.run();
}

TFormNovyUser::TFormNovyUser(Session &session, QWidget *parent)
    : CodeListDialog(session, QStringLiteral("TFormNovyUser"), QStringLiteral("Nový uživatel"), parent)
    , m_level(form::comboBox(QStringLiteral("ComboBox1")))
{
    m_name = form::addRow(form(), QStringLiteral("Přihlašovací jméno:"), form::lineEdit(QStringLiteral("Edit1"), 32));
    m_password = passwordField(form(), "Edit2", QStringLiteral("Heslo:"));
    m_confirmation = passwordField(form(), "Edit3", QStringLiteral("Ověření hesla:"));
    form()->addRow(QStringLiteral("Úroveň oprávnění: "), m_level);
    // The dialog fills its own picker in a separate read.
    fillLevels(session, m_level);
}

std::optional<int> TFormNovyUser::write()
{
    if (!samePasswords(m_session, m_password, m_confirmation, QStringLiteral("Zadaná hesla se liší.")))
        return std::nullopt;
    // The plain password never reaches the database; addUser still refuses a name that another
    // user already has.
    return addUser(m_session, m_name->text(), passwordDigest(m_password->text()), selectedKey(m_level));
}

TFormZmenaHesla::TFormZmenaHesla(Session &session, int userKey, QWidget *parent)
    : CodeListDialog(session, QStringLiteral("TFormZmenaHesla"), QStringLiteral("Změna hesla"), parent)
    , m_userKey(userKey)
{
    m_password = passwordField(form(), "Edit1", QStringLiteral("Zadejte nové heslo:"));
    m_confirmation = passwordField(form(), "Edit2", QStringLiteral("Ověření hesla:"));
}

std::optional<int> TFormZmenaHesla::write()
{
    if (!samePasswords(m_session, m_password, m_confirmation, QStringLiteral("Byla zadána rozdílná hesla.")))
        return std::nullopt;
    // A failed or refused write keeps the dialog's result empty; success yields the user's key.
    if (!written(setUserPassword(m_session, m_userKey, passwordDigest(m_password->text()))))
        return std::nullopt;
    return m_userKey;
}

} // namespace ursa
