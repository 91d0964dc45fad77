#pragma once

#include "inspections/inspectionlist.h"
#include "reports/customerreport.h"
#include "reports/pconotice.h"
#include "reports/reportpresenter.h"

#include <QList>
#include <QStringList>

class QWidget;

namespace ursa {

class MemoryTable;
class Session;

// What the print buttons of the program do. Each prepares its report, shows it through
// the presenter (the print preview) and, on any error, shows the notice "Při tisku došlo
// k chybě." and rolls back only the transaction it started. None of them changes the list
// or its current row.

// "Tisk všech" of an inspection list (ButtonTiskVseN / ButtonTiskVseP): nothing for an
// empty list. The planned list asks for the print options first (TFormVolbyPriTisku,
// "Storno" ends); the performed list asks levels 0 and 1 "Tisknout včetně cen za
// kontroly?" and prints prices only on Yes, other levels never get prices.
void printInspectionList(Session &session, const MemoryTable &list, InspectionListMode mode, QWidget *parent,
                         ReportPresenter &presenter = previewPresenter());

// "Tisk jen vybraných" (ButtonTiskVybraneN / ButtonTiskVybraneP): the same over the selected
// rows (row numbers of the list, in any order; they print in list order). Nothing for an
// empty list or an empty selection.
void printSelectedInspections(Session &session, const MemoryTable &list, const QList<int> &rows,
                              InspectionListMode mode, QWidget *parent,
                              ReportPresenter &presenter = previewPresenter());

// "Tisk seznamu", "Tisk jen vybrané" and "Tisk jen smluvní" of the customer tab. For
// "Tisk jen vybrané" the caller passes, in selection order, the customer key of every
// selected tree node (the key of its top-level ancestor, the customer node); nothing
// happens when there is none.
void printCustomerList(Session &session, const CustomerListSelection &selection, QWidget *parent,
                       ReportPresenter &presenter = previewPresenter());

// "Tisk" of the history window: the window's lines (TFormHistorieSystemu::lines()).
void printSystemHistory(Session &session, const QStringList &lines, QWidget *parent,
                        ReportPresenter &presenter = previewPresenter());

// "Tisk" of the zones window, after the window has stored its notes and "Stav ke dni"
// (so the stored ones print).
void printZoneTable(Session &session, int sysobj, QWidget *parent, ReportPresenter &presenter = previewPresenter());

// "Protokol" of an inspection list (ButtonProtokolN / ButtonProtokolP): the protocol of the
// inspection with the key (OPRAVY); one that is no longer in the database gives the
// missing-record notice and prints nothing.
void printInspectionProtocol(Session &session, int inspectionKey, QWidget *parent,
                             ReportPresenter &presenter = previewPresenter());

// "Oznámit PCO" of the planned list (ButtonOznamitPCO): the notice for the monitoring
// stations over the request's days.
void printPcoNotice(Session &session, const PcoNoticeRequest &request, QWidget *parent,
                    ReportPresenter &presenter = previewPresenter());

// The zones report of an installed system, ready to lay out, with its element lines read
// through the database while it prints (used by the program and by ursa-report).
ReportDefinition prepareZoneTableReport(Session &session, int sysobj, const QDate &today);

} // namespace ursa
