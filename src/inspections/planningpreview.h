#pragma once

#include "inspections/planning.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <optional>

class QTreeWidget;

namespace ursa {

// The window "Náhled plánování kontrol": the rows a planning run would insert, grouped by
// installed system (customer / object / system), each with its date, type, counter and
// reason, and the systems skipped for want of a first inspection (their top items carry
// skippedRole). "Naplánovat" (accept) asks for the real run, "Storno" (reject) writes nothing.
class TFormNahledPlanovani : public QDialog
{
    Q_OBJECT

public:
    // systemTexts: the text of each system of the preview, by key.
    TFormNahledPlanovani(const QList<SystemPreview> &preview, const QMap<int, QString> &systemTexts,
                         QWidget *parent = nullptr);

    QTreeWidget *tree() const { return m_tree; }

    static constexpr int skippedRole = Qt::UserRole + 1;
    // Why a system was skipped, as the preview shows it.
    static QString skippedReason();

private:
    QTreeWidget *m_tree;
};

// The planning start with a preview: computes the preview through the host without the
// start dialog (a system without a chain is listed as skipped), shows it, and on
// "Naplánovat" runs the real planning, which asks the start dialog where needed and ends
// with its report (saying where it wrote something else than was shown). nullopt when the
// preview failed (its message was shown) or the user chose "Storno": nothing was written.
std::optional<PlanningOutcome> planWithPreview(Session &session, PlanningHost &host, const QDate &today,
                                               QWidget *parent);
// The same with the program's windows as host (progress window, start dialog), for today.
std::optional<PlanningOutcome> planWithPreview(Session &session, QWidget *parent);

} // namespace ursa
