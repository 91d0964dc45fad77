/*
 * A dialog that collects the notice's days and monitoring firm. load fills the firm picker inside
 * a read, setPeriod presets the dates, exec runs the dialog, and request returns the choice once
 * it is accepted. accept refuses a start after the end. pcoNoticePeriod derives the preset days
 * from a list filter.
 */
#include "reports/pconoticedialog.h"

#include "app/databasework.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"
#include "data/codelist.h"
#include "data/pickers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QVBoxLayout>

namespace ursa {

namespace {

QDateEdit *dateEdit(const QString &name, QWidget *parent)
{
    // Both dates start at today until setPeriod changes them.
    auto *edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

PcoNoticeDialog::PcoNoticeDialog(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_from(dateEdit(QStringLiteral("dePcoOd"), this))
    , m_to(dateEdit(QStringLiteral("dePcoDo"), this))
    , m_firm(form::comboBox(QStringLiteral("cbPcoFirma"), this))
{
    setObjectName(QStringLiteral("PcoNoticeDialog"));
    setWindowTitle(QStringLiteral("Oznámení PCO"));
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    form::addRow(fields, QStringLiteral("&Od:"), m_from);
    form::addRow(fields, QStringLiteral("&Do:"), m_to);
    form::addRow(fields, QStringLiteral("&Firma PCO:"), m_firm);
    layout->addLayout(fields);
    layout->addWidget(form::okCancelButtons(this));
    // A later start moves the end with it: one day is the usual notice.
    connect(m_from, &QDateEdit::dateChanged, this, [this](const QDate &from) {
        if (m_to->date() < from)
            m_to->setDate(from);
    });
}

bool PcoNoticeDialog::load()
{
    return runReading(m_session, [this](db::Transaction &transaction) {
        fillCodeListPicker(m_firm, transaction, CodeList::MonitoringFirms, PickerText::Name);
        // "všechny" goes in front of the firms read from the code list and carries allFirms, so
        // choosing it makes request() ask for every firm.
        m_firm->insertItem(0, QStringLiteral("všechny"), PcoNoticeRequest::allFirms);
        m_firm->setCurrentIndex(0);
    });
}

void PcoNoticeDialog::setPeriod(const QDate &from, const QDate &to)
{
    m_from->setDate(from);
    m_to->setDate(to);
}

PcoNoticeRequest PcoNoticeDialog::request() const
{
    return {m_from->date(), m_to->date(), m_firm->currentData().toInt()};
}

void PcoNoticeDialog::accept()
{
    // The check runs only on OK, because the start's handler moves only the end forward; editing
    // the end to before the start is caught here.
    if (m_from->date() > m_to->date()) {
        m_session.messages().notice(QStringLiteral("Datum „Od“ je až po datu „Do“."), {}, Messages::Icon::Warning);
        m_to->setFocus();
        return;
    }
    QDialog::accept();
}

std::pair<QDate, QDate> pcoNoticePeriod(const QDate &filterFrom, const QDate &filterTo, const QDate &today)
{
    if (filterFrom.isValid() && filterTo.isValid())
        return {filterFrom, filterTo};
    // One valid date stands for both ends: a filter from 05.01 with no end gives 05.01 to 05.01;
    // with neither date, today.
    const QDate day = filterFrom.isValid() ? filterFrom : filterTo.isValid() ? filterTo : today;
    return {day, day};
}

} // namespace ursa
