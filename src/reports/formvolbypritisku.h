#pragma once

#include "reports/inspectionreports.h"

#include <QDialog>

class QCheckBox;

namespace ursa {

// The print options of the planned-inspections report: eleven check boxes with their
// defaults every time it opens; "Objekt - telefon, GSM" only while "Objekt - kontakt" is
// checked. "OK" hands the choices over, "Storno" cancels the print.
class TFormVolbyPriTisku : public QDialog
{
    Q_OBJECT

public:
    explicit TFormVolbyPriTisku(QWidget *parent = nullptr);

    PlannedPrintOptions options() const;

private:
    QCheckBox *addBox(const char *name, const QString &caption, bool checked);
    void contactToggled(bool checked);

    QCheckBox *m_zakNazev;
    QCheckBox *m_zakIco;
    QCheckBox *m_objAdresa;
    QCheckBox *m_objKontakt;
    QCheckBox *m_objTelefon;
    QCheckBox *m_system;
    QCheckBox *m_typKontroly;
    QCheckBox *m_prac;
    QCheckBox *m_popisSys;
    QCheckBox *m_pozn;
};

} // namespace ursa
