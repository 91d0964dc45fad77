/*
 * Progress window of a planning run. The constructor shows a busy bar with no maximum and centres
 * the window. setMaximum switches it to counted steps, and stepIt advances it one step per system.
 * addNotPlanned reveals the hidden list on its first entry and re-centres the grown window.
 * showFinished then changes the caption, shows "Zavřít" and makes the window delete itself when it
 * is closed.
 */
#include "inspections/formprubehplanovani.h"

#include "app/formkit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace ursa {

TFormPrubehPlanovani::TFormPrubehPlanovani(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("TFormPrubehPlanovani"));
    setWindowTitle(QStringLiteral("Ukazatel průběhu plánování"));
    m_text = new QLabel(QStringLiteral("Probíhá automatické plánování kontrol"), this);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setMinimum(0);
    // With minimum and maximum both 0, QProgressBar shows a busy indicator until setMaximum gives
    // it a count.
    m_bar->setMaximum(0);
    m_bar->setValue(0);
    m_bar->setMinimumWidth(320);
    m_notPlannedLabel = new QLabel(QStringLiteral("Tyto systémy se nepodařilo naplánovat:"), this);
    m_notPlanned = new QListWidget(this);
    m_notPlanned->setObjectName(QStringLiteral("ListNenaplanovane"));
    m_close = form::button(QStringLiteral("ButtonZavrit"), QStringLiteral("Zavřít"), this);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    m_notPlannedLabel->hide();
    m_notPlanned->hide();
    m_close->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(m_notPlannedLabel);
    layout->addWidget(m_notPlanned);
    layout->addWidget(m_close, 0, Qt::AlignRight);
    centre();
}

void TFormPrubehPlanovani::centre()
{
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFormPrubehPlanovani::setMaximum(int maximum)
{
    m_bar->setMaximum(maximum);
    m_bar->setValue(0);
}

void TFormPrubehPlanovani::stepIt()
{
    // Extra steps past the maximum are ignored, so the bar stops at full.
    if (m_bar->value() < m_bar->maximum())
        m_bar->setValue(m_bar->value() + 1);
    // repaint() paints at once instead of waiting for the event loop, so progress is visible while
    // the run is still working.
    repaint();
}

void TFormPrubehPlanovani::addNotPlanned(const QString &system)
{
    m_notPlanned->addItem(system);
    // Only the first entry reveals the label and list and re-centres the window, which is taller
    // from then on.
    if (m_notPlanned->isHidden()) {
        m_notPlannedLabel->show();
        m_notPlanned->show();
        centre();
    }
    repaint();
}

bool TFormPrubehPlanovani::hasNotPlanned() const
{
    return m_notPlanned->count() > 0;
}

void TFormPrubehPlanovani::showFinished()
{
    m_text->setText(QStringLiteral("Automatické plánování kontrol skončilo"));
    m_close->show();
    // Deletion on close is turned on only here, so closing the window before the run ends does not
    // destroy it.
    setAttribute(Qt::WA_DeleteOnClose);
    show();
    raise();
}

} // namespace ursa
