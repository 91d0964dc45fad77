// Text the database cannot store: which characters, and how a window names the field
// that holds one before anything is written.

#include "app/storableinput.h"
#include "data/storabletext.h"
#include "support/scriptedmessages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

using namespace ursa;

namespace {

// A window like the program's: a form layout with a continued address row, a label
// tied by setBuddy, an editable picker, a password, a read-only field and a note.
struct SmallForm
{
    // Each widget is created without a parent; the layout reparents it into window, which then
    // deletes it with itself.
    QWidget window;
    QLineEdit *name = new QLineEdit;
    QLineEdit *address1 = new QLineEdit;
    QLineEdit *address2 = new QLineEdit;
    QLineEdit *contact = new QLineEdit;
    QComboBox *code = new QComboBox;
    QLineEdit *password = new QLineEdit;
    QLineEdit *shown = new QLineEdit;
    QPlainTextEdit *note = new QPlainTextEdit;
    QTabWidget *pages = new QTabWidget;
    QPlainTextEdit *description = new QPlainTextEdit;

    SmallForm()
    {
        auto *form = new QFormLayout(&window);
        form->addRow(QStringLiteral("&Název:"), name);
        form->addRow(QStringLiteral("Adresa:"), address1);
        // A row with an empty label continues the row above, and its input is named from that row
        // as "Adresa (2. řádek)".
        form->addRow(QString(), address2);
        auto *contactLabel = new QLabel(QStringLiteral("Kontaktní osoba:"));
        // The label is tied by setBuddy as well as passed to addRow, so naming through the buddy
        // is exercised.
        contactLabel->setBuddy(contact);
        form->addRow(contactLabel, contact);
        code->setEditable(true);
        form->addRow(QStringLiteral("Kód:"), code);
        password->setEchoMode(QLineEdit::Password);
        form->addRow(QStringLiteral("Heslo:"), password);
        shown->setReadOnly(true);
        form->addRow(QStringLiteral("Poslední kontrola:"), shown);
        form->addRow(QStringLiteral("Poznámka:"), note);
        pages->addTab(description, QStringLiteral("&Popis"));
        // A row without a label: the description page is named by its tab text "&Popis", with the
        // mnemonic dropped.
        form->addRow(pages);
    }
};

} // namespace

