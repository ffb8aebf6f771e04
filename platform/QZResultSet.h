#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <vector>

// The rows of one query, read in full before the query returns, so they stay
// valid outside the database queue. Walk them with next(), or take rows().
// A NULL column reads as an invalid QVariant.
class QZResultSet
{
public:
    QZResultSet() = default;
    QZResultSet(QStringList columns, std::vector<QVariantList> rows);
    static QZResultSet failure(int code, const QString &message);

    bool ok() const { return m_errorCode == 0; }
    int errorCode() const { return m_errorCode; }
    QString errorMessage() const { return m_errorMessage; }

    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_columns.size()); }
    QStringList columnNames() const { return m_columns; }
    // Every row as column name -> value.
    QVariantList rows() const;

    // Moves to the next row; false past the last one (and on a failed query).
    bool next();

    // Accessors for the current row, by column name (case-insensitive, as in
    // SQL) or by index. An unknown column reads as NULL.
    QVariant objectForColumn(const QString &column) const;
    QVariant objectForColumnIndex(int index) const;
    bool columnIsNull(const QString &column) const;
    QString stringForColumn(const QString &column) const;
    int intForColumn(const QString &column) const;
    qint64 longLongIntForColumn(const QString &column) const;
    double doubleForColumn(const QString &column) const;
    bool boolForColumn(const QString &column) const;
    QByteArray dataForColumn(const QString &column) const;
    QVariantMap resultDictionary() const;

private:
    int columnIndex(const QString &column) const;

    QStringList m_columns;
    std::vector<QVariantList> m_rows;
    int m_current = -1;
    int m_errorCode = 0;
    QString m_errorMessage;
};
