// The search: the sections and their line texts over a small register, and the
// window that runs them and hands a hit back to the tree.

#include "customers/formhledani.h"
#include "customers/registersearch.h"
#include "customersfixture.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace ursa;

namespace {

// Customers 1 "Novák Stavby" (IČO 25123456), 2 "Šťastný a syn" (IČO 12345678) and
// 3 "O'Brien s.r.o." without IČO; object 1 "Sklad Dlouhá" of customer 1 with the
// installed systems 1 (codes 1234 / 01) and 4 (A'B), object 2 "Prodejna" of customer 2
// with the systems 2 (12345 / 1234) and 3 (1234, no subsystem code).
void insertRegister(TestDatabase &db)
{
    fixture::insertCodeLists(db);
    // Each insert names only some columns, so the rest stay null. For example, customer 3 has
    // ADRESA3 but no ADRESA2, so its line reads "Krátká 1, , Kladno".
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ADRESA1, ADRESA2, ODPOSOBA, TEL, EMAIL, ICO, ENABLED)"
            " values (1, 'Novák Stavby', 'Dlouhá 12', 'Praha 1', 'Jan Novák', '222 333 444', 'novak@stavby.cz',"
            " '25123456', 1)");
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ADRESA1, ADRESA2, GSM, FAX, ICO, ENABLED)"
            " values (2, 'Šťastný a syn', 'Nádražní 5', 'Brno', '603 111 222', '222 333 445', '12345678', 1)");
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ADRESA1, ADRESA3, ENABLED)"
            " values (3, 'O''Brien s.r.o.', 'Krátká 1', 'Kladno', 1)");
    db.exec("insert into OBJEKTY (MAININDEX, ZAKAZNIK, NAZEV, ADRESA1, ADRESA2, KONTOSOBA, TEL, EMAIL, ENABLED)"
            " values (1, 1, 'Sklad Dlouhá', 'Průmyslová 3', 'Kladno', 'Petr Malý', '312 000 111', 'sklad@stavby.cz',"
            " 1)");
    db.exec("insert into OBJEKTY (MAININDEX, ZAKAZNIK, NAZEV, ADRESA1, ADRESA3, GSM, FAX, ENABLED)"
            " values (2, 2, 'Prodejna', 'Náměstí 1', 'Brno-střed', '777 000 222', '543 000 111', 1)");
    // An empty QVariant stands for a null subsystem code. The apostrophe in "A'B" makes the
    // searches bind the code rather than splice it into SQL text.
    const struct
    {
        int key;
        int object;
        QVariant code;
        QVariant subsystemCode;
    } systems[] = {{1, 1, "1234", "01"}, {2, 2, "12345", "1234"}, {3, 2, "1234", {}}, {4, 1, "A'B", {}}};
    for (const auto &s : systems) {
        fixture::insertSystem(db, {s.key, s.object, 1, 0, 0, 0, 1});
        // The codes go in with bound parameters, so the apostrophe needs no escaping here.
        db.exec("update SYSOBJ set PCO_NR=?, PCO_SUB_NR=? where MAININDEX=?", {s.code, s.subsystemCode, s.key});
    }
}

// The lines of the register as the sections list them.
const QString customer1Text =
    QStringLiteral("Z: Novák Stavby, Dlouhá 12, Praha 1, , Jan Novák, 222 333 444, , , novak@stavby.czIČO: 25123456");
// A customer line joins nine fields with ", " and appends "IČO: " straight after the last one.
// Customer 1's email therefore runs into the label, and customer 2's empty email leaves "445,
// IČO".
const QString customer2Text =
    QStringLiteral("Z: Šťastný a syn, Nádražní 5, Brno, , , , 603 111 222, 222 333 445, IČO: 12345678");
const QString customer3Text = QStringLiteral("Z: O'Brien s.r.o., Krátká 1, , Kladno, , , , , IČO: ");
// The IČO section lists fewer fields: name, three address lines, contact person and email, with no
// phone numbers, then the IČO.
const QString customer1Ico =
    QStringLiteral("Z: Novák Stavby, Dlouhá 12, Praha 1, , Jan Novák, novak@stavby.czIČO: 25123456");
