#pragma once

class QWidget;

namespace ursa {

class Messages;
struct ReportDefinition;

// Lays a report out and shows it. The program uses the print preview; tests use a
// presenter that keeps the pages.
class ReportPresenter
{
public:
    virtual ~ReportPresenter() = default;
    // Returns when the user is done with the report or stopped its layout ("Storno");
    // throws what the layout throws (database errors of the bands) and std::runtime_error
    // when the pages could not be painted. What goes wrong while the report is shown
    // (a PDF that cannot be saved) is told through the messages at once.
    virtual void present(const ReportDefinition &report, QWidget *parent, Messages &messages) = 0;
};

// The print preview (A4, printable and savable as PDF from there). While a long report is
// laid out and while its preview is painted, a progress window with "Storno" shows.
// "Uložit jako PDF..." writes the file safely (PdfFile) and says at once, naming the file,
// when it could not be saved; the preview stays open.
ReportPresenter &previewPresenter();

} // namespace ursa
