/*
 * Writes a record back field by field by comparing three versions of each field: as loaded, as
 * edited, and as stored now under a row lock. Only fields that the user changed and nobody else
 * changed get an assignment in a single update. Fields that both sides changed keep the stored
 * value, and their captions go into one warning notice. The comparison and the update run inside
 * runWork, and the notice is given only when the outcome counts as written.
 */
#include "app/changedfields.h"

#include "app/messages.h"
#include "app/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QStringList>

namespace ursa {

namespace {

// %1 is the list of captions joined by commas and %2 is where the stored values are shown. The
// closing sentence is added only when at least one other field was written.
void reportKeptFields(Messages &messages, const QStringList &captions, const QString &shownIn, bool otherChangesWritten)
{
    QString text = QStringLiteral("Jiná pracovní stanice mezitím změnila údaje, které jste také upravili: %1."
                                  " Tyto údaje nebyly zapsány a %2 ukazuje jejich uložené hodnoty.")
                       .arg(captions.join(QStringLiteral(", ")), shownIn);
    if (otherChangesWritten)
        text += QStringLiteral(" Ostatní změny byly zapsány.");
    messages.notice(text, QString(), Messages::Icon::Warning);
}

} // namespace

// Values are compared position by position, and column and caption are ignored. Lists of different
// lengths are never the same.
bool sameValues(const RecordFields &a, const RecordFields &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).value != b.at(i).value)
            return false;
    }
    return true;
}

RecordSave writeChangedFields(Session &session, const QString &table, int key, const RecordFields &loaded,
                              const RecordFields &edited, const LockedRowReader &readStored,
                              const ChangedFieldsSteps &steps)
{
    Q_ASSERT(loaded.size() == edited.size());
    RecordSave result;
    QStringList kept;
    QStringList assignments;
    result.outcome = runWork(
        session, "URSA_ZMENY",
        [&](db::Transaction &transaction) {
            // The row stays locked until the unit ends: nobody changes it between this
            // reading and the update.
            const std::optional<RecordFields> stored = readStored(transaction);
            if (!stored)
                stopAsMissing();
            Q_ASSERT(stored->size() == edited.size());
            QVariantList values;
            for (qsizetype i = 0; i < edited.size(); ++i) {
                const QVariant &mine = edited.at(i).value;
                const QVariant &now = stored->at(i).value;
                // Example with loaded 5: edited 5 and stored 7 means the user did not touch it, so
                // nothing is written and storedDiffers is set. Edited 6 and stored 6 is already
                // stored. Edited 6 and stored 7 keeps 7 and reports the field. Edited 6 and stored
                // 5 is written.
                if (mine == loaded.at(i).value) {
                    // Not the user's change; another workstation's change stays as stored.
                    result.storedDiffers = result.storedDiffers || now != mine;
                    continue;
                }
                if (now == mine)
                    continue; // already stored so
                if (now != loaded.at(i).value) {
                    // Both changed this field: the stored value stays, and the user is told.
                    kept << edited.at(i).caption;
                    result.storedDiffers = true;
                    continue;
                }
                // A comma list names several columns that are written together. Each column gets
                // its own placeholder and the QVariantList supplies the values in the same order,
                // so the bound values line up with the assignments.
                const QStringList columns = edited.at(i).column.split(QLatin1Char(','));
                if (columns.size() == 1) {
                    assignments << columns.first() + QStringLiteral("=?");
                    values << mine;
                } else {
                    Q_ASSERT(mine.toList().size() == columns.size());
                    for (const QString &column : columns)
                        assignments << column + QStringLiteral("=?");
                    values << mine.toList();
                }
            }
            if (!assignments.isEmpty()) {
                // The key is bound last, to the where clause placeholder that follows all the set
                // placeholders.
                values << key;
                // The column names are the record's own, never input.
                db::Statement update(transaction, QStringLiteral("update %1 set %2 where MAININDEX=?")
                                                      .arg(table, assignments.join(QLatin1Char(','))));
                update.bindAll(values);
                update.execute();
                update.close();
            }
            // This runs in the same transaction with the row still locked, even when no assignment
            // was built and no update ran.
            if (steps.afterWrite)
                steps.afterWrite(transaction);
        },
        steps.failure);
    // For any other outcome, storedDiffers is cleared and no notice goes out.
    if (!written(result.outcome)) {
        result.storedDiffers = false;
        return result;
    }
    // The notice goes out only after the unit has ended. Its last sentence depends on whether any
    // assignment was built.
    if (!kept.isEmpty())
        reportKeptFields(session.messages(), kept, steps.shownIn, !assignments.isEmpty());
    return result;
}

} // namespace ursa
