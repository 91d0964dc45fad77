#pragma once

#include "app/settingspage.h"

#include <memory>

class QPushButton;
class QTreeWidgetItem;

namespace ursa {

class ElementTextsDialog;
class ElementTreeWidget;
class Session;

// The settings page " Prvky EZS ": the tree of element groups and elements, edited
// with "Nový", "Nový druh", "Upravit", "Odstranit" and by dragging nodes. The tree
// is changed only after the database took the change. Read-only levels can look
// and fold, nothing else.
class ElementTreePage : public SettingsPage
{
    Q_OBJECT

public:
    ElementTreePage(Session &session, QWidget *parent = nullptr);
    void load() override;
    ElementTreeWidget *tree() const { return m_tree; }

    // The buttons' commands, on the selected node.
    void newGroup();
    void newElement();
    void editNode();
    void removeNode();
    // A drop of the source on the target (null: empty space): writes the new parent and
    // moves the node with its subtree. False when refused or failed (tree unchanged).
    bool moveNode(QTreeWidgetItem *source, QTreeWidgetItem *target);

private:
    bool writable() const;
    // Where a new item goes: the selected group, the selected element's group, or the top.
    QTreeWidgetItem *parentForNew() const;
    void addNew(bool group);
    std::unique_ptr<ElementTextsDialog> dialogFor(bool group, const QString &name, const QString &second);

    Session &m_session;
    ElementTreeWidget *m_tree;
    QList<QPushButton *> m_editing;
};

} // namespace ursa
