/*
 * Pins the default field list that QZStockBaseInfo hands out for each data type code, with the
 * order of the ids included. A helper flattens each QVariant list into a vector, so one comparison
 * covers both content and sequence.
 */
#include "common/QZStockBaseInfo.h"

#include <QVariantList>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A wrong element type is recorded as a failure but the id is still converted, so a list of
// numeric strings fails here even when its numbers match.
std::vector<int> idsOf(const QVariant &list)
{
    std::vector<int> ids;
    for (const QVariant &v : list.toList()) {
        EXPECT_TRUE(v.typeId() == QMetaType::Int) << v.typeName();
        ids.push_back(v.toInt());
    }
    return ids;
}

} // namespace

TEST(QZStockBaseInfoDefaults, FieldListsPerDataType)
{
    const std::vector<int> hkStock{12, 13, 2, 0, 1, 14, 16, 19, 7, 3, 4, 15, 5, 6, 8, 17, 18, 20, 9, 21, 23, 10, 22, 11};
    const std::vector<int> hkIndex{12, 0, 14, 13, 1, 17, 19, 7, 3};
    const std::vector<int> hkWarrant{12, 13, 2, 0, 1, 14, 24, 26, 29, 30, 27, 32, 28, 34, 33, 11};
    const std::vector<int> hkCbbc{12, 13, 2, 0, 1, 14, 25, 26, 29, 31, 27, 32, 28, 34, 33, 11, 35};
    const std::vector<int> hkFuture{12, 13, 2, 0, 1, 14, 19, 20, 38};
    const std::vector<int> usStock{12, 13, 2, 0, 1, 7, 19, 8, 20, 3, 4, 15, 17, 18, 23, 10, 22, 11};
    const std::vector<int> usIndex{12, 0, 2, 13, 1, 17, 19, 7, 3};
    const std::vector<int> aStock{12, 13, 2, 0, 1, 14, 36, 37, 7, 3, 4, 15, 5, 6, 8, 17, 18, 20, 16, 19, 23, 10, 22, 11};
    const struct
    {
        const char *code;
        const std::vector<int> &ids;
    } cases[] = {
        {"10000", hkStock},   {"10002", hkStock},  {"10005", hkStock},  {"10001", hkIndex},
        {"10006", hkIndex},   {"10007", hkIndex},  {"10003", hkWarrant}, {"10004", hkCbbc},
        {"10009", hkFuture},  {"20000", usStock},  {"20002", usStock},  {"20001", usIndex},
        {"20006", usIndex},   {"20007", usIndex},  {"30001", usIndex},  {"30000", aStock},
    };
    const QVariantMap dict = QZStockBaseInfo::defaultStockInfoDictionary();
    // Sixteen codes share eight lists. The size check catches a code added to the dictionary
    // without a row above, which the loop alone would pass over.
    EXPECT_EQ(dict.size(), qsizetype(std::size(cases)));
    for (const auto &c : cases)
        EXPECT_EQ(idsOf(dict.value(c.code)), c.ids) << c.code;
    // No list for the A-share blocks: they read the index list elsewhere.
    EXPECT_FALSE(dict.contains("30006"));
    EXPECT_FALSE(dict.contains("30007"));
}
