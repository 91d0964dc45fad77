#pragma once

#include "app/login.h"

#include <QDialog>

class QLineEdit;

namespace ursa {

// "Přihlášení do systému": name and password; hands back the name as typed and
// the password's digest. One dialog serves all attempts of a start.
class TFormLogin : public QDialog, public LoginPrompt
{
    Q_OBJECT

public:
    explicit TFormLogin(const QString &lastLogin, QWidget *parent = nullptr);

    QString name() const;
    QString digest() const;

    bool ask(QString &name, QString &digest) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_name;
    QLineEdit *m_password;
};

} // namespace ursa
