#include "app/session.h"

#include "app/databaseerrortext.h"
#include "app/messages.h"
#include "platform/db/creationstamp.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/ursaregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <utility>

namespace ursa {

namespace {

// Ends an attachment that was only read through; the server ends one it cannot end cleanly.
void endAttachment(std::unique_ptr<db::Database> database)
{
    if (!database)
        return;
    try {
        database->detach();
    } catch (const db::DbError &) {}
}

} // namespace

Session::Session(Messages &messages)
    : quitProgram([] { QCoreApplication::exit(0); })
    , m_messages(messages)
    , m_tMain(std::make_unique<db::Transaction>(m_database))
{}

Session::~Session()
{
    try {
        close();
    } catch (...) {}
}

void Session::open(const db::ConnectionSettings &settings)
{
    m_database.attach(settings);
    m_creationStamp = db::creationStamp(m_database);
    m_databaseReplaced = false;
}

void Session::close()
{
    endAttachment(std::exchange(m_asideDatabase, nullptr));
    if (!m_database.isAttached())
        return;
    if (m_connectionLost) {
        m_tMain->abandon();
        try {
            m_database.detach();
        } catch (const db::DbError &) {
            // The connection is gone already: the server ends the attachment itself.
        }
        return;
    }
    if (m_tMain->isActive())
        m_tMain->commit();
    m_database.detach();
}

std::unique_ptr<db::Database> Session::borrowAsideDatabase()
{
    // Kept only while it reaches the database the session is attached to.
    if (m_asideDatabase && m_asideDatabase->settings().database != m_database.settings().database)
        endAttachment(std::exchange(m_asideDatabase, nullptr));
    return m_asideDatabase ? std::exchange(m_asideDatabase, nullptr) : std::make_unique<db::Database>();
}

void Session::returnAsideDatabase(std::unique_ptr<db::Database> database)
{
    // One attachment is kept; a second one (of a reading at the same time) ends here.
    if (database && database->isAttached() && !m_asideDatabase)
        m_asideDatabase = std::move(database);
    else
        endAttachment(std::move(database));
}

db::Transaction &Session::tMain()
{
    constexpr qint64 retryIntervalMs = 3000;
    if (m_connectionLost && !m_databaseReplaced
        && (!m_sinceReconnectAttempt.isValid() || m_sinceReconnectAttempt.elapsed() >= retryIntervalMs)) {
        m_sinceReconnectAttempt.start();
        // The server has undone whatever the lost transaction held.
        m_tMain->abandon();
        try {
            m_database.reattach();
            if (db::creationStamp(m_database) != m_creationStamp)
                endReplacedDatabase();
            else
                m_connectionLost = false;
        } catch (const db::DbError &) {
            // Still unreachable: the next statement says so, and a later use tries again.
        }
    }
    return *m_tMain;
}

void Session::endReplacedDatabase()
{
    m_databaseReplaced = true;
    try {
        m_database.detach();
    } catch (const db::DbError &) {
        // Nothing was done on that attachment; the server ends it itself.
    }
    m_messages.notice(QStringLiteral("Databáze byla mezitím obnovena ze zálohy na jiné pracovní stanici nebo na "
                                     "serveru. Údaje v oknech programu pocházejí z databáze před obnovením, proto "
                                     "nebudou uloženy. Aplikace bude nyní ukončena. Při příštím spuštění již bude "
                                     "použita obnovená databáze."),
                      QStringLiteral("Ursa"), Messages::Icon::Warning);
    if (quitProgram)
        quitProgram();
}

void Session::showError(const db::DbError &error)
{
    // The user has been told why nothing more is written (the operation that found the
    // restored file fails on the detached session), and the program is ending.
    if (m_databaseReplaced)
        return;
    if (error.isConnectionLoss() || (m_connectionLost && !m_database.isAttached())) {
        m_connectionLost = true;
        m_sinceReconnectAttempt.invalidate();
        // A database shut down is said as such, in Czech before the engine's words.
        const QString shutdown = shutdownText(error);
        m_messages.error(QStringLiteral("Spojení s databází bylo přerušeno. ")
                         + (shutdown.isEmpty() ? QString() : shutdown + QLatin1Char(' '))
                         + QStringLiteral("Poslední změna nebyla uložena; program se znovu připojí při další akci. "
                                          "Pokud potíže trvají, zkontrolujte databázový server nebo program spusťte "
                                          "znovu.\n\n")
                         + error.message());
        return;
    }
    if (error.isTransliterationFailure()) {
        // The windows check their inputs before writing; this is the last word for any
        // text that still reaches the server, in place of its English message.
        m_messages.error(QStringLiteral("Text obsahuje znak, který databáze neumí uložit (kódování Windows-1250). "
                                        "Změna nebyla uložena; nahraďte tento znak jiným."));
        return;
    }
    if (error.isLockConflict()) {
        m_messages.error(QStringLiteral("Záznam právě mění jiná pracovní stanice, proto změnu nyní nelze uložit. "
                                        "Změna nebyla uložena; zkuste to prosím za chvíli znovu.\n\n")
                         + error.message());
        return;
    }
    if (const QString shutdown = shutdownText(error); !shutdown.isEmpty()) {
        m_messages.error(shutdown + QStringLiteral("\n\n") + error.message());
        return;
    }
    m_messages.error(error.message());
}

void Session::fail(const db::DbError &error)
{
    if (m_tMain->isActive()) {
        try {
            m_tMain->rollback();
        } catch (const db::DbError &) {
            // The first error is the one the user reads; the server undoes the rest.
        }
    }
    showError(error);
}

void Session::commitPending()
{
    db::Transaction &transaction = tMain();
    try {
        transaction.commit(); // nothing to do when it is not active
    } catch (const db::DbError &error) {
        fail(error);
    }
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
