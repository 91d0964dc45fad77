/*
 * RecordPanel lays out a content area above a row of four buttons and runs the shared life of a
 * record. showNode fills the inputs through showRecord. save and remove check the current node and
 * hand the work to saveRecord and deleteRecord, and dropNode removes a node and moves to its
 * neighbour. m_loading stops change tracking while inputs are filled. m_shownKey ties the inputs
 * to the record they hold, so save can refuse a mismatch. The track overloads feed the session's
 * unsaved-changes and list-reload flags.
 */
#include "customers/recordpanel.h"

#include "customers/panelwidgets.h"

#include "app/databasework.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"
#include "app/storableinput.h"
#include "customers/customertreenodes.h"
#include "data/texttests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ursa {

RecordPanel::RecordPanel(Session &session, MainServices &services, QTreeWidget *tree, int level, const QString &title,
                         const QString &nameSuffix, QWidget *parent)
    : QGroupBox(title, parent)
    , m_session(session)
    , m_services(services)
    , m_tree(tree)
    , m_level(level)
{
    auto *layout = new QVBoxLayout(this);
    m_content = new QVBoxLayout;
    layout->addLayout(m_content);
    // The stretch keeps the button row at the bottom of the panel.
    layout->addStretch(1);
    m_buttons = new QHBoxLayout;
    layout->addLayout(m_buttons);

    m_save = form::button(QStringLiteral("ButtonZapsat") + nameSuffix, QStringLiteral("Zapsat"), this);
    auto *storno = form::button(QStringLiteral("ButtonStorno") + nameSuffix, QStringLiteral("Storno"), this);
    m_delete = form::button(QStringLiteral("ButtonOdstranit") + nameSuffix, QStringLiteral("Odstranit"), this);
    m_new = form::button(QStringLiteral("ButtonNovy") + nameSuffix, QStringLiteral("Nový"), this);
    // The buttons appear left to right in this order, followed by a stretch.
    for (QPushButton *button : {m_save, storno, m_delete, m_new})
        m_buttons->addWidget(button);
    m_buttons->addStretch(1);

    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(storno, &QPushButton::clicked, this, &RecordPanel::stornoRequested);
    connect(m_delete, &QPushButton::clicked, this, &RecordPanel::remove);
    connect(m_new, &QPushButton::clicked, this, &RecordPanel::newRequested);
}

