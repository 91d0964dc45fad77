#pragma once

#include <firebird/Interface.h>

namespace ursa::db {

// Entry points of the Firebird client interface, shared by the access layer.
Firebird::IMaster *fbMaster();
Firebird::IUtil *fbUtil();

// A status object that throws DbError when a call left an error in it.
class Status
{
public:
    Status();
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    Firebird::CheckStatusWrapper *operator&() { return &m_wrapper; }
    Firebird::CheckStatusWrapper *get() { return &m_wrapper; }
    // Throws DbError when the last call failed, then clears the status.
    void check();

private:
    Firebird::IStatus *m_status;
    Firebird::CheckStatusWrapper m_wrapper;
};

} // namespace ursa::db
