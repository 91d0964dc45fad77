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
// reason. "Naplánovat" (accept) asks for the real run, "Storno" (reject) writes nothing.
class TFormNahledPlanovani : public QDialog
{
    Q_OBJECT

public:
    // systemTexts: the text of each system of the preview, by key.
    TFormNahledPlanovani(const QList<SystemPreview> &preview, const QMap<int, QString> &systemTexts,
                         QWidget *parent = nullptr);

    QTreeWidget *tree() const { return m_tree; }

private:
    QTreeWidget *m_tree;
};

// The planning start with a preview: computes the preview through the host (the start
// dialog is asked here), shows it, and on "Naplánovat" runs the real planning with the same
// answers of the start dialog, so that it writes the rows shown. nullopt when the preview
// failed (its message was shown) or the user chose "Storno": nothing was written.
std::optional<PlanningOutcome> planWithPreview(Session &session, PlanningHost &host, const QDate &today,
                                               QWidget *parent);
// The same with the program's windows as host (progress window, start dialog), for today.
std::optional<PlanningOutcome> planWithPreview(Session &session, QWidget *parent);

} // namespace ursa
