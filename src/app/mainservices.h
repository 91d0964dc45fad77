#pragma once

#include "data/codelist.h"

namespace ursa {

// Which list's filter pickers: the planned list (1), the performed list (2), both (3).
enum FilterSide { SidePlanned = 1, SidePerformed = 2, BothSides = 3 };

// Pickers of the customer register's panels that follow a code list.
enum class RegisterPicker { Zones, SecurityDegrees, ObjectTypes, CatalogueSystems, Units, MonitoringFirms };

// What the main window offers to the tabs and dialogs it hosts.
class MainServices
{
public:
    virtual ~MainServices() = default;

    // Refills the filter pickers of the inspection lists for the kinds in the mask.
    virtual void reloadFilterPickers(int kinds, int sides) = 0;
    // Refills one picker of the customer register's panels after its code list changed,
    // keeping the shown record's value. Hosts without the register ignore it.
    virtual void refillRegisterPicker(RegisterPicker /*picker*/) {}
};

} // namespace ursa
