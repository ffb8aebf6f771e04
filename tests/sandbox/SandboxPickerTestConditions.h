#pragma once

// One screening condition as a query carries it, for the tests that ask the
// sandbox's screen.

#include "MemberDataMessages.pb.h"

#include <QString>
#include <QStringList>

inline PickerConditionParam sandboxPickerTestCondition(const char *key, const char *type,
                                                       const QStringList &values = {},
                                                       const char *min = "", const char *max = "",
                                                       const char *unit = "")
{
    PickerConditionParam p;
    p.set_key(key);
    p.set_pickfieldtype(type);
    for (const QString &v : values)
        p.add_value(v.toStdString());
    p.set_minval(min);
    p.set_maxval(max);
    p.set_unitval(unit);
    return p;
}
