#pragma once

#include "app/addressinputs.h"
#include "customers/objectrecord.h"
#include "customers/recordpanel.h"

namespace ursa {

class KeyPicker;

// The panel "Objekt" (GroupObjekt): the object of the current tree node.
class ObjectPanel : public RecordPanel
{
    Q_OBJECT

public:
    ObjectPanel(Session &session, MainServices &services, QTreeWidget *tree, QWidget *parent = nullptr);

    KeyPicker *zonePicker() const { return m_zone; }
    KeyPicker *degreePicker() const { return m_degree; }
    KeyPicker *typePicker() const { return m_type; }

protected:
    bool showRecord(int key) override;
    WorkOutcome saveRecord(QTreeWidgetItem *node, int key) override;
    QString deleteQuestion() const override;
    QString childrenRefusal() const override;
    WorkOutcome deleteRecord(int key) override;
    FilterKind filterKind() const override { return KindObjects; }

private:
    AddressInputs m_address;
    KeyPicker *m_degree;
    KeyPicker *m_zone;
    KeyPicker *m_type;
    QCheckBox *m_active;
    QCheckBox *m_contract;
    // The object as shown: what the user's changes are measured against.
    ObjectRecord m_loaded;
};

} // namespace ursa
