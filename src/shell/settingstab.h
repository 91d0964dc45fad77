#pragma once

#include "data/codelist.h"

#include <QMap>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace ursa {

class BackupGroup;
class CodeListPage;
class MainServices;
class Session;
class SettingsPage;

// The tab "Nastavení": the tree of parameter groups and one visible page at a time.
class SettingsTab : public QWidget
{
    Q_OBJECT

public:
    SettingsTab(Session &session, MainServices &services, QWidget *parent = nullptr);

    // Adds the nodes in their order and selects the first.
    void buildTree();
    // Shows the page of the selected node and reloads it.
    void loadSelectedPage();
    void loadPage(int page);
    int currentPage() const { return m_currentPage; }

    // The planning parameters group of the node "Nastavení" with its loader.
    void setPlanningGroup(QWidget *group, std::function<void()> load);

    QTreeWidget *tree() const { return m_tree; }
    CodeListPage *codeListPage(int page) const { return m_codeLists.value(page); }
    CodeListPage *codeListPage(CodeList list) const { return codeListPage(codeListInfo(list).settingsPage); }
    CodeListPage *usersPage() const { return m_users; }
    QLabel *versionLabel() const { return m_version; }
    BackupGroup *backupGroup() const { return m_backup; }

private:
    void hideAllPages();

    Session &m_session;
    QTreeWidget *m_tree;
    QLabel *m_version;
    QVBoxLayout *m_pages;
    QMap<int, CodeListPage *> m_codeLists;
    SettingsPage *m_elements;
    QWidget *m_planning = nullptr;
    std::function<void()> m_loadPlanning;
    BackupGroup *m_backup;
    CodeListPage *m_users;
    int m_currentPage = 0;
};

} // namespace ursa