bool RecordPanel::showNode(QTreeWidgetItem *node)
{
    m_loading = true;
    // Cleared first, so a showRecord that returns false or throws leaves 0, and save then refuses.
    m_shownKey = 0;
    bool found = false;
    const int key = nodeTag(node).key;
    // m_loading is reset before rethrowing. Otherwise every later user edit would be ignored by
    // the tracking.
    try {
        found = showRecord(key);
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    if (found)
        m_shownKey = key;
    return found;
}

void RecordPanel::showStored(QTreeWidgetItem *node)
{
    // runReading supplies the transaction showNode needs; whether the row was found is not used
    // here.
    runReading(m_session, [this, node](db::Transaction &) { showNode(node); });
}

QTreeWidgetItem *RecordPanel::currentNode() const
{
    QTreeWidgetItem *node = m_tree->currentItem();
    // A node of another level gives null, e.g. a customer node while this is the object panel, so
    // save and remove do nothing.
    return nodeTag(node).level == m_level ? node : nullptr;
}

WorkOutcome RecordPanel::save()
{
    QTreeWidgetItem *node = currentNode();
    if (!node || m_session.state().readOnly)
        return WorkOutcome::Refused;
    // Example: the tree is on key 12 but its showing failed, so m_shownKey is 0 and the write is
    // refused.
    if (nodeTag(node).key != m_shownKey) {
        // The inputs do not hold this record (its showing failed): writing them would
        // put another record's values into it.
        m_session.messages().notice(QStringLiteral("Záznam se nepodařilo načíst, proto jej nelze zapsat."
                                                   " Vyberte jej ve stromu znovu."),
                                    QString(), Messages::Icon::Error);
        return WorkOutcome::Refused;
    }
    // Like a failed write (not a refused input): the unsaved-changes guard stays on the
    // record, so the text is mended rather than lost.
    if (!checkStorableInputs(this, m_session.messages()))
        return WorkOutcome::Failed;
    // Missing means the row is gone, so the node leaves the tree. Refused and Failed keep the
    // edits and the flag.
    const WorkOutcome outcome = saveRecord(node, nodeTag(node).key);
    if (outcome == WorkOutcome::Written)
        m_session.state().unsavedChanges = false;
    else if (outcome == WorkOutcome::Missing)
        dropNode(node);
    return outcome;
}

QTreeWidgetItem *RecordPanel::nodeAfterRemoval(QTreeWidgetItem *node) const
{
    QTreeWidgetItem *parent = node->parent();
    const int index = parent ? parent->indexOfChild(node) : m_tree->indexOfTopLevelItem(node);
    const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
    const auto sibling = [&](int i) { return parent ? parent->child(i) : m_tree->topLevelItem(i); };
    // Prefers the previous sibling, then the next one, then the parent. For example, the only
    // child of a node yields its parent, and a lone top-level node yields null.
    if (index > 0)
        return sibling(index - 1);
    if (index + 1 < count)
        return sibling(index + 1);
    return parent;
}

void RecordPanel::remove()
{
    QTreeWidgetItem *node = currentNode();
    if (!node || m_session.state().readOnly)
        return;
    Messages &messages = m_session.messages();
    if (messages.question(deleteQuestion(), QStringLiteral("URSA"), Messages::Buttons::YesNo, Messages::Icon::Question)
        != Messages::Answer::Yes)
        return;
    // Confirmation comes first. Only children present in the tree stop the deletion, and only for
    // panels whose refusal text is not empty.
    const QString refusal = childrenRefusal();
    if (node->childCount() > 0 && !refusal.isEmpty()) {
        messages.notice(refusal, QStringLiteral("URSA"), Messages::Icon::Error);
        return;
    }
    // A row that another workstation deleted first leaves the tree all the same; one that
    // got a child there meanwhile stays (its refusal was shown).
    const WorkOutcome outcome = deleteRecord(nodeTag(node).key);
    if (outcome == WorkOutcome::Written || outcome == WorkOutcome::Missing)
        dropNode(node);
}

void RecordPanel::dropNode(QTreeWidgetItem *node)
{
    // The record is gone, so its edits are too; the next node is shown without asking.
    m_session.state().unsavedChanges = false;
    // The neighbour is found before the delete, since deleting the item removes it from its parent
    // and shifts the indexes.
    QTreeWidgetItem *next = nodeAfterRemoval(node);
    delete node;
    if (next)
        m_tree->setCurrentItem(next);
    // The record list changed, so both sides' filter pickers of this kind are reloaded.
    m_services.reloadFilterPickers(filterKind(), BothSides);
}

void RecordPanel::setEditingAllowed(bool allowed)
{
    m_editingAllowed = allowed;
    m_save->setEnabled(allowed);
    m_delete->setEnabled(allowed);
    m_new->setEnabled(allowed);
    // Only inputs registered through track or addInput are switched; the subclass handles the rest
    // in applyEditingAllowed.
    for (QWidget *input : std::as_const(m_inputs)) {
        // Texts stay readable and selectable; boxes and pickers can only be disabled.
        if (auto *edit = qobject_cast<QLineEdit *>(input))
            edit->setReadOnly(!allowed);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(input))
            memo->setReadOnly(!allowed);
        else
            input->setEnabled(allowed);
    }
    applyEditingAllowed(allowed);
}

void RecordPanel::addInput(QWidget *input)
{
    m_inputs.append(input);
}

void RecordPanel::markEdited(Lists lists)
{
    MainState &state = m_session.state();
    // Assigned, not just set: an edit before start-up finishes leaves the flag false.
    state.unsavedChanges = state.startupFinished;
    if (lists == Lists::Reload) {
        state.performedListReload = true;
        state.plannedListReload = true;
    }
}

void RecordPanel::track(QLineEdit *edit, Lists lists)
{
    addInput(edit);
    // Fills made by showNode run with m_loading set, so they do not count as edits. The same guard
    // is used in each track overload.
    connect(edit, &QLineEdit::textChanged, this, [this, lists] {
        if (!m_loading)
            markEdited(lists);
    });
}

void RecordPanel::track(QComboBox *picker, Lists lists)
{
    addInput(picker);
    connect(picker, &QComboBox::currentIndexChanged, this, [this, lists] {
        if (!m_loading)
            markEdited(lists);
    });
}

void RecordPanel::track(QCheckBox *box, Lists lists)
{
    addInput(box);
    connect(box, &QCheckBox::toggled, this, [this, lists] {
        if (!m_loading)
            markEdited(lists);
    });
}

void RecordPanel::track(QPlainTextEdit *edit, Lists lists)
{
    addInput(edit);
    connect(edit, &QPlainTextEdit::textChanged, this, [this, lists] {
        if (!m_loading)
            markEdited(lists);
    });
}

QLineEdit *RecordPanel::lineEdit(const QString &name, int maxLength, int widthInCharacters)
{
    return newLineEdit(this, name, maxLength, widthInCharacters);
}

QLineEdit *RecordPanel::digitEdit(const QString &name, int maxLength, int widthInCharacters)
{
    return newDigitEdit(this, name, maxLength, widthInCharacters);
}

} // namespace ursa
