#pragma once

#include "codelists/backupfile.h"

#include <QGroupBox>
#include <QPointer>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ursa {

class SafeRestore;
class ServiceRun;
class Session;

// The box "Zálohování" of the node "Nastavení": the bookkeeping of the last backup and
// restore, the target ("disketa (A:)" or a file), "Zálohovat " and "Obnovit ze zálohy"
// with the services' progress lines in `Memo1`. Only the administrator (level 0) may use
// it. The services run off the window's thread; the box reports the end by finished().
class BackupGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit BackupGroup(Session &session, QWidget *parent = nullptr);
    ~BackupGroup() override;

    // Fills the bookkeeping fields from the local settings and enables the buttons by
    // the user's access level (called whenever the page is shown).
    void load();

    BackupTarget target() const;
    bool isRunning() const;

    // "Zálohovat " and "Obnovit ze zálohy".
    void backup();
    void restore();

    // Ends the program after a restore replaced the database. The shell may set its own.
    std::function<void()> quitProgram;

signals:
    // A backup or restore ended, well or not (the box has shown its messages).
    void finished();

private:
    bool administrationAllowed() const;
    // The file of the target when the box may start a service and the choice is valid.
    std::optional<QString> chosenFile();
    // Shows `problem` (title "Ursa", error icon) when there is one; true when there was.
    bool refused(const std::optional<QString> &problem);
    bool confirmed(const QString &question, const QString &title);
    void updateControls();
    void showBookkeeping();
    using Job = std::function<void(const std::function<void(const QString &)> &lines)>;
    // Runs the job off the window's thread; its lines go to Memo1 as they come.
    void runService(Job job, std::function<void()> onSuccess, std::function<void(const QString &)> onFailure);
    void replaceLiveDatabase(const QString &backupFile);
    void end();
    void failRestore(const QString &message);

    Session &m_session;
    QLineEdit *m_backupFile;
    QLineEdit *m_backupTime;
    QLineEdit *m_restoreFile;
    QLineEdit *m_restoreTime;
    QLineEdit *m_restoreFileTime;
    QRadioButton *m_removable;
    QRadioButton *m_file;
    QLineEdit *m_fileName;
    QToolButton *m_browse;
    QPushButton *m_backupButton;
    QPushButton *m_restoreButton;
    QPlainTextEdit *m_memo;
    QPointer<ServiceRun> m_run;
    std::unique_ptr<SafeRestore> m_restore;
    QString m_liveDatabase;
};

} // namespace ursa
