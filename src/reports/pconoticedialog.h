#pragma once

#include "reports/pconotice.h"

#include <QDialog>

class QComboBox;
class QDateEdit;

namespace ursa {

class Session;

// "Oznámení PCO": the day or days (from, to; a single day when both are the same) and the
// monitoring firm ("všechny" or one firm) of the notice for the monitoring stations. "OK"
// with "Od" after "Do" is refused with a notice and the dialog stays open.
class PcoNoticeDialog : public QDialog
{
    Q_OBJECT

public:
    PcoNoticeDialog(Session &session, QWidget *parent = nullptr);

    // Fills the firm picker; false (the error shown) when it could not be read.
    bool load();
    void setPeriod(const QDate &from, const QDate &to);
    PcoNoticeRequest request() const;

    void accept() override;

private:
    Session &m_session;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QComboBox *m_firm;
};

// The days a notice from a list with this filter starts with: the filter's dates, one of
// them alone standing for both, today when it has none.
std::pair<QDate, QDate> pcoNoticePeriod(const QDate &filterFrom, const QDate &filterTo, const QDate &today);

} // namespace ursa
