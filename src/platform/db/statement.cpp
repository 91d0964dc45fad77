/*
 * Wraps one prepared statement of the engine's object interface, from binding through reading
 * results. The constructor prepares the SQL in an active transaction and reads the input and
 * output metadata. bind stores QVariants until execute builds an input message whose types follow
 * those values, so the server does the conversions. A query opens a cursor and fetches its first
 * row; any other statement runs once and keeps its single output row. Every row lands in one
 * shared output buffer, and the column readers decode it into text, integers, Money, doubles and
 * dates, converting between these where the column's type differs.
 */
#include "platform/db/statement.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/firebirdapi.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <cmath>
#include <cstring>
#include <ibase.h>
#include <vector>

using namespace Firebird;

namespace ursa::db {

namespace {

// Character set given to text parameters, so the server reads their bytes as UTF-8.
constexpr unsigned charsetUtf8 = 4;
// Blob text moves in pieces of at most this size: 70000 bytes are written as 32768, 32768 and
// 4464.
constexpr unsigned blobSegment = 32 * 1024;

// Gives 1 for an exponent of zero or less; powerOfTen(3) is 1000.
qint64 powerOfTen(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

ISC_DATE encodeDate(const QDate &date)
{
    return fbUtil()->encodeDate(static_cast<unsigned>(date.year()), static_cast<unsigned>(date.month()),
                                static_cast<unsigned>(date.day()));
}

QDate decodeDate(ISC_DATE value)
{
    unsigned year = 0, month = 0, day = 0;
    fbUtil()->decodeDate(value, &year, &month, &day);
    return QDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

// Engine fractions are ten-thousandths of a second, so 12345 fractions become 1234 ms; encodeTime
// below multiplies by 10 in the other direction.
QTime decodeTime(ISC_TIME value)
{
    unsigned hours = 0, minutes = 0, seconds = 0, fractions = 0;
    fbUtil()->decodeTime(value, &hours, &minutes, &seconds, &fractions);
    return QTime(static_cast<int>(hours), static_cast<int>(minutes), static_cast<int>(seconds),
                 static_cast<int>(fractions / 10));
}

// Decimal text of a scaled integer, e.g. 123456 with scale -2 gives "1234.56".
QString scaledText(qint64 value, int scale)
{
    // A positive scale multiplies: 12 with scale 2 gives "1200".
    if (scale >= 0)
        return QString::number(value * powerOfTen(scale));
    const qint64 divisor = powerOfTen(-scale);
    const bool negative = value < 0;
    // Negating value + 1 keeps the smallest qint64 from overflowing; -5 becomes 4 + 1 = 5.
    const quint64 magnitude = negative ? quint64(-(value + 1)) + 1 : quint64(value);
    // The fraction is padded to -scale digits: -105 with scale -2 gives 1 and "05", so "-1.05".
    QString text = QString::number(magnitude / quint64(divisor)) + QLatin1Char('.')
                   + QString::number(magnitude % quint64(divisor)).rightJustified(-scale, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace

struct Statement::Impl
{
    Transaction &transaction;
    // Prepared handle, freed in the destructor after the cursor and metadata are released.
    IStatement *statement = nullptr;
    IMessageMetadata *inputMeta = nullptr;
    IMessageMetadata *outputMeta = nullptr;
    // Non-null only while a query's cursor is open: from execute until the rows run out, close, or
    // the next execute.
    IResultSet *cursor = nullptr;
    bool isQuery = false;
    unsigned inputCount = 0;
    unsigned outputCount = 0;
    // Sized to inputCount by the constructor; a null QVariant, the initial value, is sent as SQL
    // NULL.
    QVector<QVariant> parameters;
    // One output message: the current row of a query, or the single output of another statement.
    std::vector<unsigned char> outputBuffer;
    // Aliases upper-cased, so columnIndex matches names without regard to case.
    QStringList columnNames;

    explicit Impl(Transaction &t)
        : transaction(t)
    {}

    ~Impl()
    {
        Status status;
        if (cursor)
            cursor->release();
        if (inputMeta)
            inputMeta->release();
        if (outputMeta)
            outputMeta->release();
        if (statement)
            statement->free(&status);
    }

    IAttachment *attachment() const { return transaction.database().handle(); }

    void requireTransaction() const
    {
        if (!transaction.isActive())
            throw DbError(QCoreApplication::translate("Statement", "Příkaz nelze spustit mimo transakci."));
    }

    // A successful close also gives up the object, so release is called only when close failed;
    // the pointer is cleared either way.
    void closeCursor()
    {
        if (!cursor)
            return;
        Status status;
        cursor->close(&status);
        if (status.get()->getState() & IStatus::STATE_ERRORS)
            cursor->release();
        cursor = nullptr;
    }

    // Creates the blob in the statement's transaction and returns its id for the input message.
    // Empty text writes no segment and gives an empty blob. A failed segment cancels the blob
    // before the error is thrown.
    ISC_QUAD writeTextBlob(const QString &text)
    {
        Status status;
        ISC_QUAD id{};
        IBlob *blob = attachment()->createBlob(&status, transaction.handle(), &id, 0, nullptr);
        status.check();
        const QByteArray bytes = text.toUtf8();
        for (qsizetype offset = 0; offset < bytes.size(); offset += blobSegment) {
            const auto length = static_cast<unsigned>(std::min<qsizetype>(blobSegment, bytes.size() - offset));
            blob->putSegment(&status, length, bytes.constData() + offset);
            if (status.get()->getState() & IStatus::STATE_ERRORS) {
                Status cancelStatus;
                blob->cancel(&cancelStatus);
                status.check();
            }
        }
        blob->close(&status);
        status.check();
        return id;
    }

    // The id is copied because openBlob takes a non-const pointer. RESULT_SEGMENT marks part of a
    // longer segment and is appended like a whole one; any other result ends the loop, either at
    // the end of the blob or on an error, which releases the blob and is thrown.
    QString readTextBlob(const ISC_QUAD &id) const
    {
        Status status;
        ISC_QUAD blobId = id;
        IBlob *blob = attachment()->openBlob(&status, transaction.handle(), &blobId, 0, nullptr);
        status.check();
        QByteArray bytes;
        std::vector<char> segment(blobSegment);
        for (;;) {
            unsigned length = 0;
            const int result = blob->getSegment(&status, blobSegment, segment.data(), &length);
            if (result == IStatus::RESULT_OK || result == IStatus::RESULT_SEGMENT) {
                bytes.append(segment.data(), length);
                continue;
            }
            break;
        }
        if (status.get()->getState() & IStatus::STATE_ERRORS) {
            blob->release();
            status.check();
        }
        blob->close(&status);
        status.check();
        return QString::fromUtf8(bytes);
    }

    // Describes each parameter by the value bound to it, so the server converts
    // (text into numbers, dates and so on) instead of the program guessing.
    IMessageMetadata *inputMetadataForValues(Status &status)
    {
        // The builder starts from the server's own description, so null parameters and text bound
        // to blob parameters keep their original types.
        IMetadataBuilder *builder = inputMeta->getBuilder(&status);
        status.check();
        for (unsigned i = 0; i < inputCount; ++i) {
            const QVariant &value = parameters.value(int(i));
            const unsigned original = inputMeta->getType(&status, i);
            if (value.isNull())
                continue;
            switch (value.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::LongLong:
            case QMetaType::Long:
            case QMetaType::Bool:
                // All integer kinds and bool travel as 64-bit integers with scale 0; fillInput
                // turns a bool into 0 or 1 through toLongLong.
                builder->setType(&status, i, SQL_INT64);
                builder->setLength(&status, i, sizeof(ISC_INT64));
                builder->setScale(&status, i, 0);
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                builder->setType(&status, i, SQL_DOUBLE);
                builder->setLength(&status, i, sizeof(double));
                builder->setScale(&status, i, 0);
                break;
            case QMetaType::QDate:
                builder->setType(&status, i, SQL_TYPE_DATE);
                builder->setLength(&status, i, sizeof(ISC_DATE));
                break;
            case QMetaType::QDateTime:
                builder->setType(&status, i, SQL_TIMESTAMP);
                builder->setLength(&status, i, sizeof(ISC_TIMESTAMP));
                break;
            default:
                // Money travels in haléře at scale -2, so 12.34 is sent as 1234.
                if (value.metaType() == QMetaType::fromType<Money>()) {
                    builder->setType(&status, i, SQL_INT64);
                    builder->setLength(&status, i, sizeof(ISC_INT64));
                    builder->setScale(&status, i, -2);
                } else if (original == SQL_BLOB) {
                    // Text goes into a blob as it is.
                } else {
                    // The length counts UTF-8 bytes, not characters: "žluť" is 4 characters but 6
                    // bytes. At least 1, so an empty string still gets a valid length.
                    const qsizetype bytes = value.toString().toUtf8().size();
                    builder->setType(&status, i, SQL_VARYING);
                    builder->setCharSet(&status, i, charsetUtf8);
                    builder->setSubType(&status, i, 0);
                    builder->setScale(&status, i, 0);
                    builder->setLength(&status, i, static_cast<unsigned>(std::max<qsizetype>(1, bytes)));
                }
            }
            status.check();
        }
        // The caller owns the returned metadata; execute releases it.
        IMessageMetadata *result = builder->getMetadata(&status);
        builder->release();
        status.check();
        return result;
    }

    void fillInput(Status &status, IMessageMetadata *meta, std::vector<unsigned char> &buffer)
    {
        // Zero-filled to the message length; each field's place comes from the metadata built for
        // these values.
        buffer.assign(meta->getMessageLength(&status), 0);
        status.check();
        for (unsigned i = 0; i < inputCount; ++i) {
            const QVariant &value = parameters.value(int(i));
            unsigned char *data = buffer.data() + meta->getOffset(&status, i);
            auto *nullFlag = reinterpret_cast<short *>(buffer.data() + meta->getNullOffset(&status, i));
            const unsigned type = meta->getType(&status, i);
            status.check();
            // A flag of -1 marks NULL and the data slot stays zero.
            if (value.isNull()) {
                *nullFlag = -1;
                continue;
            }
            *nullFlag = 0;
            switch (type) {
            case SQL_INT64: {
                const qint64 number = value.metaType() == QMetaType::fromType<Money>() ? value.value<Money>().halere()
                                                                                       : value.toLongLong();
                std::memcpy(data, &number, sizeof number);
                break;
            }
            case SQL_DOUBLE: {
                const double number = value.toDouble();
                std::memcpy(data, &number, sizeof number);
                break;
            }
            case SQL_TYPE_DATE: {
                const ISC_DATE date = encodeDate(value.toDate());
                std::memcpy(data, &date, sizeof date);
                break;
            }
            case SQL_TIMESTAMP: {
                const QDateTime dateTime = value.toDateTime();
                ISC_TIMESTAMP stamp;
                stamp.timestamp_date = encodeDate(dateTime.date());
                const QTime time = dateTime.time();
                // Milliseconds times 10 gives engine fractions: 250 ms becomes 2500.
                stamp.timestamp_time = fbUtil()->encodeTime(unsigned(time.hour()), unsigned(time.minute()),
                                                            unsigned(time.second()), unsigned(time.msec()) * 10);
                std::memcpy(data, &stamp, sizeof stamp);
                break;
            }
            // Reached only for text bound to a blob parameter; the blob is written now, in the
            // statement's transaction, before the statement runs.
            case SQL_BLOB: {
                const ISC_QUAD id = writeTextBlob(value.toString());
                std::memcpy(data, &id, sizeof id);
                break;
            }
            case SQL_VARYING: {
                const QByteArray bytes = value.toString().toUtf8();
                // A two-byte length prefix, then the bytes; the slot was sized to exactly this
                // byte count in inputMetadataForValues.
                const auto length = static_cast<unsigned short>(bytes.size());
                std::memcpy(data, &length, sizeof length);
                std::memcpy(data + sizeof length, bytes.constData(), size_t(bytes.size()));
                break;
            }
            default:
                throw DbError(QCoreApplication::translate("Statement", "Nepodporovaný typ parametru %1.").arg(type));
            }
        }
    }

    struct ColumnData
    {
        unsigned type;
        int scale;
        unsigned length;
        const unsigned char *data;
    };

    // Where a column of the current row lies in the output buffer, and its type.
    ColumnData columnData(int column) const
    {
        if (column < 0 || unsigned(column) >= outputCount)
            throw DbError(QCoreApplication::translate("Statement", "Sloupec %1 neexistuje.").arg(column));
        Status status;
        const auto index = unsigned(column);
        // All four metadata calls share one status, which is checked once afterwards.
        const ColumnData result{outputMeta->getType(&status, index), outputMeta->getScale(&status, index),
                                outputMeta->getLength(&status, index),
                                outputBuffer.data() + outputMeta->getOffset(&status, index)};
        status.check();
        return result;
    }

    bool columnIsNull(int column) const
    {
        if (column < 0 || unsigned(column) >= outputCount)
            throw DbError(QCoreApplication::translate("Statement", "Sloupec %1 neexistuje.").arg(column));
        Status status;
        const unsigned offset = outputMeta->getNullOffset(&status, unsigned(column));
        status.check();
        short flag = 0;
        // A non-zero null flag means NULL.
        std::memcpy(&flag, outputBuffer.data() + offset, sizeof flag);
        return flag != 0;
    }
};

// Throws before preparing when the transaction is not active. The SQL is prepared in dialect 3
// with its metadata fetched in the same call.
Statement::Statement(Transaction &transaction, const QString &sql)
    : d(std::make_unique<Impl>(transaction))
{
    d->requireTransaction();
    Status status;
    const QByteArray text = sql.toUtf8();
    d->statement = d->attachment()->prepare(&status, transaction.handle(), 0, text.constData(), 3,
                                            IStatement::PREPARE_PREFETCH_METADATA);
    status.check();
    const unsigned type = d->statement->getType(&status);
    // Only selects, including select for update, use a cursor; every other statement type goes
    // through execute.
    d->isQuery = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
    d->inputMeta = d->statement->getInputMetadata(&status);
    d->outputMeta = d->statement->getOutputMetadata(&status);
    status.check();
    d->inputCount = d->inputMeta->getCount(&status);
    d->outputCount = d->outputMeta->getCount(&status);
    d->outputBuffer.assign(d->outputMeta->getMessageLength(&status), 0);
    status.check();
    // Every parameter starts as a null QVariant, so one never bound is sent as NULL.
    d->parameters.resize(int(d->inputCount));
    for (unsigned i = 0; i < d->outputCount; ++i)
        d->columnNames << QString::fromUtf8(d->outputMeta->getAlias(&status, i)).toUpper();
    status.check();
}

Statement::~Statement() = default;

// position counts from 0, but the invalid-date message reports position + 1.
Statement &Statement::bind(int position, const QVariant &value)
{
    if (position < 0 || unsigned(position) >= d->inputCount)
        throw DbError(QCoreApplication::translate("Statement", "Parametr %1 neexistuje.").arg(position));
    // An invalid date would travel as year 0 and the server would only say that the
    // value is out of range; a missing date is bound as a null QVariant instead.
    const bool invalidDate = (value.metaType().id() == QMetaType::QDate && !value.toDate().isValid())
                             || (value.metaType().id() == QMetaType::QDateTime && !value.toDateTime().isValid());
    if (invalidDate)
        throw DbError(QCoreApplication::translate("Statement", "Parametr %1: neplatné datum nelze uložit do databáze.")
                          .arg(position + 1));
    d->parameters[position] = value;
    return *this;
}

// Binds values from position 0; more values than parameters throw at the first extra one, and
// fewer leave the rest as they were.
Statement &Statement::bindAll(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i, values.at(i));
    return *this;
}

// Closes any earlier cursor and builds fresh input metadata on each call, because the types follow
// the currently bound values. The metadata is released if filling the input fails. A query fetches
// its first row at once, so hasRow tells whether the result has any rows.
void Statement::execute()
{
    d->requireTransaction();
    d->closeCursor();
    m_hasRow = false;
    Status status;
    IMessageMetadata *inputMeta = nullptr;
    std::vector<unsigned char> inputBuffer;
    if (d->inputCount > 0) {
        inputMeta = d->inputMetadataForValues(status);
        try {
            d->fillInput(status, inputMeta, inputBuffer);
        } catch (...) {
            inputMeta->release();
            throw;
        }
    }
    ITransaction *transaction = d->transaction.handle();
    // No input message when the statement has no parameters.
    void *input = inputBuffer.empty() ? nullptr : inputBuffer.data();
    if (d->isQuery) {
        d->cursor = d->statement->openCursor(&status, transaction, inputMeta, input, d->outputMeta, 0);
        if (inputMeta)
            inputMeta->release();
        status.check();
        next();
        return;
    }
    void *output = d->outputCount > 0 ? d->outputBuffer.data() : nullptr;
    d->statement->execute(&status, transaction, inputMeta, input, d->outputCount > 0 ? d->outputMeta : nullptr, output);
    if (inputMeta)
        inputMeta->release();
    status.check();
    // A statement with outputs, such as one returning values, has its single row ready in the
    // output buffer.
    m_hasRow = d->outputCount > 0;
}

// Counts the records changed by the statement's most recent execution.
qint64 Statement::affectedRows() const
{
    Status status;
    const ISC_UINT64 rows = d->statement->getAffectedRecords(&status);
    status.check();
    return qint64(rows);
}

bool Statement::next()
{
    if (!d->cursor) {
        m_hasRow = false;
        return false;
    }
    Status status;
    // fetchNext gives RESULT_OK with a row and RESULT_NO_DATA after the last one.
    const int result = d->cursor->fetchNext(&status, d->outputBuffer.data());
    status.check();
    m_hasRow = result == IStatus::RESULT_OK;
    // Past the last row the cursor is closed, so later calls return false without asking the
    // engine.
    if (!m_hasRow)
        d->closeCursor();
    return m_hasRow;
}

void Statement::close()
{
    d->closeCursor();
    m_hasRow = false;
}

int Statement::columnCount() const
{
    return int(d->outputCount);
}

QString Statement::columnName(int column) const
{
    // An index out of range gives an empty string.
    return d->columnNames.value(column);
}

int Statement::columnIndex(const QString &name) const
{
    // Both sides are upper-cased; with duplicate aliases the first column wins.
    const int index = int(d->columnNames.indexOf(name.toUpper()));
    if (index < 0)
        throw DbError(QCoreApplication::translate("Statement", "Sloupec %1 neexistuje.").arg(name));
    return index;
}

bool Statement::isNull(int column) const
{
    return d->columnIsNull(column);
}

// Integer columns with scale -2 become Money, other negative scales a double, and the rest qint64.
// Text and blob columns go through text, and a boolean is a single byte.
QVariant Statement::value(int column) const
{
    if (d->columnIsNull(column))
        return {};
    [[maybe_unused]] const auto [type, scale, length, data] = d->columnData(column);
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING:
    case SQL_BLOB:
        return text(column);
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (scale == -2)
            return QVariant::fromValue(money(column));
        if (scale < 0)
            return number(column);
        return integer64(column);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return number(column);
    case SQL_TYPE_DATE:
        return date(column);
    case SQL_TIMESTAMP:
        return dateTime(column);
    case SQL_TYPE_TIME: {
        ISC_TIME time;
        std::memcpy(&time, data, sizeof time);
        return decodeTime(time);
    }
    case SQL_BOOLEAN:
        // A boolean column's single byte is true when non-zero.
        return bool(*data);
    default:
        return {};
    }
}

// Text of any column type. CHAR values lose their trailing pad spaces only ("ab   " gives "ab").
// Scaled integers come out exactly, doubles with 15 significant digits, and dates as dd.MM.yyyy.
QString Statement::text(int column) const
{
    if (d->columnIsNull(column))
        return {};
    [[maybe_unused]] const auto [type, scale, length, data] = d->columnData(column);
    switch (type) {
    case SQL_TEXT: {
        QByteArray bytes(reinterpret_cast<const char *>(data), length);
        while (bytes.endsWith(' '))
            bytes.chop(1);
        return QString::fromUtf8(bytes);
    }
    case SQL_VARYING: {
        unsigned short size = 0;
        std::memcpy(&size, data, sizeof size);
        return QString::fromUtf8(reinterpret_cast<const char *>(data) + sizeof size, size);
    }
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, data, sizeof id);
        return d->readTextBlob(id);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return scaledText(integer64Raw(data, type), scale);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QString::number(number(column), 'g', 15);
    case SQL_TYPE_DATE:
        return date(column).toString(QStringLiteral("dd.MM.yyyy"));
    case SQL_TIMESTAMP:
        return dateTime(column).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    default:
        // Remaining types go through value, so a time gives QTime's text.
        return value(column).toString();
    }
}

// Reads the field by its width; any type other than SQL_SHORT and SQL_LONG is read as 8 bytes.
qint64 Statement::integer64Raw(const unsigned char *data, unsigned type)
{
    switch (type) {
    case SQL_SHORT: {
        ISC_SHORT v;
        std::memcpy(&v, data, sizeof v);
        return v;
    }
    case SQL_LONG: {
        ISC_LONG v;
        std::memcpy(&v, data, sizeof v);
        return v;
    }
    default: {
        ISC_INT64 v;
        std::memcpy(&v, data, sizeof v);
        return v;
    }
    }
}

// NULL gives 0. A negative scale truncates toward zero: raw 12345 at scale -2 gives 123, and
// -12345 gives -123.
qint64 Statement::integer64(int column) const
{
    if (d->columnIsNull(column))
        return 0;
    [[maybe_unused]] const auto [type, scale, length, data] = d->columnData(column);
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const qint64 raw = integer64Raw(data, type);
        if (scale >= 0)
            return raw * powerOfTen(scale);
        return raw / powerOfTen(-scale);
    }
    case SQL_BOOLEAN:
        return *data ? 1 : 0;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return qint64(std::llround(number(column)));
    default: {
        bool ok = false;
        // Other types are parsed from their text; a value that does not parse, such as a date,
        // throws.
        const qint64 result = text(column).trimmed().toLongLong(&ok);
        if (!ok)
            throw DbError(QCoreApplication::translate("Statement", "Hodnota sloupce %1 není celé číslo.")
                              .arg(columnName(column)));
        return result;
    }
    }
}

int Statement::integer(int column) const
{
    // Narrows the 64-bit value with static_cast.
    return static_cast<int>(integer64(column));
}

// NULL gives a default Money. Scales of -2 and above are multiplied up to haléře: raw 5 at scale 0
// gives 500.
Money Statement::money(int column) const
{
    if (d->columnIsNull(column))
        return {};
    [[maybe_unused]] const auto [type, scale, length, data] = d->columnData(column);
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const qint64 raw = integer64Raw(data, type);
        if (scale >= -2)
            return Money::fromHalere(raw * powerOfTen(scale + 2));
        // Rounds half away from zero to the haléř.
        const qint64 divisor = powerOfTen(-scale - 2);
        // Scale -4: 123456 gives (123456 + 50) / 100 = 1235, and -123456 gives -1235.
        const qint64 rounded = (raw >= 0 ? raw + divisor / 2 : raw - divisor / 2) / divisor;
        return Money::fromHalere(rounded);
    }
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        // llround rounds half away from zero: 12.345 × 100 gives 1235 when the product is exactly
        // 1234.5.
        return Money::fromHalere(qint64(std::llround(number(column) * 100.0)));
    default: {
        const auto parsed = Money::parse(text(column));
        if (!parsed)
            throw DbError(
                QCoreApplication::translate("Statement", "Hodnota sloupce %1 není částka.").arg(columnName(column)));
        return *parsed;
    }
    }
}

