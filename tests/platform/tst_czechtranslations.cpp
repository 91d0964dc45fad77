// Qt's standard dialogs speak Czech, with the program's own "Storno".

#include "platform/czechtranslations.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace ursa;

namespace {

// Checks that, once installCzechTranslations has run in initTestCase, Qt's standard dialogs show
// Czech texts and none of the listed English ones. This covers the button box, the non-native save
// and file dialogs, the print dialog with its properties dialog, and the print preview. Helper
// functions collect text from a dialog's children: push-button captions, action texts, or labels,
// buttons, tooltips, group titles and tab titles together. Each test builds a dialog without
// showing it, gathers one of these lists and checks it. Failure messages join the whole list with
// '|', so the actual texts appear in the log.
QStringList buttonTexts(const QWidget &dialog)
{
    QStringList texts;
    for (const QPushButton *button : dialog.findChildren<QPushButton *>())
        texts << button->text();
    return texts;
}

// A missing child ends the whole run with qFatal instead of returning null, so a renamed inner
// widget of Qt shows up at once rather than as a crash on click().
QAbstractButton *child(const QWidget &dialog, const char *name)
{
    auto *button = dialog.findChild<QAbstractButton *>(QString::fromLatin1(name));
    if (!button)
        qFatal("no %s in the dialog", name);
    return button;
}

QStringList actionTexts(const QWidget &dialog)
{
    QStringList texts;
    for (const QAction *action : dialog.findChildren<QAction *>())
        texts << action->text();
    return texts;
}

// Every text a dialog shows: labels, buttons, group titles, tab titles and tooltips.
QStringList shownTexts(const QWidget &dialog)
{
    QStringList texts;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        texts << label->text();
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        texts << button->text() << button->toolTip();
    for (const QGroupBox *group : dialog.findChildren<QGroupBox *>())
        texts << group->title();
    for (const QTabWidget *tabs : dialog.findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    }
    // Buttons without a caption or tooltip add empty strings; dropping them leaves only text a
    // user can see.
    texts.removeAll(QString());
    return texts;
}

} // namespace

class TestCzechTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every later test depends on the catalogue; if initTestCase fails, QtTest runs none of
        // the other test functions.
        QVERIFY2(installCzechTranslations(*QCoreApplication::instance()), "qtbase_cs was not found");
    }

    void standardButtonsAreCzech()
    {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save
                             | QDialogButtonBox::Close);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QString("Storno"));
        QCOMPARE(box.button(QDialogButtonBox::Save)->text(), QString("Uložit"));
        QCOMPARE(box.button(QDialogButtonBox::Close)->text(), QString("Zavřít"));
    }

    void saveDialogIsCzech()
    {
        QFileDialog dialog;
        // Qt's own widget dialog is forced because only it has QLabel and QPushButton children to
        // inspect.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        const QStringList buttons = buttonTexts(dialog);
        QVERIFY2(buttons.contains("Storno"), qPrintable(buttons.join('|')));
        // Both forms are accepted because the caption may or may not carry the mnemonic ampersand.
        QVERIFY2(buttons.contains("&Uložit") || buttons.contains("Uložit"), qPrintable(buttons.join('|')));
        QStringList labels;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            labels << label->text();
        QVERIFY2(!labels.contains("File &name:"), qPrintable(labels.join('|')));
    }

    // The print dialog and its properties (Qt's own panes), with the texts that Qt's
    // translation lacks.
    void printDialogIsCzech()
    {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        QStringList texts = shownTexts(dialog);
        // "Vlastnosti" opens the properties dialog (modal): read it and close it.
        QStringList properties;
        // The timer must be armed before the click. The click opens the modal properties dialog
        // and does not return until that dialog closes. The zero-delay timer fires inside the
        // dialog's own event loop, reads the dialog and closes it.
        QTimer::singleShot(0, &dialog, [&properties] {
            if (QWidget *shown = QApplication::activeModalWidget()) {
                properties = shownTexts(*shown);
                shown->close();
            }
        });
        child(dialog, "properties")->click();
        QVERIFY2(!properties.isEmpty(), "the properties dialog did not open");
        texts += properties;
        // These are whole-string matches; a translated text that merely contains one of these
        // words still passes.
        for (const char *english : {"Pages", "Double Sided Printing", "Off", "Long side binding", "Short side binding",
                                    "Advanced", "Print", "Options", "Copies"})
            QVERIFY2(!texts.contains(english), english);
        for (const char *czech : {"Strany", "Oboustranný tisk", "Vypnuto", "Vazba na delší straně",
                                  "Vazba na kratší straně", "Pokročilé", "Storno"})
            QVERIFY2(texts.contains(QString::fromUtf8(czech)), qPrintable(texts.join('|')));
        // "Specify pages…" is checked by prefix because the full English text goes on past these
        // words.
        for (const QString &text : texts)
            QVERIFY2(!text.startsWith("Specify pages"), qPrintable(text));
    }

    // The file dialog's list names a folder's type in Czech.
    void fileDialogNamesFolders()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("zalohy"));
        QFileDialog dialog(nullptr, {}, folder.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setViewMode(QFileDialog::Detail);
        auto *model = dialog.findChild<QFileSystemModel *>();
        QVERIFY(model);
        const QString subfolder = folder.filePath("zalohy");
        // QTRY_COMPARE polls because QFileSystemModel fills in its rows in the background. Column
        // 2 is the model's type column, "Složka" for a folder.
        QTRY_COMPARE(model->index(subfolder, 2).data().toString(), QString("Složka"));
    }

    void printPreviewIsCzech()
    {
        QPrintPreviewDialog dialog;
        // The preview's toolbar entries are QActions, not buttons, so their texts are read from
        // the actions.
        const QStringList actions = actionTexts(dialog);
        QVERIFY2(actions.contains("Přizpůsobit šířku") && actions.contains("Nastavení strany"),
                 qPrintable(actions.join('|')));
        for (const char *english : {"Fit width", "Page setup", "Print", "Close"})
            QVERIFY2(!actions.contains(english), qPrintable(actions.join('|')));
    }
};

QTEST_MAIN(TestCzechTranslations)
#include "tst_czechtranslations.moc"
