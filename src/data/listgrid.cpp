/*
 * Sets up read-only list grids and sizes them. SpareWidthSpreader is parented to the grid, so it
 * lives as long as the grid. It remembers each wide column's own width and recomputes the wide
 * columns from those widths whenever the viewport or a short column is resized, so the spare width
 * is spread afresh each time rather than added on top. showAllColumns and showAtLeastRows only set
 * minimum sizes.
 */
#include "data/listgrid.h"

#include "data/memorytable.h"

#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>

namespace ursa {

namespace {

// Spreads a grid's spare width over its wide columns whenever the grid or a short column
// changes its width.
class SpareWidthSpreader : public QObject
{
public:
    SpareWidthSpreader(QTableView *grid, const QMap<int, int> &wideWidths)
        : QObject(grid)
        , m_grid(grid)
        , m_wide(wideWidths)
    {
        // Stretching the last section would give that column the spare width that spread hands
        // out.
        grid->horizontalHeader()->setStretchLastSection(false);
        grid->viewport()->installEventFilter(this);
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
            // Resizes of wide columns, which spread makes itself, are ignored, as is any resize
            // arriving while m_spreading is set.
            if (!m_spreading && !m_wide.contains(column))
                spread();
        });
    }

    void spread()
    {
        const QScopedValueRollback guard(m_spreading, true);
        const QHeaderView *header = m_grid->horizontalHeader();
        int shortWidth = 0;
        int wideWidth = 0;
        QList<int> shown;
        for (int column = 0; column < header->count(); ++column) {
            if (m_grid->isColumnHidden(column))
                continue;
            if (m_wide.contains(column)) {
                shown.append(column);
                wideWidth += m_wide.value(column);
            } else {
                shortWidth += m_grid->columnWidth(column);
            }
        }
        // Hidden wide columns count neither way; with none shown there is nothing to spread to.
        if (shown.isEmpty() || wideWidth <= 0)
            return;
        // When the viewport is narrower than all the columns, spare is 0 and the wide columns fall
        // back to their own widths.
        const int spare = std::max(0, m_grid->viewport()->width() - shortWidth - wideWidth);
        int given = 0;
        for (int i = 0; i < shown.size(); ++i) {
            const int column = shown.at(i);
            const int own = m_wide.value(column);
            // In proportion to the columns' own widths; the last takes what rounding left.
            const int share = i + 1 < shown.size() ? spare * own / wideWidth : spare - given;
            given += share;
            m_grid->setColumnWidth(column, own + share);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            spread();
        // The resize is not consumed; the viewport still handles it.
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView *m_grid;
    QMap<int, int> m_wide; // column -> its own width
    bool m_spreading = false;
};

} // namespace

void setUpListGrid(QTableView *grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setWordWrap(false);
    // Rows are chosen with the arrows; Tab goes on to the next control instead of
    // wandering from cell to cell (and round again) inside the grid.
    grid->setTabKeyNavigation(false);
}

void giveSpareWidthTo(QTableView *grid, const MemoryTable *table, const QStringList &wideFields)
{
    QMap<int, int> wide;
    for (int column = 0; column < table->columns().size(); ++column) {
        // Model columns and grid columns share indexes. The own widths are taken from the grid at
        // this point, which is why the widths must be set first.
        if (wideFields.contains(table->columns().at(column).field))
            wide.insert(column, grid->columnWidth(column));
    }
    if (!wide.isEmpty())
        (new SpareWidthSpreader(grid, wide))->spread();
}

void showAllColumns(QTableView *grid)
{
    // The header's length is the sum of its section widths.
    grid->setMinimumWidth(grid->horizontalHeader()->length() + 2 * grid->frameWidth()
                          + grid->verticalScrollBar()->sizeHint().width());
}

void showAtLeastRows(QTableView *grid, int rows)
{
    const int frame = 2 * grid->frameWidth();
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height()
                           + rows * grid->verticalHeader()->defaultSectionSize()
                           + grid->horizontalScrollBar()->sizeHint().height() + frame);
}

} // namespace ursa
