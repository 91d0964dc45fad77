#pragma once

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

// The names of the widgets that Tab visits in the active window, from first on until
// the focus comes back to it (a hundred at most). A widget that takes Tab itself for a
// while (a grid going from cell to cell) is listed once, when the focus leaves it.
inline QStringList tabOrder(QWidget *first)
{
    first->setFocus(Qt::TabFocusReason);
    QStringList names;
    QWidget *focus = QApplication::focusWidget();
    while (focus && names.size() < 100) {
        names << focus->objectName();
        QWidget *const current = focus;
        for (int presses = 0; presses < 100 && focus == current; ++presses) {
            QTest::keyClick(focus, Qt::Key_Tab);
            focus = QApplication::focusWidget();
        }
        if (focus == first || focus == current)
            break;
    }
    return names;
}
