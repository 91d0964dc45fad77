/*
 * Builds and drives the "Zálohování" box. backup() and restore() take a file from chosenFile,
 * refuse or ask the user, then hand a job to runService. runService runs a ServiceRun, streams its
 * lines into Memo1 and calls a success or failure callback. A restore takes two runs: SafeRestore
 * first restores and checks a copy, and only after that succeeds does replaceLiveDatabase close
 * the session and run the replacement. m_run is non-null during a run and disables the controls,
 * m_restore lives from the start of a restore until end(), and each started run finishes in end(),
 * which emits finished().
 */
#include "codelists/backupgroup.h"

#include "app/accesslevels.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"
#include "codelists/backupoutput.h"
#include "codelists/backuprestore.h"
#include "codelists/servicerun.h"
#include "platform/db/dberror.h"
#include "platform/ursaregistry.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ursa {

namespace {

const QString ursaTitle = QStringLiteral("Ursa");

} // namespace

// quitProgram defaults to QCoreApplication::exit(0). The removable target starts checked, and
// updateControls sets the enabled state once the connections exist.
BackupGroup::BackupGroup(Session &session, QWidget *parent)
    : QGroupBox(QStringLiteral("Zálohování"), parent)
    , quitProgram([] { QCoreApplication::exit(0); })
    , m_session(session)
    , m_backupFile(form::readOnlyField(QStringLiteral("Edit27")))
    , m_backupTime(form::readOnlyField(QStringLiteral("Edit28")))
    , m_restoreFile(form::readOnlyField(QStringLiteral("Edit31")))
    , m_restoreTime(form::readOnlyField(QStringLiteral("Edit30")))
    , m_restoreFileTime(form::readOnlyField(QStringLiteral("Edit29")))
    , m_removable(form::radioButton(QStringLiteral("RadioGroup1Disketa"), QStringLiteral("disketa (A:)")))
    , m_file(form::radioButton(QStringLiteral("RadioGroup1Soubor"), QStringLiteral("soubor")))
    , m_fileName(form::lineEdit(QStringLiteral("ZalohaFileEdit")))
    , m_browse(new QToolButton)
    , m_backupButton(form::button(QStringLiteral("Button37"), QStringLiteral("Zálohovat ")))
    , m_restoreButton(form::button(QStringLiteral("Button39"), QStringLiteral("Obnovit ze zálohy")))
    , m_memo(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("GroupZalohovani"));

    auto *explanation = new QLabel(QStringLiteral(
        "Veškeré datové soubory lze zálohovat na disketu nebo do jakéhokoliv souboru. Vyberte místo, kde bude "
        "nebo je umístěna záloha a zvolte zda chcete zálohovat stávající stav nebo obnovit data ze zálohy. "));
    explanation->setWordWrap(true);

    auto *lastBackup = new QGroupBox(QStringLiteral(" Poslední zálohování "));
    auto *backupForm = new QFormLayout(lastBackup);
    backupForm->addRow(QStringLiteral("Soubor:"), m_backupFile);
    backupForm->addRow(QStringLiteral("Datum/čas:"), m_backupTime);
    auto *lastRestore = new QGroupBox(QStringLiteral(" Poslední obnovení ze zálohy "));
    auto *restoreForm = new QFormLayout(lastRestore);
    restoreForm->addRow(QStringLiteral("Soubor:"), m_restoreFile);
    restoreForm->addRow(QStringLiteral("Datum/čas:"), m_restoreTime);
    restoreForm->addRow(QStringLiteral("Datum/čas souboru:"), m_restoreFileTime);
    auto *bookkeeping = new QHBoxLayout;
    bookkeeping->addWidget(lastBackup);
    bookkeeping->addWidget(lastRestore);

    auto *target = new QGroupBox(QStringLiteral("Cíl"));
    target->setObjectName(QStringLiteral("RadioGroup1"));
    m_removable->setChecked(true);
    // The tooltip shows the removable target's file as it is resolved at construction.
    m_removable->setToolTip(removableBackupFile());
    m_browse->setObjectName(QStringLiteral("ZalohaFileEditButton"));
    m_browse->setText(QStringLiteral("…"));
    m_browse->setToolTip(QStringLiteral("Vybrat soubor"));
    auto *fileLabel = new QLabel(QStringLiteral("Název &souboru:"));
    fileLabel->setBuddy(m_fileName);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(m_fileName, 1);
    fileRow->addWidget(m_browse);
    auto *targetLayout = new QVBoxLayout(target);
    targetLayout->addWidget(m_removable);
    targetLayout->addWidget(m_file);
    targetLayout->addLayout(fileRow);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_backupButton);
    buttons->addWidget(m_restoreButton);
    buttons->addStretch();
    auto *choice = new QHBoxLayout;
    choice->addWidget(target, 1);
    choice->addLayout(buttons);

    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Seven lines of progress are enough to follow a run (the rest scrolls), and leave
    // room for the users' box below on the same page.
    m_memo->setMaximumHeight(m_memo->fontMetrics().lineSpacing() * 7 + 2 * m_memo->frameWidth() + 8);
    auto *progressLabel = new QLabel(QStringLiteral("Průběh zálohování/obnovení dat:"));
    progressLabel->setBuddy(m_memo);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(bookkeeping);
    layout->addLayout(choice);
    layout->addWidget(progressLabel);
    layout->addWidget(m_memo, 1);

    // Checking the file button unchecks the removable one, so this single connection also covers
    // the file button.
    connect(m_removable, &QRadioButton::toggled, this, &BackupGroup::updateControls);
    connect(m_browse, &QToolButton::clicked, this, [this] {
        // DontConfirmOverwrite leaves the overwrite question to backup(), which asks it itself for
        // a local file. A cancelled dialog returns an empty name, and the typed name is then kept.
        const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Soubor zálohy"), m_fileName->text(),
                                                            QStringLiteral("Zálohy (*.gbk);;Všechny soubory (*)"),
                                                            nullptr, QFileDialog::DontConfirmOverwrite);
        if (!chosen.isEmpty())
            m_fileName->setText(QDir::toNativeSeparators(chosen));
    });
    connect(m_backupButton, &QPushButton::clicked, this, &BackupGroup::backup);
    connect(m_restoreButton, &QPushButton::clicked, this, &BackupGroup::restore);
    updateControls();
}

