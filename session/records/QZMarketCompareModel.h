#pragma once

#include <QString>
#include <QtGlobal>

// A column key and a menu tag for validating the right-click menus of the
// list screens: one pair per combination that is to be disabled, such as the
// right-clicked column (value1) against the key it would switch to
// (value1_compare), with the item's tag (value2) against that key's tag
// (value2_compare).
class QZMarketCompareModel
{
public:
    static QZMarketCompareModel modelWithValue1(const QString &value1,
                                                const QString &value1_compare, qint64 value2,
                                                qint64 value2_compare);

    QString value1;
    QString value1_compare;
    qint64 value2 = 0;
    qint64 value2_compare = 0;
};