const QString customer2Ico = QStringLiteral("Z: Šťastný a syn, Nádražní 5, Brno, , , IČO: 12345678");
const QString object1Text =
    QStringLiteral("O: Sklad Dlouhá, Průmyslová 3, Kladno, , Petr Malý, 312 000 111, , , sklad@stavby.cz");
const QString object2Text = QStringLiteral("O: Prodejna, Náměstí 1, , Brno-střed, , , 777 000 222, 543 000 111, ");
// A system line shows its object's name, addresses, contact person and email, then both codes. A
// null subsystem code shows as nothing after its label.
const QString system1 = QStringLiteral(
    "S: Sklad Dlouhá, Průmyslová 3, Kladno, , Petr Malý, sklad@stavby.cz, kód systému: 1234, kód subsystému: 01");
const QString system2 =
    QStringLiteral("S: Prodejna, Náměstí 1, , Brno-střed, , , kód systému: 12345, kód subsystému: 1234");
const QString system3 = QStringLiteral("S: Prodejna, Náměstí 1, , Brno-střed, , , kód systému: 1234, kód subsystému: ");
const QString system4 = QStringLiteral(
    "S: Sklad Dlouhá, Průmyslová 3, Kladno, , Petr Malý, sklad@stavby.cz, kód systému: A'B, kód subsystému: ");

// A hit as "level/key line", so that a failed comparison shows both.
QString hitText(int level, int key, const QString &line)
{
    return QStringLiteral("%1/%2 %3").arg(level).arg(key).arg(line);
}

// A double-click as the mouse makes it: a click, then the second press and release.
void doubleClick(QListWidget *list, const QPoint &pos)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, pos);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, pos);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, pos);
}

QStringList hitTexts(const QList<SearchHit> &hits)
{
    QStringList result;
    // Both the tag and the line go into the text, so a wrong key and a wrong line text show up in
    // the same comparison.
    for (const SearchHit &hit : hits)
        result << hitText(hit.tag.level, hit.tag.key, hit.line);
    return result;
}

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void sections_data();
    void sections();
    void runsInTheCallersTransaction();
    void windowWithoutHits_data();
    void windowWithoutHits();
    void windowTakesAHit_data();
    void windowTakesAHit();
    void windowSearchAgainReplacesTheList();
    void windowShowsADatabaseError();
    void unstorableCodeFindsNothing();
};

