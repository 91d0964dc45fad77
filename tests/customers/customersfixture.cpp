/*
 * Seeds the test database with rows of fixed keys and drives the customer tab as a user would. The
 * insert helpers write rows directly in SQL and fill the columns the tests do not vary with
 * constants. TabHarness opens a session on the database file, builds the tab over it, loads the
 * tree and shows it. Its setters and readers dispatch on the widget's actual type, so one string
 * form covers check boxes, pickers, memos and line edits. columnText turns stored column values
 * into that same form, so a test can compare an input with its column.
 */
#include "customersfixture.h"

#include "data/dates.h"
#include "data/pickers.h"
#include "platform/db/money.h"
#include "support/testdatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace fixture {

void insertCodeLists(TestDatabase &db)
{
    db.exec("insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (1, 'Praha', 'P1')");
    db.exec("insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (2, 'Kladno', 'P2')");
    db.exec("insert into KATEGOR (MAININDEX, NAZEV, ZKRATKA, PERIODAKON, PERIODAREV, PRVNIKONT, JEDNOTKY, JEDNOTKY1)"
            " values (1, 'Stupeň 1', 'S1', 1, 2, 12, 4, 3)");
    db.exec("insert into KATEGOR (MAININDEX, NAZEV, ZKRATKA, PERIODAKON, PERIODAREV, PRVNIKONT, JEDNOTKY, JEDNOTKY1)"
            " values (2, 'Stupeň 2', 'S2', 6, 2, 6, 3, 3)");
    db.exec("insert into TYPYOBJ (MAININDEX, ZKRATKA, POPIS) values (1, 'RD', 'Rodinný dům')");
    db.exec("insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (1, 'Zabezpečovací', 'EZS')");
    db.exec("insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (2, 'Zabezpečovací malá', 'ezs')");
    db.exec("insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (3, 'Požární', 'EPS')");
    db.exec("insert into PCO (MAININDEX, NAZEV, TEL, ICO, WEB) values (1, 'Strážce PCO', '241 430 112', '27194531',"
            " 'www.strazce-pco.cz')");
    // Each string is the VALUES list for MAININDEX, NAZEV, TYP, ALLOW_PCO, SUBSYS. For example,
    // "2, 'Jablotron JA-100', 1, 1, 8" is type 1, connectable, with SUBSYS 8.
    const char *systems[] = {
        "1, 'Galaxy Flex', 1, 1, 0",   "2, 'Jablotron JA-100', 1, 1, 8", "3, 'Esser IQ8', 3, 0, 0",
        "4, 'Malá ústředna', 2, 1, 0", "5, 'Dvojitá ústředna', 1, 1, 2", "6, 'Jednodílná', 1, 1, 1",
    };
    for (const char *values : systems)
        db.exec(QStringLiteral("insert into SYSTEMY (MAININDEX, NAZEV, TYP, ALLOW_PCO, SUBSYS) values (%1)")
                    .arg(QString::fromUtf8(values)));
}

void insertCustomer(TestDatabase &db, int key, const QString &name, int enabled, const QVariant &ico)
{
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ENABLED, ICO) values (?, ?, ?, ?)", {key, name, enabled, ico});
}

void insertObject(TestDatabase &db, int key, int customer, const QString &name, int enabled, int contract)
{
    // PASMO and KATEGORIE are fixed to 1 and TYP to 0, the existing zone, degree and object type.
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, ZAKAZNIK, ENABLED, SMLOUVA, PASMO, KATEGORIE, TYP)"
            " values (?, ?, ?, ?, ?, 1, 1, 0)",
            {key, name, customer, enabled, contract});
}

void insertSystem(TestDatabase &db, const System &s)
{
    // Dates, periods, units and prices are constants. PCO_OD gets a fixed date only when s.pco is
    // nonzero and is null otherwise. PCO_FIRMA is always monitoring firm 1.
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, UVEDENI, PERKONTROL, PERREVIZI, JEDNOTKY, CENA, CENAR,"
            " PLANOVAT, DISABLED, MASTERSYS, PCO, PCO_OD, PCO_FIRMA)"
            " values (?, ?, ?, '01.03.2020', 6, 2, 3, 1500, 1234.5, ?, ?, ?, ?, ?, 1)",
            {s.key, s.object, s.system, s.planovat, s.disabled, s.master, s.pco,
             s.pco ? QVariant(QDate(2021, 5, 4)) : QVariant()});
}

