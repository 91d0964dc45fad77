#pragma once

#include <QDate>
#include <QListWidget>

namespace ursa {

struct CalendarVisit;

// One day of one lane (technician) of the calendar: the visits of that day as list items
// that a screen reader reads and the keyboard walks. A visit is dragged out of a cell and
// dropped on another; the cell itself changes nothing: it tells the board what was asked.
class CalendarCell : public QListWidget
{
    Q_OBJECT

public:
    CalendarCell(const QDate &day, int technician, QWidget *parent = nullptr);

    QDate day() const { return m_day; }
    int technician() const { return m_technician; }

    // Adds a visit; compact shows it on one line (type and object, the month view).
    void addVisit(const CalendarVisit &visit, const QDate &today, bool compact);
    // The width the cell needs to show its widest visit whole.
    int widestVisit() const;
    // The key of the current visit, 0 for none.
    int currentKey() const;
    bool selectKey(int key);

    // Whether visits may be dragged out and dropped in, and whether a drop may change a
    // visit's day (otherwise only a drop on another lane of the same day is taken).
    void setMoves(bool allowed, bool dateMovesAllowed);

    // The data a dragged visit carries (its key and day).
    static QString mimeType();

signals:
    void openRequested(int key);
    void visitDropped(int key, const QDate &day, int technician);
    // Arrow keys past the cell's edge, PgUp/PgDn, Ctrl+arrows (moving the current visit).
    void neighbourRequested(int days, int lanes);
    void periodStepRequested(int steps);
    void moveByKeyRequested(int key, int days, int lanes);
    void dragStarted();
    void dragFinished();

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The dragged visit's key and day, when the data is a visit this cell may take.
    std::optional<std::pair<int, QDate>> acceptableVisit(const QMimeData *data) const;

    QDate m_day;
    int m_technician;
    bool m_moves = false;
    bool m_dateMoves = false;
};

} // namespace ursa
