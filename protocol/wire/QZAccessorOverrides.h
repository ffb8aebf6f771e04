#pragma once

#include <QHash>
#include <QString>

// Accessor names that the usual rule does not give. The rule: a repeated
// field's accessor is its name with "Array" appended, and id, data and
// description become id_p, data_p and description_p. The fields below are
// reached by another name, and a record turned into a dictionary uses that
// name as its key. The value is the whole accessor: where it already ends in
// "Array" (a repeated field), nothing more is appended.
class QZAccessorOverrides
{
public:
    // Keyed by "Message.field" with the schema's names.
    static const QHash<QString, QString> &overrides();
};