void TestSearch::sections_data()
{
    // The columns follow the order of the fields of the search request built in sections().
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inCustomers");
    QTest::addColumn<bool>("inObjects");
    QTest::addColumn<QString>("ico");
    QTest::addColumn<QString>("systemCode");
    QTest::addColumn<QString>("subsystemCode");
    QTest::addColumn<QStringList>("expected");

    const QString none;
    const auto c1 = hitText(0, 1, customer1Text);
    const auto c2 = hitText(0, 2, customer2Text);
    const auto c3 = hitText(0, 3, customer3Text);
    const auto o1 = hitText(1, 1, object1Text);
    const auto o2 = hitText(1, 2, object2Text);

    // Empty inputs give no hits at all, not every row.
    QTest::newRow("all inputs empty") << none << true << true << none << none << none << QStringList();
    // A text with neither list checked searches nothing.
    QTest::newRow("text without a list to search")
        << "Novák" << false << false << none << none << none << QStringList();
    // Only customer 1's line contains "Praha", so the match ignores case.
    QTest::newRow("lower case finds a capitalised address")
        << "praha" << true << true << none << none << none << QStringList{c1};
    QTest::newRow("capital accented letters fold too")
        << "šťastný a" << true << true << none << none << none << QStringList{c2};
    QTest::newRow("upper case text finds lower case")
        << "BRNO-STŘED" << true << true << none << none << none << QStringList{o2};
    // The label is part of every customer line, so all three customers match, including customer 3
    // with an empty IČO. Object lines have no label and do not match.
    QTest::newRow("the IČO label is searched")
        << "IČO: " << true << true << none << none << none << QStringList{c1, c2, c3};
    // The text is matched against the joined line, so a fragment may span the ", " between two
    // fields.
    QTest::newRow("across two fields") << "stavby, dlouhá" << true << true << none << none << none << QStringList{c1};
    // Customer 1 is not a hit: its email is followed directly by "IČO", not by a blank or the end
    // of the line.
    QTest::newRow("a trailing blank matches the end of the line")
        << "@stavby.cz " << true << true << none << none << none << QStringList{o1};
    // Customer hits come before object hits.
    QTest::newRow("customers and objects") << "dlouhá" << true << true << none << none << none << QStringList{c1, o1};
    QTest::newRow("customers only") << "dlouhá" << true << false << none << none << none << QStringList{c1};
    QTest::newRow("objects only") << "dlouhá" << false << true << none << none << none << QStringList{o1};
    QTest::newRow("apostrophe in the text") << "o'brien" << true << true << none << none << none << QStringList{c3};

    const auto i1 = hitText(0, 1, customer1Ico);
    const auto i2 = hitText(0, 2, customer2Ico);
    // "123" lies inside both 25123456 and 12345678. The hits carry the shorter IČO-section lines,
    // not the text-section ones.
    QTest::newRow("IČO fragment") << none << true << true << "123" << none << none << QStringList{i1, i2};
    QTest::newRow("IČO fragment of one customer") << none << true << true << "5123" << none << none << QStringList{i1};
    // "%" works as a wildcard over any stored IČO. Customer 3's null IČO is never matched.
    QTest::newRow("IČO wildcard skips a customer without IČO")
        << none << true << true << "%" << none << none << QStringList{i1, i2};
    // A 20-character value gives no hits and no database error.
    QTest::newRow("IČO longer than the column")
        << none << true << true << "25123456789012345678" << none << none << QStringList();
    QTest::newRow("IČO apostrophe") << none << true << true << "'" << none << none << QStringList();

    const auto s1 = hitText(2, 1, system1);
    const auto s2 = hitText(2, 2, system2);
    const auto s3 = hitText(2, 3, system3);
    const auto s4 = hitText(2, 4, system4);
    // The code must match whole: "1234" finds systems 1 and 3 but not system 2, whose code is
    // "12345".
    QTest::newRow("system code") << none << true << true << none << "1234" << none << QStringList{s1, s3};
    QTest::newRow("longer system code") << none << true << true << none << "12345" << none << QStringList{s2};
    // "123" begins every code, yet none is found, because the comparison is not a prefix match.
    QTest::newRow("shorter system code") << none << true << true << none << "123" << none << QStringList();
    QTest::newRow("system code longer than any")
        << none << true << true << none << "123456789012" << none << QStringList();
    // The leading blank is kept, so " 1234" equals no code.
    QTest::newRow("system code is not trimmed") << none << true << true << none << " 1234" << none << QStringList();
    // Unlike the text section, code matching keeps case.
    QTest::newRow("system code in another case") << none << true << true << none << "a'b" << none << QStringList();
    QTest::newRow("system code with apostrophe") << none << true << true << none << "A'B" << none << QStringList{s4};
    QTest::newRow("subsystem code") << none << true << true << none << none << "1234" << QStringList{s2};
    // "1" does not match system 1's subsystem code "01".
    QTest::newRow("subsystem code exact") << none << true << true << none << none << "1" << QStringList();

    // Code 12345 finds only system 2 and subsystem code 01 only system 1, so these are separate
    // sections and not one combined condition. The order of hits is text, IČO, system code, then
    // subsystem code.
    QTest::newRow("sections one after another") << "dlouhá" << true << true << "123"
                                                << "12345"
                                                << "01" << QStringList{c1, o1, i1, i2, s2, s1};
}

