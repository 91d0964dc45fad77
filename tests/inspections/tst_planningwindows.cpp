// The planning windows offscreen: the warning window of the start-up check, the start
// dialog and the settings group, against a real database.

#include "app/session.h"
#include "data/dates.h"
#include "inspections/formplanovani.h"
#include "inspections/formprubehplanovani.h"
#include "inspections/formvolbavychozikontroly.h"
#include "inspections/inspectionrecord.h"
#include "inspections/planning.h"
#include "inspections/planningpreview.h"
#include "inspections/planningsettingsgroup.h"
#include "inspections/windowplanninghost.h"
#include "planningfixture.h"
#include "support/childwidget.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using namespace ursa;
using fixture::d;
using fixture::Workstation;

// Declaring both enums as metatypes lets them be used as QTest data columns and read back with
// QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(ursa::StartupPlanning)
Q_DECLARE_METATYPE(ursa::Messages::Answer)

namespace {

// Presses the named push button with a simulated left mouse click, so the button's clicked handler
// runs synchronously just as it does for a user, including inside a modal window's event loop.
void click(QWidget *parent, const char *button)
{
    QTest::mouseClick(child<QPushButton>(parent, button), Qt::LeftButton);
}

// What the preview window shows: per system "text: dd.mm.yyyy typ kont_cnt | reason".
struct ShownPreview
{
    // The window title as read while the preview was open.
    QString title;
    QString label;
    // True when the label's buddy is the tree, so the label's mnemonic moves focus to the list of
    // rows.
    bool labelTiedToTree = false;
    // Top-level item text keyed by the system key kept in Qt::UserRole, filled only for systems
    // that are not marked skipped.
    QMap<int, QString> systemTexts;
    // Rebuilt into the same numeric form as the chain rows it is later compared with, so whole
    // lists can be compared by QCOMPARE.
    QMap<int, QStringList> rows; // by system key: "dd.mm.yyyy typ kont_cnt"
    // Column 3 of every row of every system in tree order, kept flat because the tests only ask
    // whether a reason is present.
    QStringList reasons;
    QMap<int, QString> skipped; // by system key: the reason shown
    bool skippedSaid = false;   // the line under the list says that systems were skipped
};

// Walks the preview tree once: a system marked with skippedRole gives only the reason held in
// column 3 of its first child and no rows, and every other system gives its caption plus one
// rebuilt string and one reason per child row.
ShownPreview readPreview(TFormNahledPlanovani *window)
{
    ShownPreview shown;
    shown.title = window->windowTitle();
    auto *label = child<QLabel>(window, "LabelNahled");
    shown.label = label->text();
    QTreeWidget *tree = child<QTreeWidget>(window, "TreeNahled");
    shown.labelTiedToTree = label->buddy() == tree;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *system = tree->topLevelItem(i);
        // QVariant::toInt gives 0 when the item carries no key, so a missing key would collide
        // with a real key 0.
        const int key = system->data(0, Qt::UserRole).toInt();
        if (system->data(0, TFormNahledPlanovani::skippedRole).toBool()) {
            shown.skipped.insert(key, system->child(0)->text(3));
            continue;
        }
        shown.systemTexts.insert(key, system->text(0));
        for (int r = 0; r < system->childCount(); ++r) {
            const QTreeWidgetItem *row = system->child(r);
            // The start of a chain says so in words, the others their number.
            const QString counter = row->text(2) == QStringLiteral("výchozí") ? QStringLiteral("0") : row->text(2);
            // The type column is turned back into a number: "revize" becomes 5 and any other text
            // becomes 3. For example, a row showing a date, "revize" and "výchozí" becomes "<date>
            // 5 0".
            shown.rows[key] << QStringLiteral("%1 %2 %3")
                                   .arg(row->text(0))
                                   .arg(row->text(1) == QLatin1String("revize") ? 5 : 3)
                                   .arg(counter);
            // Reasons are collected for all systems together, without their key.
            shown.reasons << row->text(3);
        }
    }
    // isHidden is used rather than isVisible, because isHidden reflects only whether the label was
    // explicitly hidden and does not depend on whether the window is on screen.
    shown.skippedSaid = !child<QLabel>(window, "LabelNahledPreskocene")->isHidden();
    return shown;
}

// Two systems with chains of the preview tests: weekly from a week ago, every three months
// from two months ago.
void insertPreviewRegister(TestDatabase &db, const QDate &today)
{
    // The register comes first, and both systems then use it.
    fixture::insertRegister(db);
    fixture::insertSystem(db, {1, 1, 4, 2, "1500", 1, 1});
    fixture::insertSystem(db, {2, 1, 3, 3, "800", 2, 2});
    // A weekly chain whose last inspection is seven days old has its next date falling exactly on
    // today, which previewWindow looks for among the reasons.
    fixture::insertInspection(db, 1, dateText(today.addDays(-7)) + " 3 1 1");
    fixture::insertInspection(db, 2, dateText(today.addMonths(-2)) + " 3 1 1");
}

} // namespace

