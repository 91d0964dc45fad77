/*
 * Builds the print options dialog as one vertical layout: a prompt, the check boxes, and a
 * right-aligned Storno/OK row. options() reads the boxes back into PlannedPrintOptions. The
 * object-name box is shown checked and disabled and has no option of its own. The telephone box
 * follows the contact box through contactToggled().
 */
#include "reports/formvolbypritisku.h"

#include "app/formkit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ursa {

TFormVolbyPriTisku::TFormVolbyPriTisku(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormVolbyPriTisku"));
    setWindowTitle(QString());
    // The layout is set on the dialog here, before any addBox() call, because addBox() appends to
    // layout().
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Zaškrtnutím zvolte položky, \nkteré se mají tisknout."), this));

    m_zakNazev = addBox("cbZakNazev", QStringLiteral("Zákazník - název"), false);
    m_zakIco = addBox("cbZakICO", QStringLiteral("Zákazník - IČO"), false);
    QCheckBox *objNazev = addBox("cbObjNazev", QStringLiteral("Objekt - název"), true);
    objNazev->setEnabled(false); // the object's name always prints
    m_objAdresa = addBox("cbObjAdresa", QStringLiteral("Objekt - adresa"), true);
    m_objKontakt = addBox("cbObjKontakt", QStringLiteral("Objekt - kontakt"), true);
    m_objTelefon = addBox("cbObjTelefon", QStringLiteral("Objekt - telefon, GSM"), true);
    m_system = addBox("cbSystem", QStringLiteral("Systém"), true);
    m_typKontroly = addBox("cbTypKontroly", QStringLiteral("Typ kontroly"), true);
    m_prac = addBox("cbPrac", QStringLiteral("Pracovník"), true);
    m_popisSys = addBox("cbPopisSys", QStringLiteral("Popis systému"), true);
    m_pozn = addBox("cbPozn", QStringLiteral("Poznamka k opravě"), true);
    // Connected once every box exists. Both boxes start checked, so the telephone box starts
    // enabled without a call.
    connect(m_objKontakt, &QCheckBox::toggled, this, &TFormVolbyPriTisku::contactToggled);

    QPushButton *cancel = form::button(QStringLiteral("ButtonStorno"), QStringLiteral("Storno"), this);
    QPushButton *ok = form::button(QStringLiteral("ButtonOK"), QStringLiteral("OK"), this);
    // The default button, so Enter accepts the dialog.
    ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
}

QCheckBox *TFormVolbyPriTisku::addBox(const char *name, const QString &caption, bool checked)
{
    QCheckBox *box = form::checkBox(QString::fromLatin1(name), caption, this);
    box->setChecked(checked);
    // Boxes appear below the prompt in the order they are added.
    layout()->addWidget(box);
    return box;
}

void TFormVolbyPriTisku::contactToggled(bool checked)
{
    // Without the contact person the telephone has nothing to follow; it comes back unchecked.
    if (!checked)
        m_objTelefon->setChecked(false);
    m_objTelefon->setEnabled(checked);
}

PlannedPrintOptions TFormVolbyPriTisku::options() const
{
    PlannedPrintOptions options;
    options.customerName = m_zakNazev->isChecked();
    options.customerIco = m_zakIco->isChecked();
    options.objectAddress = m_objAdresa->isChecked();
    options.objectContact = m_objKontakt->isChecked();
    // The telephone counts only while the contact is checked, whatever state its own box was left
    // in.
    options.objectPhone = m_objKontakt->isChecked() && m_objTelefon->isChecked();
    options.system = m_system->isChecked();
    options.inspectionType = m_typKontroly->isChecked();
    options.technician = m_prac->isChecked();
    options.systemDescription = m_popisSys->isChecked();
    options.note = m_pozn->isChecked();
    return options;
}

} // namespace ursa
