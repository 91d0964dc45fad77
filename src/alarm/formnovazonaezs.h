#pragma once

#include "alarm/zones.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableView;

namespace ursa {

class MemoryTable;
class Session;

// What the zones window hands the zone dialog.
struct ZoneDialogSetup
{
    bool editing = false;
    int zoneKey = 0;     // editing: the zone's key
    int number = 0;      // the proposed number, or the zone's own number when editing
    int assignment = -1; // editing: the zone's assignment
    QString block;
    QString name;
    QString note;
    int catalogueSystem = 0;
    QString systemName;
};

// "Nová zóna EZS" / "Editace zóny EZS": a zone's number, type, block, name and note, and
// the elements placed in it. The placements are edited in memory (new ones with the key
// -1) and written by the zones window when the dialog closes with OK.
class TFormNovaZonaEZS : public QDialog
{
    Q_OBJECT

public:
    // Reads the system's zone types (and, when editing, the zone's placements) at once.
    TFormNovaZonaEZS(Session &session, const ZoneDialogSetup &setup, const UsedZoneNumbers &used,
                     QWidget *parent = nullptr);

    ZoneInput input() const;
    MemoryTable *placements() const { return m_placements; }

    // The placement page's commands on the current row.
    void addPlacement();
    void changePlacement();
    void removePlacement();

    // Refuses a number out of range or used by another zone, and a missing type.
    void accept() override;

private:
    // The element and count chosen in the element picker, described by its group.
    std::optional<ZonePlacement> pickElement(int element, int count);
    void setPlacement(int row, const ZonePlacement &placement);

    Session &m_session;
    ZoneDialogSetup m_setup;
    const UsedZoneNumbers &m_used;
    QTabWidget *m_pages;
    QLineEdit *m_number;
    QComboBox *m_types;
    QLineEdit *m_block;
    QLineEdit *m_name;
    QLineEdit *m_note;
    MemoryTable *m_placements;
    QTableView *m_grid;
};

} // namespace ursa
