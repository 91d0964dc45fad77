/*
 * Shows a report in a print preview after laying it out under a progress window whose "Storno"
 * stops the layout. Progress wraps a window-modal QProgressDialog that adapts its range to each
 * call and reports whether the user cancelled. PreviewPresenter first lays the report out,
 * returning quietly on cancellation, then opens a print preview that renders the laid-out pages
 * each time it asks for them and adds an action writing the same document as a PDF. A painting
 * failure is remembered across paint requests and thrown only after the preview has closed.
 * previewPresenter hands out one static instance.
 */
#include "reports/reportpresenter.h"

#include "app/messages.h"
#include "app/outputfiledialog.h"
#include "platform/ursaregistry.h"
#include "reports/reportdefinition.h"
#include "reports/reportlayout.h"
#include "reports/reportrenderer.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QToolBar>
#include <QWidget>
#include <stdexcept>

namespace ursa {

namespace {

// A progress window that appears only when the work takes a while; "Storno" stops it.
class Progress
{
public:
    Progress(const QString &text, QWidget *parent)
        : m_dialog(text, QStringLiteral("Storno"), 0, 1, parent)
    {
        m_dialog.setWindowTitle(QStringLiteral("Ursa"));
        m_dialog.setWindowModality(Qt::WindowModal);
        // The window shows only after 500 ms, so short work never flashes it.
        m_dialog.setMinimumDuration(500);
        // With auto reset and close off, reaching the maximum leaves the window and its cancelled
        // state as they are until the object ends.
        m_dialog.setAutoReset(false);
        m_dialog.setAutoClose(false);
    }

    // Moves the bar (which keeps the window alive) and tells whether to go on.
    bool step(int done, int total)
    {
        // A total of 0 becomes a range of 0 to 1, so an empty job still has a normal bar instead
        // of a busy one.
        if (m_dialog.maximum() != std::max(total, 1))
            m_dialog.setMaximum(std::max(total, 1));
        m_dialog.setValue(done);
        return !m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
};

class PreviewPresenter : public ReportPresenter
{
public:
    void present(const ReportDefinition &report, QWidget *parent, Messages &messages) override
    {
        ReportDocument document;
        {
            Progress progress(QStringLiteral("Příprava sestavy..."), parent);
            try {
                document =
                    layoutReport(report, [&progress](int done, int total) { return progress.step(done, total); });
            } catch (const LayoutCancelled &) {
                return;
            }
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(document.title);
        preparePageLayout(document, printer);
        QPrintPreviewDialog preview(&printer, parent);
        preview.setWindowTitle(document.title);
        // A page must be readable at once: most of the main window, not the dialog's small default.
        if (QWidget *window = parent ? parent->window() : nullptr)
            preview.resize(window->size() * 0.9);
        // Starts true; each paint request ANDs its result in, so one failed request keeps it false
        // for the throw after exec().
        bool painted = true;
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter *device) {
            Progress progress(QStringLiteral("Příprava stránek..."), &preview);
            painted = renderDocument(document, *device,
                                     [&progress](int page, int pages) { return progress.step(page, pages); })
                      && painted;
        });
        // Saving as PDF straight from the preview, beside printing to a printer.
        if (auto *toolbar = preview.findChild<QToolBar *>()) {
            QAction *save = toolbar->addAction(QStringLiteral("Uložit jako PDF..."));
            save->setObjectName(QStringLiteral("actionUlozitPdf"));
            // The lambda captures locals by reference; that holds because exec() below runs the
            // dialog inside this scope.
            QObject::connect(save, &QAction::triggered, &preview, [&] {
                const QString path =
                    askOutputFile(&preview, QStringLiteral("Uložit jako PDF"), suggestedOutputPath(document.fileName),
                                  {QStringLiteral("PDF (*.pdf)")});
                if (path.isEmpty())
                    return;
                // A refused path is never written; a failed write without its own reason gets the
                // generic "cannot be written" text.
                QString problem = pdfOutputRefusal(path);
                if (problem.isEmpty() && !writePdf(document, path, &problem) && problem.isEmpty())
                    problem = QStringLiteral("Soubor %1 nelze zapsat.").arg(path);
                // The folder is remembered only after a successful save.
                if (problem.isEmpty())
                    rememberExportFolder(path);
                if (!problem.isEmpty())
                    messages.notice(QStringLiteral("Sestavu se nepodařilo uložit.\n") + problem, {},
                                    Messages::Icon::Error);
            });
        }
        preview.exec();
        if (!painted)
            throw std::runtime_error("the report could not be painted");
    }
};

} // namespace

ReportPresenter &previewPresenter()
{
    // One presenter for the program, made on the first call.
    static PreviewPresenter presenter;
    return presenter;
}

} // namespace ursa