// m_run is a QPointer that is null once a run was released or destroyed, and deleting null does
// nothing.
BackupGroup::~BackupGroup()
{
    delete m_run.data(); // waits for a service that still runs
}

void BackupGroup::load()
{
    showBookkeeping();
    updateControls();
}

bool BackupGroup::isRunning() const
{
    // m_run is set in runService and cleared when a run succeeds or fails, so it marks a service
    // in progress.
    return !m_run.isNull();
}

BackupTarget BackupGroup::target() const
{
    return m_file->isChecked() ? BackupTarget::File : BackupTarget::Removable;
}

bool BackupGroup::administrationAllowed() const
{
    return accessRules(m_session.state().accessLevel).administration;
}

void BackupGroup::updateControls()
{
    // Everything is disabled during a run and for users without administration rights; the name
    // field and the browse button also need the file target.
    const bool usable = administrationAllowed() && !isRunning();
    m_removable->setEnabled(usable);
    m_file->setEnabled(usable);
    m_fileName->setEnabled(usable && m_file->isChecked());
    m_browse->setEnabled(usable && m_file->isChecked());
    m_backupButton->setEnabled(usable);
    m_restoreButton->setEnabled(usable);
}

void BackupGroup::showBookkeeping()
{
    // Without local settings the fields keep whatever they already show.
    const TUrsaRegistry *settings = m_session.settings();
    if (!settings)
        return;
    m_backupFile->setText(settings->lastBackupFile);
    m_backupTime->setText(settings->lastBackupTime);
    m_restoreFile->setText(settings->lastRestoreFile);
    m_restoreTime->setText(settings->lastRestoreTime);
    m_restoreFileTime->setText(settings->lastRestoreFileTime);
}

