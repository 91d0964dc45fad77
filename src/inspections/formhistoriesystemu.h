#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace ursa {

class Session;

// The history window of an installed system: every performed inspection as plain text in
// the read-only field m1, with "Tisk", "Export…" (the history as a spreadsheet: date,
// type, technician, note) and "Zavřít". Created once and reused for any system.
class TFormHistorieSystemu : public QDialog
{
    Q_OBJECT

public:
    using PrintHook = std::function<void(const QStringList &lines)>;

    explicit TFormHistorieSystemu(Session &session, QWidget *parent = nullptr);

    // What "Tisk" does with the lines on show; without a hook the button is disabled.
    // A hook that throws makes the window report "Při tisku došlo k chybě.".
    void setPrintHook(PrintHook hook);

    // Loads the system's history into m1 and shows the window modally.
    void showSystem(int sysobj);
    // Loads the system's history into m1; on a database error shows the server's message,
    // leaves m1 empty and returns false.
    bool load(int sysobj);

    int system() const { return m_sysobj; }
    const QStringList &lines() const { return m_lines; }

private:
    void print();
    void exportHistory();

    Session &m_session;
    int m_sysobj = 0;
    QStringList m_lines;
    PrintHook m_printHook;
    QPlainTextEdit *m_text;
    QPushButton *m_print;
};

} // namespace ursa
