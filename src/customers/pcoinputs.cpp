/*
 * Sets each connection input's enabled state from the connection box, the capacity and the edit
 * right; no check state is changed here.
 */
#include "customers/pcoinputs.h"

#include <QCheckBox>

namespace ursa {

void applyPcoRule(const PcoInputs &inputs, int capacity, bool editable)
{
    inputs.connected->setEnabled(capacity != 0 && editable);
    const bool connected = inputs.connected->isChecked();
    for (QWidget *widget : inputs.followConnection)
        widget->setEnabled(connected);
    for (QWidget *widget : inputs.choices)
        widget->setEnabled(connected && editable);
    // Capacity 1 keeps the subsystem code disabled even while connected; capacity 2 enables it.
    inputs.subsystemCode->setEnabled(connected && capacity > 1);
    for (const auto &[box, value] : inputs.channels)
        value->setEnabled(connected && box->isChecked());
}

} // namespace ursa