// Each private slot is one test, and each slot with the _data suffix supplies its rows. Every test
// builds its own TestDatabase and Workstation, so nothing written by one test or row is seen by
// another.
class TestPlanningWindows : public QObject
{
    Q_OBJECT

private slots:
    // Rows cover: no stored plan-until date at level 0 with the answer Ne; a stored date that lies
    // behind at level 1 with the answer Ano; a stored date already equal to today plus the 30 days
    // ahead, which needs no window; and levels 2 and 3, which are never asked.
    void startupCheck_data()
    {
        QTest::addColumn<QDate>("planDo");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("button");
        // When the window is shown, EditDatumJe holds the stored plan-until date, or "nejsou" when
        // none is stored.
        QTest::addColumn<QString>("datumJe"); // empty: the window is not shown
        QTest::addColumn<StartupPlanning>("result");

        QTest::newRow("never planned, Ne") << QDate() << 0 << "ButtonNe"
                                           << "nejsou" << StartupPlanning::Declined;
        QTest::newRow("behind, Ano plans") << d("01.02.2026") << 1 << "ButtonAno"
                                           << "01.02.2026" << StartupPlanning::Planned;
        QTest::newRow("at the horizon") << d("09.04.2026") << 0 << ""
                                        << "" << StartupPlanning::NotShown;
        QTest::newRow("level 2 is not asked") << QDate() << 2 << ""
                                              << "" << StartupPlanning::NotShown;
        QTest::newRow("read-only level 3 is not asked") << QDate() << 3 << ""
                                                        << "" << StartupPlanning::NotShown;
    }

    // The check runs inside an open tMain transaction, as it does at start-up. A zero-delay timer
    // answers the modal warning window from within its own event loop, reading its fields and
    // pressing the row's button. The test then checks the returned result, the stored date and the
    // written chain.
    void startupCheck()
    {
        QFETCH(QDate, planDo);
        QFETCH(int, level);
        QFETCH(QString, button);
        QFETCH(QString, datumJe);
        QFETCH(StartupPlanning, result);
        // A fixed today makes the horizon predictable: today plus the 30 days given to setPlanning
        // below is what EditDatumBude must show and what Planned stores.
        const QDate today = d("10.03.2026");

        TestDatabase db;
        fixture::insertRegister(db);
        fixture::insertSystem(db, {1, 1, 4, 2});
        fixture::insertInspection(db, 1, "02.03.2026 3 1 1");
        // The second value is the number of days to plan ahead (DOPREDU), the same value
        // settingsGroupLoadsAndWrites reads back as 30 in Edit16.
        fixture::setPlanning(db, planDo, 30);
        Workstation ws(db);
        // The access level comes from the row; only levels 0 and 1 expect the window.
        ws.session.state().accessLevel = level;
        // At start-up the check runs inside the start-up transaction.
        ws.session.tMain().start();

        QString shownJe, shownBude, caption;
        bool fieldsInert = false;
        // A single-shot zero-interval timer fires on the first event-loop pass, which is the modal
        // loop of the warning window when the window opens. In rows without a window, the lambda
        // finds no TFormPlanovani active and returns.
        QTimer answer;
        answer.setSingleShot(true);
        connect(&answer, &QTimer::timeout, this, [&] {
            auto *window = qobject_cast<TFormPlanovani *>(QApplication::activeModalWidget());
            if (!window)
                return;
            caption = window->windowTitle();
            auto *je = child<QLineEdit>(window, "EditDatumJe");
            auto *bude = child<QLineEdit>(window, "EditDatumBude");
            shownJe = je->text();
            shownBude = bude->text();
            // Both fields must be disabled and take no focus, so the two dates are shown but can
            // be neither edited nor reached with Tab.
            fieldsInert = !je->isEnabled() && !bude->isEnabled() && je->focusPolicy() == Qt::NoFocus
                          && bude->focusPolicy() == Qt::NoFocus;
            // The button name is empty only in rows where the window is not shown, and there the
            // handler has already returned before this point.
            click(window, qPrintable(button));
        });
        answer.start(0);

        // The window is built by the test, and the confirm lambda forwards the PlanningCheck to
        // ask, so planningStartupCheck reaches the window only through this callback.
        TFormPlanovani warning;
        WindowPlanningHost host(ws.session, nullptr);
        const auto confirm = [&warning](const PlanningCheck &check) { return warning.ask(check); };
        // today is passed explicitly, so the check does not use the real current date.
        QCOMPARE(planningStartupCheck(ws.session, confirm, host, today), result);
        // The check must leave the caller's transaction open; the test commits it itself before
        // reading the database back.
        QVERIFY(ws.session.tMain().isActive());
        ws.session.tMain().commit();

        // In rows without a window, shownJe stays empty because the handler never reached any
        // fields, which matches the empty expected value.
        QCOMPARE(shownJe, datumJe);
        if (!datumJe.isEmpty()) {
            QCOMPARE(caption, QString("Automatické plánování kontrol"));
            QCOMPARE(shownBude, QString("09.04.2026"));
            QVERIFY(fieldsInert);
        }
        const bool planned = result == StartupPlanning::Planned;
        // Only Planned moves the stored date, to today plus 30 days; otherwise the row's value
        // must remain, including a null date.
        QCOMPARE(fixture::planDo(db), planned ? d("09.04.2026") : planDo);
        // A chain exists for system 1 only after planning, so Declined and NotShown must write no
        // inspection rows.
        QCOMPARE(fixture::chain(db, 1, true).isEmpty(), !planned);
        // The question is asked in its own window, so no message may pass through the session's
        // message service in any row.
        QVERIFY(ws.messages.shown().isEmpty());
    }

