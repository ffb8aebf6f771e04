#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace qz {

// Compact JSON of an object whose members keep the order they were given
// in. String values are written exactly as they are (spaces included), only
// escaped as JSON requires. Values: QString, integers, bool, and a
// QStringList or QVariantList of such.
class QZOrderedJsonWriter
{
public:
    using Members = QList<QPair<QString, QVariant>>;

    static QString write(const Members &members);
    static QString value(const QVariant &value);
    static QString string(const QString &text);
};

} // namespace qz
