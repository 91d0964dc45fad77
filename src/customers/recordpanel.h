#pragma once

#include "app/mainservices.h"
#include "customers/recordwrite.h"

#include <QGroupBox>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace ursa {

class Session;

// What the customer, object and installed-system panels share: the record of
// the tree's current node, the buttons "Zapsat", "Storno", "Odstranit" and "Nový",
// the change tracking that feeds the unsaved-changes guard, and the deletion of
// a record together with its node.
class RecordPanel : public QGroupBox
{
    Q_OBJECT

public:
    // nameSuffix completes the buttons' names: ButtonZapsat<suffix>, ButtonNovy<suffix> ...
    RecordPanel(Session &session, MainServices &services, QTreeWidget *tree, int level, const QString &title,
                const QString &nameSuffix, QWidget *parent = nullptr);

    int level() const { return m_level; }

    // Shows the node's record; runs inside the caller's transaction (tMain, active)
    // and throws db::DbError. Filling the fields marks nothing as edited. False when the
    // record's row no longer exists.
    bool showNode(QTreeWidgetItem *node);
    // "Zapsat" for the current node: writes the fields the user changed since the
    // record was shown (see writeChangedFields). After a refusal or a failed write the
    // edits stay and the unsaved-changes flag stays set; a record that no longer exists
    // loses its node; a record that could not be shown is not written. Read-only users
    // write nothing (Refused, without a word).
    WorkOutcome save();
    // "Odstranit" for the current node.
    void remove();
    // Takes the node of a deleted record out of the tree and shows its neighbour.
    void dropNode(QTreeWidgetItem *node);
    // Enables the buttons that change data ("Zapsat", "Odstranit", "Nový" ...) and
    // lets the user change the inputs, or makes them read-only.
    void setEditingAllowed(bool allowed);

signals:
    void stornoRequested();
    void newRequested();

protected:
    enum class Lists { Unchanged, Reload };

    // False when the record's row no longer exists.
    virtual bool showRecord(int key) = 0;
    // Validates and writes the record against the values showRecord read, then
    // updates the node when it was written.
    virtual WorkOutcome saveRecord(QTreeWidgetItem *node, int key) = 0;
    virtual QString deleteQuestion() const = 0;
    // The refusal when the node has children; empty when children do not stop a deletion.
    virtual QString childrenRefusal() const { return {}; }
    virtual WorkOutcome deleteRecord(int key) = 0;
    // The filter pickers of the inspection lists that show this kind of record.
    virtual FilterKind filterKind() const = 0;
    // The panel's own part of setEditingAllowed, run after the inputs were set.
    virtual void applyEditingAllowed(bool /*allowed*/) {}
    bool isEditingAllowed() const { return m_editingAllowed; }

    // The tree's current node when it is of this panel's level.
    QTreeWidgetItem *currentNode() const;
    // After a save that left the stored row different from the inputs (fields another
    // workstation changed): shows the row as stored. A failure is shown.
    void showStored(QTreeWidgetItem *node);
    QTreeWidget *tree() const { return m_tree; }
    bool isLoading() const { return m_loading; }

    // Change tracking: an edit sets the unsaved-changes flag (once start-up has
    // finished); Lists::Reload also marks both inspection lists for reloading.
    // Every tracked input is one that read-only users cannot change.
    void track(QLineEdit *edit, Lists lists = Lists::Unchanged);
    void track(QComboBox *picker, Lists lists = Lists::Unchanged);
    void track(QCheckBox *box, Lists lists = Lists::Unchanged);
    void track(QPlainTextEdit *edit, Lists lists = Lists::Unchanged);
    void markEdited(Lists lists);
    // An input with a change handler of its own that read-only users cannot change.
    void addInput(QWidget *input);

    // Building blocks of the panels' forms (see panelwidgets.h and app/formkit.h).
    QLineEdit *lineEdit(const QString &name, int maxLength, int widthInCharacters);
    QLineEdit *digitEdit(const QString &name, int maxLength, int widthInCharacters);
    QVBoxLayout *contentLayout() const { return m_content; }

    Session &m_session;
    MainServices &m_services;

private:
    QTreeWidgetItem *nodeAfterRemoval(QTreeWidgetItem *node) const;

    QTreeWidget *m_tree;
    int m_level;
    // The key of the record the inputs hold; 0 when its showing failed.
    int m_shownKey = 0;
    bool m_loading = false;
    bool m_editingAllowed = true;
    QList<QWidget *> m_inputs;
    QVBoxLayout *m_content;
    QHBoxLayout *m_buttons;
    QPushButton *m_save;
    QPushButton *m_delete;
    QPushButton *m_new;
};

} // namespace ursa