    void startDialog_data()
    {
        // In rows without inspections the grid is empty, so row is -1 and no cell is clicked.
        QTest::addColumn<bool>("withRows");
        QTest::addColumn<int>("row"); // the grid row selected before the button
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("kind"); // ChainStart::Kind
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("counter");

        // The kind enum is stored as int in the data table and compared as int after the dialog
        // closes.
        const int useRow = int(ChainStart::Kind::UseRow);
        const int useDate = int(ChainStart::Kind::UseDate);
        // The grid is sorted by date, so row 1 is the later inspection (KONT_CNT 9). UseRow
        // returns that row's date and counter, while UseDate returns the date edit's value with
        // counter 0.
        QTest::newRow("selected inspection")
            << true << 1 << "ButtonPouzitKontrolu" << true << useRow << d("12.03.2026") << 9;
        QTest::newRow("first inspection is current")
            << true << 0 << "ButtonPouzitKontrolu" << true << useRow << d("10.02.2026") << 7;
        QTest::newRow("chosen date") << true << 1 << "ButtonPouzitDatum" << true << useDate << d("16.03.2026") << 0;
        QTest::newRow("chosen date, no inspections")
            << false << -1 << "ButtonPouzitDatum" << true << useDate << d("16.03.2026") << 0;
        QTest::newRow("Storno") << true << 1 << "ButtonStorno" << false << 0 << QDate() << 0;
        // Enter takes the choice the dialog can make.
        QTest::newRow("Enter, selected inspection") << true << 1 << "Enter" << true << useRow << d("12.03.2026") << 9;
        QTest::newRow("Enter, no inspections") << false << -1 << "Enter" << true << useDate << d("16.03.2026") << 0;
    }

