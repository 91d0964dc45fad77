#pragma once

#include <QString>
#include <stdexcept>

namespace Firebird {
class IStatus;
}

namespace ursa::db {

// A database failure carrying the server's own message and codes.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message, int sqlCode = 0, long gdsCode = 0);

    // Builds the error from a Firebird status vector.
    static DbError fromStatus(Firebird::IStatus *status);

    QString message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    long gdsCode() const { return m_gdsCode; }

    bool isLockConflict() const;
    bool isTransliterationFailure() const;
    // The connection to the database is gone (network, server stopped or shut down).
    bool isConnectionLoss() const;
    // The engine could not read or write the database file (a full disk, a failing disk).
    bool isIoError() const;

private:
    QString m_message;
    int m_sqlCode = 0;
    long m_gdsCode = 0;
};

} // namespace ursa::db
