#include "app/searchpicker.h"

#include "app/databasework.h"
#include "data/storabletext.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace ursa {

SearchPicker::SearchPicker(Session &session, QWidget *parent)
    : QComboBox(parent)
    , m_session(session)
    , m_result(new QStandardItemModel(this))
    , m_completer(new QCompleter(m_result, this))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The rows come from the database: the combo box's own completer would only know
    // the one current row.
    setCompleter(nullptr);

    // The completer's list lets typing go on into the field while it is open.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(12);
    m_completer->setWidget(this);
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
            [this](const QModelIndex &index) {
                setCurrentRow(PickerItem{index.data(Qt::DisplayRole).toString(), index.data(Qt::UserRole).toInt()});
            });

    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(typingPauseMs);
    connect(&m_typingPause, &QTimer::timeout, this, &SearchPicker::searchTypedText);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        // A row marked in the list was found for the text before.
        resultView()->setCurrentIndex(QModelIndex());
        m_typingPause.start();
    });
}

void SearchPicker::setSearch(const PickerSearch &search)
{
    if (search == m_search)
        return;
    m_search = search;
    refresh();
}

void SearchPicker::searchTypedText()
{
    m_typingPause.stop();
    const QString shown = lineEdit()->text();
    // The current row's own text is no search: it lists the rows from the first.
    const QString typed = shown == currentRowText() ? QString() : shown.trimmed();
    // No row holds a character the database cannot store.
    if (!isStorableText(typed)) {
        setResult({}, shown);
        return;
    }
    const auto rows = readValue(m_session, [&](db::Transaction &t) { return searchPickerItems(t, m_search, typed); });
    if (!rows)
        return;
    setResult(*rows, shown);
    openResult(false);
}

QList<PickerItem> SearchPicker::result() const
{
    QList<PickerItem> rows;
    for (int row = 0; row < m_result->rowCount(); ++row) {
        const QStandardItem *item = m_result->item(row);
        rows.append({item->text(), item->data(Qt::UserRole).toInt()});
    }
    return rows;
}

QAbstractItemView *SearchPicker::resultView() const
{
    return m_completer->popup();
}

bool SearchPicker::selectFirst()
{
    const auto rows =
        readValue(m_session, [&](db::Transaction &t) { return searchPickerItems(t, m_search, QString(), 1); });
    if (!rows)
        return false;
    setCurrentRow(rows->isEmpty() ? std::nullopt : std::optional(rows->first()));
    return !rows->isEmpty();
}

bool SearchPicker::selectKey(int key)
{
    const auto row = readValue(m_session, [&](db::Transaction &t) { return searchPickerItem(t, m_search, key); });
    if (!row || !*row)
        return false;
    setCurrentRow(*row);
    return true;
}

void SearchPicker::clearChoice()
{
    m_typingPause.stop();
    setCurrentRow(std::nullopt);
}

void SearchPicker::refresh()
{
    dropResult();
    const int current = key();
    if (current < 0)
        return;
    const auto row = readValue(m_session, [&](db::Transaction &t) { return searchPickerItem(t, m_search, current); });
    if (row)
        setCurrentRow(*row);
}

void SearchPicker::showPopup()
{
    if (fieldNotSearched())
        searchTypedText();
    else
        openResult(false);
}

void SearchPicker::hidePopup()
{
    m_completer->popup()->hide();
    QComboBox::hidePopup();
}

void SearchPicker::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool typed = lineEdit()->text() != currentRowText();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (resultShown()) {
        // Enter searches what was typed since, unless a row of the list is marked.
        if (enter && !resultView()->currentIndex().isValid() && fieldNotSearched()) {
            searchTypedText();
            return;
        }
        // The open list takes these: the completer acts on what the field leaves.
        if (enter || key == Qt::Key_Escape || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            event->ignore();
            return;
        }
    } else if (key == Qt::Key_Down && !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        showPopup();
        if (resultShown())
            resultView()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
        return;
    } else if (enter && typed) {
        showPopup();
        return;
    } else if (key == Qt::Key_Escape && typed) {
        // Back to the current row's text.
        m_typingPause.stop();
        showCurrentText();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void SearchPicker::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    // Typing replaces the shown row (selected from its end back to its start, so that a long
    // row shows its start). After a click, once the click has placed the cursor.
    QTimer::singleShot(0, lineEdit(), [edit = lineEdit()] {
        const int length = int(edit->text().size());
        edit->setSelection(length, -length);
    });
}

void SearchPicker::focusOutEvent(QFocusEvent *event)
{
    // Leaving the field shows the current row again, not a text that chose nothing.
    m_typingPause.stop();
    showCurrentText();
    QComboBox::focusOutEvent(event);
}

void SearchPicker::setCurrentRow(const std::optional<PickerItem> &row)
{
    const int before = key();
    {
        const QSignalBlocker blocker(this);
        clear();
        if (row) {
            addItem(row->text, row->key);
            setCurrentIndex(0);
        }
    }
    showCurrentText();
    if (key() != before)
        emit keyChanged(key());
}

void SearchPicker::setResult(const QList<PickerItem> &rows, const QString &searchedText)
{
    m_completer->popup()->hide();
    m_result->clear();
    for (const PickerItem &row : rows) {
        auto *item = new QStandardItem(row.text);
        item->setData(row.key, Qt::UserRole);
        item->setEditable(false);
        m_result->appendRow(item);
    }
    m_searchedText = searchedText;
}

void SearchPicker::dropResult()
{
    setResult({}, QString());
    m_searchedText.reset();
}

void SearchPicker::openResult(bool highlightFirst)
{
    QAbstractItemView *list = resultView();
    if (m_result->rowCount() == 0 || !isVisible()) {
        list->hide();
        return;
    }
    list->setAccessibleName(accessibleName());
    // As wide as the longest row, so that rows differing at their end can be told apart.
    QRect area = rect();
    const int rowsWidth =
        list->sizeHintForColumn(0) + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    area.setWidth(qMax(area.width(), rowsWidth));
    m_completer->complete(area);
    list->setCurrentIndex(highlightFirst ? m_completer->completionModel()->index(0, 0) : QModelIndex());
}

bool SearchPicker::fieldNotSearched() const
{
    return m_typingPause.isActive() || !m_searchedText || *m_searchedText != lineEdit()->text();
}

bool SearchPicker::resultShown() const
{
    return m_completer->popup()->isVisible();
}

QString SearchPicker::currentRowText() const
{
    // currentText() of an editable combo box is what the field shows, typed or not.
    return count() > 0 ? itemText(0) : QString();
}

void SearchPicker::showCurrentText()
{
    lineEdit()->setText(currentRowText());
    lineEdit()->setCursorPosition(0); // a long row shows its start
}

} // namespace ursa
