#pragma once

#include <QString>

class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ursa {

// A text field in a form row, its label tied to it; maxLength is the column's size, so a
// longer text never reaches the database. An empty label names the field for assistive
// tools through accessibleName instead (the second and third address lines).
QLineEdit *addTextField(QFormLayout *form, const QString &name, const QString &label, int maxLength,
                        const QString &accessibleName = {});

QPushButton *newButton(const QString &name, const QString &text, QWidget *parent = nullptr);

} // namespace ursa
