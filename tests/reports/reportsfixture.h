#pragma once

// Registers for the report tests and what they compare the reports with.

#include "reports/reportdocument.h"
#include "reports/reportpresenter.h"

#include <QDate>
#include <QList>
#include <QString>

class TestDatabase;

namespace reports {

// The print date of every captured report.
inline const QDate printDay{2026, 1, 27};

// Customers, objects (one with an empty second address line, one contact without a
// telephone), installed systems, planned inspections and performed ones (enough for two
// pages of the performed report).
void insertInspectionRegister(TestDatabase &db);

// Further customers for the customer list: one without objects and two of the same name.
void insertMoreCustomers(TestDatabase &db);

// An alarm system (SYSOBJ 11) with zones 1, 2, 3 and 7, placements, legends and notes;
// SYSOBJ 12 connected to a monitoring firm, without zones and notes; SYSOBJ 13 whose firm
// reference matches no firm, with neither notes nor a "Stav ke dni" date.
void insertZoneRegister(TestDatabase &db);

// Keeps the laid-out pages of every report shown, printed on printDay.
class CapturePresenter : public ursa::ReportPresenter
{
public:
    void present(const ursa::ReportDefinition &report, QWidget *parent) override;

    QList<ursa::ReportDocument> documents;
    QString lastText() const;
};

// Empty when the text equals the reference file data/NAME.txt, else where they differ.
// With URSA_UPDATE_REFERENCES=1 in the environment the file is rewritten instead.
QString referenceMismatch(const QString &name, const QString &text);

} // namespace reports
