// Qt's standard dialogs speak Czech, with the program's own "Storno".

#include "platform/czechtranslations.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QtTest>

using namespace ursa;

namespace {

QStringList buttonTexts(const QWidget &dialog)
{
    QStringList texts;
    for (const QPushButton *button : dialog.findChildren<QPushButton *>())
        texts << button->text();
    return texts;
}

QStringList actionTexts(const QWidget &dialog)
{
    QStringList texts;
    for (const QAction *action : dialog.findChildren<QAction *>())
        texts << action->text();
    return texts;
}

} // namespace

class TestCzechTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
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
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        const QStringList buttons = buttonTexts(dialog);
        QVERIFY2(buttons.contains("Storno"), qPrintable(buttons.join('|')));
        QVERIFY2(buttons.contains("&Uložit") || buttons.contains("Uložit"), qPrintable(buttons.join('|')));
        QStringList labels;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            labels << label->text();
        QVERIFY2(!labels.contains("File &name:"), qPrintable(labels.join('|')));
    }

    void printPreviewIsCzech()
    {
        QPrintPreviewDialog dialog;
        const QStringList actions = actionTexts(dialog);
        QVERIFY2(actions.contains("Přizpůsobit šířku") && actions.contains("Nastavení strany"),
                 qPrintable(actions.join('|')));
        for (const char *english : {"Fit width", "Page setup", "Print", "Close"})
            QVERIFY2(!actions.contains(english), qPrintable(actions.join('|')));
    }
};

QTEST_MAIN(TestCzechTranslations)
#include "tst_czechtranslations.moc"
