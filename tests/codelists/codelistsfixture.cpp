/*
 * Builds the data the code-list page tests run on and drives the settings tab of the main window.
 * insertCodeLists fills the code-list tables and the objects, installed systems and inspection
 * that refer to them, then restarts the key generators at 100. SettingsFixture's constructor runs
 * it and disconnects the test database before start logs the window in and shows the settings tab.
 * storedRow and texts each read through the database's shared transaction inside a
 * TransactionScope, which they commit after closing the statement. open selects a tree node and
 * returns the page that node shows.
 */
#include "codelistsfixture.h"

#include "app/settingspage.h"
#include "platform/db/statement.h"
#include "shell/settingstab.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

namespace fixture {

void insertCodeLists(TestDatabase &db)
{
    // Keys are fixed so tests can name rows. System types 1 and 3 differ only in letter case.
    // Technician 2 and catalogue system 4 have ENABLED 0.
    const QStringList statements = {
        "insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (1, 'Pásmo jedna', 'P1')",
        "insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (2, 'Pásmo dvě', 'P2')",
        "insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (1, 'Zabezpečovací', 'EZS')",
        "insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (2, 'Požární', 'EPS')",
        "insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (3, 'Malá zabezpečovací', 'ezs')",
        "insert into PRAC (MAININDEX, PRACOVNIK, ENABLED) values (1, 'Novák', 1)",
        "insert into PRAC (MAININDEX, PRACOVNIK, ENABLED) values (2, 'Dvořák', 0)",
        "insert into TYPYOBJ (MAININDEX, ZKRATKA, POPIS) values (1, 'RD', 'Rodinný dům')",
        "insert into TYPYOBJ (MAININDEX, ZKRATKA, POPIS) values (2, 'BYT', 'Byt')",
        "insert into KATEGOR (MAININDEX, NAZEV, ZKRATKA, PERIODAKON, PERIODAREV, PRVNIKONT, JEDNOTKY, JEDNOTKY1)"
        " values (1, 'Stupeň jedna', 'S1', 6, 4, 1, 3, 3)",
        "insert into KATEGOR (MAININDEX, NAZEV, ZKRATKA, PERIODAKON, PERIODAREV, PRVNIKONT, JEDNOTKY, JEDNOTKY1)"
        " values (2, 'Stupeň dvě', 'S2', 1, 2, 14, 4, 1)",
        "insert into SYSTEMY (MAININDEX, NAZEV, TYP, POPIS, ENABLED, ALLOW_PCO, SUBSYS)"
        " values (1, 'Galaxy', 1, 'Ústředna', 1, 1, 8)",
        "insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED, ALLOW_PCO, SUBSYS) values (2, 'Flex', 1, 1, 0, 0)",
        "insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED, ALLOW_PCO, SUBSYS) values (3, 'Tlačítko', 3, 1, 1, 0)",
        "insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED, ALLOW_PCO, SUBSYS) values (4, 'Hlásič', 3, 0, 0, 0)",
        "insert into PCO (MAININDEX, NAZEV, KONTAKT, TEL) values (1, 'Strážce', 'Jan Hora', '123')",
        "insert into PCO (MAININDEX, NAZEV) values (2, 'Hlídač')",
        "insert into ZAKAZNIC (MAININDEX, NAZEV, ENABLED) values (1, 'Bartoš', 1)",
    };
    for (const QString &sql : statements)
        db.exec(sql);
    // Objects 1-3 in zone 1, objects 1-4 of degree 1, objects 1-5 of type 1.
    for (int key = 1; key <= 5; ++key) {
        // Binds the key, "Objekt <key>", zone 1 for keys 1-3 and degree 1 for keys 1-4, with null
        // otherwise. Key 4 gets a null zone and degree 1; key 5 gets null for both.
        db.exec("insert into OBJEKTY (MAININDEX, NAZEV, ZAKAZNIK, PASMO, KATEGORIE, TYP, ENABLED)"
                " values (?, ?, 1, ?, ?, 1, 1)",
                {key, QString("Objekt %1").arg(key), key <= 3 ? QVariant(1) : QVariant(),
                 key <= 4 ? QVariant(1) : QVariant()});
    }
    // Installed systems 1-3 of catalogue system 1, all with firm 1; inspection 1 by technician 1.
    for (int key = 1; key <= 3; ++key)
        db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, PCO_FIRMA) values (?, ?, 1, 1)", {key, key});
    // The date is given as the text '01.03.2024'.
    db.exec("insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, PRACOVNIK, TYP, HOTOVO)"
            " values (1, 1, '01.03.2024', 1, 3, 0)");
    // Restarting each MAININDEX identity at 100 gives rows that tests add keys above the fixed
    // ones. TYPYOPR and USERS get no rows here but are restarted too.
    for (const char *table : {"PASMA", "TYPYSYS", "PRAC", "TYPYOBJ", "KATEGOR", "SYSTEMY", "PCO", "TYPYOPR", "USERS"})
        db.exec(QStringLiteral("alter table %1 alter column MAININDEX restart with 100").arg(QLatin1String(table)));
}

