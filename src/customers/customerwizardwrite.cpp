/*
 * Checks and writes the pages of the customer wizard. The refusal functions return the message to
 * show for a page that cannot be accepted, or nothing when it can. writeWizardRows inserts the new
 * customer, object and installed system, in that order, inside one work scope, and each insert
 * takes the key of the row above it, whether that row is newly written or an existing one the
 * caller passes in. securityDegreeDefaults reads the values a security degree suggests for the
 * system page.
 */
#include "customers/customerwizardwrite.h"

#include "data/dates.h"
#include "data/texttests.h"
#include "platform/db/money.h"
#include "platform/db/savepoint.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <stdexcept>

namespace ursa {

namespace {

// A period as the wizard takes it: digits and blanks with a digit among them.
std::optional<int> wizardPeriod(const QString &text)
{
    // Text that isNumberText refuses gives no period; the blanks are then removed, so "1 2" reads
    // as 12, and a number too large for int makes toInt fail, which also gives no period.
    if (!isNumberText(text))
        return std::nullopt;
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

int insertCustomer(db::Transaction &t, const CustomerRecord &c)
{
    // A new customer is always active and carries no customer-level contract mark.
    CustomerRecord customer = c;
    // A copy is changed, so the caller's record keeps its own flag.
    customer.active = true;
    return insertRecord(t, QStringLiteral("ZAKAZNIC"), customerFields(customer), {{QStringLiteral("SMLOUVA"), 0}});
}

int insertObject(db::Transaction &t, const ObjectRecord &o, int customerKey)
{
    return insertRecord(t, QStringLiteral("OBJEKTY"), objectFields(o), {{QStringLiteral("ZAKAZNIK"), customerKey}});
}

// The installed system the wizard's page makes: periods by the wizard's rule, prices by
// the rule of every price field; without a connection to a monitoring station its
// connection fields are empty (the firm 0).
InstalledSystemRecord wizardSystem(const InstalledSystemInput &s)
{
    // Without a connection to a monitoring station every connection field is reset, whatever the
    // page held, so hidden inputs are not stored.
    const bool pco = s.pco;
    InstalledSystemRecord r;
    r.system = s.system;
    r.commissioned = parseDateText(s.commissioned);
    // Periods that cannot be read are stored as 0.
    r.inspectionPeriod = wizardPeriod(s.inspectionPeriod).value_or(0);
    r.revisionPeriod = wizardPeriod(s.revisionPeriod).value_or(0);
    r.unit = s.unit;
    r.price = parsePrice(s.price);
    r.revisionPrice = parsePrice(s.revisionPrice);
    r.description = s.description;
    r.note = s.note;
    r.cancelled = s.cancelled;
    r.automaticPlanning = s.automaticPlanning;
    r.pco = pco;
    r.pcoSince = pco ? parseDateText(s.pcoSince) : QDate();
    r.pcoFirm = pco ? s.pcoFirm.value_or(0) : 0;
    r.pcoCode = pco ? s.pcoCode.trimmed() : QString();
    r.pcoSubCode = pco ? s.pcoSubCode.trimmed() : QString();
    r.pcoPhone = pco && s.pcoPhone;
    r.pcoGsm = pco && s.pcoGsm;
    r.pcoRadio = pco && s.pcoRadio;
    r.pcoPhoneNumber = pco ? s.pcoPhoneNumber : QString();
    r.pcoGsmNumber = pco ? s.pcoGsmNumber : QString();
    r.pcoRadioCode = pco ? s.pcoRadioCode : QString();
    return r;
}

// masterKey is stored in MASTERSYS as given.
int insertInstalledSystem(db::Transaction &t, const InstalledSystemInput &s, int objectKey, int masterKey)
{
    // A new installed system has planned nothing yet (POSLPLAN 0); "Aktivní" decides
    // whether it starts cancelled.
    return insertRecord(t, QStringLiteral("SYSOBJ"), installedSystemFields(wizardSystem(s)),
                        {{QStringLiteral("OBJEKT"), objectKey},
                         {QStringLiteral("POSLPLAN"), 0},
                         {QStringLiteral("MASTERSYS"), masterKey}});
}

bool subsystemCodeTaken(db::Transaction &transaction, int masterKey, const QString &code)
{
    // Counts the master itself and all of its subsystems that hold the same subsystem code, so a
    // code equal to the master's own is taken too.
    db::Statement q(transaction, QStringLiteral("select Count(MAININDEX) as zcnt from SYSOBJ where (MASTERSYS=? or "
                                                "MAININDEX=?) and PCO_SUB_NR=?"));
    q.bindAll({masterKey, masterKey, code});
    q.execute();
    const bool taken = q.hasRow() && q.integer(0) != 0;
    q.close();
    return taken;
}

} // namespace

std::optional<QString> customerPageRefusal(db::Transaction &transaction, const CustomerRecord &customer)
{
    if (!hasLetterOrDigit(customer.name))
        return QStringLiteral("Musíte zadat název zákazníka.");
    // The IČO is checked for duplicates only when it holds a letter or digit, so blank IČOs never
    // collide.
    if (hasLetterOrDigit(customer.ico) && isDuplicateIco(transaction, 0, customer.ico))
        return QStringLiteral("Nelze zadat duplicitní IČO.");
    return std::nullopt;
}

std::optional<QString> objectPageRefusal(const ObjectRecord &object)
{
    if (!hasLetterOrDigit(object.name))
        return QStringLiteral("Musíte zadat název objektu.");
    return std::nullopt;
}

std::optional<QString> systemPageRefusal(db::Transaction &transaction, const InstalledSystemInput &system,
                                         const QString &firstInspection, int masterKey)
{
    // All three dates must parse, but the connection date counts only when the system is connected
    // to a monitoring station.
    const bool datesValid = parseDateText(system.commissioned).isValid() && parseDateText(firstInspection).isValid()
                            && (!system.pco || parseDateText(system.pcoSince).isValid());
    if (!datesValid)
        return QStringLiteral("Některý z datumů uvedení do provozu, prvni kontroly nebo připojení na PCO není "
                              "uveden korektně.");
    // The revision price is checked as well: the database could not store a text
    // that is not an amount, and an empty one is stored as no price.
    if (!parsePrice(system.price) || (!system.revisionPrice.isEmpty() && !parsePrice(system.revisionPrice)))
        return QStringLiteral("Cena za opravu není zadána korektně.");
    const std::optional<int> inspectionPeriod = wizardPeriod(system.inspectionPeriod);
    // A period of 0 passes unless automatic planning is on, which needs at least 1.
    if (!inspectionPeriod || (system.automaticPlanning && *inspectionPeriod < 1))
        return QStringLiteral("Perioda kontrol není zadána korektně.");
    if (!wizardPeriod(system.revisionPeriod))
        return QStringLiteral("Perioda revizí není zadána korektně.");
    // Empty codes are stored as null and never collide.
    const QString code = system.pcoSubCode.trimmed();
    // The database is asked only in subsystem mode (a positive master key), with a connection and
    // a nonempty code.
    if (masterKey > 0 && system.pco && !code.isEmpty() && subsystemCodeTaken(transaction, masterKey, code))
        return QStringLiteral("Dva subsystémy jednoho systému nemohou mít stejný kód subsystému");
    return std::nullopt;
}

WrittenKeys insertWizardRows(db::Transaction &transaction, const WizardRows &rows)
{
    // The keys start from the existing customer and object the caller names, and each written row
    // replaces its key. For example, with existing customer 12 and a new object and system, the
    // object is inserted under 12 and the system under the new object's key.
    WrittenKeys keys{rows.customerKey, rows.objectKey, 0};
    if (rows.customer)
        keys.customer = insertCustomer(transaction, *rows.customer);
    if (rows.object) {
        // Writing a level without a positive key for the level above is a caller error, and it is
        // thrown before any insert at that level.
        if (keys.customer <= 0)
            throw std::logic_error("ZapsatO: zakaznikNode je NULL");
        keys.object = insertObject(transaction, *rows.object, keys.customer);
    }
    if (rows.system) {
        if (keys.object <= 0)
            throw std::logic_error("ZapsatS: objektNode je NULL");
        keys.system = insertInstalledSystem(transaction, *rows.system, keys.object, rows.masterKey);
    }
    return keys;
}

WrittenKeys writeWizardRows(db::Transaction &transaction, const WizardRows &rows)
{
    db::WorkScope work(transaction, "URSA_PRUVODCE");
    const WrittenKeys keys = insertWizardRows(transaction, rows);
    // Reached only when every insert has returned; an exception leaves the scope uncommitted.
    work.commit();
    return keys;
}

SecurityDegreeDefaults securityDegreeDefaults(db::Transaction &transaction, int degreeKey)
{
    SecurityDegreeDefaults defaults;
    db::Statement q(transaction, QStringLiteral("select periodakon, periodarev, prvnikont, jednotky, jednotky1 from "
                                                "kategor where kategor.mainindex=?"));
    q.bind(0, degreeKey);
    q.execute();
    // When no row has the key, the defaults stay as SecurityDegreeDefaults sets them.
    if (q.hasRow()) {
        defaults.inspectionPeriod = q.integer(0);
        defaults.revisionPeriod = q.integer(1);
        defaults.firstInspection = q.integer(2);
        // A null unit keeps the default unit instead of being read as 0.
        if (!q.isNull(3))
            defaults.unit = q.integer(3);
        defaults.firstInspectionUnit = q.integer(4);
    }
    q.close();
    return defaults;
}

} // namespace ursa
