#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace ursa {

// The progress window of a planning run: one step per installed system, and the list of
// systems that could not be planned, which stays on screen after the run until closed.
class TFormPrubehPlanovani : public QWidget
{
    Q_OBJECT

public:
    explicit TFormPrubehPlanovani(QWidget *parent = nullptr);

    void setMaximum(int maximum);
    // Advances the bar by one step and repaints the window at once.
    void stepIt();

    // Lists a system that could not be planned ("customer / object / system").
    void addNotPlanned(const QString &system);
    bool hasNotPlanned() const;
    // The run is over: the window says so and waits for "Zavřít", which deletes it.
    void showFinished();

    QProgressBar *progressBar() const { return m_bar; }

private:
    void centre();

    QLabel *m_text;
    QProgressBar *m_bar;
    QLabel *m_notPlannedLabel;
    QListWidget *m_notPlanned;
    QPushButton *m_close;
};

} // namespace ursa