void TestSearch::sections()
{
    QFETCH(QString, text);
    QFETCH(bool, inCustomers);
    QFETCH(bool, inObjects);
    QFETCH(QString, ico);
    QFETCH(QString, systemCode);
    QFETCH(QString, subsystemCode);
    QFETCH(QStringList, expected);

    TestDatabase db;
    insertRegister(db);
    // The transaction is not started here. searchRegister must leave it inactive afterwards,
    // unlike the started one in runsInTheCallersTransaction.
    db::Transaction &t = db.transaction();
    QList<SearchHit> hits;
    URSA_VERIFY_DB(hits = searchRegister(t, {text, inCustomers, inObjects, ico, systemCode, subsystemCode}));
    QCOMPARE(hitTexts(hits), expected);
    QVERIFY(!t.isActive());
}

void TestSearch::runsInTheCallersTransaction()
{
    TestDatabase db;
    insertRegister(db);
    db::Transaction &t = db.transaction();
    t.start();
    // A customer the caller inserted and has not committed yet is found, and the
    // caller's transaction stays open.
    db::Statement::run(t, "insert into ZAKAZNIC (MAININDEX, NAZEV, ICO) values (9, 'Nový', '99123')");
    QList<SearchHit> hits;
    URSA_VERIFY_DB(hits = searchRegister(t, {{}, true, true, "99", {}, {}}));
    QVERIFY(t.isActive());
    // The hit carries the IČO-section line, with every empty field left blank.
    QCOMPARE(hitTexts(hits), QStringList{hitText(0, 9, "Z: Nový, , , , , IČO: 99123")});
    // Rolling back discards the row that was never committed.
    t.rollback();
}

namespace {

// The search window over a session on the test database, shown offscreen.
class WindowHarness
{
public:
    explicit WindowHarness(TestDatabase &db)
    {
        // The session is opened before the window is built on it, and the destructor closes it
        // only after the window is gone.
        session.open({db.path(), {}, {}});
        window = std::make_unique<TFormHledani>(session);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    ~WindowHarness()
    {
        window.reset();
        session.close();
    }

    template <class T>
    T *find(const char *name) const
    {
        // qFatal stops the whole run, so a renamed widget cannot lead to a null dereference later
        // in a test.
        T *widget = window->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    void type(const char *name, const QString &text)
    {
        auto *edit = find<QLineEdit>(name);
        edit->setFocus();
        // Clearing first makes the call replace the field's whole text instead of adding to it.
        edit->clear();
        edit->insert(text);
    }
    // Button1 is the window's search button.
    void search() { QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton); }
    QStringList lines() const
    {
        QStringList result;
        // Memo1 holds one item per hit, in the order the sections return them.
        auto *list = find<QListWidget>("Memo1");
        for (int i = 0; i < list->count(); ++i)
            result << list->item(i)->text();
        return result;
    }

    ScriptedMessages messages;
    Session session{messages};
    std::unique_ptr<TFormHledani> window;
};

} // namespace

void TestSearch::windowWithoutHits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("boxesChecked");

    // The three ways to get no hits; boxesChecked sets both list check boxes, CheckBox1 and
    // CheckBox2.
    QTest::newRow("all inputs empty") << QString() << true;
    QTest::newRow("text with both lists cleared") << "Novák" << false;
    QTest::newRow("text found nowhere") << "Zlín" << true;
}

void TestSearch::windowWithoutHits()
{
    QFETCH(QString, text);
    QFETCH(bool, boxesChecked);

    TestDatabase db;
    insertRegister(db);
    WindowHarness w(db);
    w.type("Edit4", text);
    w.find<QCheckBox>("CheckBox1")->setChecked(boxesChecked);
    w.find<QCheckBox>("CheckBox2")->setChecked(boxesChecked);
    w.search();

    // Exactly one notice without a title, and the window stays open with nothing chosen and no
    // transaction left open.
    QCOMPARE(w.messages.shown().size(), 1);
    const ScriptedMessages::Shown &shown = w.messages.shown().first();
    QCOMPARE(shown.kind, QStringLiteral("notice"));
    QCOMPARE(shown.text, QStringLiteral("Nic nenalezeno"));
    QCOMPARE(shown.title, QString());
    QCOMPARE(shown.icon, Messages::Icon::Information);
    QVERIFY(w.lines().isEmpty());
    QVERIFY(w.window->isVisible());
    QVERIFY(!w.window->chosen());
    QVERIFY(!w.session.tMain().isActive());
}

