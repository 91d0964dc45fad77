/*
 * Builds the two catalogue dialogs from one base class. Each subclass constructor only passes a
 * Layout, and ElementTextsDialog turns it into a form of two line edits, an optional hint label
 * and OK/Cancel buttons. The edits start with the texts passed in, and name() and second() read
 * them back after exec(). accept() runs the shared storable-input check first, then requires a
 * name, then requires the second text only when the layout carries a missing-text notice. Any
 * refusal shows a notice and keeps the dialog open.
 */
#include "alarm/elementdialogs.h"

#include "app/formkit.h"
#include "app/messages.h"
#include "app/storableinput.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ursa {

// Each Layout length goes to form::lineEdit together with its field's object name. The name edit
// is always edNazev, while the second edit takes its object name from the layout.
ElementTextsDialog::ElementTextsDialog(Messages &messages, const Layout &layout, const QString &name,
                                       const QString &second, QWidget *parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_secondMissing(layout.secondMissing)
    , m_name(form::lineEdit(QStringLiteral("edNazev"), layout.nameLength, this))
    , m_second(form::lineEdit(QString::fromLatin1(layout.secondName), layout.secondLength, this))
{
    m_name->setText(name);
    m_second->setText(second);
    setObjectName(QString::fromLatin1(layout.className));
    setWindowTitle(layout.caption);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Název:"), m_name);
    form->addRow(layout.secondLabel, m_second);
    auto *box = new QVBoxLayout(this);
    box->addLayout(form);
    // Only the element dialog passes a hint; the group dialog passes {}, so it gets no label.
    if (!layout.hint.isEmpty())
        box->addWidget(new QLabel(layout.hint, this));
    box->addWidget(form::okCancelButtons(this));
    // SetFixedSize pins the dialog to the size its layout asks for, so it cannot be resized.
    box->setSizeConstraint(QLayout::SetFixedSize);
}

QString ElementTextsDialog::name() const
{
    return m_name->text();
}

QString ElementTextsDialog::second() const
{
    return m_second->text();
}

void ElementTextsDialog::accept()
{
    // The storable-input check comes before the emptiness checks, so a text that cannot be stored
    // is reported first.
    if (!checkStorableInputs(this, m_messages))
        return;
    if (m_name->text().isEmpty()) {
        m_messages.notice(QStringLiteral("Není zadán název."));
        return;
    }
    // An empty m_secondMissing makes the second text optional. The element dialog passes {} and
    // accepts an empty description, while the group dialog refuses an empty abbreviation with its
    // own notice.
    if (!m_secondMissing.isEmpty() && m_second->text().isEmpty()) {
        m_messages.notice(m_secondMissing);
        return;
    }
    QDialog::accept();
}

// Group dialog: the name is limited to 255 and the abbreviation edit edZkratka to 16, and both
// must be filled.
TFormNovyDruhPrvkuEZS::TFormNovyDruhPrvkuEZS(Messages &messages, const QString &name, const QString &abbreviation,
                                             QWidget *parent)
    : ElementTextsDialog(messages,
                         {"TFormNovyDruhPrvkuEZS",
                          QStringLiteral("Druh prvku EZS"),
                          255,
                          QStringLiteral("Zkratka:"),
                          "edZkratka",
                          16,
                          QStringLiteral("Není zadána zkratka."),
                          {}},
                         name, abbreviation, parent)
{}

// Element dialog: the name is limited to 32 and the description edit edPopis to 255. The
// description may stay empty because secondMissing is {}, and the hint label is shown below the
// form.
TFormNovyPrvekEZS::TFormNovyPrvekEZS(Messages &messages, const QString &name, const QString &description,
                                     QWidget *parent)
    : ElementTextsDialog(messages,
                         {"TFormNovyPrvekEZS",
                          QStringLiteral("Prvek EZS"),
                          32,
                          QStringLiteral("Popis:"),
                          "edPopis",
                          255,
                          {},
                          QStringLiteral("Popis není třeba zadávat, V takovém případě bude jako popis prvku používán "
                                         "název skupiny prvků, \ndo které je prvek přiřazen.")},
                         name, description, parent)
{}

} // namespace ursa
