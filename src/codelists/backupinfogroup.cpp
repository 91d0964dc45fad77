/*
 * Shows the bookkeeping of the last backup and restore read-only, in two side-by-side boxes whose
 * fields carry the same object names as those in BackupGroup. showBookkeeping copies the five
 * strings from the given settings verbatim and can be called again at any time to refresh them.
 */
#include "codelists/backupinfogroup.h"

#include "platform/ursaregistry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace ursa {

namespace {

// Each field gets its object name from a Latin-1 C string and is read-only, so the user can select
// its text but not edit it.
QLineEdit *readOnlyField(const char *name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

} // namespace

BackupInfoGroup::BackupInfoGroup(QWidget *parent)
    : QGroupBox(QStringLiteral("Zálohování"), parent)
    , m_backupFile(readOnlyField("Edit27"))
    , m_backupTime(readOnlyField("Edit28"))
    , m_restoreFile(readOnlyField("Edit31"))
    , m_restoreTime(readOnlyField("Edit30"))
    , m_restoreFileTime(readOnlyField("Edit29"))
{
    setObjectName(QStringLiteral("GroupZalohovani"));
    auto *backup = new QGroupBox(QStringLiteral(" Poslední zálohování "));
    auto *backupForm = new QFormLayout(backup);
    backupForm->addRow(QStringLiteral("Soubor:"), m_backupFile);
    backupForm->addRow(QStringLiteral("Datum/čas:"), m_backupTime);
    auto *restore = new QGroupBox(QStringLiteral(" Poslední obnovení ze zálohy "));
    auto *restoreForm = new QFormLayout(restore);
    restoreForm->addRow(QStringLiteral("Soubor:"), m_restoreFile);
    restoreForm->addRow(QStringLiteral("Datum/čas:"), m_restoreTime);
    restoreForm->addRow(QStringLiteral("Datum/čas souboru:"), m_restoreFileTime);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(backup);
    layout->addWidget(restore);
}

// No formatting or check is applied, so an empty setting empties its field.
void BackupInfoGroup::showBookkeeping(const TUrsaRegistry &settings)
{
    m_backupFile->setText(settings.lastBackupFile);
    m_backupTime->setText(settings.lastBackupTime);
    m_restoreFile->setText(settings.lastRestoreFile);
    m_restoreTime->setText(settings.lastRestoreTime);
    m_restoreFileTime->setText(settings.lastRestoreFileTime);
}

} // namespace ursa
