#pragma once

// Registers for the report tests and what they compare the reports with.

#include "app/session.h"
#include "reports/reportdocument.h"
#include "reports/reportpresenter.h"
#include "support/scriptedmessages.h"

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

// After insertZoneRegister (the objects in a zone, so that the lists show them): the alarm system 11 connected to "Pult
// Brno" (codes 1001/01, phone and GSM) in an object of security degree "Stupeň 2"; a second firm "Agentura Orel" with a
// camera system 14 (radio); the system 15 not connected. Planned inspections on 02.02.2026: 201 (system 11, with a
// note), 202 (14, a revision), 203 (12) and 204 (15); 206 on 03.02.2026 (13, whose firm is missing) and 207 on
// 04.02.2026 (12); 205 is the camera system's performed inspection of 21.01.2026. Nothing is planned on 01.02.2026.
void insertMonitoringRegister(TestDatabase &db);

// A session on the test database at an access level, its messages recorded.
struct Workstation
{
    ScriptedMessages messages;
    ursa::Session session{messages};
    explicit Workstation(TestDatabase &db, int level = 0);
};

// Keeps the laid-out pages of every report shown, printed on printDay.
class CapturePresenter : public ursa::ReportPresenter
{
public:
    void present(const ursa::ReportDefinition &report, QWidget *parent, ursa::Messages &messages) override;

    QList<ursa::ReportDocument> documents;
    QString lastText() const;
};

// Every run of the document that is wider than its cell or whose cell is not on the paper,
// as "strana N: text"; empty when all text stays inside its cells and on the paper. (The
// zone table's last column reaches 0.7 mm into the right margin, as it was drawn.)
QStringList overflowingRuns(const ursa::ReportDocument &document);

// The texts of the runs that start at this distance from the left margin (one column of a
// report), page by page from the top, run together without any blanks: a value wrapped
// over several lines reads as it does without its blanks.
QString columnText(const ursa::ReportDocument &document, double left);

// Empty when the text equals the reference file data/NAME.txt, else where they differ.
// With URSA_UPDATE_REFERENCES=1 in the environment the file is rewritten instead.
QString referenceMismatch(const QString &name, const QString &text);

} // namespace reports
