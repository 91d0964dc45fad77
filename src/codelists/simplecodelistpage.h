#pragma once

#include "codelists/codelistdialog.h"
#include "codelists/editablecodelistpage.h"

class QCheckBox;
class QLineEdit;

namespace ursa {

struct SimpleCodeList;

// The page of a simple code list, configured by its row of simpleCodeLists().
class SimpleCodeListPage : public EditableCodeListPage
{
    Q_OBJECT

public:
    SimpleCodeListPage(Session &session, MainServices &services, Definition definition, const SimpleCodeList &list,
                       QWidget *parent = nullptr);

protected:
    void showCurrent() override;
    void saveCurrent(int key) override;
    std::optional<int> runNewDialog() override;
    void removeCurrent(int key) override;

private:
    void removeDetaching(int key);

    const SimpleCodeList &m_list;
    QList<QLineEdit *> m_fields;
    QCheckBox *m_active = nullptr;
};

// The dialog for a new row of a simple code list: each required field needs an ASCII
// letter or digit.
class SimpleCodeListDialog : public CodeListDialog
{
    Q_OBJECT

public:
    SimpleCodeListDialog(Session &session, const SimpleCodeList &list, QWidget *parent);

protected:
    std::optional<int> write() override;

private:
    const SimpleCodeList &m_list;
    QList<QLineEdit *> m_fields;
};

} // namespace ursa
