#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

class QDataStream;

// Writes a tree of values (maps, lists, strings, numbers, bools, bytes, dates
// and nulls) as a versioned binary archive. Records archive themselves as a
// QVariantMap of their keys. Value types survive: an int stays an int, a
// string "0" stays a string.
class QZKeyedArchiver
{
public:
    static constexpr quint32 kMagic = 0x515A4B41; // "QZKA"
    static constexpr quint16 kVersion = 1;

    // Empty when the tree holds a value of a type the archive cannot keep.
    static QByteArray archivedDataWithRootObject(const QVariant &rootObject);
    // Replaces the file atomically; false (file untouched) on any failure.
    static bool archiveRootObject(const QVariant &rootObject, const QString &path);

    // Whether every value in the tree has a type the archive keeps.
    static bool isArchivable(const QVariant &value);

    // Tags of the encoded values; shared with the unarchiver.
    enum Tag : quint8 {
        TagNull = 0,
        TagBool,
        TagInt,
        TagUInt,
        TagLongLong,
        TagULongLong,
        TagDouble,
        TagFloat,
        TagString,
        TagByteArray,
        TagDateTime,
        TagDate,
        TagList,
        TagStringList,
        TagMap,
    };
    static constexpr quint32 kNullLength = 0xFFFFFFFFu; // null QString / QByteArray
    static constexpr int kMaxDepth = 256;

private:
    static bool encode(QDataStream &out, const QVariant &value, int depth);
};
