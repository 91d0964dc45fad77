#include "inspections/formhistoriesystemu.h"

#include "app/messages.h"
#include "app/session.h"
#include "inspections/systemhistory.h"
#include "platform/db/dberror.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace ursa {

TFormHistorieSystemu::TFormHistorieSystemu(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("TFormHistorieSystemu"));
    setWindowTitle(QStringLiteral("Historie systému"));
    setSizeGripEnabled(true);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("m1"));
    m_text->setAccessibleName(QStringLiteral("Historie systému"));
    // History is a record of work done: shown, never edited here.
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_print = new QPushButton(QStringLiteral("Tisk"), this);
    m_print->setObjectName(QStringLiteral("ButtonTisk"));
    m_print->setEnabled(false);
    auto *close = new QPushButton(QStringLiteral("Zavřít"), this);
    close->setObjectName(QStringLiteral("ButtonZavrit"));
    close->setDefault(true);
    connect(m_print, &QPushButton::clicked, this, &TFormHistorieSystemu::print);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_text, 1);
    resize(640, 480);
}

void TFormHistorieSystemu::setPrintHook(PrintHook hook)
{
    m_printHook = std::move(hook);
    m_print->setEnabled(bool(m_printHook));
}

bool TFormHistorieSystemu::load(int sysobj)
{
    m_sysobj = sysobj;
    m_lines.clear();
    m_text->clear();
    try {
        m_lines = systemHistoryLines(m_session.tMain(), sysobj);
    } catch (const db::DbError &error) {
        m_session.showError(error);
        return false;
    }
    m_text->setPlainText(m_lines.join(QLatin1Char('\n')));
    return true;
}

void TFormHistorieSystemu::showSystem(int sysobj)
{
    if (!load(sysobj))
        return;
    exec(); // a dialog centres itself over its parent window
}

void TFormHistorieSystemu::print()
{
    if (!m_printHook)
        return;
    try {
        m_printHook(m_lines);
    } catch (const std::exception &) {
        m_session.messages().notice(QStringLiteral("Při tisku došlo k chybě."), {}, Messages::Icon::Error);
    }
}

} // namespace ursa
