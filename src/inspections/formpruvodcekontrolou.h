#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace ursa {

class DateField;
class MemoryTable;
class Session;

// "Průvodce vložením kontroly": one inspection entered by hand. The user picks a
// customer, one of its active objects and one of the object's installed systems, then
// the inspection's type, technician, date, price and note, and may mark it performed.
class TFormPruvodceKontrolou : public QDialog
{
    Q_OBJECT

public:
    explicit TFormPruvodceKontrolou(Session &session, QWidget *parent = nullptr);
    ~TFormPruvodceKontrolou() override;

    // Positions the lists on these keys (0: none); call before load().
    void preselect(int customer, int object, int sysobj);
    // Loads the customers and shows the first step; false when the database failed.
    bool load();

    // The key of the inserted inspection; -1 until "Dokončit" wrote it.
    int resultKey() const { return m_resultKey; }
    int step() const;

private:
    enum Step { StepCustomer = 0, StepObject = 1, StepSystem = 2, StepParameters = 3 };

    QWidget *buildListStep(Step step, const QString &title, MemoryTable *list, QWidget *extra);
    QWidget *buildParametersStep();
    void showStep(Step step);
    void goNext();
    void goBack();
    void finish();
    // Clears the preselection for good when the list stands elsewhere.
    void keepPreselection(bool found);
    void showSystemDescription();

    Session &m_session;
    MemoryTable *m_customers;
    MemoryTable *m_objects;
    MemoryTable *m_systems;
    QStackedWidget *m_steps;
    std::array<QPushButton *, 4> m_nextButtons{};
    int m_preselectedCustomer = 0;
    int m_preselectedObject = 0;
    int m_preselectedSystem = 0;
    int m_customer = 0;
    int m_object = 0;
    int m_system = 0;
    int m_resultKey = -1;

    QPlainTextEdit *m_systemDescription;
    QComboBox *m_type;
    QComboBox *m_technician;
    DateField *m_date;
    QLineEdit *m_price;
    QPlainTextEdit *m_note;
    QCheckBox *m_performed;
    DateField *m_performedDate;
};

} // namespace ursa
