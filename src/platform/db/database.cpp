/*
 * Keeps one Firebird attachment. attach and create first prepare the embedded environment, then
 * build a parameter block from the settings, ask the engine's dispatcher to open the database and
 * end in finishOpen. finishOpen throws the engine's error, or lets the environment secure or
 * release the lock folder's space. attachAlongside leaves out that preparation and is meant for a
 * further attachment in a process that has set the environment up already. detach throws and keeps
 * the attachment while the lock folder cannot be written.
 */
#include "platform/db/database.h"

#include "platform/db/dberror.h"
#include "platform/db/embeddedenvironment.h"
#include "platform/db/firebirdapi.h"

#include <QByteArray>
#include <ibase.h>

using namespace Firebird;

namespace ursa::db {

namespace {

QByteArray userFor(const ConnectionSettings &settings)
{
    if (!settings.user.isEmpty())
        return settings.user.toUtf8();
    const QByteArray fromEnvironment = qgetenv("ISC_USER");
    return fromEnvironment.isEmpty() ? QByteArrayLiteral("SYSDBA") : fromEnvironment;
}

QByteArray passwordFor(const ConnectionSettings &settings)
{
    return settings.password.isEmpty() ? qgetenv("ISC_PASSWORD") : settings.password.toUtf8();
}

// The caller must dispose of the returned builder. A failing insert comes to light only at the
// status check at the end.
IXpbBuilder *buildDpb(Status &status, const ConnectionSettings &settings, bool forCreate)
{
    IXpbBuilder *dpb = fbUtil()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    status.check();
    dpb->insertString(&status, isc_dpb_user_name, userFor(settings).constData());
    const QByteArray password = passwordFor(settings);
    if (!password.isEmpty())
        dpb->insertString(&status, isc_dpb_password, password.constData());
    dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
    dpb->insertInt(&status, isc_dpb_sql_dialect, 3);
    if (forCreate) {
        dpb->insertString(&status, isc_dpb_set_db_charset, "WIN1250");
        dpb->insertInt(&status, isc_dpb_page_size, 8192);
    }
    status.check();
    return dpb;
}

// The engine's attach; its outcome stays in the status for the caller to finish.
IAttachment *attachTo(const ConnectionSettings &settings, Status &status)
{
    IXpbBuilder *dpb = buildDpb(status, settings, false);
    IProvider *provider = fbMaster()->getDispatcher();
    const QByteArray name = settings.database.toUtf8();
    IAttachment *attachment =
        provider->attachDatabase(&status, name.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
    dpb->dispose();
    // The dispatcher is released as soon as the attachment exists; the attachment does not need
    // it.
    provider->release();
    return attachment;
}

} // namespace

Database::~Database()
{
    try {
        detach();
    } catch (...) {
        // A destructor must not throw; the server drops the attachment anyway.
    }
}

void Database::attach(const ConnectionSettings &settings)
{
    detach();
    EmbeddedEnvironment::prepare(settings.database);
    Status status;
    m_attachment = attachTo(settings, status);
    // The name is set before finishOpen, because a detach there checks the lock folder of this
    // name. The settings are stored only after a successful open, so after a failed attach
    // reattach still uses the last settings that worked.
    m_name = settings.database;
    finishOpen(settings.database, status);
    m_settings = settings;
}

void Database::finishOpen(const QString &database, Status &status)
{
    // A failed open: the environment first gives back the lock space it reserved, and then the
    // engine's error is thrown.
    if (!m_attachment) {
        EmbeddedEnvironment::finishOpen(database, false);
        status.check();
        return;
    }
    status.check();
    // When securing the lock space fails, the new attachment is detached first and the same error
    // is then passed on.
    try {
        EmbeddedEnvironment::finishOpen(database, true);
    } catch (const DbError &) {
        detach();
        throw;
    }
}

void Database::reattach()
{
    // Uses release instead of detach, so the server is not asked; on a lost connection detaching
    // could only fail. With the member now null, the detach at the start of attach does nothing.
    if (m_attachment) {
        m_attachment->release();
        m_attachment = nullptr;
    }
    attach(m_settings);
}

void Database::attachAlongside(const ConnectionSettings &settings)
{
    detach();
    Status status;
    m_attachment = attachTo(settings, status);
    // There is no prepare or finishOpen here, because the engine root and the lock folder are the
    // ones the process prepared at its first attach.
    status.check();
    m_name = settings.database;
    m_settings = settings;
}

void Database::cancelOperation()
{
    if (!m_attachment)
        return;
    Status status;
    // Nothing runs at the moment is no error worth telling: the caller only wants it stopped.
    m_attachment->cancelOperation(&status, fb_cancel_raise);
}

void Database::create(const ConnectionSettings &settings)
{
    detach();
    EmbeddedEnvironment::prepare(settings.database);
    Status status;
    IXpbBuilder *dpb = buildDpb(status, settings, true);
    IProvider *provider = fbMaster()->getDispatcher();
    const QByteArray name = settings.database.toUtf8();
    m_attachment =
        provider->createDatabase(&status, name.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
    dpb->dispose();
    provider->release();
    m_name = settings.database;
    finishOpen(settings.database, status);
}

void Database::detach()
{
    if (!m_attachment)
        return;
    // Detaching would end the process; the attachment stays for the caller to end it.
    if (EmbeddedEnvironment::lockFolderLost(m_name))
        throw DbError(EmbeddedEnvironment::lockFolderLostText(m_name));
    Status status;
    IAttachment *attachment = m_attachment;
    // The member is cleared before the engine is called, so the object counts as detached even
    // when detach reports an error.
    m_attachment = nullptr;
    attachment->detach(&status);
    if (status.get()->getState() & IStatus::STATE_ERRORS) {
        // A lost connection cannot be detached cleanly; release the handle anyway.
        attachment->release();
        status.check();
    }
}

} // namespace ursa::db
