#pragma once

#include "inspections/inspectionedit.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ursa {

class DateField;

class Session;

// The editing dialog of one inspection, from either list: planned and performed date,
// type, technician, price and note, with the installed system, customer and object it
// belongs to shown read-only. Loads the inspection when created; exec() only when
// isLoaded(). After exec() == Accepted the edit is saved and savedEdit() / savedNames()
// tell the list what to show: the row as stored, which keeps what another workstation
// changed meanwhile.
class TFormEditaceKontroly : public QDialog
{
    Q_OBJECT

public:
    TFormEditaceKontroly(Session &session, int key, const QString &caption, QWidget *parent = nullptr);

    // False when the inspection could not be read: gone from the database
    // (recordMissing()) or a database error; the message has been shown.
    bool isLoaded() const { return m_loaded; }
    // The inspection turned out to be gone, while loading or on "OK".
    bool recordMissing() const { return m_missing; }

    const InspectionEdit &savedEdit() const { return m_saved; }
    const SavedNames &savedNames() const { return m_savedNames; }

    // Where "today" comes from when a planned inspection is marked performed.
    void setClock(std::function<QDate()> clock) { m_clock = std::move(clock); }

private:
    void buildInspectionGroup(QFormLayout *rows);
    void load(int key);
    void showDetail(const InspectionDetail &detail);
    void performedDateChanged();
    void performedToggled(bool checked);
    void ok();

    Session &m_session;
    int m_key;
    bool m_limited;
    bool m_pricesShown;
    bool m_loaded = false;
    bool m_missing = false;
    bool m_syncing = false;
    InspectionRow m_loadedRow; // as shown: what the save compares the user's fields with
    InspectionEdit m_saved;
    SavedNames m_savedNames;
    std::function<QDate()> m_clock = [] { return QDate::currentDate(); };

    DateField *m_datumPlan;
    DateField *m_datumProvedena;
    QComboBox *m_typ;
    QPlainTextEdit *m_poznamka;
    QComboBox *m_pracovnik;
    QLineEdit *m_cena;
    QCheckBox *m_generAut;
    QCheckBox *m_provedena;
    QFormLayout *m_inspectionForm;
    QLineEdit *m_system;
    QLineEdit *m_typSystemu;
    QPlainTextEdit *m_popis;
    QLineEdit *m_zakNazev;
    QLineEdit *m_zakAdresa[3];
    QLineEdit *m_objNazev;
    QLineEdit *m_objAdresa[3];
    QPushButton *m_ok;
};

} // namespace ursa
