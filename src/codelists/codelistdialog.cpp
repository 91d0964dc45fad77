#include "codelists/codelistdialog.h"

#include "app/messages.h"
#include "app/session.h"
#include "app/storableinput.h"
#include "codelists/codelistform.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ursa {

CodeListDialog::CodeListDialog(Session &session, const QString &className, const QString &caption, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_form(new QFormLayout)
{
    setObjectName(className);
    setWindowTitle(caption);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = newButton(QStringLiteral("ButtonOK"), QStringLiteral("OK"));
    ok->setDefault(true);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(newButton(QStringLiteral("ButtonStorno"), QStringLiteral("Storno")), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CodeListDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<int> CodeListDialog::run()
{
    m_key.reset();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_key;
}

void CodeListDialog::confirm()
{
    if (!checkStorableInputs(this, m_session.messages()))
        return;
    m_key = write();
    if (m_key)
        accept();
}

void CodeListDialog::refuse(const QString &text, const QString &title)
{
    m_session.messages().notice(text, title, Messages::Icon::Error);
}

} // namespace ursa
