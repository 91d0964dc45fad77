#include "customers/customerwizardwrite.h"

#include "data/dates.h"
#include "data/sqlvalues.h"
#include "data/texttests.h"
#include "platform/db/money.h"
#include "platform/db/savepoint.h"
#include "platform/db/statement.h"
#include "platform/db/statementhelpers.h"
#include "platform/db/transaction.h"

#include <stdexcept>

namespace ursa {

namespace {

// A price as the wizard takes it: digits, blanks and full stops with a digit among
// them, and an amount by the rule of every price field.
std::optional<Money> wizardPrice(const QString &text)
{
    if (!isDecimalText(text))
        return std::nullopt;
    return parsePrice(text);
}

// A period as the wizard takes it: digits and blanks with a digit among them.
std::optional<int> wizardPeriod(const QString &text)
{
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
    return insertReturningKey(
        t,
        QStringLiteral("insert into ZAKAZNIC (NAZEV, ADRESA1, ADRESA2, ADRESA3, PSC, ICO, DIC, ODPOSOBA, TEL, GSM, "
                       "FAX, EMAIL, SMLOUVA, ENABLED) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1) "
                       "returning MAININDEX"),
        {textOrNull(c.name), textOrNull(c.address1), textOrNull(c.address2), textOrNull(c.address3),
         textOrNull(c.postcode), textOrNull(c.ico), textOrNull(c.dic), textOrNull(c.contact), textOrNull(c.phone),
         textOrNull(c.mobile), textOrNull(c.fax), textOrNull(c.email)});
}

int insertObject(db::Transaction &t, const ObjectRecord &o, int customerKey)
{
    return insertReturningKey(
        t,
        QStringLiteral("insert into OBJEKTY (NAZEV, ADRESA1, ADRESA2, ADRESA3, PSC, KONTOSOBA, TEL, FAX, EMAIL, "
                       "KATEGORIE, PASMO, ZAKAZNIK, SMLOUVA, ENABLED, GSM, TYP) values (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?) returning MAININDEX"),
        {textOrNull(o.name), textOrNull(o.address1), textOrNull(o.address2), textOrNull(o.address3),
         textOrNull(o.postcode), textOrNull(o.contact), textOrNull(o.phone), textOrNull(o.fax), textOrNull(o.email),
         keyOrNull(o.securityDegree), keyOrNull(o.zone), customerKey, flagValue(o.contract), flagValue(o.active),
         textOrNull(o.mobile), keyOrNull(o.type)});
}

QVariant priceOrNull(const QString &text)
{
    const std::optional<Money> price = wizardPrice(text);
    return price ? QVariant::fromValue(*price) : QVariant();
}

int insertInstalledSystem(db::Transaction &t, const InstalledSystemInput &s, int objectKey, int masterKey)
{
    const bool pco = s.pco;
    const QVariant none;
    // A new installed system has planned nothing yet (POSLPLAN 0); "Aktivní" decides
    // whether it starts cancelled.
    return insertReturningKey(
        t,
        QStringLiteral("insert into SYSOBJ (OBJEKT, SYSTEM, UVEDENI, PERKONTROL, PERREVIZI, JEDNOTKY, CENA, CENAR, "
                       "POSLPLAN, POPIS, POZNAMKA, DISABLED, PLANOVAT, MASTERSYS, PCO, PCO_OD, PCO_FIRMA, PCO_NR, "
                       "PCO_SUB_NR, PCO_TEL, PCO_GSM, PCO_RADIO, PCO_TEL_NR, PCO_GSM_NR, PCO_RADIO_CODE) values (?, "
                       "?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) returning MAININDEX"),
        {objectKey, keyOrNull(s.system), parseDateText(s.commissioned), wizardPeriod(s.inspectionPeriod).value_or(0),
         wizardPeriod(s.revisionPeriod).value_or(0), keyOrNull(s.unit), priceOrNull(s.price),
         priceOrNull(s.revisionPrice), textOrNull(s.description), textOrNull(s.note), flagValue(s.cancelled),
         flagValue(s.automaticPlanning),
         masterKey, flagValue(pco), pco ? QVariant(parseDateText(s.pcoSince)) : none,
         pco ? QVariant(s.pcoFirm.value_or(0)) : QVariant(0), pco ? textOrNull(s.pcoCode.trimmed()) : none,
         pco ? textOrNull(s.pcoSubCode.trimmed()) : none, flagValue(pco && s.pcoPhone), flagValue(pco && s.pcoGsm),
         flagValue(pco && s.pcoRadio), pco ? textOrNull(s.pcoPhoneNumber) : none,
         pco ? textOrNull(s.pcoGsmNumber) : none, pco ? textOrNull(s.pcoRadioCode) : none});
}

bool subsystemCodeTaken(db::Transaction &transaction, int masterKey, const QString &code)
{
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
    const bool datesValid = parseDateText(system.commissioned).isValid() && parseDateText(firstInspection).isValid()
                            && (!system.pco || parseDateText(system.pcoSince).isValid());
    if (!datesValid)
        return QStringLiteral("Některý z datumů uvedení do provozu, prvni kontroly nebo připojení na PCO není "
                              "uveden korektně.");
    // The revision price is checked as well: the database could not store a text
    // that is not an amount, and an empty one is stored as no price.
    if (!wizardPrice(system.price) || (!system.revisionPrice.isEmpty() && !wizardPrice(system.revisionPrice)))
        return QStringLiteral("Cena za opravu není zadána korektně.");
    const std::optional<int> inspectionPeriod = wizardPeriod(system.inspectionPeriod);
    if (!inspectionPeriod || (system.automaticPlanning && *inspectionPeriod < 1))
        return QStringLiteral("Perioda kontrol není zadána korektně.");
    if (!wizardPeriod(system.revisionPeriod))
        return QStringLiteral("Perioda revizí není zadána korektně.");
    // Empty codes are stored as null and never collide.
    const QString code = system.pcoSubCode.trimmed();
    if (masterKey > 0 && system.pco && !code.isEmpty() && subsystemCodeTaken(transaction, masterKey, code))
        return QStringLiteral("Dva subsystémy jednoho systému nemohou mít stejný kód subsystému");
    return std::nullopt;
}

WrittenKeys insertWizardRows(db::Transaction &transaction, const WizardRows &rows)
{
    WrittenKeys keys{rows.customerKey, rows.objectKey, 0};
    if (rows.customer)
        keys.customer = insertCustomer(transaction, *rows.customer);
    if (rows.object) {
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
    if (q.hasRow()) {
        defaults.inspectionPeriod = q.integer(0);
        defaults.revisionPeriod = q.integer(1);
        defaults.firstInspection = q.integer(2);
        if (!q.isNull(3))
            defaults.unit = q.integer(3);
        defaults.firstInspectionUnit = q.integer(4);
    }
    q.close();
    return defaults;
}

} // namespace ursa
