/*
 * Opens the alarm area's modal windows: the zone-type assignment of a catalogue system and the
 * zone list of an installed system. The overload without a name first reads NAZEV from SYSTEMY in
 * a reading transaction, then hands over to the named overload.
 */
#include "alarm/alarmentry.h"

#include "alarm/formsystypyezs.h"
#include "app/databasework.h"
#include "app/session.h"
#include "platform/db/statement.h"

namespace ursa {

void openSystemZoneTypes(Session &session, int catalogueSystem, const QString &systemName, QWidget *parent)
{
    TFormSysTypyEzs dialog(session, catalogueSystem, systemName, parent);
    dialog.exec();
}

void openSystemZoneTypes(Session &session, int catalogueSystem, QWidget *parent)
{
    QString name;
    // A failed read opens nothing; an unknown key leaves the name empty and the window still
    // opens.
    if (!runReading(session, [&](db::Transaction &t) {
            db::Statement statement(t, QStringLiteral("select NAZEV from SYSTEMY where MAININDEX = ?"));
            statement.bind(0, catalogueSystem);
            statement.execute();
            if (statement.hasRow())
                name = statement.text(0);
        }))
        return;
    openSystemZoneTypes(session, catalogueSystem, name, parent);
}

void openZones(Session &session, int sysobj, const QString &systemName, QWidget *parent, ZonesPrintHook print)
{
    TFormZonyEZS window(session, sysobj, systemName, parent);
    window.setPrintHook(std::move(print));
    window.exec();
}

} // namespace ursa
