#pragma once

#include <QProcess>
#include <QString>

// A virtual X display of the test's own (Xvfb) on which the real program runs in real
// windows, driven the way a user drives it: keys typed into the focused window. Every
// wait is for a window to appear, never for a time to pass.
class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();

    // Empty when the display runs; otherwise why it could not start.
    QString error() const { return m_error; }
    QString name() const { return m_name; }

    // Waits until a window whose title matches the pattern (a regular expression) is
    // shown, and returns its id (empty when none appeared within the time limit).
    QString waitForWindow(const QString &titlePattern, int timeoutMs = 60000) const;
    // Gives the window the keyboard focus and types the text into it.
    bool type(const QString &window, const QString &text) const;
    // Presses keys by their X names ("Tab", "Return").
    bool keys(const QString &window, const QStringList &keyNames) const;

private:
    bool xdotool(const QStringList &arguments, QString *output = nullptr, int timeoutMs = 30000) const;

    QProcess m_server;
    QString m_name;
    QString m_error;
};
