/*
 * Holds a query's rows in memory and walks them with a cursor that starts before the first row.
 * The typed getters go through objectForColumn, so an unknown column, a cursor off the rows and a
 * NULL all give an invalid value, which then converts to zero, false or empty. rows() does not use
 * or move the cursor.
 */
#include "platform/QZResultSet.h"

QZResultSet::QZResultSet(QStringList columns, std::vector<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

QZResultSet QZResultSet::failure(int code, const QString &message)
{
    QZResultSet rs;
    // ok() tests for 0, so a failure given code 0 is stored as 1.
    rs.m_errorCode = code == 0 ? 1 : code;
    rs.m_errorMessage = message;
    return rs;
}

QVariantList QZResultSet::rows() const
{
    QVariantList out;
    out.reserve(qsizetype(m_rows.size()));
    for (const QVariantList &row : m_rows) {
        // Columns that share a name collapse into one entry holding the last one's value; a row
        // shorter than the column list gives invalid values for the rest.
        QVariantMap m;
        for (int i = 0; i < m_columns.size(); ++i)
            m.insert(m_columns.at(i), row.value(i));
        out.append(m);
    }
    return out;
}

bool QZResultSet::next()
{
    // With two rows the cursor goes -1, 0, 1, then 2, where it stays, so the getters read nothing
    // after the end.
    if (m_current + 1 >= int(m_rows.size())) {
        m_current = int(m_rows.size());
        return false;
    }
    ++m_current;
    return true;
}

int QZResultSet::columnIndex(const QString &column) const
{
    // The first match wins when names repeat.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant QZResultSet::objectForColumnIndex(int index) const
{
    if (m_current < 0 || m_current >= int(m_rows.size()))
        return QVariant();
    // value() returns an invalid QVariant for an index out of range, which covers the -1 of an
    // unknown column.
    return m_rows[size_t(m_current)].value(index);
}

QVariant QZResultSet::objectForColumn(const QString &column) const
{
    return objectForColumnIndex(columnIndex(column));
}

bool QZResultSet::columnIsNull(const QString &column) const
{
    return !objectForColumn(column).isValid();
}

QString QZResultSet::stringForColumn(const QString &column) const
{
    const QVariant v = objectForColumn(column);
    return v.isValid() ? v.toString() : QString();
}

int QZResultSet::intForColumn(const QString &column) const
{
    return int(longLongIntForColumn(column));
}

qint64 QZResultSet::longLongIntForColumn(const QString &column) const
{
    return objectForColumn(column).toLongLong();
}

double QZResultSet::doubleForColumn(const QString &column) const
{
    return objectForColumn(column).toDouble();
}

bool QZResultSet::boolForColumn(const QString &column) const
{
    // Text that is not a number converts to 0 and so reads as false.
    return longLongIntForColumn(column) != 0;
}

QByteArray QZResultSet::dataForColumn(const QString &column) const
{
    const QVariant v = objectForColumn(column);
    return v.isValid() ? v.toByteArray() : QByteArray();
}

QVariantMap QZResultSet::resultDictionary() const
{
    QVariantMap m;
    if (m_current < 0 || m_current >= int(m_rows.size()))
        return m;
    for (int i = 0; i < m_columns.size(); ++i)
        m.insert(m_columns.at(i), m_rows[size_t(m_current)].value(i));
    return m;
}