QVariantList storedRow(TestDatabase &db, const QString &table, int key)
{
    ursa::db::Transaction &t = db.transaction();
    ursa::db::TransactionScope scope(t);
    ursa::db::Statement statement(t, QStringLiteral("select * from %1 where MAININDEX = ?").arg(table));
    statement.bind(0, key).execute();
    QVariantList values;
    // When the query finds no row, hasRow fails at once and the list stays empty.
    for (int i = 0; statement.hasRow() && i < statement.columnCount(); ++i)
        values << statement.value(i);
    statement.close();
    scope.commit();
    return values;
}

QStringList texts(TestDatabase &db, const QString &sql)
{
    ursa::db::Transaction &t = db.transaction();
    ursa::db::TransactionScope scope(t);
    ursa::db::Statement statement(t, sql);
    QStringList result;
    // Collects column 0 of every row; a query with no rows gives an empty list.
    for (statement.execute(); statement.hasRow(); statement.next())
        result << statement.text(0);
    statement.close();
    scope.commit();
    return result;
}

QList<int> pickerKeys(const QComboBox *picker)
{
    QList<int> keys;
    // toInt turns an item without data into 0.
    for (int i = 0; i < picker->count(); ++i)
        keys.append(picker->itemData(i).toInt());
    return keys;
}

void whenModal(QObject *context, std::function<void(QWidget *)> action)
{
    // A zero-delay timer fires only once control is back in an event loop, such as the one the
    // caller's modal dialog runs. The timer is dropped if `context` is destroyed first. A failed
    // QVERIFY returns only from the lambda and skips the action.
    QTimer::singleShot(0, context, [action] {
        QWidget *window = QApplication::activeModalWidget();
        QVERIFY(window);
        action(window);
    });
}

} // namespace fixture

SettingsFixture::SettingsFixture()
{
    fixture::insertCodeLists(db);
    // The fixture's own connection is dropped after the data is written and before start logs the
    // window in.
    db.disconnect();
}

bool SettingsFixture::start(const QString &user)
{
    if (!startAs(user))
        return false;
    // Switches to the settings tab only after startAs succeeds; a failed login returns false and
    // leaves the tab as it was.
    window->pageControl()->setCurrentWidget(window->settingsTab());
    return true;
}

ursa::CodeListPage *SettingsFixture::open(const QString &node)
{
    ursa::SettingsTab *tab = window->settingsTab();
    const auto items = tab->tree()->findItems(node, Qt::MatchExactly);
    // A name that matches no tree item exactly aborts the whole test run, because callers cannot
    // go on without a page.
    if (items.isEmpty())
        qFatal("no settings node %s", qPrintable(node));
    tab->tree()->setCurrentItem(items.first());
    // The settings node itself shows the users page. Any other node returns the code-list page for
    // the tab's current page.
    if (tab->currentPage() == ursa::settingsNodePage)
        return tab->usersPage();
    return tab->codeListPage(tab->currentPage());
}

void SettingsFixture::select(ursa::CodeListPage *page, int key)
{
    // A key that is not in the grid fails the current test, but QVERIFY returns only from select,
    // not from its caller.
    QVERIFY(page->table()->locate(key));
}
