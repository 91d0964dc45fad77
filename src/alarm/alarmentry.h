#pragma once

#include "alarm/formzonyezs.h"

#include <QString>

class QWidget;

namespace ursa {

class Session;

// The alarm area's windows as the other areas open them (the shell wires the buttons).

// "Přiřazení typů zón EZS" of the systems catalogue page: TFormSysTypyEzs for the catalogue
// system, modal over the parent. Without a name the system's name is read from SYSTEMY.
void openSystemZoneTypes(Session &session, int catalogueSystem, const QString &systemName, QWidget *parent);
void openSystemZoneTypes(Session &session, int catalogueSystem, QWidget *parent);

// "Zóny EZS" of an installed alarm system: TFormZonyEZS, modal over the parent; "Tisk"
// hands its data to the print hook (disabled while there is none).
void openZones(Session &session, int sysobj, const QString &systemName, QWidget *parent, ZonesPrintHook print = {});

} // namespace ursa
