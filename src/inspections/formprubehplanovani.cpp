#include "inspections/formprubehplanovani.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace ursa {

TFormPrubehPlanovani::TFormPrubehPlanovani(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("TFormPrubehPlanovani"));
    setWindowTitle(QStringLiteral("Ukazatel průběhu plánování"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setMinimum(0);
    m_bar->setMaximum(0);
    m_bar->setValue(0);
    m_bar->setMinimumWidth(320);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Probíhá automatické plánování kontrol"), this));
    layout->addWidget(m_bar);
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
    if (m_bar->value() < m_bar->maximum())
        m_bar->setValue(m_bar->value() + 1);
    repaint();
}

} // namespace ursa