class TestStorableInput : public QObject
{
    Q_OBJECT

private slots:
    // An empty character means the whole text is storable. The rows cover letters and punctuation
    // inside Windows-1250 and characters outside it. The first unstorable character comes back
    // whole, so the emoji (two UTF-16 units) is one character. For "aЖ☃" the result is Ж.
    void firstUnstorableCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("character");
        QTest::newRow("Czech letters") << QString("Příliš žluťoučký kůň úpěl ďábelské ódy ĚŠČŘŽÝÁÍÉŮÚŤĎŇ") << QString();
        QTest::newRow("Slovak, Polish, Hungarian") << QString("ľĺŕôäąęłńśźżőű") << QString();
        QTest::newRow("punctuation of the code page") << QString("„text“ – € • … ‰ ™ § °") << QString();
        QTest::newRow("tabs and line breaks") << QString("a\tb\r\nc") << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("snowman") << QString("sněhulák ☃ venku") << QString("☃");
        QTest::newRow("Cyrillic") << QString("Жук") << QString("Ж");
        QTest::newRow("emoji is one character") << QString("ok 😀") << QString("😀");
        QTest::newRow("German sharp s is there, French œ is not") << QString("ß œ") << QString("œ");
        QTest::newRow("first of several") << QString("aЖ☃") << QString("Ж");
    }

    void firstUnstorableCharacter()
    {
        QFETCH(QString, text);
        QFETCH(QString, character);
        QCOMPARE(ursa::firstUnstorableCharacter(text), character);
        QCOMPARE(isStorableText(text), character.isEmpty());
    }

    // Each kind of input is named by its label as the user sees it.
    void inputsAreNamedByTheirLabels_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("character");
        QTest::newRow("form row with a mnemonic") << "name"
                                                  << "Název"
                                                  << "☃";
        QTest::newRow("continued address line") << "address2"
                                                << "Adresa (2. řádek)"
                                                << "Ж";
        QTest::newRow("label tied with setBuddy") << "contact"
                                                  << "Kontaktní osoba"
                                                  << "😀";
        QTest::newRow("editable picker") << "code"
                                         << "Kód"
                                         << "☃";
        QTest::newRow("password never shows the character") << "password"
                                                            << "Heslo"
                                                            << "";
        QTest::newRow("multi-line note") << "note"
                                         << "Poznámka"
                                         << "☃";
        QTest::newRow("page of a tab widget") << "description"
                                              << "Popis"
                                              << "Ж";
    }

    void inputsAreNamedByTheirLabels()
    {
        QFETCH(QString, input);
        QFETCH(QString, field);
        QFETCH(QString, character);
        SmallForm f;
        // For the password row the typed text still holds a snowman, so the field is found. The
        // expected character is still empty because a password's character is never shown.
        const QString typed = QStringLiteral("Nový ") + (character.isEmpty() ? QStringLiteral("☃") : character);
        if (input == "name")
            f.name->setText(typed);
        else if (input == "address2")
            f.address2->setText(typed);
        else if (input == "contact")
            f.contact->setText(typed);
        else if (input == "code")
            f.code->setEditText(typed);
        else if (input == "password")
            f.password->setText(typed);
        else if (input == "note")
            f.note->setPlainText(typed);
        else
            f.description->setPlainText(typed);
        // The read-only field also holds an unstorable character, yet found must list only one
        // input, so read-only fields are skipped.
        f.shown->setText(QStringLiteral("☃ read-only fields are not typed into"));

        const QList<UnstorableInput> found = unstorableInputs(&f.window);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().field, field);
        QCOMPARE(found.first().character, character);

        ScriptedMessages messages;
        // checkStorableInputs returns false when an input holds an unstorable character and shows
        // exactly one message, with the field and the character each in „“ quotes.
        QVERIFY(!checkStorableInputs(&f.window, messages));
        QCOMPARE(messages.shown().size(), 1);
        const QString text = messages.shown().first().text;
        QVERIFY2(text.contains(QStringLiteral("„%1“").arg(field)), qPrintable(text));
        if (character.isEmpty())
            QVERIFY2(!text.contains(QStringLiteral("☃")), qPrintable(text));
        else
            QVERIFY2(text.contains(QStringLiteral("„%1“").arg(character)), qPrintable(text));
    }

    // Two bad fields give one message, with one line per field in form order between a fixed lead
    // and a closing line; the storable note is left out.
    void everyFieldIsListedInOneMessage()
    {
        SmallForm f;
        f.name->setText(QStringLiteral("Firma ☃"));
        f.contact->setText(QStringLiteral("Иван"));
        f.note->setPlainText(QStringLiteral("v pořádku")); // storable: not listed
        ScriptedMessages messages;
        QVERIFY(!checkStorableInputs(&f.window, messages));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().text,
                 QStringLiteral("Tyto údaje obsahují znaky, které databáze neumí uložit:\n"
                                "Pole „Název“ obsahuje znak „☃“.\n"
                                "Pole „Kontaktní osoba“ obsahuje znak „И“.\n"
                                "Nahraďte je prosím jinými znaky."));
        // The input stays as typed.
        QCOMPARE(f.name->text(), QStringLiteral("Firma ☃"));
    }

    // Czech letters, the en dash, the low and high quotes, the euro sign and a line break are all
    // storable, so the check passes and shows nothing.
    void storableInputsPassWithoutAWord()
    {
        SmallForm f;
        f.name->setText(QStringLiteral("Žluťoučký kůň, s.r.o. – „Praha“ €"));
        f.note->setPlainText(QStringLiteral("řádek 1\nřádek 2"));
        ScriptedMessages messages;
        QVERIFY(checkStorableInputs(&f.window, messages));
        QVERIFY(messages.shown().isEmpty());
    }
};

QTEST_MAIN(TestStorableInput)
#include "tst_storableinput.moc"
