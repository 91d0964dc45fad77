#pragma once

#include <QDialog>
#include <optional>

class QFormLayout;

namespace ursa {

class Session;

// A modal dialog that creates one row of a code list: its fields in a form, "OK" and
// "Storno". OK checks the input and inserts the row; when a check refuses or the server
// fails, the dialog stays open with what the user typed.
class CodeListDialog : public QDialog
{
    Q_OBJECT

public:
    CodeListDialog(Session &session, const QString &className, const QString &caption, QWidget *parent);

    // Shows the dialog; the key of the row that OK inserted.
    std::optional<int> run();
    // OK: checks the input, writes it and closes only when the row was written.
    void accept() override;

protected:
    QFormLayout *form() const { return m_form; }
    // Checks the input (telling the user what is wrong) and writes it; the key of the
    // row written closes the dialog with OK.
    virtual std::optional<int> write() = 0;
    void refuse(const QString &text, const QString &title = {});

    Session &m_session;

private:
    QFormLayout *m_form;
    std::optional<int> m_key;
};

} // namespace ursa
