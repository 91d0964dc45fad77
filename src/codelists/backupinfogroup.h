#pragma once

#include <QGroupBox>

class QLineEdit;

namespace ursa {

class TUrsaRegistry;

// "Zálohování": when the last backup and restore happened, from the local settings.
class BackupInfoGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit BackupInfoGroup(QWidget *parent = nullptr);
    void showBookkeeping(const TUrsaRegistry &settings);

private:
    QLineEdit *m_backupFile;
    QLineEdit *m_backupTime;
    QLineEdit *m_restoreFile;
    QLineEdit *m_restoreTime;
    QLineEdit *m_restoreFileTime;
};

} // namespace ursa
