/*
 * Lets the user pick one element from the element tree, with a count, to place in an alarm zone.
 * The constructor loads the tree in a read transaction, preselects the given element and fills in
 * the count. accept() keeps the dialog open until a non-group node is selected and
 * elementCountProblem reports nothing; the caller then reads element() and count().
 */
#include "alarm/formpridatprvekdozony.h"

#include "alarm/elementtree.h"
#include "alarm/zones.h"
#include "app/databasework.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"
#include "data/texttests.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ursa {

TFormPridatPrvekDoZony::TFormPridatPrvekDoZony(Session &session, int element, int count, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_tree(new ElementTreeWidget(this))
    , m_count(form::lineEdit(QStringLiteral("Edit1"), 0, this))
{
    setObjectName(QStringLiteral("TFormPridatPrvekDoZony"));
    setWindowTitle(QStringLiteral("Vložení prvku do zóny EZS"));
    installDigitKeyFilter(m_count);
    auto *label = new QLabel(QStringLiteral("Seznam prvků:"), this);
    label->setBuddy(m_tree);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Počet:"), m_count);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_tree, 1);
    layout->addLayout(form);
    layout->addWidget(form::okCancelButtons(this));

    runReading(session, [this](db::Transaction &t) { m_tree->load(t); });
    m_tree->expandAll();
    // An element of 0 or below passes null to selectNode, and the count box then starts at 1
    // instead of the passed count.
    QTreeWidgetItem *given = element > 0 ? m_tree->findNode(element) : nullptr;
    m_tree->selectNode(given);
    m_count->setText(QString::number(element > 0 ? count : 1));
    // Opens showing the whole tree and the count, never smaller than it always was.
    resize(sizeHint().expandedTo(QSize(360, 420)));
}

int TFormPridatPrvekDoZony::element() const
{
    QTreeWidgetItem *node = m_tree->selectedNode();
    // Returns -1 when nothing is selected. A selected group still returns its tag, so callers rely
    // on accept() having refused groups.
    return node ? ElementTreeWidget::tag(node) : -1;
}

int TFormPridatPrvekDoZony::count() const
{
    // Text that is not a number gives 0 from toInt; accept() has already checked the text with
    // elementCountProblem.
    return m_count->text().trimmed().toInt();
}

void TFormPridatPrvekDoZony::accept()
{
    QTreeWidgetItem *node = m_tree->selectedNode();
    if (!node || isGroupTag(ElementTreeWidget::tag(node))) {
        m_session.messages().notice(QStringLiteral("Není vybrán žádný prvek."));
        return;
    }
    if (const QString problem = elementCountProblem(m_count->text()); !problem.isEmpty()) {
        m_session.messages().notice(problem);
        return;
    }
    QDialog::accept();
}

} // namespace ursa