    void startDialog()
    {
        QFETCH(bool, withRows);
        QFETCH(int, row);
        QFETCH(QString, button);
        QFETCH(bool, accepted);
        QFETCH(int, kind);
        QFETCH(QDate, date);
        QFETCH(int, counter);
        const QDate today = d("10.03.2026");

        TestDatabase db;
        fixture::insertRegister(db);
        fixture::insertSystem(db, {1, 3, 4, 3});
        if (withRows) {
            // The later inspection is inserted first, so the grid order checked below proves
            // sorting by date rather than by insertion order.
            db.exec("insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, PRACOVNIK, TYP, AUTOGENER, KONT_CNT, HOTOVO, "
                    "DATUMP, POZN) values (9001, 1, '12.03.2026', 0, 1, 0, 9, 0, null, 'Výměna akumulátoru')");
            db.exec("insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, PRACOVNIK, TYP, AUTOGENER, KONT_CNT, HOTOVO, "
                    "DATUMP, POZN) values (9002, 1, '10.02.2026', 0, 1, 0, 7, 1, '11.02.2026', 'Uvedení do provozu')");
        }
        Workstation ws(db);
        // The dialog is opened for system key 1, and DateKontroly starts at the given today, as
        // checked a few lines below.
        TFormVolbaVychoziKontroly dialog(ws.session, 1, today);

        QCOMPARE(dialog.windowTitle(), QString("Volba výchozí kontroly pro automatické plánování"));
        QCOMPARE(child<QLineEdit>(&dialog, "EditZakaznik")->text(), QString("Novák a syn"));
        QCOMPARE(child<QLineEdit>(&dialog, "EditObjekt")->text(), QString("Sklad Brno"));
        QCOMPARE(child<QLineEdit>(&dialog, "EditSystem")->text(), QString("Galaxy 48"));
        QCOMPARE(child<QLineEdit>(&dialog, "EditPerioda")->text(), QString("3"));
        QCOMPARE(child<QLineEdit>(&dialog, "EditJednotky")->text(), QString("měsíců"));
        QCOMPARE(child<QDateEdit>(&dialog, "DateKontroly")->date(), today);
        // Using an inspection is possible only when the grid has rows.
        QCOMPARE(child<QPushButton>(&dialog, "ButtonPouzitKontrolu")->isEnabled(), withRows);

        auto *grid = child<QTableView>(&dialog, "GridKontroly");
        auto *note = child<QPlainTextEdit>(&dialog, "MemoPoznamka");
        QCOMPARE(grid->model()->rowCount(), withRows ? 2 : 0);
        if (withRows) {
            // By date, with the type's name; the note follows the current row.
            QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString("Datum"));
            QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QString("Typ kontroly"));
            // Row 0 is the earlier of the two inspections (MAININDEX 9002), so the grid is in
            // ascending date order, and TYP 1 is shown by its name.
            QCOMPARE(grid->model()->index(0, 0).data().toString(), QString("10.02.2026"));
            QCOMPARE(grid->model()->index(0, 1).data().toString(), QString("Oprava"));
            // Before any click, the note already shows the first row's POZN, so the first row is
            // current when the dialog opens.
            QCOMPARE(note->toPlainText(), QString("Uvedení do provozu"));
            // The dialog must be exposed before the click, because visualRect gives a usable
            // position on the viewport only once the table has been laid out on screen.
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            const QModelIndex cell = grid->model()->index(row, 0);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            QCOMPARE(note->toPlainText(), QString(row == 0 ? "Uvedení do provozu" : "Výměna akumulátoru"));
        }
        // A date other than today is entered after the row choice, so the UseDate rows prove that
        // the edit's value is returned, not the initial today.
        child<QDateEdit>(&dialog, "DateKontroly")->setDate(d("16.03.2026"));

        // Enter goes to whichever widget holds focus, so these rows test the dialog's default
        // choice rather than a particular button.
        if (button == "Enter") {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QVERIFY(dialog.focusWidget());
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        } else {
            click(&dialog, qPrintable(button));
        }
        // The dialog was never run with exec, so accept or reject only sets result and hides it;
        // result can therefore be read right after the synchronous click.
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        if (accepted) {
            QCOMPARE(int(dialog.choice().kind), kind);
            QCOMPARE(dialog.choice().date, date);
            QCOMPARE(dialog.choice().counter, counter);
        }
    }

    // A system whose insert the database refuses is listed in the progress window, which
    // stays open after the run until "Zavřít"; without such systems it closes with the run.
    void progressWindowListsSystemsNotPlanned_data()
    {
        QTest::addColumn<bool>("refuse");
        QTest::newRow("all planned") << false;
        QTest::newRow("one system refused") << true;
    }

    // Both systems get the same inspection, and the 0 days ahead make the run's own date the new
    // plan-until date.
    void progressWindowListsSystemsNotPlanned()
    {
        QFETCH(bool, refuse);
        TestDatabase db;
        fixture::insertRegister(db);
        fixture::insertSystem(db, {1, 1, 4, 2, "1500", 1, 1});
        fixture::insertSystem(db, {2, 1, 4, 2, "800", 2, 2});
        fixture::insertInspection(db, 1, "05.01.2026 3 1 1");
        fixture::insertInspection(db, 2, "05.01.2026 3 1 1");
        fixture::setPlanning(db, d("01.01.2026"), 0);
        // Inserts of inspections for system 2 now fail in the database.
        if (refuse)
            fixture::refuseInspections(db, 2);
        Workstation ws(db);
        WindowPlanningHost host(ws.session, nullptr);

        // The run returns 0 in both rows, so a refused system does not make the whole run fail.
        QCOMPARE(SpustitPlanovani(ws.session, host, d("27.01.2026")), 0);

        // The host no longer holds the progress window after the run, even when the window stays
        // open, so the test searches the top-level widgets for it instead.
        QVERIFY(!host.progressWindow());
        QCOMPARE(fixture::planDo(db), d("27.01.2026"));
        QCOMPARE(fixture::chain(db, 1, true).size(), 3);
        // A refused system adds exactly one message.
        QCOMPARE(ws.messages.shown().size(), refuse ? 1 : 0);
        // QPointer turns null once the window is deleted, which the end of the test relies on.
        QPointer<TFormPrubehPlanovani> report;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<TFormPrubehPlanovani *>(widget))
                report = window;
        }
        QCOMPARE(bool(report), refuse);
        if (!refuse)
            return;
        QVERIFY(report->isVisible());
        auto *list = child<QListWidget>(report, "ListNenaplanovane");
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QString("Novák a syn / Kancelář Praha / Jablotron 100"));
        // The bar reached 2, so the refused system is counted in the progress as well.
        QCOMPARE(report->progressBar()->value(), 2);
        click(report, "ButtonZavrit");
        // Delivering pending DeferredDelete events runs the deleteLater caused by closing without
        // an event loop, so the QPointer must read null afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!report);
    }

    // "Zobrazit náhled" at start-up and in the settings: the window lists the rows by system
    // with their reasons and, without asking the start dialog, the systems that have no chain
    // yet as skipped; "Naplánovat" writes exactly the rows shown, asks the start dialog for
    // the skipped systems only now and ends with the run's report; "Storno" writes nothing.
    void previewWindow_data()
    {
        QTest::addColumn<bool>("atStartup");
        QTest::addColumn<QString>("button");
        QTest::newRow("start-up, Naplánovat") << true << "ButtonNaplanovat";
        QTest::newRow("start-up, Storno") << true << "ButtonStorno";
        QTest::newRow("settings, Naplánovat") << false << "ButtonNaplanovat";
        QTest::newRow("settings, Storno") << false << "ButtonStorno";
    }

    void previewWindow()
    {
        QFETCH(bool, atStartup);
        QFETCH(QString, button);
        // Any button other than ButtonNaplanovat is Storno in these rows.
        const bool plan = button == "ButtonNaplanovat";
        // The settings path takes no date and uses the real current date, so the test data must be
        // built relative to the same day.
        const QDate today = QDate::currentDate();
        TestDatabase db;
        insertPreviewRegister(db, today);
        if (atStartup)
            fixture::insertSystem(db, {3, 1, 4, 1, "700", 2, 1}); // no chain: the start dialog asks
        // No plan-until date is stored, and the run plans 40 days ahead.
        fixture::setPlanning(db, {}, 40);
        // A snapshot of all rows, used to prove that Storno writes nothing and to count exactly
        // what Naplánovat adds.
        const QStringList before = fixture::allRows(db);
        Workstation ws(db);
        // The scripted host answers the start dialog with a date three days back and counter 0,
        // and host.asked records the system keys the dialog was asked for.
        ScriptedPlanningHost host;
        host.answerNext(ChainStart{ChainStart::Kind::UseDate, today.addDays(-3), 0});

        ShownPreview shown;
        QList<int> askedBeforeTheRun;
        bool previewOffered = false;
        QTimer answer;
        // The timer is not single-shot, so it keeps firing every pass until it is stopped below.
        // It answers two modal windows in turn: the warning, where it presses ButtonNahled, and
        // then the preview, where it reads the contents and presses the row's button.
        connect(&answer, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *warning = qobject_cast<TFormPlanovani *>(modal)) {
                previewOffered = child<QPushButton>(warning, "ButtonNahled")->isVisible();
                click(warning, "ButtonNahled");
            } else if (auto *window = qobject_cast<TFormNahledPlanovani *>(modal)) {
                shown = readPreview(window);
                // Copying host.asked while the preview is open proves that the start dialog was
                // not asked before the preview appeared.
                askedBeforeTheRun = host.asked;
                click(window, qPrintable(button));
            }
        });
        answer.start(0);

        if (atStartup) {
            // Level 1 is one of the levels the start-up check asks.
            ws.session.state().accessLevel = 1;
            TFormPlanovani warning;
            // choose, unlike ask in startupCheck, is expected to offer ButtonNahled, which
            // previewOffered records.
            const auto choose = [&warning](const PlanningCheck &check) { return warning.choose(check); };
            // Storno in the preview ends the start-up check as Declined.
            QCOMPARE(planningStartupCheck(ws.session, choose, host, today, nullptr),
                     plan ? StartupPlanning::Planned : StartupPlanning::Declined);
            QVERIFY(previewOffered);
            QCOMPARE(askedBeforeTheRun, QList<int>{});
            // After Naplánovat, the start dialog was asked only for the skipped system 3.
            QCOMPARE(host.asked, plan ? QList<int>{3} : QList<int>{});
        } else {
            GroupPlanovani group(ws.session);
            // The reload request is emitted once, and only when the run wrote something.
            QSignalSpy reload(&group, &GroupPlanovani::plannedListReloadRequested);
            group.load();
            click(&group, "ButtonNahledPlanovani");
            QCOMPARE(reload.count(), plan ? 1 : 0);
        }
        answer.stop();
        // Neither path may leave the main transaction open.
        QVERIFY(!ws.session.tMain().isActive());

        QCOMPARE(shown.title, QString("Náhled plánování kontrol"));
        QVERIFY(shown.labelTiedToTree);
        // Only systems 1 and 2 have chains and therefore rows; system 3 appears only among the
        // skipped.
        QCOMPARE(shown.systemTexts.keys(), (QList<int>{1, 2}));
        QCOMPARE(shown.skipped.keys(), atStartup ? QList<int>{3} : QList<int>{});
        QCOMPARE(shown.skippedSaid, atStartup);
        if (atStartup)
            QCOMPARE(shown.skipped.value(3), TFormNahledPlanovani::skippedReason());
        // The caption ends with the system's number of rows in parentheses.
        QCOMPARE(shown.systemTexts.value(1),
                 QStringLiteral("Novák a syn / Sklad Brno / Galaxy 48 (%1)").arg(shown.rows.value(1).size()));
        int total = 0;
        for (const QStringList &rows : std::as_const(shown.rows))
            total += int(rows.size());
        // The label's total is the sum of rows over all shown systems; skipped systems add
        // nothing.
        QCOMPARE(shown.label, QStringLiteral("&Kontroly, které plánování vloží (celkem %1):").arg(total));
        // The week-old weekly inspection yields a reason running from its date plus one week to
        // today.
        QVERIFY(shown.reasons.contains(
            QStringLiteral("z %1 + 1 týden → %2").arg(dateText(today.addDays(-7)), dateText(today))));

        if (!plan) {
            QVERIFY(ws.messages.shown().isEmpty());
            // Storno leaves every table row unchanged and the plan-until date still null.
            QCOMPARE(fixture::allRows(db), before);
            QCOMPARE(fixture::planDo(db), QDate());
            return;
        }
        // Each system's written chain must equal exactly the rows the preview showed for it.
        for (auto system = shown.rows.cbegin(); system != shown.rows.cend(); ++system)
            QCOMPARE(fixture::chain(db, system.key(), true), system.value());
        // The skipped system starts where the start dialog of the run said.
        const QStringList started = fixture::chain(db, 3, true);
        // Without a skipped system there is no chain for key 3, and value(0) on an empty list
        // gives an empty string.
        QCOMPARE(started.value(0), atStartup ? dateText(today.addDays(-3)) + " 3 0" : QString());
        // The database grows by exactly the shown rows plus the skipped system's new chain, and
        // nothing else.
        QCOMPARE(int(fixture::allRows(db).size()), int(before.size()) + total + int(started.size()));
        // The plan-until date becomes today plus the 40 days ahead.
        QCOMPARE(fixture::planDo(db), today.addDays(40));

        // The run ends with its report, which finds nothing unlike the preview.
        QCOMPARE(ws.messages.shown().size(), 1);
        const ScriptedMessages::Shown report = ws.messages.shown().first();
        QCOMPARE(report.kind, QString("notice"));
        QCOMPARE(report.title, QString("Automatické plánování kontrol"));
        // The inserted count includes the skipped system's chain, and the system count is 3 only
        // when system 3 was planned at start-up.
        QCOMPARE(report.text, QStringLiteral("Automatické plánování kontrol skončilo.\nVloženo kontrol: %1 (systémů: "
                                             "%2).\nKontroly naplánovány do: %3.")
                                  .arg(total + started.size())
                                  .arg(atStartup ? 3 : 2)
                                  .arg(dateText(today.addDays(40))));
    }

    // Another workstation plans while the preview is on screen: "Naplánovat" then inserts
    // nothing for the systems it planned, and the report says that the run differs from the
    // preview, naming each system with what was shown and what was written.
    void previewRunDiffersFromWhatWasShown()
    {
        const QDate today = QDate::currentDate();
        TestDatabase db;
        insertPreviewRegister(db, today);
        fixture::setPlanning(db, {}, 40);
        Workstation ws(db);
        ScriptedPlanningHost host;

        ShownPreview shown;
        QStringList plannedElsewhere;
        QTimer answer;
        // The timer is stopped first, so this handler acts only once even if later steps run an
        // event loop.
        connect(&answer, &QTimer::timeout, this, [&] {
            auto *window = qobject_cast<TFormNahledPlanovani *>(QApplication::activeModalWidget());
            if (!window)
                return;
            answer.stop();
            shown = readPreview(window);
            // A second Workstation on the same database stands in for another workstation; its run
            // writes the rows the preview had shown.
            Workstation other(db);
            ScriptedPlanningHost otherHost;
            if (runPlanning(other.session, otherHost, today) == PlanningOutcome::Completed)
                plannedElsewhere = fixture::allRows(db);
            click(window, "ButtonNaplanovat");
        });
        answer.start(0);
        // planWithPreview still reports Completed even though it inserted nothing.
        QCOMPARE(planWithPreview(ws.session, host, today, nullptr), std::optional(PlanningOutcome::Completed));

        QVERIFY(!plannedElsewhere.isEmpty());
        // The table must equal the state after the other run, so no inspection is written twice.
        QCOMPARE(fixture::allRows(db), plannedElsewhere); // nothing twice
        QCOMPARE(ws.messages.shown().size(), 1);
        const ScriptedMessages::Shown report = ws.messages.shown().first();
        QCOMPARE(report.icon, Messages::Icon::Warning);
        // Each shown system is listed with its shown count and 0 inserted, followed by the usual
        // end report with 0 inspections and 0 systems.
        const QString expected =
            QStringLiteral("Plánování vložilo jiné kontroly, než ukázal náhled: mezitím plánovala jiná pracovní "
                           "stanice nebo se změnily údaje systémů. Jinak než v náhledu:\n"
                           "  Novák a syn / Sklad Brno / Galaxy 48: v náhledu %1, vloženo 0\n"
                           "  Novák a syn / Kancelář Praha / Jablotron 100: v náhledu %2, vloženo 0\n\n"
                           "Automatické plánování kontrol skončilo.\nVloženo kontrol: 0 (systémů: 0).\n"
                           "Kontroly naplánovány do: %3.")
                .arg(shown.rows.value(1).size())
                .arg(shown.rows.value(2).size())
                .arg(dateText(today.addDays(40)));
        QCOMPARE(report.text, expected);
    }

    // "Zobrazit náhled" with changed parameters that were not written asks first: "Ne" shows
    // the preview with the stored ones and writes nothing, "Ano" writes them, "Storno" stops.
    void previewAsksToStoreChangedParameters_data()
    {
        // stored is DOPREDU after the test: 40 stays for Ne and Storno, and only Ano writes the
        // typed 20.
        QTest::addColumn<Messages::Answer>("answer");
        QTest::addColumn<int>("stored"); // DOPREDU afterwards
        QTest::addColumn<bool>("previewShown");
        QTest::newRow("Ne: the stored parameters") << Messages::Answer::No << 40 << true;
        QTest::newRow("Ano: written first") << Messages::Answer::Yes << 20 << true;
        QTest::newRow("Storno: no preview") << Messages::Answer::Cancel << 40 << false;
    }

    void previewAsksToStoreChangedParameters()
    {
        QFETCH(Messages::Answer, answer);
        QFETCH(int, stored);
        QFETCH(bool, previewShown);
        const QDate today = QDate::currentDate();
        TestDatabase db;
        fixture::insertRegister(db);
        fixture::insertSystem(db, {1, 1, 4, 1, "1500", 1, 1});
        fixture::insertInspection(db, 1, dateText(today.addDays(-7)) + " 3 1 1");
        fixture::setPlanning(db, {}, 40);
        Workstation ws(db);
        GroupPlanovani group(ws.session);
        group.load();
        // Typing into Edit16 without writing leaves the parameters changed but unsaved, which
        // triggers the question.
        child<QLineEdit>(&group, "Edit16")->setText("20");
        // The queued answer is given to the next question shown through the session's messages.
        ws.messages.answerNext(answer);

        int shownRows = -1;
        // The timer closes the preview with Storno if it opens; shownRows stays -1 when no preview
        // appears.
        QTimer storno;
        connect(&storno, &QTimer::timeout, this, [&] {
            if (auto *window = qobject_cast<TFormNahledPlanovani *>(QApplication::activeModalWidget())) {
                storno.stop();
                shownRows = int(readPreview(window).rows.value(1).size());
                click(window, "ButtonStorno");
            }
        });
        storno.start(0);
        click(&group, "ButtonNahledPlanovani");
        storno.stop();

        // Exactly one message is shown in every row, and that message is the question.
        QCOMPARE(ws.messages.texts(), QStringList{"Parametry plánování jsou změněné, ale nejsou zapsané. Zapsat je?\n\n"
                                                  "Ne: náhled i plánování po něm použijí zapsané parametry."});
        QCOMPARE(db.scalar("select DOPREDU from URSACFG where MAININDEX = 1").toInt(), stored);
        QCOMPARE(shownRows >= 0, previewShown);
        if (previewShown) {
            // Daily inspections on working days from a week ago up to the stored horizon.
            int expected = 0;
            // The rows run from the day after the week-old inspection up to, but not including,
            // today plus the stored days ahead, with weekdays 1 to 5 only. With 20 that covers a
            // 26-day span, and with 40 a 46-day span.
            for (QDate day = today.addDays(-6); day < today.addDays(stored); day = day.addDays(1))
                expected += day.dayOfWeek() <= 5 ? 1 : 0;
            QCOMPARE(shownRows, expected);
        }
        // A preview never stores a plan-until date, whatever the answer.
        QCOMPARE(fixture::planDo(db), QDate());
    }

    // The counter of a chain's start row names it instead of a bare 0; the rows after it
    // show their number.
    void previewNamesTheStartRow()
    {
        // The preview is built in memory without a database and passed straight to the window with
        // its key-to-caption map.
        SystemPreview system;
        system.system.key = 7;
        // Counters 0, 2 and 3 lie that many months after the first date, and only the row with
        // counter 3 is of the revision type.
        for (int counter : {0, 2, 3}) {
            GeneratedInspection row;
            row.datum = d("05.01.2026").addMonths(counter);
            row.typ = counter == 3 ? TypeAutomaticRevision : TypeAutomaticInspection;
            row.kontCnt = counter;
            system.result.rows.append(row);
        }
        // The window is only constructed, not shown; reading the tree is enough here.
        TFormNahledPlanovani window({system}, {{7, QStringLiteral("Alfa / Sklad / Galaxy")}});
        const QTreeWidgetItem *shown = window.tree()->topLevelItem(0);
        QVERIFY(shown);
        QCOMPARE(window.tree()->headerItem()->text(2), QString("Pořadí"));
        QStringList counters;
        for (int r = 0; r < shown->childCount(); ++r)
            counters << shown->child(r)->text(2);
        // Counter 0 is named "výchozí" whatever its type, and the others show their digits.
        QCOMPARE(counters, (QStringList{"výchozí", "2", "3"}));
    }

    void settingsGroupLoadsAndWrites()
    {
        TestDatabase db;
        fixture::setPlanning(db, d("01.02.2026"), 30);
        Workstation ws(db);
        GroupPlanovani group(ws.session);
        QCOMPARE(group.title(), QString("Parametry plánování kontrol"));
        auto *planDo = child<QLineEdit>(&group, "Edit15");
        auto *dopredu = child<QLineEdit>(&group, "Edit16");
        auto *varovat = child<QLineEdit>(&group, "Edit17");
        // The fields are filled only by load, which reads the stored configuration.
        group.load();
        QCOMPARE(planDo->text(), QString("01.02.2026"));
        QCOMPARE(dopredu->text(), QString("30"));
        QCOMPARE(varovat->text(), QString("7"));

        // Only digits can be typed.
        dopredu->clear();
        // Letters, the minus sign and the comma are refused, so "4a-5," leaves "45".
        QTest::keyClicks(dopredu, "4a-5,");
        QCOMPARE(dopredu->text(), QString("45"));
        varovat->clear();
        QTest::keyClicks(varovat, "10");
        click(&group, "ButtonZapsatPlanovani");
        QCOMPARE(db.scalar("select DOPREDU from URSACFG where MAININDEX = 1").toInt(), 45);
        QCOMPARE(db.scalar("select VAROVAT from URSACFG where MAININDEX = 1").toInt(), 10);
        // Writing closes its own transaction.
        QVERIFY(!ws.session.tMain().isActive());

        // "Storno" brings back what is stored.
        dopredu->setText("99");
        // Storno reads the stored values back, replacing the unsaved 99.
        click(&group, "ButtonStornoPlanovani");
        QCOMPARE(dopredu->text(), QString("45"));

        // The holiday setting is written with the days and read back by "Storno".
        auto *svatky = child<QCheckBox>(&group, "cbSvatky");
        QCOMPARE(svatky->text(), QString("Posouvat termíny i ze státních svátků"));
        QVERIFY(svatky->isEnabled());
        QVERIFY(!svatky->isChecked());
        // The checkbox is written together with the days: a checked box is stored as 1.
        svatky->setChecked(true);
        click(&group, "ButtonZapsatPlanovani");
        QCOMPARE(db.scalar("select SVATKY from URSACFG where MAININDEX = 1").toInt(), 1);
        svatky->setChecked(false);
        // After unchecking without writing, Storno brings back the stored checked state.
        click(&group, "ButtonStornoPlanovani");
        QVERIFY(svatky->isChecked());
        svatky->setChecked(false);
        click(&group, "ButtonZapsatPlanovani");
        QCOMPARE(db.scalar("select SVATKY from URSACFG where MAININDEX = 1").toInt(), 0);
        // Writing the holiday setting again also writes the day fields, which still hold 45.
        QCOMPARE(db.scalar("select DOPREDU from URSACFG where MAININDEX = 1").toInt(), 45);
        // None of these steps shows a message.
        QVERIFY(ws.messages.shown().isEmpty());
    }

    // Each input of the group is named by its own caption: a screen reader reads the
    // caption, not the group's title.
    void settingsGroupInputsNamedByCaptions_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("caption");
        QTest::newRow("planned until") << "Edit15"
                                       << "Kontroly naplánovány do:";
        QTest::newRow("ahead") << "Edit16"
                               << "Plánovat dopředu na:";
        QTest::newRow("warn below") << "Edit17"
                                    << "Varovat při poklesu pod:";
    }

    void settingsGroupInputsNamedByCaptions()
    {
        QFETCH(QString, input);
        QFETCH(QString, caption);
        TestDatabase db;
        Workstation ws(db);
        GroupPlanovani group(ws.session);
        auto *field = child<QLineEdit>(&group, qPrintable(input));
        QStringList buddies;
        // Collects every label whose buddy is this field; exactly one, with the expected caption,
        // must exist.
        for (const QLabel *label : group.findChildren<QLabel *>()) {
            if (label->buddy() == field)
                buddies << label->text();
        }
        QCOMPARE(buddies, QStringList{caption});
        // Qt builds a line edit's accessible name from its buddy label, so the name must equal the
        // caption.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), caption);
    }

    void settingsGroupRefusesEmptyDays_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");
        QTest::newRow("Zapsat, empty DOPREDU") << "Edit16"
                                               << "ButtonZapsatPlanovani";
        QTest::newRow("Zapsat, empty VAROVAT") << "Edit17"
                                               << "ButtonZapsatPlanovani";
        QTest::newRow("Naplánovat, empty DOPREDU") << "Edit16"
                                                   << "ButtonNaplanovatKontroly";
    }

    void settingsGroupRefusesEmptyDays()
    {
        QFETCH(QString, field);
        QFETCH(QString, button);
        TestDatabase db;
        fixture::setPlanning(db, d("01.02.2026"), 30);
        Workstation ws(db);
        GroupPlanovani group(ws.session);
        group.load();
        // Edit16 is changed first, so in the row that empties only Edit17 an unchanged DOPREDU of
        // 30 proves nothing was written.
        child<QLineEdit>(&group, "Edit16")->setText("12");
        child<QLineEdit>(&group, qPrintable(field))->clear();
        // In every row, one notice starting with "Zadejte" is shown, and neither the days nor the
        // plan-until date change, so Naplánovat does not plan either.
        click(&group, qPrintable(button));

        QCOMPARE(ws.messages.shown().size(), 1);
        QCOMPARE(ws.messages.shown().first().kind, QString("notice"));
        QVERIFY(ws.messages.shown().first().text.startsWith("Zadejte"));
        QCOMPARE(db.scalar("select DOPREDU from URSACFG where MAININDEX = 1").toInt(), 30);
        QCOMPARE(fixture::planDo(db), d("01.02.2026"));
    }

    void settingsGroupPlans()
    {
        TestDatabase db;
        fixture::insertRegister(db);
        fixture::insertSystem(db, {1, 1, 4, 1});
        const QDate today = QDate::currentDate();
        fixture::insertInspection(db, 1, dateText(today.addDays(-7)) + " 3 1 1");
        fixture::setPlanning(db, {}, 30);
        Workstation ws(db);
        // The flag is cleared first, so the check at the end proves the run sets it.
        ws.session.state().plannedListReload = false;
        GroupPlanovani group(ws.session);
        QSignalSpy reload(&group, &GroupPlanovani::plannedListReloadRequested);
        group.load();
        // With no stored plan-until date, Edit15 is empty after load.
        QCOMPARE(child<QLineEdit>(&group, "Edit15")->text(), QString());
        child<QLineEdit>(&group, "Edit16")->setText("20");

        // Naplánovat first writes the changed 20 days ahead and then plans with them, as the
        // checks of DOPREDU and the plan-until date show.
        click(&group, "ButtonNaplanovatKontroly");

        QCOMPARE(db.scalar("select DOPREDU from URSACFG where MAININDEX = 1").toInt(), 20);
        QCOMPARE(fixture::planDo(db), today.addDays(20));
        QCOMPARE(child<QLineEdit>(&group, "Edit15")->text(), dateText(today.addDays(20)));
        QVERIFY(fixture::chain(db, 1, true).size() >= 15); // working days of four weeks
        // A completed run both emits the reload signal and sets the session flag.
        QCOMPARE(reload.count(), 1);
        QVERIFY(ws.session.state().plannedListReload);
        QVERIFY(!ws.session.tMain().isActive());
        // The run ends with its report.
        QCOMPARE(ws.messages.texts().size(), 1);
        QVERIFY(ws.messages.texts().first().startsWith("Automatické plánování kontrol skončilo.\nVloženo kontrol: "));
        QVERIFY(ws.messages.texts().first().endsWith(
            QStringLiteral("Kontroly naplánovány do: %1.").arg(dateText(today.addDays(20)))));
    }

    void settingsGroupReadOnly()
    {
        TestDatabase db;
        Workstation ws(db);
        // In read-only mode, every button that writes or plans, and the holiday checkbox, must be
        // disabled; only Storno, which reads the stored values back, stays enabled.
        ws.session.state().readOnly = true;
        GroupPlanovani group(ws.session);
        group.load();
        QVERIFY(!child<QPushButton>(&group, "ButtonZapsatPlanovani")->isEnabled());
        QVERIFY(!child<QPushButton>(&group, "ButtonNaplanovatKontroly")->isEnabled());
        QVERIFY(!child<QPushButton>(&group, "ButtonNahledPlanovani")->isEnabled());
        QVERIFY(!child<QCheckBox>(&group, "cbSvatky")->isEnabled());
        QVERIFY(child<QPushButton>(&group, "ButtonStornoPlanovani")->isEnabled());
    }
};

// QTEST_MAIN creates the QApplication that the widgets need, and the moc include is required
// because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestPlanningWindows)
#include "tst_planningwindows.moc"
