#pragma once

#include <QWidget>

class QProgressBar;

namespace ursa {

// The progress window of a planning run: one step per installed system.
class TFormPrubehPlanovani : public QWidget
{
    Q_OBJECT

public:
    explicit TFormPrubehPlanovani(QWidget *parent = nullptr);

    void setMaximum(int maximum);
    // Advances the bar by one step and repaints the window at once.
    void stepIt();

    QProgressBar *progressBar() const { return m_bar; }

private:
    QProgressBar *m_bar;
};

} // namespace ursa
