#pragma once

#include <QDialog>

class QLineEdit;

namespace ursa {

class Messages;

// The dialogs of the element catalogue: a mandatory name and a second text (a group's
// abbreviation, an element's description). They show the texts they were given and hand
// back what was typed; OK refuses a missing mandatory text with its notice.
class ElementTextsDialog : public QDialog
{
    Q_OBJECT

public:
    QString name() const;
    QString second() const;
    void accept() override;

protected:
    struct Layout
    {
        const char *className;
        QString caption;
        int nameLength;
        QString secondLabel;
        const char *secondName;
        int secondLength;
        QString secondMissing; // empty: the second text may stay empty
        QString hint;
    };
    ElementTextsDialog(Messages &messages, const Layout &layout, const QString &name, const QString &second,
                       QWidget *parent);

private:
    Messages &m_messages;
    QString m_secondMissing;
    QLineEdit *m_name;
    QLineEdit *m_second;
};

// "Druh prvku EZS": an element group's name (edNazev) and abbreviation (edZkratka).
class TFormNovyDruhPrvkuEZS : public ElementTextsDialog
{
    Q_OBJECT

public:
    TFormNovyDruhPrvkuEZS(Messages &messages, const QString &name = {}, const QString &abbreviation = {},
                          QWidget *parent = nullptr);
    QString abbreviation() const { return second(); }
};

// "Prvek EZS": an element's name (edNazev) and optional description (edPopis).
class TFormNovyPrvekEZS : public ElementTextsDialog
{
    Q_OBJECT

public:
    TFormNovyPrvekEZS(Messages &messages, const QString &name = {}, const QString &description = {},
                      QWidget *parent = nullptr);
    QString description() const { return second(); }
};

} // namespace ursa
