#pragma once

#include "data/pickers.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace ursa {

class Messages;
class Session;

// "Nový typ zóny EZS" (or the caption the caller sets): the name of a zone type.
class TFormNovyTypZonyEzs : public QDialog
{
    Q_OBJECT

public:
    TFormNovyTypZonyEzs(Messages &messages, const QString &name = {}, QWidget *parent = nullptr);
    QString name() const;
    void accept() override;

private:
    Messages &m_messages;
    QLineEdit *m_name;
};

// "Přiřazení kódu k typu zóny EZS": a code (Edit1) and one of the offered zone types (cb).
// OK refuses an empty code and, when no type is left to offer, an empty choice.
class TFormPrirazeniSysTypZony : public QDialog
{
    Q_OBJECT

public:
    // The type with selectedType is chosen when offered, else the first one.
    TFormPrirazeniSysTypZony(Messages &messages, const QString &code, const QList<PickerItem> &types, int selectedType,
                             QWidget *parent = nullptr);
    QString code() const;
    int typeKey() const;
    QString typeName() const;
    void accept() override;

private:
    Messages &m_messages;
    QLineEdit *m_code;
    QComboBox *m_types;
};

// The chooser of "Kopírovat z jiného": the catalogue systems that have zone types
// assigned, without the one being edited.
class TFormEZSVybratSystem : public QDialog
{
    Q_OBJECT

public:
    // Reads the systems at once; an error is shown and leaves the list empty.
    TFormEZSVybratSystem(Session &session, int excludedSystem, QWidget *parent = nullptr);
    // The selected system; none when nothing is selected.
    std::optional<int> chosenSystem() const;

private:
    QListWidget *m_systems;
};

} // namespace ursa
