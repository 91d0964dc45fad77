/*
 * Implements the Messages interface with Qt message boxes: each call builds a modal QMessageBox
 * parented to m_parent, maps the icon through toQt and an empty title through windowTitle, and
 * runs the box with exec; for a question the pressed button is turned back into an Answer.
 */
#include "app/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace ursa {

namespace {

// Icon::None, and any value the switch does not list, falls through to NoIcon.
QMessageBox::Icon toQt(Messages::Icon icon)
{
    switch (icon) {
    case Messages::Icon::Information:
        return QMessageBox::Information;
    case Messages::Icon::Warning:
        return QMessageBox::Warning;
    case Messages::Icon::Error:
        return QMessageBox::Critical;
    case Messages::Icon::Question:
        return QMessageBox::Question;
    case Messages::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString windowTitle(const QString &title)
{
    // An empty title would show the program file's name; the program's own name reads better.
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

} // namespace

void QtMessages::notice(const QString &text, const QString &title, Icon icon)
{
    QMessageBox box(toQt(icon), windowTitle(title), text, QMessageBox::Ok, m_parent);
    box.exec();
}

Messages::Answer QtMessages::question(const QString &text, const QString &title, Buttons buttons, Icon icon)
{
    // Yes and No are the base set: YesNoCancel adds Cancel, Ok replaces both, and YesNo keeps the
    // base.
    QMessageBox::StandardButtons standard = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel)
        standard |= QMessageBox::Cancel;
    else if (buttons == Buttons::Ok)
        standard = QMessageBox::Ok;
    QMessageBox box(toQt(icon), windowTitle(title), text, standard, m_parent);
    box.setButtonText(QMessageBox::Yes, QStringLiteral("Ano"));
    box.setButtonText(QMessageBox::No, QStringLiteral("Ne"));
    box.setButtonText(QMessageBox::Cancel, QStringLiteral("Storno"));
    box.setEscapeButton(buttons == Buttons::YesNoCancel ? QMessageBox::Cancel : QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        // Any other result, No included, reads as Cancel when the box offered Cancel, else as No.
        return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
    }
}

void QtMessages::error(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, windowTitle(QString()), text, QMessageBox::Ok, m_parent);
    box.exec();
}

} // namespace ursa
