/*
 * Checks how the text typed into an indicator editor becomes a stored period. A TechEditorLogic is
 * built from a table spec and loaded from the stored model; each keystroke then goes through
 * textDidChange, and leaving the field goes through textDidEndEditing, either of which may replace
 * the text. The first test runs this path over a table of cases, and the others cover the posts,
 * the number parsing, the tables themselves, and switches and colours. ChartTechModelsScope is
 * created before a logic loads, and TechSettingsPosts collects the indicator numbers posted by
 * edits.
 */
#include "charts/params/QZTechIndexMACDModel.h"
#include "charts/settings/QZTechEditorLogic.h"
#include "charts/settings/QZTechEditorTables.h"
#include "charts/settings/QZTechFieldEngine.h"

#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/settings/TechSettingsPosts.h"

#include "platform/QZNotificationCenter.h"

#include <QObject>

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using qz::TechEditorLogic;
using qz::TechEditorTables;
using qz::TechFieldEngine;

namespace {

// One editing session in one field. typed and storedWhileTyping are read with the same index, so
// they must be equally long. For MA tag 1, typing 1, 15, 150, 1500 stores 1, 15, 150 and then
// still 150, because 1500 is over the range; leaving cuts it to 1000.
struct TechFieldKeystrokes
{
    const char *editor;
    int tag;
    // Each entry is the whole text of the field, not the single character added.
    QStringList typed;                  // the field's text after each keystroke
    QList<qint64> storedWhileTyping;    // the period after each keystroke
    const char *textOnLeaving;          // null: the text is left as it is
    qint64 storedOnLeaving;
};

class TechFieldEngineTableTest : public ::testing::TestWithParam<TechFieldKeystrokes>
{
protected:
    // As a fixture member it is built anew for each row of the table, before load() reads the
    // models.
    ChartTechModelsScope m_scope;
};

TEST_P(TechFieldEngineTableTest, TypedTextLeavingAndStoredValue)
{
    const TechFieldKeystrokes &c = GetParam();
    const qz::TechEditorSpec *spec = TechEditorTables::specForName(QString::fromLatin1(c.editor));
    // Stops the case on a mistyped editor name, since the spec is dereferenced next.
    ASSERT_NE(spec, nullptr);
    TechEditorLogic logic(*spec);
    logic.load();
    const QString key = spec->fieldWithTag(c.tag)->key;
    QString field;
    for (int i = 0; i < c.typed.size(); ++i) {
        const qz::TechFieldOutcome out = logic.textDidChange(c.tag, c.typed.at(i));
        // An outcome without text means that the typed text stands. The corrected text is what
        // leaving the field later sees: OBV's "3a" is emptied at once while 3 stays stored, and
        // leaving the empty field then gives 2.
        field = out.text.value_or(c.typed.at(i));
        EXPECT_EQ(logic.value(key), c.storedWhileTyping.at(i)) << "after " << qPrintable(c.typed.at(i));
    }
    const qz::TechFieldOutcome end = logic.textDidEndEditing(c.tag, field);
    field = end.text.value_or(field);
    if (c.textOnLeaving) {
        EXPECT_EQ(field, QString::fromUtf8(c.textOnLeaving));
    }
    // Leaving can change the period even when no keystroke did. RSI tag 3 holds 80 through "5" and
    // "50", both below 51, and ends at 51.
    EXPECT_EQ(logic.value(key), c.storedOnLeaving);
    // What the editor holds is what the charts read.
    const QVariantMap stored = TechEditorTables::coderFromModel(
        spec->name, QZPreferenceManager::sharePreferManager()->getTechPerferenceInfoByModelKey(spec->name));
    EXPECT_EQ(stored.value(key).toLongLong(), c.storedOnLeaving);
}

// When the first keystroke is out of range, the first stored number is the one the model was
// loaded with, such as 30 for OBV. The editors differ in when they cut: MTM keeps 15 when 150 is
// typed and becomes 120 on leaving, while CCI goes to 100 at the keystroke itself. Accepted text
// keeps its leading zeros, so "007" stays on show with 7 stored.
INSTANTIATE_TEST_SUITE_P(
    TechFieldEngine, TechFieldEngineTableTest,
    ::testing::Values(
        // MA: over range cut on leaving; empty stays empty with the last period.
        TechFieldKeystrokes{"MA", 0, {"1001"}, {5}, "1000", 1000},
        TechFieldKeystrokes{"MA", 0, {""}, {5}, "", 5},
        TechFieldKeystrokes{"MA", 1, {"1", "15", "150", "1500"}, {1, 15, 150, 150}, "1000", 1000},
        TechFieldKeystrokes{"MA", 0, {"1", "12", "12a"}, {1, 12, 12}, "", 12},
        TechFieldKeystrokes{"MA", 2, {"0"}, {0}, "0", 0},
        // EMA: zeros shown as one "0", an empty field becomes "0".
        TechFieldKeystrokes{"EMA", 0, {"0", "00", "000"}, {0, 0, 0}, "0", 0},
        TechFieldKeystrokes{"EMA", 0, {"1", "12", "12a"}, {1, 12, 12}, "0", 0},
        // VOL and VOLV: 2..500, the nearest bound on leaving.
        TechFieldKeystrokes{"VOL", 0, {"5", "50", "501"}, {5, 50, 50}, "500", 500},
        TechFieldKeystrokes{"VOL", 0, {"1"}, {5}, "2", 2},
        TechFieldKeystrokes{"VOLV", 2, {""}, {20}, "2", 2},
        TechFieldKeystrokes{"VOL", 1, {"0", "00", "007"}, {10, 10, 7}, "007", 7},
        // Bands: upper 51..100, lower 1..49.
        TechFieldKeystrokes{"RSI", 3, {"5", "50"}, {80, 80}, "51", 51},
        TechFieldKeystrokes{"RSI", 4, {"5", "50"}, {5, 5}, "49", 49},
        TechFieldKeystrokes{"WR", 3, {""}, {20}, "1", 1},
        TechFieldKeystrokes{"WR", 2, {""}, {80}, "51", 51},
        TechFieldKeystrokes{"RSI", 0, {"1", "13", "130"}, {6, 13, 13}, "120", 120},
        TechFieldKeystrokes{"WR", 1, {"6", "61"}, {6, 6}, "60", 60},
        TechFieldKeystrokes{"KDJ", 1, {"3", "31"}, {3, 3}, "30", 30},
        // MACD, DMA, BOLL.
        TechFieldKeystrokes{"MACD", 1, {"2", "25", "250"}, {2, 25, 25}, "200", 200},
        TechFieldKeystrokes{"BOLL", 1, {""}, {2}, "", 2},
        TechFieldKeystrokes{"BOLL", 1, {"1", "10", "101"}, {1, 10, 10}, "100", 100},
        TechFieldKeystrokes{"BOLL", 1, {"0"}, {0}, "0", 0},
        TechFieldKeystrokes{"BOLL", 0, {"1000"}, {20}, "999", 999},
        // Period-and-average editors.
        TechFieldKeystrokes{"MTM", 0, {"1", "15", "150"}, {12, 15, 15}, "120", 120},
        TechFieldKeystrokes{"PSY", 0, {"1", "15", "150"}, {12, 15, 15}, "100", 100},
        TechFieldKeystrokes{"EMV", 0, {"1", "15", "150"}, {14, 15, 15}, "90", 90},
        TechFieldKeystrokes{"VR", 1, {"6", "61"}, {6, 61}, "61", 61},
        // Single-period editors: over range replaced at once.
        TechFieldKeystrokes{"CCI", 0, {"1", "15", "150"}, {14, 15, 100}, "100", 100},
        TechFieldKeystrokes{"OBV", 0, {"1", "15", "150"}, {30, 15, 100}, "100", 100},
        TechFieldKeystrokes{"ARBR", 0, {"1", "12", "121"}, {26, 12, 120}, "120", 120},
        TechFieldKeystrokes{"ARBR", 0, {"1"}, {26}, "2", 2},
        TechFieldKeystrokes{"OBV", 0, {"3", "3a"}, {3, 3}, "2", 2},
        TechFieldKeystrokes{"CCI", 0, {"0", "00", "007"}, {14, 14, 7}, "007", 7}));

TEST(TechFieldEngine, PostsOnEveryFrameKeystrokeButNotOnRefusedSinglePeriodText)
{
    ChartTechModelsScope scope;
    TechSettingsPosts posts;
    TechEditorLogic ma(*TechEditorTables::specForName(QStringLiteral("MA")));
    ma.load();
    ma.textDidChange(0, QStringLiteral("1a"));
    ma.textDidChange(0, QString());
    // Neither the refused "1a" nor the empty text changes MA's period, yet each one posts MA's
    // number, 16.
    EXPECT_EQ(posts.enums, (QList<qint64>{16, 16}));

    posts.enums.clear();
    TechEditorLogic obv(*TechEditorTables::specForName(QStringLiteral("OBV")));
    obv.load();
    // The refused text is cleared, but nothing is posted.
    EXPECT_EQ(obv.textDidChange(0, QStringLiteral("abc")).text, QString(""));
    obv.textDidChange(0, QString());
    // Leaving with 30, the period already held, is no change and so stays silent as well.
    obv.textDidEndEditing(0, QStringLiteral("30"));
    EXPECT_TRUE(posts.enums.isEmpty());
    EXPECT_EQ(obv.value(QStringLiteral("countPeriod")), 30);
    // An empty field falls back to the lower bound 2. This does change the period, so OBV's number
    // is posted once.
    obv.textDidEndEditing(0, QString());
    EXPECT_EQ(posts.enums, QList<qint64>{12});
    EXPECT_EQ(obv.value(QStringLiteral("countPeriod")), 2);
}

TEST(TechFieldEngine, IntegerValueReadsLikeAField)
{
    // Empty text reads as 0 here, although inputShouldNumber does not count it as a number.
    EXPECT_EQ(TechFieldEngine::integerValue(QString()), 0);
    EXPECT_EQ(TechFieldEngine::integerValue(QStringLiteral("007")), 7);
    EXPECT_EQ(TechFieldEngine::integerValue(QStringLiteral("-5")), -5);
    // Reading stops at the first character that is not a digit, so the 3 after the x is lost.
    EXPECT_EQ(TechFieldEngine::integerValue(QStringLiteral("12x3")), 12);
    // A number too large for 64 bits stops at the maximum, which lets the range checks see it as
    // too high.
    EXPECT_EQ(TechFieldEngine::integerValue(QStringLiteral("99999999999999999999999")),
              std::numeric_limits<qint64>::max());
    EXPECT_FALSE(TechFieldEngine::inputShouldNumber(QString()));
    // Full-width digits are refused; ordinary ones pass, with or without leading zeros.
    EXPECT_FALSE(TechFieldEngine::inputShouldNumber(QStringLiteral("１２")));
    EXPECT_TRUE(TechFieldEngine::inputShouldNumber(QStringLiteral("0012")));
    // A huge typed number is above the range, not a wrapped small one.
    const qz::TechFieldRule ma{0, 1000, qz::TechFieldRule::None};
    EXPECT_EQ(TechFieldEngine::textDidEndEditing(ma, QStringLiteral("99999999999999999999")).text,
              QStringLiteral("1000"));
    // While typing, a number over the range gives no value to store, so the old period stays until
    // the field is left.
    EXPECT_FALSE(TechFieldEngine::textDidChange(ma, QStringLiteral("99999999999999999999")).value);
}

TEST(TechEditorTables, SeventeenEditorsInRowOrderWithTheirEnums)
{
    // The order is part of the contract, because a position here is the editor's row in the
    // settings window: MA is 0, KDJ 4 and ARBR 7. Inserting a name shifts the rows after it.
    const QStringList expected{"MA", "VOL", "VOLV", "MACD", "KDJ", "RSI", "BOLL", "ARBR", "CCI",
                               "DMA", "EMV", "EMA", "WR", "MTM", "OBV", "PSY", "VR"};
    EXPECT_EQ(TechEditorTables::techNameArr(), expected);
    for (const QString &name : expected) {
        const qz::TechEditorSpec *spec = TechEditorTables::specForName(name);
        ASSERT_NE(spec, nullptr);
        // Edits post this number, so it has to agree with the one the preference manager gives for
        // the same name.
        EXPECT_EQ(spec->techEnum, QZPreferenceManager::getTechIndexEnumFromTechIndexName(name)) << qPrintable(name);
        EXPECT_EQ(spec->className, QStringLiteral("QZTech%1View").arg(name));
        // Every key the editor touches is a property of the model.
        const QVariantMap coder =
            TechEditorTables::coderFromModel(name, QZPreferenceManager::configDefaultTechInfo().value(name));
        // Values are looked up by key, so a misspelt one would fail to reach the model's property.
        // The failure text names the editor and the key.
        for (const qz::TechFieldSpec &f : spec->fields)
            EXPECT_TRUE(coder.contains(f.key)) << qPrintable(name + " " + f.key);
        for (const qz::TechLineSpec &l : spec->lines) {
            EXPECT_TRUE(coder.contains(l.key)) << qPrintable(name + " " + l.key);
            // A line with no colour title is not required to have a colour key.
            if (!l.colorTitle.isEmpty()) {
                EXPECT_TRUE(coder.contains(l.colorKey)) << qPrintable(name + " " + l.colorKey);
            }
        }
    }
    // An unknown name gives null, so callers must check before using the result.
    EXPECT_EQ(TechEditorTables::specForName(QStringLiteral("XYZ")), nullptr);
    EXPECT_EQ(TechEditorTables::rowForName(QStringLiteral("WR")), 12);
}

TEST(TechEditorLogic, SwitchesAndColoursGoIntoTheStoredModel)
{
    ChartTechModelsScope scope;
    TechSettingsPosts posts;
    TechEditorLogic macd(*TechEditorTables::specForName(QStringLiteral("MACD")));
    macd.load();
    macd.switchClicked(QStringLiteral("haveDIF"), false);
    macd.switchClicked(QStringLiteral("haveDEA"), false);
    macd.switchClicked(QStringLiteral("haveMACD"), false);
    // MTM is not a line of the MACD editor, so the call returns false and posts nothing. The three
    // switches and the one accepted colour make the four posts expected below.
    EXPECT_FALSE(macd.colorChanged(QStringLiteral("MTM"), Qt::red));
    EXPECT_TRUE(macd.colorChanged(QStringLiteral("DEA"), QColor(0x12, 0x34, 0x56)));
    EXPECT_EQ(posts.enums, (QList<qint64>{1, 1, 1, 1}));
    // Read back from the stored preferences and not from macd, which proves that the edits were
    // written through.
    const QZTechIndexMACDModel stored = scope.get<QZTechIndexMACDModel>(QStringLiteral("MACD"));
    EXPECT_FALSE(stored.haveDIF());
    EXPECT_FALSE(stored.haveDEA());
    EXPECT_FALSE(stored.haveMACD());
    EXPECT_EQ(stored.deaColor(), QColor(0x12, 0x34, 0x56));
    // The DIF colour still has its earlier value, so changing DEA touched only its own key.
    EXPECT_EQ(stored.difColor(), QColor(QStringLiteral("#039be5")));
}

} // namespace
