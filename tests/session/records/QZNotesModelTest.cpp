/*
 * Checks how a note is filled from a dictionary: keys match by exact case, values become text, and
 * a null value clears what was there before.
 */
#include "session/records/QZNotesModel.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

TEST(QZNotesModelTest, FillsTheSixPropertiesByKeyAndIgnoresOtherKeys)
{
    QZNotesModel note;
    note.setValuesForKeysWithDictionary(QVariantMap{
        {"Guid", "6F9619FF-8B86-D011-B42D-00C04FC964FF"},
        {"Status", 0}, // the stored form writes it as a number
        {"Title", "新建笔记"},
        {"Date", "2024/01/02"},
        {"Cont", "买入 $腾讯控股(00700.HK)$"},
        {"Keys", "$腾讯控股(00700.HK)$"},
        {"Unknown", "ignored"},
        {"title", "wrong case"},
    });
    EXPECT_EQ(note.Guid(), "6F9619FF-8B86-D011-B42D-00C04FC964FF");
    EXPECT_EQ(note.Status(), "0");
    EXPECT_EQ(note.Title(), QStringLiteral("新建笔记"));
    EXPECT_EQ(note.Date(), "2024/01/02");
    EXPECT_EQ(note.Cont(), QStringLiteral("买入 $腾讯控股(00700.HK)$"));
    EXPECT_EQ(note.Keys(), QStringLiteral("$腾讯控股(00700.HK)$"));
    // The value comes first and the key second; false reports that no property has the key, while
    // the dictionary fill passes over such keys silently.
    EXPECT_FALSE(note.setValue("x", "Unknown"));
    EXPECT_EQ(QZNotesModel::allKeys(),
              (QStringList{"Guid", "Status", "Title", "Date", "Cont", "Keys"}));
}

TEST(QZNotesModelTest, AbsentAndNullValuesLeaveThePropertyEmpty)
{
    QZNotesModel note;
    // An old title is needed here, since only a filled property can show that a null value empties
    // it. Keys is simply not named and stays empty.
    note.setTitle("旧标题");
    note.setValuesForKeysWithDictionary(QVariantMap{{"Guid", "G"}, {"Title", QVariant()}});
    EXPECT_EQ(note.Guid(), "G");
    EXPECT_TRUE(note.Title().isEmpty());
    EXPECT_TRUE(note.Keys().isEmpty());
    EXPECT_EQ(note.valueForKey("Guid").toString(), "G");
}

} // namespace
