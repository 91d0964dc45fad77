#include "alarm/elementtreepage.h"

#include "app/session.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"

#include <QHash>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ursa {

namespace {

struct GroupRow
{
    int key;
    int parent; // 0: top level
    QString name;
    QString abbreviation;
};

} // namespace

ElementTreePage::ElementTreePage(Session &session, QWidget *parent)
    : SettingsPage(QStringLiteral(" Prvky EZS "), QStringLiteral("GroupPrvkyEZS"), parent)
    , m_session(session)
    , m_tree(new QTreeWidget)
{
    m_tree->setObjectName(QStringLiteral("TVPrvky"));
    m_tree->setHeaderLabels({QStringLiteral("Název"), QStringLiteral("Popis")});
    m_tree->header()->setStretchLastSection(true);
    m_tree->setColumnWidth(0, 240);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
}

void ElementTreePage::load()
{
    m_tree->clear();
    try {
        db::TransactionScope scope(m_session.tMain());
        QList<GroupRow> groups;
        db::Statement groupQuery(m_session.tMain(),
                                 QStringLiteral("select MAININDEX, PARENT, NAZEV, ZKRATKA from GRPPRVKYEZS order by NAZEV"));
        for (groupQuery.execute(); groupQuery.hasRow(); groupQuery.next())
            groups.append({groupQuery.integer(0), groupQuery.integer(1), groupQuery.text(2), groupQuery.text(3)});

        // Groups are placed by key lookups, so the tree builds in one pass per level.
        QHash<int, QTreeWidgetItem *> items;
        for (const GroupRow &g : std::as_const(groups)) {
            auto *item = new QTreeWidgetItem({g.name, g.abbreviation});
            QFont font = item->font(0);
            font.setBold(true);
            item->setFont(0, font);
            items.insert(g.key, item);
        }
        for (const GroupRow &g : std::as_const(groups)) {
            QTreeWidgetItem *parent = g.parent > 0 && g.parent != g.key ? items.value(g.parent) : nullptr;
            if (parent)
                parent->addChild(items.value(g.key));
            else
                m_tree->addTopLevelItem(items.value(g.key));
        }
        db::Statement elementQuery(m_session.tMain(),
                                   QStringLiteral("select \"GROUP\", NAZEV, POPIS from PRVKYEZS order by NAZEV"));
        for (elementQuery.execute(); elementQuery.hasRow(); elementQuery.next()) {
            auto *item = new QTreeWidgetItem({elementQuery.text(1), elementQuery.text(2)});
            if (QTreeWidgetItem *group = items.value(elementQuery.integer(0)))
                group->addChild(item);
            else
                m_tree->addTopLevelItem(item);
        }
        scope.commit();
    } catch (const db::DbError &error) {
        m_session.fail(error);
    }
    m_tree->expandToDepth(0);
}

} // namespace ursa
