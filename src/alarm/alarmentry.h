#pragma once

#include <QString>

class QWidget;

namespace ursa {

class Session;

// The alarm area's windows as the other areas open them (the shell wires the buttons).

// "Přiřazení typů zón EZS" of the systems catalogue page: TFormSysTypyEzs for the catalogue
// system, modal over the parent. Without a name the system's name is read from SYSTEMY.
void openSystemZoneTypes(Session &session, int catalogueSystem, const QString &systemName, QWidget *parent);
void openSystemZoneTypes(Session &session, int catalogueSystem, QWidget *parent);

} // namespace ursa
