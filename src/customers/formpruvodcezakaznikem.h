#pragma once

#include "app/addressinputs.h"
#include "customers/customerwizardrequest.h"
#include "customers/customerwizardwrite.h"
#include "customers/pcoinputs.h"

#include <QDialog>
#include <QLineEdit>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidgetItem;

namespace ursa {

class DateField;
class Session;

namespace db {
class Transaction;
}

// What the wizard hands back on "Dokončit": the rows the user entered and the name of
// the catalogue system chosen. The caller writes them (and shows them); true when they
// were written, false after a failure it has shown (the wizard then stays open).
using WriteWizardRows = std::function<bool(const WizardRows &rows, const QString &systemName)>;

// "Průvodce přidáním zákazníka, objektu a instalace systému": the only way new
// customers, objects and installed systems enter the register. Three pages, shown
// one at a time from the start page on; "Dokončit" checks the current page and hands
// the pages from the start page to the current one (those the request names) to write;
// the wizard is accepted once they are written.
class TFormPruvodceZakaznikem : public QDialog
{
    Q_OBJECT

public:
    TFormPruvodceZakaznikem(Session &session, const CustomerWizardRequest &request, WriteWizardRows write,
                            QWidget *parent = nullptr);

    WizardPage currentPage() const { return m_page; }

private:
    struct PageButtons
    {
        QPushButton *back = nullptr;
        QPushButton *next = nullptr;
        QPushButton *finish = nullptr;
    };

    QGroupBox *buildCustomerPage();
    QGroupBox *buildObjectPage();
    QGroupBox *buildSystemPage();
    QHBoxLayout *pageButtons(WizardPage page, QWidget *owner);
    void fillPickers();

    void showPage(WizardPage page);
    void goNext();
    void goBack();
    void finish();
    void copyCustomerToObject();

    void loadCustomer(db::Transaction &transaction);
    void loadObject(db::Transaction &transaction);
    void prepareSystemPage(db::Transaction &transaction);
    void catalogueSystemChanged();
    void commissioningChanged();
    void applyPcoRule();

    // The page's check; false (and the notice shown) when it refuses.
    bool validate(db::Transaction &transaction, WizardPage page);
    CustomerRecord customerInput() const;
    ObjectRecord objectInput() const;
    InstalledSystemInput systemInput() const;

    Session &m_session;
    WriteWizardRows m_write;
    CustomerWizardRequest m_request;
    WizardPage m_page;
    QTreeWidgetItem *m_customerNode;
    QTreeWidgetItem *m_objectNode;
    int m_customerKey = 0;
    int m_objectKey = 0;
    int m_masterKey = 0;
    int m_degreeKey = -1;
    int m_firstInspectionCount = 0;
    int m_firstInspectionUnit = 0;
    int m_capacity = 0;

    QStackedWidget *m_pages;
    std::array<PageButtons, 3> m_buttons;

    // The name, address and contact inputs of the customer and object pages (Edit<first>
    // ... for the name and address, Edit<contact>... for the contact).
    static void makeAddressInputs(AddressInputs &inputs, QWidget *page, int firstNumber, int contactNumber);
    void layOutPage(QGroupBox *page, WizardPage which, QLayout *left, QLayout *right);

    // Customer page
    AddressInputs m_c;
    QLineEdit *m_cIco, *m_cDic;
    // Object page
    AddressInputs m_o;
    QComboBox *m_oZone, *m_oDegree, *m_oType;
    QCheckBox *m_oContract, *m_oActive;
    // Installed-system page
    QComboBox *m_sSystem, *m_sUnit, *m_sFirm;
    QLineEdit *m_sType, *m_sInspectionPeriod, *m_sRevisionPeriod, *m_sPrice, *m_sRevisionPrice;
    QPlainTextEdit *m_sDescription, *m_sNote;
    DateField *m_sCommissioned, *m_sFirstInspection, *m_sPcoSince;
    QCheckBox *m_sAutomatic, *m_sActive;
    QGroupBox *m_pcoGroup;
    QCheckBox *m_sPco, *m_sPcoPhone, *m_sPcoGsm, *m_sPcoRadio;
    QLineEdit *m_sPcoCode, *m_sPcoSubCode, *m_sPcoPhoneNumber, *m_sPcoGsmNumber, *m_sPcoRadioCode;
    PcoInputs m_pcoInputs;
};

} // namespace ursa
