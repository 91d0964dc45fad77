/*
 * A modal dialog that creates a code list row: run() clears the last key and shows the dialog,
 * accept() checks the storable inputs and then calls the subclass's write(), closing only when
 * that gives a key, and refuse() shows an error notice through the session's messages.
 */
#include "codelists/codelistdialog.h"

#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"
#include "app/storableinput.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace ursa {

CodeListDialog::CodeListDialog(Session &session, const QString &className, const QString &caption, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_form(new QFormLayout)
{
    setObjectName(className);
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addWidget(form::okCancelButtons(this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<int> CodeListDialog::run()
{
    // Cleared first, so a dialog shown again never returns the key of an earlier run.
    m_key.reset();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_key;
}

void CodeListDialog::accept()
{
    if (!checkStorableInputs(this, m_session.messages()))
        return;
    m_key = write();
    if (m_key)
        QDialog::accept();
}

void CodeListDialog::refuse(const QString &text, const QString &title)
{
    m_session.messages().notice(text, title, Messages::Icon::Error);
}

} // namespace ursa
