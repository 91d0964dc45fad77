/*
 * Connects an inspection list's button signals to the prints. A protocol request prints that
 * inspection. A notice request opens the PCO notice dialog, presets its days from the list filter
 * and prints only after OK. The list is each connection's context, so the handlers end with it,
 * while session and presenter, captured by reference, must outlive the list.
 */
#include "reports/listprintbuttons.h"

#include "inspections/inspectionlistbuttons.h"
#include "inspections/inspectionlisttab.h"
#include "reports/pconoticedialog.h"
#include "reports/printing.h"

namespace ursa {

void connectListPrintButtons(Session &session, InspectionListTab *list, QWidget *parent, ReportPresenter &presenter)
{
    auto *buttons = list->findChild<InspectionListButtons *>(QString(), Qt::FindDirectChildrenOnly);
    if (!buttons)
        return;
    QObject::connect(buttons, &InspectionListButtons::protocolRequested, list,
                     [&session, parent, &presenter](int inspectionKey) {
                         printInspectionProtocol(session, inspectionKey, parent, presenter);
                     });
    QObject::connect(buttons, &InspectionListButtons::pcoNoticeRequested, list, [&session, list, parent, &presenter] {
        PcoNoticeDialog dialog(session, parent);
        if (!dialog.load())
            return;
        const auto [from, to] =
            pcoNoticePeriod(list->listFilter().dateFrom, list->listFilter().dateTo, QDate::currentDate());
        dialog.setPeriod(from, to);
        if (dialog.exec() == QDialog::Accepted)
            printPcoNotice(session, dialog.request(), parent, presenter);
    });
}

} // namespace ursa
