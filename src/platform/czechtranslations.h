#pragma once

class QCoreApplication;

namespace ursa {

// Makes Qt's own texts Czech: the standard buttons, the file and print dialogs, the
// print preview and the context menus (Qt's Czech translation, qtbase_cs), with the
// program's own word where it uses another one ("Storno" for Cancel, as every dialog of
// the program says) and the texts of those dialogs that qtbase_cs lacks ("Složka",
// "Oboustranný tisk" ...). Call once after the application object exists; returns whether Qt's
// translation was found (without it the standard texts stay English, the program works).
bool installCzechTranslations(QCoreApplication &application);

} // namespace ursa