QString columnText(const QVariant &value)
{
    // Null is tested first, so a null date or price gives empty text rather than a converted
    // value.
    if (value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<QDate>())
        return ursa::dateText(value.toDate());
    if (value.metaType() == QMetaType::fromType<ursa::Money>())
        return value.value<ursa::Money>().toString();
    return value.toString();
}

} // namespace fixture

TabHarness::TabHarness(TestDatabase &db, bool readOnly)
{
    session.open({db.path(), {}, {}});
    // As a login of level 1, or of level 3 for the read-only tab, leaves it.
    session.state().accessLevel = readOnly ? 3 : 1;
    session.state().readOnly = readOnly;
    tab = std::make_unique<ursa::CustomersTab>(session, services);
    // The progress callback counts each step into progressSteps. startupFinished is set only after
    // the tree is loaded.
    tab->showCustomerPanel();
    tab->loadTree([this] { ++progressSteps; });
    session.state().startupFinished = true;
    // A fixed size plus processEvents lays the tab out, so tree items have geometry before click
    // uses visualItemRect.
    tab->resize(1100, 720);
    tab->show();
    QApplication::processEvents();
}

TabHarness::~TabHarness()
{
    // The tab is destroyed before the session it was built over is closed.
    tab.reset();
    session.close();
}

QTreeWidgetItem *TabHarness::node(int level, int key) const
{
    return tab->findNode(level, key);
}

void TabHarness::click(QTreeWidgetItem *item)
{
    QTreeWidget *tree = tab->tree();
    // Scrolling first places the item's rectangle inside the viewport, where the centre click
    // lands on it.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

void TabHarness::clickButton(const QString &name)
{
    QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton);
}

void TabHarness::setText(const QString &name, const QString &text)
{
    auto *edit = find<QLineEdit>(name);
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);
}

void TabHarness::setValue(const QString &name, const QString &value)
{
    auto *widget = find<QWidget>(name);
    // "1" checks a box and any other value unchecks it. A picker key that is not found fails the
    // check and returns from this helper only. Anything not a box, picker or memo is treated as a
    // line edit.
    if (auto *box = qobject_cast<QCheckBox *>(widget))
        box->setChecked(value == QLatin1String("1"));
    else if (auto *picker = qobject_cast<QComboBox *>(widget))
        QVERIFY2(ursa::selectByKey(picker, value.toInt()), qPrintable(name + " has no key " + value));
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
        memo->setPlainText(value);
    else
        setText(name, value);
}

QString TabHarness::value(const QString &name) const
{
    auto *widget = find<QWidget>(name);
    if (auto *box = qobject_cast<QCheckBox *>(widget))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *picker = qobject_cast<QComboBox *>(widget))
        return QString::number(ursa::selectedKey(picker));
    if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
        return memo->toPlainText();
    // The fallback asks for a QLineEdit, so a widget of another type ends the run through find's
    // qFatal.
    return find<QLineEdit>(name)->text();
}

bool TabHarness::isEditable(const QString &name) const
{
    auto *widget = find<QWidget>(name);
    // Line edits and memos must also not be read-only. Other widgets only need to be enabled.
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->isEnabled() && !edit->isReadOnly();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
        return memo->isEnabled() && !memo->isReadOnly();
    return widget->isEnabled();
}

QStringList childTexts(const ursa::CustomersTab &tab, QTreeWidgetItem *parent)
{
    QStringList texts;
    // A null parent lists the top-level items.
    const int count = parent ? parent->childCount() : tab.tree()->topLevelItemCount();
    for (int i = 0; i < count; ++i)
        texts << (parent ? parent->child(i) : tab.tree()->topLevelItem(i))->text(0);
    return texts;
}
