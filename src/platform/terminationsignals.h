#pragma once

#include <QObject>

class QSocketNotifier;

namespace ursa {

// Turns SIGTERM, SIGINT and SIGHUP (kill, Ctrl+C in a terminal, the end of the desktop
// session) into a Qt signal on the window thread, so that the program can end as
// closing its main window does. The embedded database engine installs handlers of its
// own for these signals when it first opens a database and would keep the program
// running; create this object after that first attach so that its handlers win. It
// unblocks the signals, so one that a job runner held back reaches the program then.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // Whether one of the signals arrived since this object was made: work that runs
    // without an event loop (a planning run) asks this to stop in time. The notice does
    // not wait for the event loop.
    static bool requested();

signals:
    void received(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace ursa
