/*
 * Builds and drives the element tree widget. fill() turns a catalogue into nodes, each carrying
 * its tag (groupTag for a group, the plain key for an element) in the first column's user role.
 * findNode(), tag() and the page code identify nodes only through that tag. Drag and drop never
 * moves a node by itself: dragMoveEvent and dropEvent ask acceptsDrop() with the selected node as
 * the source, and dropEvent only emits moveRequested, leaving the receiver to write the change and
 * then call moveNode(). setMovable() switches dragging and dropping together, and the constructor
 * starts with both off.
 */
#include "alarm/elementtree.h"

#include "alarm/elementcatalogue.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHash>
#include <QMenu>
#include <QStyle>
#include <functional>

namespace ursa {

namespace {

// tag() reads this role back with toInt(), so a node without a tag reads as 0.
constexpr int tagRole = Qt::UserRole;
constexpr int imageGroup = 0;
constexpr int imageElement = 1;

// Icons come from the application style: picture 0 becomes the directory icon, and any other value
// becomes the file icon.
QIcon elementImage(int image)
{
    QStyle *style = QApplication::style();
    return style->standardIcon(image == imageGroup ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
}

} // namespace

ElementTreeWidget::ElementTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
    , m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("TreeEZS"));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selection stays visible while the focus is elsewhere (the picker's count field).
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight, colours.brush(QPalette::Active, QPalette::Highlight));
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     colours.brush(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
    // InternalMove is configured here, but setMovable(false) below turns dragging off; the page
    // switches it on for writable levels through setMovable().
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    setMovable(false);

    m_menu->setObjectName(QStringLiteral("PopupMenuPrvky"));
    m_menu->addAction(QStringLiteral("Sbalit vše"), this, &QTreeWidget::collapseAll);
    m_menu->addAction(QStringLiteral("Rozbalit vše"), this, &QTreeWidget::expandAll);
}

void ElementTreeWidget::fill(const ElementCatalogue &catalogue)
{
    // clear() deletes every old node, so any pointer to an item of the previous fill is dangling
    // afterwards.
    clear();
    // Subgroups by parent in the catalogue's order; nodes are then found by key, so
    // the tree is built in one pass over each table.
    QHash<int, QList<const ElementGroupRow *>> children;
    QList<const ElementGroupRow *> topLevel;
    for (const ElementGroupRow &group : catalogue.groups) {
        // Children are keyed by the parent's key whether or not a row with that key exists. The
        // stored pointers point into catalogue.groups and are valid only during this call.
        if (group.parent)
            children[*group.parent].append(&group);
        else
            topLevel.append(&group);
    }
    QHash<int, QTreeWidgetItem *> groupNodes;
    // std::function lets the lambda call itself. The contains() guard adds a group key at most
    // once; a later visit returns before walking that group's subgroups again.
    std::function<void(QTreeWidgetItem *, const ElementGroupRow *)> addWithSubgroups =
        [&](QTreeWidgetItem *parent, const ElementGroupRow *group) {
            if (groupNodes.contains(group->key))
                return;
            QTreeWidgetItem *node = addGroupNode(parent, group->key, group->name);
            groupNodes.insert(group->key, node);
            for (const ElementGroupRow *child : children.value(group->key))
                addWithSubgroups(node, child);
        };
    // All groups reachable from the top are created before any element, so every group node an
    // element can name already exists.
    for (const ElementGroupRow *group : std::as_const(topLevel))
        addWithSubgroups(nullptr, group);
    // An element whose group key has no node (value() returns null) is skipped rather than placed
    // at the top level.
    for (const ElementRow &element : catalogue.elements) {
        if (!element.group)
            addElementNode(nullptr, element.key, element.name);
        else if (QTreeWidgetItem *group = groupNodes.value(*element.group))
            addElementNode(group, element.key, element.name);
    }
}

// The catalogue is fully read and the scope committed before fill(), so the old nodes are replaced
// only after the read has finished.
void ElementTreeWidget::load(db::ReadScope reading)
{
    db::Transaction &transaction = reading;
    const ElementCatalogue catalogue = readElementCatalogue(transaction);
    reading.commit();
    fill(catalogue);
}

// Serves both kinds of node; the caller has already turned a group key into its tag. A null parent
// appends the node after the existing top-level nodes.
QTreeWidgetItem *ElementTreeWidget::addNode(QTreeWidgetItem *parent, int tag, const QString &name, int image)
{
    auto *node = new QTreeWidgetItem({name});
    node->setData(0, tagRole, tag);
    node->setIcon(0, elementImage(image));
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    return node;
}

QTreeWidgetItem *ElementTreeWidget::addGroupNode(QTreeWidgetItem *parent, int key, const QString &name)
{
    // Example: key 5 becomes tag 0x80000005, which is negative as an int, so isGroupTag() tells it
    // apart from element 5.
    return addNode(parent, groupTag(key), name, imageGroup);
}

QTreeWidgetItem *ElementTreeWidget::addElementNode(QTreeWidgetItem *parent, int key, const QString &name)
{
    return addNode(parent, key, name, imageElement);
}

QTreeWidgetItem *ElementTreeWidget::findNode(int wanted) const
{
    // QTreeWidgetItemIterator needs a non-const tree, hence the const_cast. It visits every node,
    // collapsed or not.
    for (QTreeWidgetItemIterator it(const_cast<ElementTreeWidget *>(this)); *it; ++it) {
        if (tag(*it) == wanted)
            return *it;
    }
    return nullptr;
}

int ElementTreeWidget::tag(const QTreeWidgetItem *node)
{
    return node->data(0, tagRole).toInt();
}

QTreeWidgetItem *ElementTreeWidget::selectedNode() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void ElementTreeWidget::selectNode(QTreeWidgetItem *node)
{
    // A null node clears both the selection and the current item, so selectedNode() and the page's
    // parentForNew() then see nothing selected.
    if (!node) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentItem(node);
    node->setSelected(true);
    scrollToItem(node);
}

bool ElementTreeWidget::acceptsDrop(const QTreeWidgetItem *source, const QTreeWidgetItem *target) const
{
    if (!source)
        return false;
    // Empty space means the top level, which takes any selected node.
    if (!target)
        return true;
    // Only groups take drops; an element as target is refused.
    if (!isGroupTag(tag(target)))
        return false;
    // Walks up from the target through its ancestors. Meeting the source means the target is the
    // source itself or lies in its subtree. Example: dragging group A onto A's subgroup B meets A
    // at B's parent, so the drop is refused.
    for (const QTreeWidgetItem *node = target; node; node = node->parent()) {
        if (node == source)
            return false;
    }
    return true;
}

void ElementTreeWidget::moveNode(QTreeWidgetItem *node, QTreeWidgetItem *target)
{
    // The node is taken out first, from its parent or from the top level, then appended last at
    // its new place. Its children stay attached to it and move along.
    QTreeWidgetItem *parent = node->parent();
    if (parent)
        parent->removeChild(node);
    else
        takeTopLevelItem(indexOfTopLevelItem(node));
    if (target)
        target->addChild(node);
    else
        addTopLevelItem(node);
    selectNode(node);
}

// The viewport gets setAcceptDrops too, because drag and drop events arrive at an item view's
// viewport.
void ElementTreeWidget::setMovable(bool movable)
{
    setDragEnabled(movable);
    setAcceptDrops(movable);
    viewport()->setAcceptDrops(movable);
}

void ElementTreeWidget::mousePressEvent(QMouseEvent *event)
{
    // A press on empty space leaves nothing selected, so that new items go to the top level.
    if (!itemAt(event->position().toPoint())) {
        // Returning without calling the base handler means a press on empty space also starts no
        // drag.
        selectNode(nullptr);
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void ElementTreeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    // The base handler runs first for its drop indicator and auto-scroll. The accept or ignore set
    // afterwards decides the answer, and only drags that started in this tree are taken.
    QTreeWidget::dragMoveEvent(event);
    if (event->source() == this && acceptsDrop(selectedNode(), itemAt(event->position().toPoint())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ElementTreeWidget::dropEvent(QDropEvent *event)
{
    QTreeWidgetItem *source = selectedNode();
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    // The tree is never rearranged by the view itself: the receiver writes the move first.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // The base dropEvent is never called, so its cleanup is done here: stop auto-scroll, leave the
    // drag state and repaint to erase the drop indicator.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    // The same check as during the drag is repeated at drop time, with the selection as the
    // source.
    if (event->source() == this && acceptsDrop(source, target))
        emit moveRequested(source, target);
}

void ElementTreeWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // The same menu pops up wherever the click lands, on a node or on empty space.
    m_menu->popup(event->globalPos());
}

} // namespace ursa
