#pragma once

#include "customers/installedsystemrecord.h"
#include "customers/recordpanel.h"

class QFormLayout;
class QLabel;
class QTabWidget;

namespace ursa {

class DateField;
class KeyPicker;

// The panel "Instalovaný systém" (GroupSysobj): the installed system of the
// current tree node, its connection to a monitoring station and the hand-offs to
// the windows that work on the system.
class InstalledSystemPanel : public RecordPanel
{
    Q_OBJECT

public:
    InstalledSystemPanel(Session &session, MainServices &services, QTreeWidget *tree, QWidget *parent = nullptr);

    KeyPicker *systemPicker() const { return m_system; }
    KeyPicker *unitPicker() const { return m_unit; }
    KeyPicker *firmPicker() const { return m_pcoFirm; }

signals:
    void systemHistoryRequested(int sysobj);
    void inspectionWizardRequested(int customer, int object, int sysobj);
    void zonesRequested(int sysobj, const QString &systemName);
    void subsystemsRequested(int sysobj);
    // A click on "Poslední kontrola:" clears the planned list's filter.
    void plannedFiltersClearRequested();

protected:
    bool showRecord(int key) override;
    WorkOutcome saveRecord(QTreeWidgetItem *node, int key) override;
    QString deleteQuestion() const override;
    WorkOutcome deleteRecord(int key) override;
    FilterKind filterKind() const override { return KindInstalledSystems; }
    void applyEditingAllowed(bool allowed) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildCatalogueForm();
    QWidget *buildPcoGroup();
    QWidget *buildNotes();
    QLayout *buildHandOffs();
    void systemChanged();
    // Enables the connection's inputs by "Připojen na PCO", its channel boxes and the
    // monitoring capacity; read-only users change none of them.
    void applyPcoRule();
    void showFirmDetails();
    // Shows the record's prices as every price input does ("1 234,50"); marks nothing
    // as edited.
    bool pricesShown() const;
    void showPrices(const InstalledSystemRecord &s);

    int m_capacity = 0;
    KeyPicker *m_system;
    QLineEdit *m_type;
    QLabel *m_subsystemLabel;
    DateField *m_commissioned;
    QLineEdit *m_inspectionPeriod;
    KeyPicker *m_unit;
    QLineEdit *m_revisionPeriod;
    QFormLayout *m_catalogueForm;
    QLineEdit *m_price;
    QLineEdit *m_revisionPrice;
    QCheckBox *m_automatic;
    QCheckBox *m_cancelled;
    QLabel *m_lastLabel;
    QLineEdit *m_lastDate;
    QLineEdit *m_lastType;
    QLineEdit *m_nextDate;
    QLineEdit *m_nextType;
    QCheckBox *m_pco;
    DateField *m_pcoSince;
    KeyPicker *m_pcoFirm;
    QPushButton *m_firmDetails;
    QLineEdit *m_pcoCode;
    QLineEdit *m_pcoSubCode;
    QCheckBox *m_pcoPhone;
    QLineEdit *m_pcoPhoneNumber;
    QCheckBox *m_pcoGsm;
    QLineEdit *m_pcoGsmNumber;
    QCheckBox *m_pcoRadio;
    QLineEdit *m_pcoRadioCode;
    QTabWidget *m_notes;
    QPlainTextEdit *m_description;
    QPlainTextEdit *m_note;
    QPushButton *m_history;
    QPushButton *m_plan;
    QPushButton *m_zones;
    QPushButton *m_subsystems;
    // The system as shown: what the user's changes are measured against.
    InstalledSystemRecord m_loaded;
};

} // namespace ursa
