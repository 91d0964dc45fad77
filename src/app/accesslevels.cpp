/*
 * Turns an access level number into the flags of AccessRules, and holds the two fixed lists of
 * main-window control object names that read-only levels and non-administrators lose. Each list is
 * a function-local static: it is built on the first call and returned by reference, so every later
 * call gets the same list.
 */
#include "app/accesslevels.h"

namespace ursa {

// Any level outside 0 to 4 matches none of the comparisons, so every flag keeps the struct's
// default of false. Example: level 3 sees both tabs, is read-only and sees no prices; level 2 sees
// neither tab, may edit, and has limited inspection edits.
AccessRules accessRules(int level)
{
    AccessRules rules;
    // Levels 0, 1 and 3 see both the customers and the settings tab; levels 2 and 4 see neither.
    const bool allTabs = level == 0 || level == 1 || level == 3;
    rules.customersTabVisible = allTabs;
    rules.settingsTabVisible = allTabs;
    rules.readOnly = level == 3 || level == 4;
    rules.pricesShown = level == 0 || level == 1;
    rules.deleteInspectionAllowed = level == 0 || level == 1;
    rules.inspectionEditLimited = level == 2 || level == 4;
    rules.planningCheckAtStartup = level == 0 || level == 1;
    rules.administration = level == 0;
    rules.changeAnyPassword = level == 0;
    return rules;
}

// These names are matched against objectName, so a renamed button must be renamed here too or it
// stays enabled for read-only levels.
const QStringList &controlsDisabledWhenReadOnly()
{
    static const QStringList names = {
        // installed-system panel
        QStringLiteral("Button44"),
        // inspection lists
        QStringLiteral("ButtonEditovatP"),
        QStringLiteral("ButtonEditovatN"),
        QStringLiteral("ButtonVlozitKontrolu"),
        QStringLiteral("Button21"),
        // settings: planning parameters
        QStringLiteral("ButtonNaplanovatKontroly"),
        QStringLiteral("ButtonZapsatPlanovani"),
        // settings: the code lists ("Odstranit", "Nový", "Zapsat")
        QStringLiteral("ButtonOdstranitPasmo"),
        QStringLiteral("ButtonNovyPasmo"),
        QStringLiteral("ButtonZapsatPasmo"),
        QStringLiteral("ButtonOdstranitTypSys"),
        QStringLiteral("ButtonNovyTypSys"),
        QStringLiteral("ButtonZapsatTypSys"),
        QStringLiteral("ButtonOdstranitPracovnik"),
        QStringLiteral("ButtonNovyPracovnik"),
        QStringLiteral("ButtonZapsatPracovnik"),
        QStringLiteral("ButtonOdstranitTypObj"),
        QStringLiteral("ButtonNovyTypObj"),
        QStringLiteral("ButtonZapsatTypObj"),
        QStringLiteral("ButtonOdstranitTypKontroly"),
        QStringLiteral("ButtonNovyTypKontroly"),
        QStringLiteral("ButtonZapsatTypKontroly"),
        // "Stupně zabezpečení": "Odstranit", "Nový", "Zapsat"
        QStringLiteral("Button4"),
        QStringLiteral("Button3"),
        QStringLiteral("Button1"),
        // " Systémy ": "Odstranit", "Nový", "Zapsat", "Přiřazení typů zón EZS"
        QStringLiteral("Button13"),
        QStringLiteral("Button14"),
        QStringLiteral("Button16"),
        QStringLiteral("Button61"),
        // " Firmy provozující PCO ": "Odstranit", "Nová", "Zapsat"
        QStringLiteral("Button40"),
        QStringLiteral("Button41"),
        QStringLiteral("Button42"),
    };
    return names;
}

// The administrator flag in accessRules is true only for level 0, which is the level these
// controls are meant for.
const QStringList &controlsForAdministratorOnly()
{
    static const QStringList names = {
        // backup: "Zálohovat ", "Obnovit ze zálohy"
        QStringLiteral("Button37"),
        QStringLiteral("Button39"),
        // users: "Přidat", "Odstranit", "Zapsat"
        QStringLiteral("Button50"),
        QStringLiteral("Button51"),
        QStringLiteral("Button53"),
    };
    return names;
}

} // namespace ursa
