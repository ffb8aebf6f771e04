// The compact watchlist's row texts and colours, and the panel's rules.

#include "watchlist/compact/QZFasterOptionalLogic.h"
#include "watchlist/compact/QZFasterOptionalStockListItemView.h"

#include "MemberDataMessages.pb.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

using CompactRow = QZFasterOptionalStockListItemView;

// The name, the suspension text and the real-time flag are the same in each record, so a row that
// shows 停牌 owes it to its status and not to a description being present.
SimpleBysecurityCodesVO fastRowRecord(const char *code, const char *dataType, const char *last,
                                      const char *change, const char *status = "0")
{
    SimpleBysecurityCodesVO r;
    r.set_securitycode(code);
    r.set_name("名");
    r.set_datatype(dataType);
    r.set_lastprice(last);
    r.set_highandlowlimited(change);
    r.set_status(status);
    r.set_statusdescr("停牌");
    r.set_isrealtime("1");
    return r;
}

TEST(QZFasterOptionalRowTest, CodesIconsPricesAndChanges)
{
    // Prices get three decimals for type 10000 and two for type 30000, so 350.2 reads 350.200 and
    // 7.5 reads 7.50. A last price of 0 or an empty one reads "--", yet its colour still follows
    // the change: AAPL shows no price, but 2.00 makes it kTheme_main_rise. Status 3 keeps its
    // percentage, while status 1 replaces it with the description.
    const struct
    {
        const char *code, *dataType, *last, *change, *status;
        // The icon does not hang on the code alone: the row with an empty code still gets the Hong
        // Kong icon from type 10000, while type 30000 needs the suffix to tell SH from SZ. Type 99
        // gets no icon.
        const char *shownCode, *icon, *price, *shownChange, *changeColor, *priceColor;
    } cases[] = {
        {"00700.HK", "10000", "350.2", "1.25", "0", "00700", "QZStock_Icon_HK", "350.200", "1.25%", "kTheme_main_rise", "kTheme_main_rise"},
        {"600000.SH", "30000", "7.5", "-0.50%", "0", "600000", "QZStock_Icon_SH", "7.50", "-0.50%", "kTheme_main_fall", "kTheme_main_fall"},
        {"000001.SZ", "30000", "11", "0.00", "3", "000001", "QZStock_Icon_SZ", "11.00", "0.00%", "kTheme_main_stop", "kTheme_main_stop"},
        {"AAPL", "20000", "0", "2.00", "0", "AAPL", "QZStock_Icon_US", "--", "2.00%", "kTheme_main_rise", "kTheme_main_rise"},
        {"01299.HK", "10000", "80", "0", "1", "01299", "QZStock_Icon_HK", "80.000", "停牌", "kTheme_main_stop", "kTheme_main_stop"},
        {"X", "99", "", "", "0", "X", "", "--", "--", "kTheme_t_main", "kTheme_t_main"},
        {"", "10000", "", "", "", "--", "QZStock_Icon_HK", "--", "--", "kTheme_t_main", "kTheme_t_main"},
    };
    for (const auto &c : cases) {
        SimpleBysecurityCodesVO record = fastRowRecord(c.code, c.dataType, c.last, c.change, c.status);
        // The record is a non-const local because the call can write to it, as the name lookup in
        // the next test shows.
        const CompactRow::Look look = CompactRow::setMraketSocketMd(record, true, {});
        EXPECT_EQ(look.code, QString::fromUtf8(c.shownCode)) << c.code;
        EXPECT_EQ(look.iconName, QString::fromUtf8(c.icon)) << c.code;
        EXPECT_EQ(look.price, QString::fromUtf8(c.price)) << c.code;
        EXPECT_EQ(look.change, QString::fromUtf8(c.shownChange)) << c.code;
        // The colours are C strings, so STREQ compares their characters; EXPECT_EQ would compare
        // the pointers.
        EXPECT_STREQ(look.changeColor, c.changeColor) << c.code;
        EXPECT_STREQ(look.priceColor, c.priceColor) << c.code;
        EXPECT_STREQ(look.nameColor, "kTheme_t_self_code");
        EXPECT_STREQ(look.codeColor, "kTheme_t_self_mod");
    }
}

