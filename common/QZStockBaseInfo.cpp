/*
 * Builds the default field lists by writing each distinct list once and entering it under every
 * data-type code that uses it. The order of the ids is part of the result.
 */
#include "common/QZStockBaseInfo.h"

#include <QVariantList>

#include <initializer_list>

namespace {

// Wraps each int in a QVariant and keeps the order given, so the lists can be stored in a
// QVariantMap.
QVariantList qzStockBaseInfoIds(std::initializer_list<int> ids)
{
    QVariantList list;
    list.reserve(qsizetype(ids.size()));
    for (const int id : ids)
        list.append(id);
    return list;
}

} // namespace

QVariantMap QZStockBaseInfo::defaultStockInfoDictionary()
{
    const QVariantList hkStock = qzStockBaseInfoIds(
        {12, 13, 2, 0, 1, 14, 16, 19, 7, 3, 4, 15, 5, 6, 8, 17, 18, 20, 9, 21, 23, 10, 22, 11});
    const QVariantList hkIndex = qzStockBaseInfoIds({12, 0, 14, 13, 1, 17, 19, 7, 3});
    const QVariantList hkWarrant
        = qzStockBaseInfoIds({12, 13, 2, 0, 1, 14, 24, 26, 29, 30, 27, 32, 28, 34, 33, 11});
    // Follows hkWarrant with 25 in place of 24, 31 in place of 30, and 35 added at the end.
    const QVariantList hkCbbc
        = qzStockBaseInfoIds({12, 13, 2, 0, 1, 14, 25, 26, 29, 31, 27, 32, 28, 34, 33, 11, 35});
    const QVariantList hkIndexFuture = qzStockBaseInfoIds({12, 13, 2, 0, 1, 14, 19, 20, 38});
    const QVariantList usStock
        = qzStockBaseInfoIds({12, 13, 2, 0, 1, 7, 19, 8, 20, 3, 4, 15, 17, 18, 23, 10, 22, 11});
    // Differs from hkIndex only in the third id, 2 instead of 14.
    const QVariantList usIndex = qzStockBaseInfoIds({12, 0, 2, 13, 1, 17, 19, 7, 3});
    const QVariantList aStock = qzStockBaseInfoIds(
        {12, 13, 2, 0, 1, 14, 36, 37, 7, 3, 4, 15, 5, 6, 8, 17, 18, 20, 16, 19, 23, 10, 22, 11});

    // Codes are string keys, so a lookup must use the text "10000", not the number. A code without
    // a row yields an invalid variant, not an empty list.
    return QVariantMap{
        {QStringLiteral("10000"), hkStock},       {QStringLiteral("10002"), hkStock},
        {QStringLiteral("10005"), hkStock},       {QStringLiteral("10001"), hkIndex},
        {QStringLiteral("10006"), hkIndex},       {QStringLiteral("10007"), hkIndex},
        {QStringLiteral("10003"), hkWarrant},     {QStringLiteral("10004"), hkCbbc},
        {QStringLiteral("10009"), hkIndexFuture}, {QStringLiteral("20000"), usStock},
        {QStringLiteral("20002"), usStock},       {QStringLiteral("20001"), usIndex},
        {QStringLiteral("20006"), usIndex},       {QStringLiteral("20007"), usIndex},
        {QStringLiteral("30001"), usIndex},       {QStringLiteral("30000"), aStock},
    };
}
