#pragma once

#include "customers/recordtable.h"
#include "data/address.h"

#include <QString>
#include <optional>

namespace ursa {

class Session;

namespace db {
class Transaction;
}

// One OBJEKTY row as the object panel edits it: its address (contact: KONTOSOBA),
// references and flags. The three references are empty when the column is null.
struct ObjectRecord : Address
{
    int key = 0;
    std::optional<int> securityDegree; // KATEGORIE
    std::optional<int> zone;           // PASMO
    std::optional<int> type;           // TYP
    bool active = false;
    bool contract = false;
};

// The object's columns (all but its customer, ZAKAZNIK), in the order of the panel's
// fields: what the object's reading, insert and update are built from.
const RecordTable<ObjectRecord> &objectColumns();

// Reads the object; nullopt when the row does not exist.
std::optional<ObjectRecord> readObject(db::Transaction &transaction, int key);

// The object's columns as the save writes them, with the panel's captions.
RecordFields objectFields(const ObjectRecord &object);

// Checks the name and writes the fields of edited that differ from loaded, the
// object as the panel read it (writeChangedFields). Every outcome but Written has
// been reported to the user.
RecordSave saveObject(Session &session, const ObjectRecord &loaded, const ObjectRecord &edited);

// "Odstranit" of an object: refused while an installed system is in it.
WorkOutcome deleteObject(Session &session, int key);
QString objectHasSystemsText();

// What the stored rows say about an object and its customer: whether the customer
// is active and whether this object is under contract.
struct CustomerMarks
{
    bool customerActive = false;
    bool objectContract = false;
};
CustomerMarks customerMarksOfObject(db::Transaction &transaction, int objectKey);

} // namespace ursa