TEST(QZFasterOptionalRowTest, DelayedMarkOnlyWithoutLevel2AndNamesFromTheWatchlist)
{
    SimpleBysecurityCodesVO record = fastRowRecord("00700.HK", "10000", "1", "0");
    record.set_isrealtime("0");
    // The mark needs both a record that is not real time and a false second argument. The first
    // and third checks each take one of the two away.
    EXPECT_FALSE(CompactRow::setMraketSocketMd(record, true, {}).showDelay);
    EXPECT_TRUE(CompactRow::setMraketSocketMd(record, false, {}).showDelay);
    record.set_isrealtime("1");
    EXPECT_FALSE(CompactRow::setMraketSocketMd(record, false, {}).showDelay);

    // The name has to be cleared first, or the result could come from the record and the lookup in
    // the watchlist would go untested.
    record.clear_name();
    const QList<QZStockItem> watchlist{QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000")};
    EXPECT_EQ(CompactRow::setMraketSocketMd(record, true, watchlist).name, "腾讯控股");
    // The record keeps the name.
    EXPECT_EQ(record.name(), "腾讯控股");
    SimpleBysecurityCodesVO other = fastRowRecord("AAPL", "20000", "1", "0");
    other.clear_name();
    // A code the watchlist does not hold leaves the name empty; it does not borrow the name of
    // another item.
    EXPECT_EQ(CompactRow::setMraketSocketMd(other, true, watchlist).name, "");
    EXPECT_EQ(CompactRow::interceptTheEndOfTheString("00700.hk"), "00700");
}

// ---- The panel's rules --------------------------------------------------------------------------

qz::OptionalGroupDict fastPanelGroups(bool withAll = true)
{
    qz::OptionalGroupDict dict;
    dict.present = true;
    auto group = [](const char *id, const char *name, const char *order) {
        qz::OptionalGroup g;
        g.groupId = QString::fromUtf8(id);
        g.groupName = QString::fromUtf8(name);
        g.groupOrderNum = QString::fromUtf8(order);
        return g;
    };
    // Passing false gives the dictionary without 全部, the case in which a saved group can become
    // the start group.
    if (withAll)
        dict.system << group("100", "全部", "1");
    // The order numbers interleave the two lists: 科技 has 4 and belongs between 美股 with 3 and 沪深
    // with 5. Joining system and custom groups without sorting would therefore give a wrong strip.
    dict.system << group("101", "港股", "2") << group("102", "美股", "3") << group("103", "沪深", "5");
    dict.custom << group("21", "科技", "4") << group("22", "长线", "6");
    return dict;
}

TEST(QZFasterOptionalRowTest, APriceIsNeverCutInANarrowRow)
{
    // A futures price in the detail page's 190-pt column once lost its
    // leading digit ("7075.000" for 17075.000).
    const QFont font;
    for (const int width : {150, 190, 250}) {
        for (const char *price : {"9.45", "17075.000", "123456.789", "--"}) {
            SCOPED_TRACE(std::to_string(width) + " " + price);
            const QRect row(0, 0, width, 40);
            // The change column takes a quarter of the row but at least 56 pixels, plus a gap of
            // 4. At width 150 a quarter is 37, so 56 applies and the price must end at 149 - 56 -
            // 4 = 89 or before; at width 250 it is 62, and the limit is 183.
            const auto fit = CompactRow::fitPrice(row, QString::fromLatin1(price), font);
            QFont used = font;
            // The text is measured in the size that fitPrice returned, since the starting font
            // says nothing about the width of a price that was shrunk to fit.
            used.setPixelSize(fit.pixelSize);
            EXPECT_GE(fit.pixelSize, 10);
            EXPECT_LE(QFontMetrics(used).horizontalAdvance(QString::fromLatin1(price)), fit.rect.width());
            EXPECT_GE(fit.rect.left(), row.left());
            // Clear of the change column on its right.
            EXPECT_LE(fit.rect.right(), row.right() - std::max(width / 4, 56) - 4);
        }
    }
}

TEST(QZFasterOptionalPanelLogicTest, StartGroupAndSavedPreference)
{
    using L = QZFasterOptionalLogic;
    // A stored -1 and a preference that was never stored read the same, so callers have one value
    // for "no group chosen".
    EXPECT_EQ(L::savedGroupText(QVariant(-1)), "-1");
    EXPECT_EQ(L::savedGroupText(QVariant()), "-1");
    EXPECT_EQ(L::savedGroupText(QVariant(QStringLiteral("21"))), "21");
    // Before the groups load, the default starts on nothing.
    EXPECT_EQ(L::startGroupTag(QVariant(-1), qz::OptionalGroupDict()), "-1");
    // A saved user group gives way to 全部 while it is known.
    EXPECT_EQ(L::startGroupTag(QVariant(QStringLiteral("21")), fastPanelGroups()), "100");
    // With no 全部 in the dictionary the saved group is used as it stands.
    EXPECT_EQ(L::startGroupTag(QVariant(QStringLiteral("21")), fastPanelGroups(false)), "21");
}

TEST(QZFasterOptionalPanelLogicTest, ListIndexByGroup)
{
    using L = QZFasterOptionalLogic;
    // The map leads from a group's title to its id. It lets 103 be placed without a name: the id
    // belongs to 沪深, whose list is 3.
    const QVariantMap file{{QStringLiteral("全部"), QStringLiteral("100")}, {QStringLiteral("沪深"), QStringLiteral("103")}};
    EXPECT_EQ(L::listIndexOfGroup("100", QStringLiteral("全部"), {}), 0);
    EXPECT_EQ(L::listIndexOfGroup("101", QStringLiteral("港股"), {}), 1);
    EXPECT_EQ(L::listIndexOfGroup("102", QStringLiteral("美股"), {}), 2);
    EXPECT_EQ(L::listIndexOfGroup("103", QString(), file), 3);
    // Two user groups share list 4; an unknown id opens it too.
    EXPECT_EQ(L::listIndexOfGroup("21", QString(), file), 4);
    EXPECT_EQ(L::listIndexOfGroup("22", QString(), file), 4);
    // With neither a name nor a map to go by, the lookup still returns a usable list index and no
    // error value.
    EXPECT_EQ(L::listIndexOfGroup("zz", QString(), {}), 4);
}

TEST(QZFasterOptionalPanelLogicTest, StripByOrderNumberWithoutAShares)
{
    // The second argument admits the A-share group. When it is false 沪深 leaves both lists, so a
    // title and its tag keep the same index.
    const auto strip = QZFasterOptionalLogic::stripData(fastPanelGroups(), false);
    EXPECT_EQ(strip.titles, (QStringList{"全部", "港股", "美股", "科技", "长线"}));
    EXPECT_EQ(strip.tags, (QStringList{"100", "101", "102", "21", "22"}));
    const auto all = QZFasterOptionalLogic::stripData(fastPanelGroups(), true);
    // With A shares the order is 1, 2, 3, 4, 5, 6, which puts 沪深 at index 4, behind the custom
    // group 科技.
    EXPECT_EQ(all.titles.at(4), "沪深");
    // Market 0 stands for all the titles, another known market for its own title alone, and an
    // unknown one such as 7 for an empty list.
    EXPECT_EQ(QZFasterOptionalLogic::marketTitles(0, false), (QStringList{"全部", "港股", "美股"}));
    EXPECT_EQ(QZFasterOptionalLogic::marketTitles(0, true).size(), 4);
    EXPECT_EQ(QZFasterOptionalLogic::marketTitles(2, true), QStringList{"美股"});
    EXPECT_TRUE(QZFasterOptionalLogic::marketTitles(7, true).isEmpty());
}

TEST(QZFasterOptionalPanelLogicTest, SelectionAfterADelete)
{
    using L = QZFasterOptionalLogic;
    // These are the tags left once 21 is gone, whereas the index passed in is the deleted tab's
    // place before that. Index 2 therefore steps back to index 1, which is 101.
    const QStringList after{"100", "101", "22"};
    // The selected third tab (index 2) selects the second.
    EXPECT_EQ(L::tagAfterDelete("21", "21", 2, after), "101");
    // The selected first selects the new first.
    EXPECT_EQ(L::tagAfterDelete("100", "100", 0, QStringList{"101", "22"}), "101");
    // A group that was not selected keeps the selection.
    EXPECT_FALSE(L::tagAfterDelete("21", "22", 2, after));
    // With no tab left there is nothing to select, so the result is empty even though the deleted
    // group was the selected one.
    EXPECT_FALSE(L::tagAfterDelete("21", "21", 0, QStringList()));
}

TEST(QZFasterOptionalPanelLogicTest, ClipboardControl)
{
    const QVariantList control = QZFasterOptionalLogic::clipboardControl(
        QSize(220, 700), QSize(1201, 901), QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"), 0);
    // The checks below index into the list, so a wrong length has to end the test here.
    ASSERT_EQ(control.size(), 5);
    EXPECT_EQ(control.at(0).toString(), "QZFasterOptionalVC");
    // The frame is the panel grown by 4 each way, 220 by 700 to 224 by 704, and centred in the
    // window. Integer halves are used: 1201 / 2 is 600 and 600 - 112 gives x = 488, while 901 / 2
    // is 450 and 450 - 352 gives y = 98.
    EXPECT_EQ(control.at(1).toList(), (QVariantList{600 - 112, 450 - 352, 224, 704}));
    EXPECT_EQ(control.at(2).toMap().value("code").toString(), "00700.HK");
    EXPECT_EQ(control.at(3).toULongLong(), 0u);
    EXPECT_EQ(control.at(4).toInt(), 0);
    const QVariantList empty = QZFasterOptionalLogic::clipboardControl(QSize(10, 10), QSize(), std::nullopt, 0);
    // Without a stock the list keeps its layout, and the name at index 2 reads as an empty string.
    EXPECT_EQ(empty.at(2).toMap().value("name").toString(), "");
}

} // namespace
