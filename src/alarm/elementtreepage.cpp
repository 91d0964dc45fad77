/*
 * Implements the settings page's commands on top of the tree and the catalogue functions. Each
 * command derives the kind and key from the selected node's tag and runs its database part through
 * runReading or runWork. The tree changes only when written() reports that the work went through,
 * so a refused or failed write leaves the tree as it was. load() sets the buttons and dragging
 * from writable() each time it runs, and every command checks writable() again on its own. Drops
 * reach moveNode() through the tree's moveRequested signal.
 */
#include "alarm/elementtreepage.h"

#include "alarm/elementcatalogue.h"
#include "alarm/elementdialogs.h"
#include "alarm/elementtree.h"
#include "app/databasework.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace ursa {

namespace {

// A null node means no group, which is the top level. Callers pass only group nodes or null:
// parentForNew() returns one of those, and moveNode() calls this only after acceptsDrop().
std::optional<int> groupKeyOf(const QTreeWidgetItem *node)
{
    return node ? std::optional<int>(tagKey(ElementTreeWidget::tag(node))) : std::nullopt;
}

} // namespace

ElementTreePage::ElementTreePage(Session &session, QWidget *parent)
    : SettingsPage(QStringLiteral(" Prvky EZS "), QStringLiteral("GroupPrvkyEZS"), parent)
    , m_session(session)
    , m_tree(new ElementTreeWidget)
{
    // Each entry pairs a caption, an object name and the member the button runs. The returned
    // buttons are kept so that load() can enable or disable them.
    m_editing = form::commandButtons<ElementTreePage>(this, {
                                                                {"Nový", "Button8", &ElementTreePage::newElement},
                                                                {"Nový druh", "Button19", &ElementTreePage::newGroup},
                                                                {"Upravit", "Button17", &ElementTreePage::editNode},
                                                                {"Odstranit", "Button18", &ElementTreePage::removeNode},
                                                            });
    // As a slot, moveNode's bool result is dropped; a refusal has already been handled inside it.
    connect(m_tree, &ElementTreeWidget::moveRequested, this, &ElementTreePage::moveNode);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addLayout(form::buttonRow(m_editing));
}

bool ElementTreePage::writable() const
{
    return !m_session.state().readOnly;
}

void ElementTreePage::load()
{
    for (QPushButton *button : std::as_const(m_editing))
        button->setEnabled(writable());
    m_tree->setMovable(writable());
    // A failed read leaves an empty tree rather than the previous nodes. expandToDepth(0) then
    // opens only the top-level nodes.
    if (!runReading(m_session, [this](db::Transaction &t) { m_tree->load(t); }))
        m_tree->clear();
    m_tree->expandToDepth(0);
}

QTreeWidgetItem *ElementTreePage::parentForNew() const
{
    QTreeWidgetItem *node = m_tree->selectedNode();
    // A selected group, or nothing, is returned as it is. A selected element yields its parent,
    // which is null for an element at the top level.
    if (!node || isGroupTag(ElementTreeWidget::tag(node)))
        return node;
    return node->parent();
}

// Both dialogs take the same two texts, so one factory serves both new and edit. The page is the
// parent.
std::unique_ptr<ElementTextsDialog> ElementTreePage::dialogFor(bool group, const QString &name, const QString &second)
{
    if (group)
        return std::make_unique<TFormNovyDruhPrvkuEZS>(m_session.messages(), name, second, this);
    return std::make_unique<TFormNovyPrvekEZS>(m_session.messages(), name, second, this);
}

void ElementTreePage::newGroup()
{
    addNew(true);
}

void ElementTreePage::newElement()
{
    addNew(false);
}