// The ServiceRun is parented to the box and stored in m_run before start(), so updateControls
// already treats it as running. On either outcome, release clears m_run and schedules the deletion
// before the callback runs, so a callback can start the next run, as replaceLiveDatabase does.
void BackupGroup::runService(Job job, std::function<void()> onSuccess, std::function<void(const QString &)> onFailure)
{
    auto *run = new ServiceRun(std::move(job), this);
    m_run = run;
    connect(run, &ServiceRun::line, m_memo, &QPlainTextEdit::appendPlainText);
    const auto release = [this, run] {
        m_run = nullptr;
        // deleteLater is used rather than delete because release runs inside a signal of the run
        // itself.
        run->deleteLater();
    };
    connect(run, &ServiceRun::succeeded, this, [release, onSuccess] {
        release();
        onSuccess();
    });
    connect(run, &ServiceRun::failed, this, [this, release, onFailure](const QString &message) {
        release();
        m_memo->appendPlainText(message); // read after the lines that led to it
        onFailure(message);
    });
    updateControls();
    run->start();
}

// Drops the SafeRestore, if there is one, before re-enabling the controls and emitting finished().
void BackupGroup::end()
{
    m_restore.reset();
    updateControls();
    emit finished();
}

std::optional<QString> BackupGroup::chosenFile()
{
    // Repeats the guard of updateControls for callers that invoke backup() or restore() directly.
    if (!administrationAllowed() || isRunning())
        return std::nullopt;
    return chooseBackupFile(target(), m_fileName->text(), m_session.messages());
}

bool BackupGroup::refused(const std::optional<QString> &problem)
{
    if (problem)
        m_session.messages().notice(*problem, ursaTitle, Messages::Icon::Error);
    return problem.has_value();
}

bool BackupGroup::confirmed(const QString &question, const QString &title)
{
    return m_session.messages().question(question, title, Messages::Buttons::YesNo, Messages::Icon::Question)
           == Messages::Answer::Yes;
}

void BackupGroup::backup()
{
    const std::optional<QString> file = chosenFile();
    if (!file)
        return;
    // Only the database name is filled in; the other two connection fields stay default.
    const db::ConnectionSettings connection{m_session.database().name(), {}, {}};
    // Refused before any question: the service would overwrite the database it reads.
    if (refused(backupTargetProblem(connection, *file)))
        return;
    // On a server the backup goes to a new name (the questions and the bookkeeping name it)
    // and never over an existing file; the workstation's question is about a file here.
    const QDateTime moment = QDateTime::currentDateTime();
    const QString written = backupFileFor(connection, *file, moment);
    if (!confirmed(QStringLiteral("Bude provedena záloha do souboru ") + written + QStringLiteral(". Pokračovat?"),
                   ursaTitle))
        return;
    // The overwrite question comes only for a database that is not on a server, and only after the
    // user agreed to the backup itself.
    if (!db::serviceLocation(connection.database).isServer() && QFileInfo::exists(*file)
        && !confirmed(QStringLiteral("Zvolený soubor již existuje. Budete-li pokračovat, dojde k jeho přepsání. "
                                     "Pokračovat?"),
                      ursaTitle))
        return;

    m_memo->clear();
    const QString backupFile = *file;
    // The job gets only copies of connection, file and moment because it runs off the window's
    // thread.
    runService(
        [connection, backupFile, moment](const auto &lines) { backupDatabase(connection, backupFile, lines, moment); },
        [this, written] {
            m_session.messages().notice(QStringLiteral("Zálohování bylo úspěšně provedeno"), ursaTitle,
                                        Messages::Icon::Information);
            if (TUrsaRegistry *settings = m_session.settings())
                recordBackup(*settings, written, QDateTime::currentDateTime());
            showBookkeeping();
            end();
        },
        [this](const QString &message) {
            m_session.messages().error(message);
            end();
        });
}

