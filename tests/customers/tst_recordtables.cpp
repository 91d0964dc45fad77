// The register's record tables: what a record's insert, reading and field-by-field update
// are built from. Every field written comes back equal, Czech characters included; an
// empty text is stored as null, blanks as text.

#include "app/session.h"
#include "customers/customerrecord.h"
#include "customers/customerwizardwrite.h"
#include "customers/installedsystemrecord.h"
#include "customers/objectrecord.h"
#include "customersfixture.h"
#include "platform/db/dberror.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

#include <QtTest>

using namespace ursa;

// Lets QFETCH and QTest::addColumn carry an Address by value in the data-driven rows below.
Q_DECLARE_METATYPE(ursa::Address)

namespace {

// Ten non-empty values in the member order of Address, nearly all with Czech letters. The "Czech
// texts in every field" rows therefore bind no null and check that every column keeps these
// characters.
Address czechAddress()
{
    return {"Žluťoučký kůň s.r.o.", "Náměstí Míru 12",  "Praha 2",     "Česká republika", "12000",
            "Řehoř Čížek",          "+420 603 111 222", "777 888 999", "222 333 444",     "info@kun.cz"};
}

// Every field another value: the empty ones filled, the others emptied (the name
// changed, as a record keeps one).
Address changedAddress(const Address &address)
{
    // The copy keeps any member that the field list for customerContactColumn does not cover. The
    // loop below and the postcode line then overwrite the members they handle.
    Address changed = address;
    for (const AddressField &field : addressFields(customerContactColumn)) {
        QString &text = changed.*field.member;
        // An empty field gets "Ďáblice " and its column name, cut to the column's maxLength so the
        // write cannot overflow the column. For example, a field with maxLength 8 becomes "Ďáblice
        // " (eight characters). A filled field becomes empty, which is stored as null.
        text = text.isEmpty() ? QStringLiteral("Ďáblice %1").arg(QLatin1String(field.column)).left(field.maxLength)
                              : QString();
    }
    // The loop empties a name that was set. A record keeps a name, so a fresh one goes in. It
    // still differs from the original because the original name was non-empty.
    if (changed.name.isEmpty())
        changed.name = QStringLiteral("Přejmenováno");
    // The postcode is toggled on its own after the loop and overrides whatever the loop left in
    // it: "25001" when the original had none, otherwise empty.
    changed.postcode = address.postcode.isEmpty() ? QStringLiteral("25001") : QString();
    return changed;
}

// The values of a reading as its save binds them, column by column.
QStringList boundValues(const RecordFields &fields)
{
    // Each entry is "COLUMN=text", in the order of the fields. A failed QCOMPARE of two such lists
    // then names the column whose value differs.
    QStringList values;
    for (const RecordField &field : fields)
        values << field.column + QLatin1Char('=') + fixture::columnText(field.value);
    return values;
}

// Each test gets a fresh register: the code lists, customer 1 "Majitel" and its object 1 "Sklad",
// and a session opened on the file.
struct Register
{
    explicit Register(TestDatabase &db)
    {
        fixture::insertCodeLists(db);
        fixture::insertCustomer(db, 1, "Majitel");
        fixture::insertObject(db, 1, 1, "Sklad");
        // New keys in all three tables start at 100, so a key from an insert can never be the
        // fixture's key 1. The key > 1 check in addressRoundTrip relies on this.
        for (const char *table : {"ZAKAZNIC", "OBJEKTY", "SYSOBJ"})
            db.exec(QStringLiteral("alter table %1 alter column MAININDEX restart with 100").arg(QLatin1String(table)));
        // The session connects only after the fixture rows and the restarts are in place.
        session.open({db.path(), {}, {}});
    }
    ~Register() { session.close(); }

    // messages is declared before session because session is built from it. Members are
    // initialised in declaration order and destroyed in reverse, so messages outlives the session.
    ScriptedMessages messages;
    Session session{messages};
};

} // namespace

