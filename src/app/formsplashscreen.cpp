/*
 * A frameless splash window with a title, a busy line, a six-step progress bar and the program
 * version, centred on the primary screen. Each step call fills one more part of the bar.
 */
#include "app/formsplashscreen.h"

#include "app/version.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace ursa {

TFormSplashScreen::TFormSplashScreen(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_progress(new QProgressBar)
{
    setObjectName(QStringLiteral("TFormSplashScreen"));
    auto *title = new QLabel(QStringLiteral("URSA Splash screen"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2.0);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    auto *busy = new QLabel(QStringLiteral("probíhá inicializace"));
    busy->setAlignment(Qt::AlignCenter);
    auto *version = new QLabel(QStringLiteral("Verze ") + programVersion());
    version->setAlignment(Qt::AlignCenter);

    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // Six steps, so after three step calls the bar is half full.
    m_progress->setRange(0, 6);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 24, 30, 24);
    layout->addWidget(title);
    layout->addWidget(busy);
    layout->addSpacing(12);
    layout->addWidget(m_progress);
    layout->addWidget(version);
    setStyleSheet(QStringLiteral("TFormSplashScreen { background: #f4f1e8; border: 1px solid #777; }"));
    setFixedSize(380, 190);
    // Without a primary screen the window keeps its default position.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFormSplashScreen::step()
{
    m_progress->setValue(m_progress->value() + 1);
    // repaint paints at once, so the bar moves even while the loading work keeps the event loop
    // from running.
    repaint();
}

} // namespace ursa