void ElementTreePage::addNew(bool group)
{
    if (!writable())
        return;
    // The dialog runs before any work is started, so no transaction is open while the user types.
    const std::unique_ptr<ElementTextsDialog> dialog = dialogFor(group, {}, {});
    if (dialog->exec() != QDialog::Accepted)
        return;
    // The parent is taken from the selection as it stands after the dialog closes.
    QTreeWidgetItem *parent = parentForNew();
    int key = 0;
    // The key returned by the insert is kept so that the new node gets the same tag a later load()
    // would give it.
    if (!written(runWork(m_session, "ELEMENT_NEW", [&](db::Transaction &t) {
            key = group ? insertElementGroup(t, groupKeyOf(parent), dialog->name(), dialog->second())
                        : insertElement(t, groupKeyOf(parent), dialog->name(), dialog->second());
        })))
        return;
    // The new node goes last under its parent and is selected. After a new group, the next new
    // item goes inside that group; after a new element, it goes into the same group.
    m_tree->selectNode(group ? m_tree->addGroupNode(parent, key, dialog->name())
                             : m_tree->addElementNode(parent, key, dialog->name()));
}

void ElementTreePage::editNode()
{
    QTreeWidgetItem *node = m_tree->selectedNode();
    if (!node || !writable())
        return;
    const int tag = ElementTreeWidget::tag(node);
    const bool group = isGroupTag(tag);
    const int key = tagKey(tag);
    std::optional<std::pair<QString, QString>> texts;
    // The texts are read fresh from the database, since the node holds only the name.
    if (!runReading(m_session, [&](db::Transaction &t) {
            if (group) {
                if (const auto row = readElementGroup(t, key))
                    texts.emplace(row->name, row->abbreviation);
            } else if (const auto row = readElement(t, key)) {
                texts.emplace(row->name, row->description);
            }
        }))
        return;
    if (!texts) {
        load(); // gone meanwhile: show the catalogue as it is now
        return;
    }
    const std::unique_ptr<ElementTextsDialog> dialog = dialogFor(group, texts->first, texts->second);
    if (dialog->exec() != QDialog::Accepted)
        return;
    // Only the node's text changes; its place and tag stay the same.
    if (written(runWork(m_session, "ELEMENT_EDIT", [&](db::Transaction &t) {
            if (group)
                updateElementGroup(t, key, dialog->name(), dialog->second());
            else
                updateElement(t, key, dialog->name(), dialog->second());
        })))
        node->setText(0, dialog->name());
}

void ElementTreePage::removeNode()
{
    QTreeWidgetItem *node = m_tree->selectedNode();
    if (!node || !writable())
        return;
    // A node with children is refused before any database work, with the same notice the catalogue
    // uses.
    if (node->childCount() > 0) {
        m_session.messages().notice(groupNotEmptyNotice());
        return;
    }
    const int tag = ElementTreeWidget::tag(node);
    // An element is removed by its tag as it stands, since an element's tag equals its key.
    // Deleting the item also takes it out of the tree.
    if (written(runWork(m_session, "ELEMENT_REMOVE", [&](db::Transaction &t) {
            if (isGroupTag(tag))
                removeElementGroup(t, tagKey(tag));
            else
                removeElement(t, tag);
        })))
        delete node;
}

bool ElementTreePage::moveNode(QTreeWidgetItem *source, QTreeWidgetItem *target)
{
    // acceptsDrop() is checked again because moveNode is public and can be called without a drop.
    if (!writable() || !m_tree->acceptsDrop(source, target))
        return false;
    const int tag = ElementTreeWidget::tag(source);
    const std::optional<int> parent = groupKeyOf(target);
    // moved stays true for an element; only a group move can come back refused.
    bool moved = true;
    if (!written(runWork(m_session, "ELEMENT_MOVE", [&](db::Transaction &t) {
            if (isGroupTag(tag))
                moved = moveElementGroup(t, tagKey(tag), parent);
            else
                moveElement(t, tag, parent);
        })))
        return false;
    if (!moved) {
        load(); // the tree was behind the database, which has the target inside the group
        return false;
    }
    // The node moves in the tree only after the write has gone through.
    m_tree->moveNode(source, target);
    return true;
}

} // namespace ursa