class TestRecordTables : public QObject
{
    Q_OBJECT

private slots:
    // Three addresses for each record kind, six rows in all. The customer flag picks the table,
    // the reading and the save.
    void addressRoundTrip_data()
    {
        QTest::addColumn<bool>("customer");
        QTest::addColumn<Address>("address");

        Address nameOnly;
        nameOnly.name = QStringLiteral("Jen název");
        // nameOnly stores every other field as null. blanks keeps the name and puts one or two
        // spaces into two fields; these must come back as text, not null.
        Address blanks = nameOnly;
        blanks.address1 = QStringLiteral(" ");
        blanks.email = QStringLiteral("  ");
        for (bool customer : {true, false}) {
            const char *record = customer ? "customer" : "object";
            QTest::addRow("%s, Czech texts in every field", record) << customer << czechAddress();
            QTest::addRow("%s, empty fields", record) << customer << nameOnly;
            QTest::addRow("%s, blanks", record) << customer << blanks;
        }
    }

    // Inserted as the wizard inserts, read as the panels read, then every field changed
    // and saved as the panels save: the ten fields come back as written each time.
    void addressRoundTrip()
    {
        QFETCH(bool, customer);
        QFETCH(Address, address);

        TestDatabase db;
        Register r(db);
        const QString table = customer ? QStringLiteral("ZAKAZNIC") : QStringLiteral("OBJEKTY");
        // Reads through the application's own reading inside runReading. The customer or object
        // record is sliced down to its Address part. The result is nullopt when no row has the
        // key.
        const auto stored = [&](int key) -> std::optional<Address> {
            std::optional<Address> read;
            runReading(r.session, [&](db::Transaction &t) {
                if (customer) {
                    if (const std::optional<CustomerRecord> c = readCustomer(t, key))
                        read = *c;
                } else if (const std::optional<ObjectRecord> o = readObject(t, key)) {
                    read = *o;
                }
            });
            return read;
        };
        // Reads each contact column with plain SQL, bypassing the record reading. An empty typed
        // value must be SQL null, and a non-empty one must equal the column text exactly, blanks
        // included.
        const auto checkColumns = [&](int key, const Address &written) {
            for (const AddressField &field : addressFields(customer ? customerContactColumn : objectContactColumn)) {
                const QVariant value = db.scalar(
                    QStringLiteral("select %1 from %2 where MAININDEX = ?").arg(QLatin1String(field.column), table),
                    {key});
                const QString &typed = written.*field.member;
                QVERIFY2(value.isNull() == typed.isEmpty(), field.column);
                if (!typed.isEmpty())
                    QCOMPARE(value.toString(), typed);
            }
        };

        // A customer row is written alone. An object row is hung under the fixture's customer 1
        // through customerKey.
        WizardRows rows;
        if (customer) {
            CustomerRecord c;
            static_cast<Address &>(c) = address;
            rows.customer = c;
        } else {
            ObjectRecord o;
            static_cast<Address &>(o) = address;
            rows.customerKey = 1;
            rows.object = o;
        }
        WrittenKeys keys;
        URSA_VERIFY_DB(keys = writeWizardRows(r.session.tMain(), rows));
        const int key = customer ? keys.customer : keys.object;
        // Thanks to the restart at 100, a real insert yields a key far above the fixture's row 1.
        QVERIFY(key > 1);
        QCOMPARE(stored(key), std::optional<Address>(address));
        checkColumns(key, address);

        const Address changed = changedAddress(address);
        // Guards the second half of the test: an unchanged address would make the save and its
        // checks prove nothing.
        QVERIFY(changed != address);
        RecordSave saved;
        if (customer) {
            // The outer optional is the reading's result and the inner one is the record. Both
            // must be set before they are dereferenced.
            const auto loaded = readValue(r.session, [key](db::Transaction &t) { return readCustomer(t, key); });
            QVERIFY(loaded && *loaded);
            // The edited copy keeps every non-address field as loaded, so only the ten contact
            // fields differ between the two versions handed to the save.
            CustomerRecord edited = **loaded;
            static_cast<Address &>(edited) = changed;
            // saveCustomer gets both the loaded and the edited record. The test then expects
            // Written and no storedDiffers, since nothing touched the row between the read and the
            // save.
            saved = saveCustomer(r.session, **loaded, edited);
        } else {
            const auto loaded = readValue(r.session, [key](db::Transaction &t) { return readObject(t, key); });
            QVERIFY(loaded && *loaded);
            ObjectRecord edited = **loaded;
            static_cast<Address &>(edited) = changed;
            saved = saveObject(r.session, **loaded, edited);
        }
        // On failure, every message the save showed is printed, one per line.
        QVERIFY2(r.messages.shown().isEmpty(), qPrintable(r.messages.texts().join('\n')));
        QCOMPARE(saved.outcome, WorkOutcome::Written);
        QVERIFY(!saved.storedDiffers);
        QCOMPARE(stored(key), std::optional<Address>(changed));
        checkColumns(key, changed);
    }

