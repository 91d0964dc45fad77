#pragma once

#include "reports/reportdefinition.h"
#include "reports/reportdocument.h"

#include <exception>
#include <functional>

namespace ursa {

// Told how many data rows are laid out so far; returns false to stop the layout.
using LayoutProgress = std::function<bool(int done, int total)>;

// The layout was stopped through its progress function ("Storno").
class LayoutCancelled : public std::exception
{
public:
    const char *what() const noexcept override { return "report layout cancelled"; }
};

// Lays the report out into pages. A band that does not fit on the rest of a page moves
// to the next one; a band taller than a whole page starts at once and is split between
// its lines. Throws whatever a band's handlers or the data throw, and LayoutCancelled.
ReportDocument layoutReport(const ReportDefinition &report, const LayoutProgress &progress = {});

} // namespace ursa
