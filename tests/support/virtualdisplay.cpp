/*
 * Runs a private Xvfb server and drives windows on it with xdotool. The constructor starts Xvfb
 * and reads the display number it announces; each xdotool call runs with DISPLAY set to that name,
 * and type and keys focus the window before sending input, stopping at the first failing step.
 */
#include "virtualdisplay.h"

VirtualDisplay::VirtualDisplay()
{
    // Xvfb picks a free display itself and writes its number to the descriptor given
    // with -displayfd (here its standard output) once it accepts clients.
    m_server.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
    if (!m_server.waitForStarted(10000)) {
        m_error = "Xvfb did not start: " + m_server.errorString();
        return;
    }
    // Loops because a read may deliver only part of the line; it ends once a whole line is
    // buffered.
    while (!m_server.canReadLine()) {
        if (!m_server.waitForReadyRead(30000)) {
            m_error = "Xvfb did not announce its display: " + QString::fromLocal8Bit(m_server.readAllStandardError());
            return;
        }
    }
    // For example "99\n" becomes ":99".
    m_name = ":" + QString::fromLatin1(m_server.readLine()).trimmed();
}

VirtualDisplay::~VirtualDisplay()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(10000))
            m_server.kill();
        // Waits again after kill so the process has ended before m_server is destroyed.
        m_server.waitForFinished(10000);
    }
}

bool VirtualDisplay::xdotool(const QStringList &arguments, QString *output, int timeoutMs) const
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_name);
    tool.setProcessEnvironment(env);
    tool.start("xdotool", arguments);
    // On timeout the tool is killed and reaped, and its output is never read.
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished(10000);
        return false;
    }
    if (output)
        *output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QString VirtualDisplay::waitForWindow(const QString &titlePattern, int timeoutMs) const
{
    QString ids;
    if (!xdotool({"search", "--sync", "--onlyvisible", "--name", titlePattern}, &ids, timeoutMs))
        return {};
    // Search may print several ids, one per line; only the first is returned.
    return ids.section('\n', 0, 0);
}

bool VirtualDisplay::type(const QString &window, const QString &text) const
{
    return xdotool({"windowfocus", "--sync", window}) && xdotool({"type", "--delay", "20", text});
}

bool VirtualDisplay::keys(const QString &window, const QStringList &keyNames) const
{
    return xdotool({"windowfocus", "--sync", window}) && xdotool(QStringList{"key", "--delay", "20"} + keyNames);
}
