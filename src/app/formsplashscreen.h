#pragma once

#include <QWidget>

class QProgressBar;

namespace ursa {

// Shown while the main window loads after the login; the bar ends at 6.
class TFormSplashScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TFormSplashScreen(QWidget *parent = nullptr);
    void step();
    QProgressBar *progressBar() const { return m_progress; }

private:
    QProgressBar *m_progress;
};

} // namespace ursa
