/*
 * Runs each simple code list from one SimpleCodeList entry. The page builds a line edit for every
 * pageFields entry. When activeBoxName is set, it also adds an ENABLED check box and shows
 * inactive rows in italics. The dialog builds its edits from dialogFields. Every method here
 * relies on m_fields staying parallel, index by index, to the field list that built it. Saving
 * checks protected keys first, then required fields, writes the row and patches the grid row in
 * place. Removal refuses protected keys, or detaches the rows using the key, or deletes the key
 * only while it is unused.
 */
#include "codelists/simplecodelistpage.h"

#include "app/accesslevels.h"
#include "app/formkit.h"
#include "app/session.h"
#include "codelists/simplecodelists.h"
#include "data/sqlvalues.h"
#include "data/texttests.h"

#include <QCheckBox>
#include <QFont>
#include <QFormLayout>
#include <QLineEdit>
#include <QTableView>

namespace ursa {

namespace {

const QString enabledColumn = QStringLiteral("ENABLED");

// Edits come back in field order, and that index parallel is what showCurrent, saveCurrent and
// write depend on.
QList<QLineEdit *> addFields(QFormLayout *form, const QList<ListField> &fields)
{
    QList<QLineEdit *> edits;
    for (const ListField &f : fields) {
        QLineEdit *edit = form::addRow(form, f.label, form::lineEdit(f.name, f.maxLength));
        // A field without a label of its own is named for assistive tools.
        if (!f.accessibleName.isEmpty())
            edit->setAccessibleName(f.accessibleName);
        edits.append(edit);
    }
    return edits;
}

QStringList columnsOf(const QList<ListField> &fields)
{
    QStringList columns;
    for (const ListField &f : fields)
        columns << f.column;
    return columns;
}

QVariantList valuesOf(const QList<QLineEdit *> &edits)
{
    // Values follow the edits one to one, so they line up with columnsOf on the same field list.
    QVariantList values;
    for (const QLineEdit *edit : edits)
        values << textOrNull(edit->text());
    return values;
}

} // namespace

SimpleCodeListPage::SimpleCodeListPage(Session &session, MainServices &services, Definition definition,
                                       const SimpleCodeList &list, QWidget *parent)
    : EditableCodeListPage(session, services, std::move(definition), list.buttons, parent)
    , m_list(list)
{
    grid()->setObjectName(list.gridName);
    m_fields = addFields(form(), list.pageFields);
    if (!list.activeBoxName.isEmpty()) {
        // The box has no form label; its own text serves as its caption.
        m_active = form::addRow(form(), QString(), form::checkBox(list.activeBoxName, QStringLiteral("Aktivní"), this));
        // Inactive rows stay in the list, in italics.
        table()->setRowStyler([this](int row, int role) -> QVariant {
            // An empty QVariant leaves the default look, so only the font of rows whose ENABLED is
            // false changes.
            if (role != Qt::FontRole || table()->value(row, enabledColumn).toBool())
                return {};
            // The italic font starts from the grid's font, so size and family stay those of the
            // grid.
            QFont font = grid()->font();
            font.setItalic(true);
            return font;
        });
    }
    setDependants(list.dependants());
}

void SimpleCodeListPage::showCurrent()
{
    for (int i = 0; i < m_fields.size(); ++i)
        m_fields.at(i)->setText(table()->current(m_list.pageFields.at(i).column).toString());
    if (m_active)
        m_active->setChecked(table()->current(enabledColumn).toBool());
}

void SimpleCodeListPage::saveCurrent(int key)
{
    const ProtectedRows &protection = m_list.protection;
    if (protection.keys.contains(key)) {
        // A protected key is refused outright when the list gives no administrator question or the
        // user lacks administration. Object types (key 0) are refused for everyone, while
        // inspection types 3 and 5 go on to a question for administrators.
        if (protection.adminSaveQuestion.isEmpty() || !accessRules(accessLevel()).administration) {
            refuse(protection.saveRefusal);
            return;
        }
        if (!confirmed(protection.adminSaveQuestion, QString(), Messages::Icon::Error))
            return;
    }
    for (int i = 0; i < m_fields.size(); ++i) {
        // The page only rejects empty text, unlike the dialog's hasLetterOrDigit test; the first
        // empty required field stops the save.
        if (m_list.pageFields.at(i).required && m_fields.at(i)->text().isEmpty()) {
            refuse(m_list.requiredMessage);
            return;
        }
    }
    QStringList columns = columnsOf(m_list.pageFields);
    QVariantList values = valuesOf(m_fields);
    // ENABLED is appended after the field columns, and the value takes the same position.
    if (m_active) {
        columns << enabledColumn;
        values << flagValue(m_active->isChecked());
    }
    if (!finishWrite(updateRow(m_session, m_list.table(), columns, values, key)))
        return;
    // The row takes the typed values where it stands; the list is sorted at its next load.
    const int row = table()->currentRow();
    for (int i = 0; i < columns.size(); ++i)
        table()->setValue(row, columns.at(i), values.at(i));
    refreshDependants();
}

std::optional<int> SimpleCodeListPage::runNewDialog()
{
    SimpleCodeListDialog dialog(m_session, m_list, window());
    return dialog.run();
}

void SimpleCodeListPage::removeCurrent(int key)
{
    const ProtectedRows &protection = m_list.protection;
    // Deletion of a protected key is refused even for an administrator.
    if (protection.keys.contains(key)) {
        refuse(protection.deleteRefusal, protection.deleteRefusalTitle);
        return;
    }
    if (!confirmed(m_list.deleteQuestion, m_list.deleteQuestionTitle))
        return;
    // A list with a detach question never uses the usage refusal: its users are detached instead.
    if (!m_list.detachQuestion.isEmpty()) {
        removeDetaching(key);
        return;
    }
    removeUnused(key, m_list.table(), m_list.usageSql, m_list.refusal, m_list.refusalTitle);
}

void SimpleCodeListPage::removeDetaching(int key)
{
    const std::optional<int> uses = countUses(m_session, m_list.usageSql, key);
    // Without a count, nothing is asked or removed.
    if (!uses)
        return;
    QList<SqlStep> steps;
    // With zero uses, the question and the detach statement are skipped. With three firm systems,
    // for example, the question shows 3, and then the update and the delete go to the same
    // writeRows call.
    if (*uses > 0) {
        if (!confirmed(m_list.detachQuestion.arg(*uses), m_list.refusalTitle, Messages::Icon::Information))
            return;
        steps.append({m_list.detachSql, {key}});
    }
    steps.append({deleteStatement(m_list.table()), {key}});
    // The grid row is removed only after the write succeeds.
    if (finishWrite(writeRows(m_session, steps)))
        removeCurrentRow();
}

SimpleCodeListDialog::SimpleCodeListDialog(Session &session, const SimpleCodeList &list, QWidget *parent)
    : CodeListDialog(session, list.dialogClass, list.dialogCaption, parent)
    , m_list(list)
    , m_fields(addFields(form(), list.dialogFields))
{}

std::optional<int> SimpleCodeListDialog::write()
{
    for (int i = 0; i < m_fields.size(); ++i) {
        // The dialog requires a letter or digit in each required field, which is stricter than the
        // page's non-empty test.
        if (m_list.dialogFields.at(i).required && !hasLetterOrDigit(m_fields.at(i)->text())) {
            refuse(m_list.dialogRequiredMessage);
            return std::nullopt;
        }
    }
    QStringList columns = columnsOf(m_list.dialogFields);
    QVariantList values = valuesOf(m_fields);
    if (!m_list.activeBoxName.isEmpty()) {
        columns << enabledColumn;
        // Set explicitly whenever the list has an active box.
        values << 1; // a new row is active
    }
    // Returns insertRow's result, the new key or nullopt, to run.
    return insertRow(m_session, m_list.table(), columns, values);
}

} // namespace ursa
