#pragma once

#include "inspections/inspectionlist.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QTableView;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace ursa {

namespace db {
class BackgroundKeyQuery;
}

class InspectionFilterPanel;
class MemoryTable;
class Session;

// One inspection list tab: the grid over the list (tabKontrolyN or tabKontrolyP), the
// fields of the current row, the count of rows and the filter panel.
//
// The list holds keys and reads the rows in view (MemoryTable::setKeys). A reload shows the
// list's last rows at once and, when they are not the whole list, reads the keys of all its
// rows on a thread of its own; the window answers meanwhile and the rows join when read.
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

    // Replaces the list's filter (the list is not read here).
    void setFilter(const FiltrKontrol &filter) { m_listFilter = filter; }
    const FiltrKontrol &listFilter() const { return m_listFilter; }

    // Reads the list and selects the row with the key, or the last row when the key is
    // below 1; clears the list's reload flag. Shows a database error.
    void ObnovitSeznamKontrol(int key);
    // Whether the keys of the whole list are still being read (the list shows its last
    // rows meanwhile).
    bool isLoading() const;
    // Waits, answering the window, until the whole list is read (printing and the revenue
    // need every row). False when the reading failed.
    bool waitUntilLoaded();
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
    // The keys of the whole list are read (or their reading failed).
    void loaded();

private:
    void buildDetails(QWidget *box);
    void showCurrentRow();
    bool &reloadFlag();
    QVariant rowStyle(int row, int role) const;
    void takeFullKeys(const QVector<int> &keys);
    void showCount();

    Session &m_session;
    InspectionListMode m_mode;
    MemoryTable *m_table;
    QTableView *m_grid;
    InspectionFilterPanel *m_filter;
    QWidget *m_buttonBar;
    FiltrKontrol m_listFilter;
    db::BackgroundKeyQuery *m_fullKeys;
    QLabel *m_count;
    int m_keyAfterLoad = 0; // the row to select once the whole list is read
    bool m_loadFailed = false;
    QList<QPair<QString, QWidget *>> m_detailFields;
    std::function<QDate()> m_clock = [] { return QDate::currentDate(); };
    mutable QDate m_today;
};

} // namespace ursa
