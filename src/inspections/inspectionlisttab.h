#pragma once

#include "inspections/inspectionlist.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QTableView;
class QLineEdit;
class QPlainTextEdit;

namespace ursa {

class InspectionFilterPanel;
class MemoryTable;
class Session;

// One inspection list tab: the grid over the in-memory list (tabKontrolyN or
// tabKontrolyP), the fields of the current row and the filter panel.
class InspectionListTab : public QWidget
{
    Q_OBJECT

public:
    InspectionListTab(Session &session, InspectionListMode mode, QWidget *parent = nullptr);

    InspectionListMode mode() const { return m_mode; }
    MemoryTable *table() const { return m_table; }
    QTableView *grid() const { return m_grid; }
    InspectionFilterPanel *filterPanel() const { return m_filter; }
    // The buttons row under the grid, where the list's commands go.
    QWidget *buttonBar() const { return m_buttonBar; }

    // Replaces the list query (it is not run here).
    void setQuery(const InspectionQuery &query) { m_query = query; }
    const InspectionQuery &query() const { return m_query; }

    // Runs the list query and selects the row with the key, or the last row when the
    // key is below 1; clears the list's reload flag. Shows a database error.
    void ObnovitSeznamKontrol(int key);
    // Reloads when the list's reload flag is set.
    void reloadIfFlagged();

    // Where the planned list's colours take "today" from, once, at the first paint.
    void setClock(std::function<QDate()> clock) { m_clock = std::move(clock); }

    // Hides the price column (levels without prices) and widens "Typ" and "Pracovník".
    void setPricesVisible(bool visible);
    // The grid's selected rows, in list order.
    QList<int> selectedRows() const;

signals:
    // "Tisk všech" (selectedOnly false) or "Tisk jen vybraných": the printed reports are
    // another area's; the main window connects them.
    void printRequested(bool selectedOnly);

private:
    void buildDetails(QWidget *box);
    void showCurrentRow();
    bool &reloadFlag();
    QVariant rowStyle(int row, int role) const;

    Session &m_session;
    InspectionListMode m_mode;
    MemoryTable *m_table;
    QTableView *m_grid;
    InspectionFilterPanel *m_filter;
    QWidget *m_buttonBar;
    InspectionQuery m_query;
    QList<QPair<QString, QWidget *>> m_detailFields;
    std::function<QDate()> m_clock = [] { return QDate::currentDate(); };
    mutable QDate m_today;
};

} // namespace ursa
