#pragma once

#include <QDialog>

class QLineEdit;

namespace ursa {

class ElementTreeWidget;
class Session;

// "Vložení prvku do zóny EZS": an element chosen in the element tree and a count.
class TFormPridatPrvekDoZony : public QDialog
{
    Q_OBJECT

public:
    // Loads the tree at once; with an element (above 0) its node is selected and the
    // count shown, else the count is 1.
    TFormPridatPrvekDoZony(Session &session, int element = 0, int count = 1, QWidget *parent = nullptr);

    int element() const;
    int count() const;
    ElementTreeWidget *tree() const { return m_tree; }

    // Refuses a missing element (nothing or a group selected) and a count that is not
    // 1 to 9999.
    void accept() override;

private:
    Session &m_session;
    ElementTreeWidget *m_tree;
    QLineEdit *m_count;
};

} // namespace ursa