void BackupGroup::restore()
{
    const std::optional<QString> file = chosenFile();
    if (!file)
        return;
    // The live database name is kept in a member so that failRestore can reattach to it after the
    // session was closed.
    m_liveDatabase = m_session.database().name();
    const db::ConnectionSettings live{m_liveDatabase, {}, {}};
    if (refused(backupSourceProblem(live, *file)))
        return;
    // The SafeRestore exists before the question only to tell whether this workstation does the
    // replacement; if the user declines, the unique_ptr frees it.
    auto restore = std::make_unique<SafeRestore>(live, QDateTime::currentDateTime());
    // The replacement shuts the live file down for every process that has it open.
    const QString disconnection = restore->replacesOnWorkstation()
                                      ? QStringLiteral("Všechny ostatní pracovní stanice budou od databáze odpojeny "
                                                       "a jejich neuložené změny se ztratí. ")
                                      : QString();
    if (!confirmed(QStringLiteral("Obnovení databáze ze souboru ") + *file + QStringLiteral(". ") + disconnection
                       + QStringLiteral("Pokračovat?"),
                   QString()))
        return;

    m_memo->clear();
    // Ownership moves to m_restore only here. The raw pointer in the job stays valid because
    // end(), which resets m_restore, runs only after the run has finished.
    m_restore = std::move(restore);
    SafeRestore *safeRestore = m_restore.get();
    const QString backupFile = *file;
    // The program goes on working on its database while the copy is restored and checked.
    runService([safeRestore, backupFile](const auto &lines) { safeRestore->restoreAndValidate(backupFile, lines); },
               [this, backupFile] { replaceLiveDatabase(backupFile); },
               [this](const QString &message) {
                   m_session.messages().error(message);
                   end();
               });
}

void BackupGroup::replaceLiveDatabase(const QString &backupFile)
{
    Messages &messages = m_session.messages();
    // When replacesOnWorkstation() is false the program does not swap the database itself. It
    // records the restore, shows administratorSteps() in Memo1 and in a warning box, and ends with
    // the session still open.
    if (!m_restore->replacesOnWorkstation()) {
        if (TUrsaRegistry *settings = m_session.settings())
            recordRestore(*settings, backupFile, QDateTime::currentDateTime());
        showBookkeeping();
        m_memo->appendPlainText(m_restore->administratorSteps());
        messages.notice(m_restore->administratorSteps(), ursaTitle, Messages::Icon::Warning);
        end();
        return;
    }
    // The session is closed before the second run starts; if closing throws, no replacement is
    // attempted and the copy is discarded.
    try {
        m_session.close(); // commits an active tMain
    } catch (const db::DbError &error) {
        // Not a unit of work: the restore stops here with the server's own message, and
        // the program keeps the connection it still has.
        m_restore->discard();
        messages.error(error.message());
        end();
        return;
    }
    SafeRestore *restore = m_restore.get();
    // The second run performs the replacement itself; its failure goes to failRestore, which
    // reattaches to the live database.
    runService([restore](const auto &lines) { restore->replaceLive(lines); },
               [this, backupFile] {
                   if (TUrsaRegistry *settings = m_session.settings())
                       recordRestore(*settings, backupFile, QDateTime::currentDateTime());
                   showBookkeeping();
                   m_session.messages().notice(QStringLiteral("Aplikace bude nyní ukončena. Při příštím spuštění "
                                                              "již bude použita obnovená databáze."),
                                               QString(), Messages::Icon::Information);
                   end();
                   // end() comes before quitting, so m_restore is released and finished() is
                   // emitted before the exit is requested. The exit is skipped if the shell
                   // emptied quitProgram.
                   if (quitProgram)
                       quitProgram();
               },
               [this](const QString &message) { failRestore(message); });
}

// The live database is back in place (online); the program attaches to it again.
void BackupGroup::failRestore(const QString &message)
{
    // The copy is discarded before reattaching, so it is dropped whatever the reopen does.
    m_restore->discard();
    m_session.messages().error(message);
    try {
        // Reopens with the name saved in restore(), because replaceLiveDatabase had closed the
        // session.
        m_session.open({m_liveDatabase, {}, {}});
    } catch (const db::DbError &error) {
        // Attaching again is no unit of work either: the user is told, and the next
        // use of tMain tries once more.
        m_session.showError(error);
    }
    end();
}

} // namespace ursa
