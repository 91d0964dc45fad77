/*
 * Builds the search window and runs one search each time "Hledej" is pressed. The inputs are
 * packed into a SearchInput, searchRegister runs through readAside, and each hit's line becomes
 * one row of the result list. The rows and m_hits are filled together in the same order, so a row
 * number in the list is also an index into m_hits. choose turns that index into the hit's tag and
 * accepts the dialog. The list's event filter sends Enter on a selected row down the same choose
 * path as a double-click.
 */
#include "customers/formhledani.h"

#include "app/asidereading.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ursa {

namespace {

// A code field wide enough for its twelve characters.
QLineEdit *codeInput(const QString &name, QWidget *parent)
{
    // The width is fifteen widths of the digit 0, three more than the field holds, so a full code
    // fits inside the frame.
    QLineEdit *edit = form::lineEdit(name, 12, parent);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 15);
    return edit;
}

} // namespace

TFormHledani::TFormHledani(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("TFormHledani"));
    setWindowTitle(QStringLiteral("Hledání"));

    // Free text. The two boxes below choose whether customers, objects or both are searched, and
    // both start checked.
    m_text = form::lineEdit(QStringLiteral("Edit4"), 128, this);
    m_inCustomers = form::checkBox(QStringLiteral("CheckBox1"), QStringLiteral("v seznamu zákazníků"), this, true);
    m_inObjects = form::checkBox(QStringLiteral("CheckBox2"), QStringLiteral("v seznamu objektů"), this, true);
    m_ico = codeInput(QStringLiteral("Edit3"), this);
    m_systemCode = codeInput(QStringLiteral("Edit1"), this);
    m_subsystemCode = codeInput(QStringLiteral("Edit2"), this);

    auto *inputs = new QGridLayout;
    inputs->addWidget(form::buddyLabel(QStringLiteral("Řetězec:"), m_text, this), 0, 0);
    inputs->addWidget(m_text, 0, 1, 1, 4);
    auto *where = new QHBoxLayout;
    where->addWidget(m_inCustomers);
    where->addWidget(m_inObjects);
    where->addStretch();
    inputs->addLayout(where, 1, 1, 1, 4);
    inputs->addWidget(form::buddyLabel(QStringLiteral("IČO:"), m_ico, this), 2, 0);
    inputs->addWidget(m_ico, 2, 1);
    inputs->addWidget(form::buddyLabel(QStringLiteral("Kód systému:"), m_systemCode, this), 3, 0);
    inputs->addWidget(m_systemCode, 3, 1);
    inputs->addWidget(form::buddyLabel(QStringLiteral("Kód subsystému:"), m_subsystemCode, this), 3, 2);
    inputs->addWidget(m_subsystemCode, 3, 3);
    inputs->setColumnStretch(4, 1);

    m_result = new QListWidget(this);
    m_result->setObjectName(QStringLiteral("Memo1"));
    m_result->setSelectionMode(QAbstractItemView::SingleSelection);
    m_result->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_result->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_result->setWordWrap(false);
    // The filter lets Enter on a selected row take it; see eventFilter.
    m_result->installEventFilter(this);
    connect(m_result, &QListWidget::itemDoubleClicked, this, &TFormHledani::choose);
    auto *hint = new QLabel(QStringLiteral("(Dvojklikem na řádku v tomto seznamu bude zobrazen celý záznam.)"), this);
    QFont italic = hint->font();
    italic.setItalic(true);
    hint->setFont(italic);

    QPushButton *search = form::button(QStringLiteral("Button1"), QStringLiteral("Hledej"), this);
    // As the default button it runs when Enter is pressed in any of the inputs.
    search->setDefault(true);
    QPushButton *storno = form::button(QStringLiteral("Button2"), QStringLiteral("Storno"), this);
    connect(search, &QPushButton::clicked, this, &TFormHledani::search);
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(search);
    buttons->addWidget(storno);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addSpacing(6);
    layout->addWidget(form::buddyLabel(QStringLiteral("Výsledek hledání:"), m_result, this));
    layout->addWidget(hint);
    layout->addWidget(m_result, 1);
    layout->addLayout(buttons);
    resize(640, 480);
}

void TFormHledani::search()
{
    // The rows and m_hits are both emptied first. A search that yields no value, as after
    // "Storno", then leaves an empty list instead of stale hits that choose could still take.
    m_result->clear();
    m_hits.clear();
    const SearchInput input{m_text->text(), m_inCustomers->isChecked(), m_inObjects->isChecked(),
                            m_ico->text(),  m_systemCode->text(),       m_subsystemCode->text()};
    // Over a large register the search takes a while: the window answers meanwhile and
    // "Storno" stops it.
    std::optional<QList<SearchHit>> hits = readAside(m_session, this, QStringLiteral("Hledá se…"),
                                                     [&input](db::Transaction &t) { return searchRegister(t, input); });
    if (!hits)
        return;
    // Rows are added in m_hits order, so row i of the list always shows m_hits[i].
    m_hits = std::move(*hits);
    for (const SearchHit &hit : std::as_const(m_hits))
        m_result->addItem(hit.line);
    // The notice comes only after a search that finished with no hits; a stopped search returned
    // above without one.
    if (m_hits.isEmpty())
        m_session.messages().notice(QStringLiteral("Nic nenalezeno"), QString(), Messages::Icon::Information);
}

void TFormHledani::choose(QListWidgetItem *item)
{
    // A null item gives row -1 and is ignored, as is any row beyond m_hits. Example: a
    // double-click on the third row gives row 2, so m_hits[2].tag becomes chosen() and the dialog
    // closes with OK.
    const int row = item ? m_result->row(item) : -1;
    if (row < 0 || row >= m_hits.size())
        return;
    m_chosen = m_hits.at(row).tag;
    accept();
}

bool TFormHledani::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a selected hit takes it as a double-click would; without one it
    // reaches "Hledej".
    if (watched == m_result && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        QListWidgetItem *item = m_result->currentItem();
        // Enter needs both a current item and its selection, because the current item can exist
        // without being selected.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && item && item->isSelected()) {
            choose(item);
            // Returning true consumes the key, so the default button does not also start a new
            // search.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace ursa
