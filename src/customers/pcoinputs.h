#pragma once

#include <QList>
#include <utility>

class QCheckBox;
class QWidget;

namespace ursa {

// The inputs of a system's connection to a monitoring station, as the installed-system
// panel and the customer wizard both show them.
struct PcoInputs
{
    QCheckBox *connected = nullptr;                    // "Systém je připojen na PCO"
    QList<QWidget *> followConnection;                 // date, system code: usable while connected
    QList<QWidget *> choices;                          // firm and the channel boxes: editors only
    QWidget *subsystemCode = nullptr;                  // only for divisible systems
    QList<std::pair<QCheckBox *, QWidget *>> channels; // each box with its number or code
};

// Enables the inputs by the connection box, the channel boxes and the monitoring
// capacity (0: not connectable, more than 1: divisible). Read-only users change none.
// A system that cannot be connected is unchecked by the caller when its capacity is set.
void applyPcoRule(const PcoInputs &inputs, int capacity, bool editable);

} // namespace ursa
