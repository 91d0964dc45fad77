/*
 * Reads one monitoring firm by key, once, while the dialog is built, and shows each of its fields
 * in a read-only line with a single close button. readValue yields an outer optional that is empty
 * after a failed read and an inner one that is empty when no firm has the key. The two value_or
 * calls fold both cases into an empty MonitoringFirm, so every field is then blank.
 */
#include "customers/formpcofirma.h"

#include "app/databasework.h"
#include "app/formkit.h"
#include "customers/monitoringfirm.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ursa {

namespace {

// A read-only field wide enough for a firm's name.
QLineEdit *field(QWidget *parent, const QString &name, const QString &text)
{
    QLineEdit *edit = form::readOnlyField(name, {}, parent);
    edit->setText(text);
    // Thirty-four widths of the digit 0 give every field the same minimum width.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 34);
    return edit;
}

} // namespace

TFormPCOFirma::TFormPCOFirma(Session &session, int firmKey, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormPCOFirma"));
    setWindowTitle(QStringLiteral("O firmě"));

    // After a failure (shown) the fields stay empty.
    const MonitoringFirm firm =
        readValue(session, [firmKey](db::Transaction &t) { return readMonitoringFirm(t, firmKey); })
            .value_or(std::nullopt)
            .value_or(MonitoringFirm{});

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Název:"), field(this, QStringLiteral("pcoNazev"), firm.name));
    form->addRow(QStringLiteral("IČO:"), field(this, QStringLiteral("pcoIco"), firm.ico));
    form->addRow(QStringLiteral("DIČ:"), field(this, QStringLiteral("pcoDic"), firm.dic));
    form->addRow(QStringLiteral("Adresa:"), field(this, QStringLiteral("pcoAdr1"), firm.address1));
    form->addRow(QString(), field(this, QStringLiteral("pcoAdr2"), firm.address2));
    form->addRow(QString(), field(this, QStringLiteral("pcoAdr3"), firm.address3));
    form->addRow(QStringLiteral("PSČ:"), field(this, QStringLiteral("pcoPsc"), firm.postcode));
    form->addRow(QStringLiteral("Kont. osoba:"), field(this, QStringLiteral("pcoKontakt"), firm.contact));
    form->addRow(QStringLiteral("Telefon:"), field(this, QStringLiteral("pcoTel"), firm.phone));
    form->addRow(QStringLiteral("Fax:"), field(this, QStringLiteral("pcoFax"), firm.fax));
    form->addRow(QStringLiteral("Email:"), field(this, QStringLiteral("pcoEmail"), firm.email));
    form->addRow(QStringLiteral("Web:"), field(this, QStringLiteral("pcoWeb"), firm.web));

    auto *buttons = new QDialogButtonBox(this);
    // "Zavřít" is the only button and has the reject role, so the dialog's result is Rejected.
    // Being the default button, it also closes the dialog on Enter.
    QPushButton *close = buttons->addButton(QStringLiteral("Zavřít"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("ButtonZavrit"));
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

} // namespace ursa