    // Every column of each record's table: written by the table's insert, read back by
    // the record's reading, the same values.
    void everyColumnRoundTrips_data()
    {
        QTest::addColumn<int>("record"); // 0 customer, 1 object, 2 installed system
        QTest::newRow("customer") << 0;
        QTest::newRow("object") << 1;
        QTest::newRow("installed system") << 2;
    }

    void everyColumnRoundTrips()
    {
        QFETCH(int, record);

        TestDatabase db;
        Register r(db);
        db::Transaction &t = r.session.tMain();
        RecordFields written;
        RecordFields read;
        // The lambda is called at once. The extra parentheses keep the commas inside its body from
        // splitting the macro's argument, because braces do not protect commas in a macro call.
        URSA_VERIFY_DB(([&] {
            db::TransactionScope scope(t);
            if (record == 0) {
                CustomerRecord c;
                static_cast<Address &>(c) = czechAddress();
                // The fields beyond the address are set too, so those columns also carry values
                // that are not defaults.
                c.ico = QStringLiteral("27194531");
                c.dic = QStringLiteral("CZ27194531");
                c.active = true;
                written = customerFields(c);
                const int key = insertRecord(t, QStringLiteral("ZAKAZNIC"), written);
                // value() throws std::bad_optional_access when the reading finds no row with the
                // new key.
                read = customerFields(readCustomer(t, key).value());
            } else if (record == 1) {
                ObjectRecord o;
                static_cast<Address &>(o) = czechAddress();
                o.securityDegree = 2;
                o.zone = 1;
                o.type = 0;
                o.active = true;
                o.contract = true;
                written = objectFields(o);
                // ZAKAZNIK is passed as an extra column beside the object's fields and links the
                // row to customer 1.
                const int key = insertRecord(t, QStringLiteral("OBJEKTY"), written, {{QStringLiteral("ZAKAZNIK"), 1}});
                read = objectFields(readObject(t, key).value());
            } else {
                InstalledSystemRecord s;
                s.system = 2;
                // A leap day, so the date must survive the round trip exactly.
                s.commissioned = QDate(2024, 2, 29);
                s.inspectionPeriod = 6;
                s.revisionPeriod = 2;
                s.unit = 3;
                // 150050 haléřů, which is 1500.50 Kč.
                s.price = Money::fromHalere(150050);
                // A money field left empty, so a null price column is read back as nullopt.
                s.revisionPrice = std::nullopt;
                s.description = QStringLiteral("Ústředna v přízemí");
                s.note = QStringLiteral("Klíč u souseda");
                s.automaticPlanning = true;
                s.pco = true;
                s.pcoSince = QDate(2024, 3, 1);
                s.pcoFirm = 1;
                s.pcoCode = QStringLiteral("Ř12");
                s.pcoSubCode = QStringLiteral("01");
                s.pcoPhone = true;
                s.pcoPhoneNumber = QStringLiteral("241 430 112");
                s.pcoRadio = true;
                s.pcoRadioCode = QStringLiteral("Žluť");
                written = installedSystemFields(s);
                // OBJEKT and a zero MASTERSYS go in as extra columns beside the system's fields.
                const int key = insertRecord(t, QStringLiteral("SYSOBJ"), written,
                                             {{QStringLiteral("OBJEKT"), 1}, {QStringLiteral("MASTERSYS"), 0}});
                read = installedSystemFields(readInstalledSystemRow(t, key).value());
            }
            scope.commit();
        })());
        // The text form is compared first so that a failure names the column. sameValues is a
        // second, separate check on the same pair of field lists.
        QCOMPARE(boundValues(read), boundValues(written));
        QVERIFY(sameValues(read, written));
    }
};

QTEST_MAIN(TestRecordTables)
#include "tst_recordtables.moc"
