#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// A named child widget of a window under test; the test stops when there is none.
template <typename T>
T *child(const QObject *parent, const char *name)
{
    T *widget = parent->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}
