#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

class QDataStream;

// Reads what QZKeyedArchiver wrote. Anything that is not a whole, well-formed
// archive (wrong magic, newer version, truncated, trailing bytes, sizes that
// overrun the data) reads as "nothing": an invalid QVariant.
class QZKeyedUnarchiver
{
public:
    static QVariant unarchiveObjectWithData(const QByteArray &data);
    // Invalid when the file is missing, unreadable or not an archive.
    static QVariant unarchiveObjectWithFile(const QString &path);

    // As unarchiveObjectWithData, telling a valid null root apart from a
    // failure through `ok`.
    static QVariant unarchiveObjectWithData(const QByteArray &data, bool *ok);

private:
    static bool decode(QDataStream &in, QVariant *out, int depth);
};
