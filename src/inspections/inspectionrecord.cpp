#include "inspections/inspectionrecord.h"

#include "app/messages.h"
#include "app/session.h"
#include "data/sqlvalues.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QVariant>

namespace ursa {

namespace {

const char *const insertSql =
    "insert into OPRAVY (SYSOBJ, DATUM, PRACOVNIK, TYP, CENA, AUTOGENER, KONT_CNT, SLOUCITS, HOTOVO, DATUMP, POZN) "
    "values (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?) returning MAININDEX";

} // namespace

QString invariantBreach(const NovaKontrola &kontrola)
{
    if (!kontrola.datum.isValid())
        return QStringLiteral("Datum plánované kontroly musí být vyplněno.");
    if (kontrola.hotovo && !kontrola.datump.isValid())
        return QStringLiteral("Provedená kontrola musí mít datum provedení.");
    return {};
}

QString insertFailureText()
{
    return QStringLiteral("Chyba pri pridavani do databaze");
}

InspectionInsert::InspectionInsert(Session &session)
    : m_session(session)
{
}

InspectionInsert::~InspectionInsert() = default;

int InspectionInsert::VlozitKontrolu(const NovaKontrola &kontrola)
{
    if (const QString breach = invariantBreach(kontrola); !breach.isEmpty()) {
        m_session.messages().notice(breach, QStringLiteral("Ursa"), Messages::Icon::Warning);
        return -1;
    }
    try {
        return insertRow(kontrola);
    } catch (const db::DbError &error) {
        showFailure(error);
        return -1;
    }
}

int InspectionInsert::insertRow(const NovaKontrola &kontrola)
{
    db::Transaction &transaction = m_session.tMain();
    // On a failure the scope rolls back a transaction it started; a caller's stays as it is.
    db::TransactionScope scope(transaction);
    if (!m_statement)
        m_statement = std::make_unique<db::Statement>(transaction, QString::fromLatin1(insertSql));
    m_statement->bindAll({
        kontrola.sysobj,
        dateOrNull(kontrola.datum),
        kontrola.pracovnik,
        kontrola.typ,
        QVariant::fromValue(kontrola.cena),
        kontrola.autogener ? 1 : 0,
        kontrola.kont_cnt,
        kontrola.hotovo ? 1 : 0,
        kontrola.hotovo ? dateOrNull(kontrola.datump) : QVariant(),
        kontrola.pozn.isEmpty() ? QVariant() : QVariant(kontrola.pozn),
    });
    m_statement->execute();
    const int key = m_statement->integer(0);
    m_statement->close();
    scope.commit();
    return key;
}

void InspectionInsert::showFailure(const db::DbError &error)
{
    m_session.messages().notice(insertFailureText() + QStringLiteral("\n\n") + error.message(), QStringLiteral("error"),
                                Messages::Icon::Error);
}

int VlozitKontrolu(Session &session, const NovaKontrola &kontrola)
{
    return InspectionInsert(session).VlozitKontrolu(kontrola);
}

} // namespace ursa