double Statement::number(int column) const
{
    if (d->columnIsNull(column))
        return 0.0;
    [[maybe_unused]] const auto [type, scale, length, data] = d->columnData(column);
    switch (type) {
    case SQL_FLOAT: {
        float v;
        std::memcpy(&v, data, sizeof v);
        return v;
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double v;
        std::memcpy(&v, data, sizeof v);
        return v;
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // Goes through the exact decimal text, so raw 123456 at scale -2 is read as "1234.56".
        return scaledText(integer64Raw(data, type), scale).toDouble();
    default:
        return text(column).trimmed().toDouble();
    }
}

QDate Statement::date(int column) const
{
    if (d->columnIsNull(column))
        return {};
    [[maybe_unused]] const auto [type, scale, length, data] = d->columnData(column);
    if (type == SQL_TYPE_DATE) {
        ISC_DATE v;
        std::memcpy(&v, data, sizeof v);
        return decodeDate(v);
    }
    if (type == SQL_TIMESTAMP)
        return dateTime(column).date();
    // Other types are parsed as dd.MM.yyyy; text in any other form gives an invalid QDate.
    return QDate::fromString(text(column).trimmed(), QStringLiteral("dd.MM.yyyy"));
}

QDateTime Statement::dateTime(int column) const
{
    if (d->columnIsNull(column))
        return {};
    [[maybe_unused]] const auto [type, scale, length, data] = d->columnData(column);
    if (type == SQL_TIMESTAMP) {
        ISC_TIMESTAMP v;
        std::memcpy(&v, data, sizeof v);
        return QDateTime(decodeDate(v.timestamp_date), decodeTime(v.timestamp_time));
    }
    if (type == SQL_TYPE_DATE)
        return QDateTime(date(column), QTime(0, 0));
    return QDateTime::fromString(text(column).trimmed(), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// One-off run; close ends any cursor a query opened, and the statement is freed when it goes out
// of scope.
void Statement::run(Transaction &transaction, const QString &sql, const QVariantList &values)
{
    Statement statement(transaction, sql);
    statement.bindAll(values);
    statement.execute();
    statement.close();
}

} // namespace ursa::db
