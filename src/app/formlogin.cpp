/*
 * The login dialog has a name field prefilled with the last login and a masked password field;
 * Přihlásit accepts it and Storno rejects it. ask runs it modally and, on acceptance, hands back
 * the typed name and the digest of the password, never the password itself. showEvent puts the
 * cursor where typing is needed.
 */
#include "app/formlogin.h"

#include "app/formkit.h"
#include "app/passworddigest.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ursa {

TFormLogin::TFormLogin(const QString &lastLogin, QWidget *parent)
    : QDialog(parent)
    , m_name(form::lineEdit(QStringLiteral("Edit1"), 32))
    , m_password(form::lineEdit(QStringLiteral("Edit2"), 32))
{
    setObjectName(QStringLiteral("TFormLogin"));
    setWindowTitle(QStringLiteral("Přihlášení do systému"));

    auto *heading = new QLabel(QStringLiteral("Přihlášení do systému"));
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    auto *product = new QLabel(QStringLiteral("Ursa"));
    QFont productFont = product->font();
    productFont.setItalic(true);
    product->setFont(productFont);

    m_name->setText(lastLogin);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Jméno:"), m_name);
    form->addRow(QStringLiteral("Heslo:"), m_password);
    auto *hint = new QLabel(QStringLiteral("Rozlišujte velká a malá písmena."));

    QPushButton *login = form::button(QStringLiteral("ButtonPrihlasit"), QStringLiteral("Přihlásit"));
    // As the default button, Přihlásit is pressed by Enter in either field.
    login->setDefault(true);
    QPushButton *cancel = form::button(QStringLiteral("ButtonStorno"), QStringLiteral("Storno"));
    connect(login, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(login);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(product);
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

QString TFormLogin::name() const
{
    return m_name->text();
}

QString TFormLogin::digest() const
{
    return passwordDigest(m_password->text());
}

// Both out parameters are left untouched when the dialog is cancelled or closed.
bool TFormLogin::ask(QString &name, QString &digest)
{
    if (exec() != QDialog::Accepted)
        return false;
    name = this->name();
    digest = this->digest();
    return true;
}

void TFormLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // With a remembered name the user only has to type the password, so the focus goes there.
    if (!m_name->text().isEmpty())
        m_password->setFocus();
    else
        m_name->setFocus();
}

} // namespace ursa
