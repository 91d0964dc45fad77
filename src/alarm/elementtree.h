#pragma once

#include "platform/db/transaction.h"

#include <QTreeWidget>

class QMenu;

namespace ursa {

struct ElementCatalogue;

namespace db {
class Transaction;
}

// Node tags of the element tree: a group's MAININDEX with the top bit set (negative),
// an element's MAININDEX as it is (zero or positive).
constexpr int groupTag(int key)
{
    return int(quint32(key) | 0x80000000u);
}
constexpr bool isGroupTag(int tag)
{
    return tag < 0;
}
constexpr int tagKey(int tag)
{
    return int(quint32(tag) & 0x7fffffffu);
}

// The tree TreeEZS of element groups and elements, shared by the settings page and
// the element picker of a zone. Every node carries its tag; groups show picture 0,
// elements picture 1. Its popup menu PopupMenuPrvky collapses or expands everything.
class ElementTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit ElementTreeWidget(QWidget *parent = nullptr);

    // Replaces every node by the catalogue: top-level groups, each followed depth-first
    // by its subgroups, then the elements; groups before elements within a level, each
    // in the catalogue's order. An element or group that no top-level group leads to is
    // not shown.
    void fill(const ElementCatalogue &catalogue);
    // Reads the catalogue in a transaction of its own (unless one is active) and fills.
    void load(db::ReadScope reading);

    QTreeWidgetItem *addGroupNode(QTreeWidgetItem *parent, int key, const QString &name);
    QTreeWidgetItem *addElementNode(QTreeWidgetItem *parent, int key, const QString &name);
    // The first node in tree order with the tag; null when there is none.
    QTreeWidgetItem *findNode(int tag) const;

    // The node the commands work on; null when nothing is selected.
    QTreeWidgetItem *selectedNode() const;
    void selectNode(QTreeWidgetItem *node);

    // Whether the source may be dropped on the target (null: empty space): on empty
    // space or a group, never on an element, on itself or inside its own subtree.
    bool acceptsDrop(const QTreeWidgetItem *source, const QTreeWidgetItem *target) const;
    // Puts the node with its subtree last under the target (or last at the top level)
    // and selects it.
    void moveNode(QTreeWidgetItem *node, QTreeWidgetItem *target);

    // Read-only trees are not rearranged by dragging.
    void setMovable(bool movable);

    static int tag(const QTreeWidgetItem *node);

signals:
    // A drop that acceptsDrop() allows; the receiver writes it and moves the node.
    void moveRequested(QTreeWidgetItem *source, QTreeWidgetItem *target);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, int tag, const QString &name, int image);

    QMenu *m_menu;
};

} // namespace ursa