void TestSearch::windowTakesAHit_data()
{
    QTest::addColumn<bool>("byEnter");

    QTest::newRow("double-click") << false;
    QTest::newRow("Enter") << true;
}

void TestSearch::windowTakesAHit()
{
    QFETCH(bool, byEnter);

    TestDatabase db;
    insertRegister(db);
    WindowHarness w(db);
    w.type("Edit4", "dlouhá");
    w.type("Edit1", "1234");
    w.search();
    QVERIFY(w.messages.shown().isEmpty());
    // The text matches customer 1 and object 1, and the system code "1234" matches systems 1 and
    // 3. Row 3 is therefore system 3.
    QCOMPARE(w.lines(), (QStringList{customer1Text, object1Text, system1, system3}));

    auto *list = w.find<QListWidget>("Memo1");
    QListWidgetItem *item = list->item(3);
    if (byEnter) {
        list->setFocus();
        list->setCurrentItem(item);
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        const QPoint centre = list->visualItemRect(item).center();
        // A double-click on the empty space below the last hit does nothing.
        doubleClick(list, QPoint(centre.x(), list->viewport()->height() - 2));
        QVERIFY(w.window->isVisible());
        QVERIFY(!w.window->chosen());
        doubleClick(list, centre);
    }
    QCOMPARE(w.window->result(), int(QDialog::Accepted));
    QVERIFY(!w.window->isVisible());
    // The chosen tag is the system behind row 3.
    QCOMPARE(w.window->chosen(), std::optional<NodeTag>(NodeTag{LevelSystem, 3}));
}

void TestSearch::windowSearchAgainReplacesTheList()
{
    TestDatabase db;
    insertRegister(db);
    WindowHarness w(db);
    w.type("Edit4", "dlouhá");
    w.search();
    QCOMPARE(w.lines(), (QStringList{customer1Text, object1Text}));

    // The text field is emptied, or the text section would add its own hits to the IČO hits.
    w.type("Edit4", QString());
    w.type("Edit3", "123");
    w.search();
    QCOMPARE(w.lines(), (QStringList{customer1Ico, customer2Ico}));

    // The second list's lines lead to their own hits.
    auto *list = w.find<QListWidget>("Memo1");
    // Row 1 of the new list is customer 2's IČO line, so a tag left over from the first search
    // would show here.
    doubleClick(list, list->visualItemRect(list->item(1)).center());
    QCOMPARE(w.window->chosen(), std::optional<NodeTag>(NodeTag{LevelCustomer, 2}));
    QVERIFY(w.messages.shown().isEmpty());
}

void TestSearch::windowShowsADatabaseError()
{
    TestDatabase db;
    insertRegister(db);
    db.exec("alter table SYSOBJ drop PCO_NR"); // the code search's statement fails at the server
    WindowHarness w(db);
    w.type("Edit4", "dlouhá");
    // The text-only search succeeds and fills the list. The second search, with a code, is the one
    // that fails.
    w.search();
    w.type("Edit1", QStringLiteral("A1"));
    w.search();

    QCOMPARE(w.messages.shown().size(), 1);
    QCOMPARE(w.messages.shown().first().kind, QStringLiteral("error"));
    QVERIFY2(w.messages.shown().first().text.contains("PCO_NR"), qPrintable(w.messages.shown().first().text));
    // The failed search also empties the list that the first search filled.
    QVERIFY(w.lines().isEmpty());
    QVERIFY(w.window->isVisible());
    QVERIFY(!w.session.tMain().isActive());
}

// A code the database's code page cannot hold is in no row: "Nic nenalezeno", no error.
void TestSearch::unstorableCodeFindsNothing()
{
    TestDatabase db;
    insertRegister(db);
    WindowHarness w(db);
    // A character outside the database's code page.
    w.type("Edit1", QStringLiteral("中"));
    w.search();

    QCOMPARE(w.messages.texts(), QStringList{QStringLiteral("Nic nenalezeno")});
    QVERIFY(w.lines().isEmpty());
    QVERIFY(!w.session.tMain().isActive());
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
