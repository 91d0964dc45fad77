#include "app/session.h"

#include "app/messages.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/ursaregistry.h"

#include <QDir>
#include <QFileInfo>

namespace ursa {

Session::Session(Messages &messages)
    : m_messages(messages)
    , m_tMain(std::make_unique<db::Transaction>(m_database))
{
}

Session::~Session()
{
    try {
        close();
    } catch (...) {
    }
}

void Session::open(const db::ConnectionSettings &settings)
{
    m_database.attach(settings);
}

void Session::close()
{
    if (!m_database.isAttached())
        return;
    if (m_tMain->isActive())
        m_tMain->commit();
    m_database.detach();
}

bool Session::write(const QString &sql, const QVariantList &values)
{
    const bool started = m_tMain->startIfInactive();
    try {
        db::Statement::run(*m_tMain, sql, values);
        if (started)
            m_tMain->commit();
        return true;
    } catch (const db::DbError &error) {
        if (started && m_tMain->isActive()) {
            try {
                m_tMain->rollback();
            } catch (const db::DbError &) {
            }
        }
        showError(error);
        return false;
    }
}

void Session::showError(const db::DbError &error)
{
    m_messages.error(error.message());
}

void Session::fail(const db::DbError &error)
{
    if (m_tMain->isActive()) {
        try {
            m_tMain->rollback();
        } catch (const db::DbError &) {
        }
    }
    showError(error);
}

db::ConnectionSettings resolveConnection(const TUrsaRegistry *settings)
{
    QString database = qEnvironmentVariable("URSA_DATABASE");
    if (database.isEmpty() && settings)
        database = settings->connectionDatabase();
    if (database.isEmpty())
        database = QDir::current().absoluteFilePath(QStringLiteral("ursa.gdb"));
    return {database, {}, {}};
}

} // namespace ursa
