#pragma once

#include "app/settingspage.h"

class QTreeWidget;

namespace ursa {

class Session;

// The settings page " Prvky EZS ": element groups as a tree with their elements.
class ElementTreePage : public SettingsPage
{
    Q_OBJECT

public:
    ElementTreePage(Session &session, QWidget *parent = nullptr);
    void load() override;
    QTreeWidget *tree() const { return m_tree; }

private:
    Session &m_session;
    QTreeWidget *m_tree;
};

} // namespace ursa
