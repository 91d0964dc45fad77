/*
 * Shows the history of one installed system in a read-only text pane, with export to a spreadsheet
 * and printing through a hook the caller sets. showSystem loads and then runs the dialog modally.
 * load reads the lines in one database read and keeps them in m_lines, which print hands to the
 * hook. exportHistory reads the system's label for the file name and lets exportSpreadsheet run
 * the sheet query for the system chosen by the last load. Print stays disabled until setPrintHook
 * gives a non-empty hook.
 */
#include "inspections/formhistoriesystemu.h"

#include "app/databasework.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"
#include "inspections/systemhistory.h"
#include "spreadsheet/spreadsheetexport.h"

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

    // History is a record of work done: shown, never edited here.
    m_text = form::readOnlyText(QStringLiteral("m1"), 0, this);
    m_text->setAccessibleName(QStringLiteral("Historie systému"));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_print = form::button(QStringLiteral("ButtonTisk"), QStringLiteral("Tisk"), this);
    // Off until setPrintHook supplies a hook.
    m_print->setEnabled(false);
    QPushButton *exportButton = form::button(QStringLiteral("ButtonExport"), QStringLiteral("Export…"), this);
    QPushButton *close = form::button(QStringLiteral("ButtonZavrit"), QStringLiteral("Zavřít"), this);
    close->setDefault(true);
    connect(m_print, &QPushButton::clicked, this, &TFormHistorieSystemu::print);
    connect(exportButton, &QPushButton::clicked, this, &TFormHistorieSystemu::exportHistory);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(exportButton);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    // The buttons sit above the text, and the text takes all spare height through its stretch of
    // 1.
    layout->addLayout(buttons);
    layout->addWidget(m_text, 1);
    resize(640, 480);
}

void TFormHistorieSystemu::setPrintHook(PrintHook hook)
{
    m_printHook = std::move(hook);
    // An empty hook turns the button off again.
    m_print->setEnabled(bool(m_printHook));
}

bool TFormHistorieSystemu::load(int sysobj)
{
    // The key is set and the old lines and text are cleared before the read, so a failed read
    // leaves an empty pane and nothing stale to print, while export already uses the new key.
    m_sysobj = sysobj;
    m_lines.clear();
    m_text->clear();
    const std::optional<QStringList> lines = readValue(
        m_session, [sysobj](db::Transaction &transaction) { return systemHistoryLines(transaction, sysobj); });
    if (!lines)
        return false;
    m_lines = *lines;
    m_text->setPlainText(m_lines.join(QLatin1Char('\n')));
    return true;
}

void TFormHistorieSystemu::showSystem(int sysobj)
{
    // After a failed read the dialog is not shown.
    if (!load(sysobj))
        return;
    exec(); // a dialog centres itself over its parent window
}

void TFormHistorieSystemu::print()
{
    if (!m_printHook)
        return;
    // Only exceptions derived from std::exception are caught and shown as an error notice.
    try {
        m_printHook(m_lines);
    } catch (const std::exception &) {
        m_session.messages().notice(QStringLiteral("Při tisku došlo k chybě."), {}, Messages::Icon::Error);
    }
}

void TFormHistorieSystemu::exportHistory()
{
    // A key below 1 names no system, so nothing is exported.
    if (m_sysobj < 1)
        return;
    const std::optional<SystemLabel> label =
        readValue(m_session, [this](db::Transaction &transaction) { return readSystemLabel(transaction, m_sysobj); });
    // A failed label read exports nothing, as there is no file name to offer.
    if (!label)
        return;
    exportSpreadsheet(m_session, this, historyFileName(*label),
                      [this](db::Transaction &transaction) { return readSystemHistorySheet(transaction, m_sysobj); });
}

} // namespace ursa
