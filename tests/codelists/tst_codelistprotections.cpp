// The rows the program relies on and the accounts that must stay usable cannot be
// changed or deleted from the settings tab: the automatic inspection types 3 and 5
// (the administrator may rename them after a question), the object type 0, the firm 0
// that stands for "no monitoring firm", the account ADMIN and the own account.

#include "app/settingspage.h"
#include "codelistsfixture.h"
#include "data/memorytable.h"
#include "support/childwidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace ursa;
using fixture::pickerKeys;
using fixture::storedRow;

// Data-driven Qt tests that check the settings page refuses to save or delete protected rows. Each
// case starts a fixture session as a given user, opens a code-list node, selects a row by key and
// queues answers for the fixture's message recorder. It then clicks a named button, compares the
// recorded texts, icon and title, and rereads the stored row. saving and deleting get their rows
// from saving_data and deleting_data through QFETCH, so column names and types must match on both
// sides. firmZeroIsNeverListed stands alone: it checks the firm list against the installed-system
// picker before and after a firm in use is deleted.
class TestCodeListProtections : public QObject
{
    Q_OBJECT

private slots:
    // Only one row expects the typed text to be stored: level 0 answering Yes for type 3. Every
    // other row expects the stored row to stay exactly as before.
    void saving_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("typed"); // into every field of the page
        QTest::addColumn<bool>("yes");      // the answer to a question
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("stored");
        const QString automatic = "Automaticky generované typy kontrol nelze editovat.";
        const QString question = "Pokoušíte se editovat popis automaticky generované kontroly/revize. Pokračovat?.";
        // An empty typed value leaves every field empty, so a refusal here shows the protection is
        // checked before the empty-field check. Level 1 is refused outright with no question, so
        // the queued Yes is never used.
        QTest::newRow("type 3, level 1") << "user1"
                                         << "Typy kontrol"
                                         << "TYPYOPR" << 3 << "ButtonZapsatTypKontroly"
                                         << "" << true << QStringList{automatic} << false;
        QTest::newRow("type 5, level 1") << "user1"
                                         << "Typy kontrol"
                                         << "TYPYOPR" << 5 << "ButtonZapsatTypKontroly"
                                         << "PR2" << true << QStringList{automatic} << false;
        // Level 0 is asked instead of refused. Answering No records only the question and leaves
        // the row unchanged.
        QTest::newRow("type 5, level 0 says no") << "user0"
                                                 << "Typy kontrol"
                                                 << "TYPYOPR" << 5 << "ButtonZapsatTypKontroly"
                                                 << "PR2" << false << QStringList{question} << false;
        QTest::newRow("type 3, level 0 says yes") << "user0"
                                                  << "Typy kontrol"
                                                  << "TYPYOPR" << 3 << "ButtonZapsatTypKontroly"
                                                  << "PK2" << true << QStringList{question} << true;
        // Object type 0 is refused for level 0 as well, so this protection does not depend on the
        // account level.
        QTest::newRow("object type 0") << "user0"
                                       << "Typy objektů"
                                       << "TYPYOBJ" << 0 << "ButtonZapsatTypObj"
                                       << "" << true << QStringList{"Tento typ objektu nelze editovat."} << false;
        // user0, logged in here, has the key 2
        QTest::newRow("ADMIN") << "user0"
                               << "Nastavení"
                               << "USERS" << 1 << "Button53"
                               << "X" << true << QStringList{"Uživatel ADMIN nemůže být editován."} << false;
        // Key 2 is the logged-in account, so this row reaches the own-account rule rather than the
        // ADMIN rule.
        QTest::newRow("own account") << "user0"
                                     << "Nastavení"
                                     << "USERS" << 2 << "Button53"
                                     << "X" << true << QStringList{"Sám sebe nemůžete editovat."} << false;
    }

    // The protection speaks before any other check (empty fields included).
    void saving()
    {
        QFETCH(QString, user);
        QFETCH(QString, node);
        QFETCH(QString, table);
        QFETCH(int, key);
        QFETCH(QString, save);
        QFETCH(QString, typed);
        QFETCH(bool, yes);
        QFETCH(QStringList, messages);
        QFETCH(bool, stored);
        SettingsFixture f;
        QVERIFY(f.start(user));
        CodeListPage *page = f.open(node);
        SettingsFixture::select(page, key);
        // The row must exist before editing. Otherwise the later before/after comparison of two
        // empty lists would pass trivially.
        const QVariantList before = storedRow(f.db, table, key);
        QVERIFY(!before.isEmpty());
        // Every line edit gets the same value, so whichever field a save check reads, it sees the
        // typed text.
        for (QLineEdit *edit : page->findChildren<QLineEdit *>())
            edit->setText(typed);
        // The question is modal, so its answer must be queued before the click. If no question
        // appears, the answer is simply not used.
        f.messages.answerNext(yes ? Messages::Answer::Yes : Messages::Answer::No);
        child<QPushButton>(page, qPrintable(save))->click();

        QCOMPARE(f.messages.texts(), messages);
        // Both the refusal and the question are expected with the Error icon and an empty title.
        QCOMPARE(f.messages.shown().first().icon, Messages::Icon::Error);
        QCOMPARE(f.messages.shown().first().title, QString());
        const QVariantList after = storedRow(f.db, table, key);
        // The typed text may appear in any column of the row; the check does not say which column.
        if (stored)
            QVERIFY(after.contains(typed));
        else
            QCOMPARE(after, before);
    }

    // Rows for the two accounts expect a confirmation question first and then the refusal. Type
    // rows refuse without asking. Only object type 0 expects a non-empty refusal title.
    void deleting_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("title"); // of the refusal, the last message
        const QString automatic = "Typ opravy Plánovaná oprava a Plánovaná revize nelze odstranit";
        QTest::newRow("type 3") << "user0"
                                << "Typy kontrol"
                                << "TYPYOPR" << 3 << "ButtonOdstranitTypKontroly" << QStringList{automatic} << "";
        QTest::newRow("type 5") << "user0"
                                << "Typy kontrol"
                                << "TYPYOPR" << 5 << "ButtonOdstranitTypKontroly" << QStringList{automatic} << "";
        QTest::newRow("object type 0") << "user0"
                                       << "Typy objektů"
                                       << "TYPYOBJ" << 0 << "ButtonOdstranitTypObj"
                                       << QStringList{"Tento typ objektu nelze odstranit."} << "Ursa";
        const QString question = "Skutečně odstranit tohoto uživatele?";
        QTest::newRow("ADMIN") << "user0"
                               << "Nastavení"
                               << "USERS" << 1 << "Button51"
                               << QStringList{question, "Uživatel ADMIN nemůže být odstraněn."} << "";
        QTest::newRow("own account") << "user0"
                                     << "Nastavení"
                                     << "USERS" << 2 << "Button51"
                                     << QStringList{question, "Sám sebe nemůžete odstranit."} << "";
    }

    // Refused even when every question is answered Yes; the row stays.
    void deleting()
    {
        QFETCH(QString, user);
        QFETCH(QString, node);
        QFETCH(QString, table);
        QFETCH(int, key);
        QFETCH(QString, remove);
        QFETCH(QStringList, messages);
        QFETCH(QString, title);
        SettingsFixture f;
        QVERIFY(f.start(user));
        CodeListPage *page = f.open(node);
        SettingsFixture::select(page, key);
        // Three Yes answers cover every question any row can show. A refusal therefore cannot come
        // from a No, and unused answers stay queued.
        for (int i = 0; i < 3; ++i)
            f.messages.answerNext(Messages::Answer::Yes);
        child<QPushButton>(page, qPrintable(remove))->click();

        QCOMPARE(f.messages.texts(), messages);
        QCOMPARE(f.messages.shown().last().title, title);
        QCOMPARE(f.messages.shown().last().icon, Messages::Icon::Error);
        // The row is checked both in the database and in the page's own table.
        QVERIFY(!storedRow(f.db, table, key).isEmpty());
        QVERIFY(page->table()->locate(key));
    }

    // The firm row 0 is never listed on the page, but the installed-system panel offers
    // it; deleting a firm in use moves its systems there, all in one go.
    void firmZeroIsNeverListed()
    {
        // The page lists two firms while the picker offers three keys. The extra key is 0, sorted
        // in by name among firms 2 and 1.
        SettingsFixture f;
        QVERIFY(f.start("user1"));
        CodeListPage *page = f.open("PCO");
        auto *firms = child<QComboBox>(f.window.get(), "soPcoFirma");
        QVERIFY(!page->table()->locate(0));
        QCOMPARE(page->table()->size(), 2);
        QCOMPARE(pickerKeys(firms), (QList<int>{2, 0, 1})); // by name: Hlídač, neurčena, Strážce

        // Deleting firm 1 asks twice: the confirmation, then the warning that three systems use
        // it. Both are answered Yes.
        SettingsFixture::select(page, 1);
        f.messages.answerNext(Messages::Answer::Yes);
        f.messages.answerNext(Messages::Answer::Yes);
        child<QPushButton>(page, "Button40")->click();
        QCOMPARE(f.messages.texts(),
                 (QStringList{"Skutečně odstranit tuto firmu?",
                              "Databáze obsahuje 3 systémů připojených na toto PCO. Budete-li pokračovat, bude tato "
                              "informace u těchto systémů odstraněna. Chcete pokračovat?"}));
        // The warning uses the Information icon, unlike the refusals elsewhere, which use Error.
        QCOMPARE(f.messages.shown().at(1).icon, Messages::Icon::Information);
        // All three systems now point to firm 0, and firm 1 is gone from PCO, so the move and the
        // delete both happened.
        QCOMPARE(f.db.scalar("select count(*) from SYSOBJ where PCO_FIRMA = 0").toInt(), 3);
        QCOMPARE(f.db.scalar("select count(*) from PCO where MAININDEX = 1").toInt(), 0);
        QVERIFY(!page->table()->locate(0));
        // The picker drops key 1 but keeps key 0, and the page still does not list 0.
        QCOMPARE(pickerKeys(firms), (QList<int>{2, 0}));
    }
};

// QTEST_MAIN creates the application object and runs the slots. The moc include supplies
// meta-object code for the Q_OBJECT class defined in this file.
QTEST_MAIN(TestCodeListProtections)
#include "tst_codelistprotections.moc"
