#pragma once

#include "data/pickers.h"

#include <QComboBox>
#include <QTimer>
#include <optional>

class QAbstractItemView;
class QCompleter;
class QStandardItemModel;

namespace ursa {

class Session;

// A picker over a table too big to be filled: the user types part of a row's text and,
// after a short pause or on Enter, the picker reads at most pickerSearchLimit rows that
// contain it and offers them in a list under the field; Down moves into the list, Enter
// or a click chooses. It holds only its current row (as its one item, whose user data is
// the row's key, so selectedKey, filterValue and selectByKey work as on any picker) and
// the rows of the last search. Every reading goes through runReading: inside tMain when
// active, else in a transaction of its own; an error is shown once.
class SearchPicker : public QComboBox, public KeyLookupPicker
{
    Q_OBJECT

public:
    // How long typing must pause before the picker searches.
    static constexpr int typingPauseMs = 250;

    explicit SearchPicker(Session &session, QWidget *parent = nullptr);

    // The rows the picker searches. A changed search drops the last result; the current
    // row stays when it is one of the new rows (read by its key), else nothing is current.
    void setSearch(const PickerSearch &search);
    const PickerSearch &search() const { return m_search; }

    // Searches for the text in the field now (what a pause in typing and Enter do) and
    // offers the rows found. The text of the current row searches every row.
    void searchTypedText();
    // The rows of the last search, by text.
    QList<PickerItem> result() const;
    // The list under the field that offers them.
    QAbstractItemView *resultView() const;

    // Makes the first row of the search (by text) current; false when there is none.
    bool selectFirst();
    // Makes the row with the key current, read from the database; false, and the
    // current row kept, when the search has no such row.
    bool selectKey(int key) override;
    // Nothing current (no reading).
    void clearChoice();
    // Reads the current row again after a change elsewhere and drops the last result;
    // a row that is gone leaves nothing current.
    void refresh();
    // The key of the current row; -1 when there is none.
    int key() const { return selectedKey(this); }

    void showPopup() override;
    void hidePopup() override;

signals:
    // Another row became current (-1: none), chosen by the user or set by the program.
    void keyChanged(int key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setCurrentRow(const std::optional<PickerItem> &row);
    void setResult(const QList<PickerItem> &rows, const QString &searchedText);
    void dropResult();
    void openResult(bool highlightFirst);
    bool resultShown() const;
    // Whether the text in the field differs from the last search's (or is still being typed).
    bool fieldNotSearched() const;
    QString currentRowText() const;
    void showCurrentText();

    Session &m_session;
    PickerSearch m_search;
    QStandardItemModel *m_result;
    QCompleter *m_completer;
    QTimer m_typingPause;
    std::optional<QString> m_searchedText; // the text of the last search; none: no result
};

} // namespace ursa
