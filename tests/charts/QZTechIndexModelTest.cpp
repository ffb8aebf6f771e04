/*
 * Checks how the indicator models hold, write and read their fields, independent of the preference
 * store. A model encodes itself into a map, the map may pass through the platform archive, and a
 * new model is built from what comes back. Besides the plain round trip, the tests fix three
 * special rules: absent keys, colours that cannot be changed, and thresholds filled in on reading.
 */
#include "charts/params/QZTechIndexEMAModel.h"
#include "charts/params/QZTechIndexMACDModel.h"
#include "charts/params/QZTechIndexMAModel.h"
#include "charts/params/QZTechIndexRSIModel.h"
#include "charts/params/QZTechIndexVOLModel.h"
#include "charts/params/QZTechIndexVOLVModel.h"
#include "charts/params/QZTechIndexWRModel.h"
#include "platform/QZKeyedArchiver.h"
#include "platform/QZKeyedUnarchiver.h"

#include <gtest/gtest.h>

namespace {

// Given as fractions, not hex: QColor keeps 16 bits a channel, where 0.5 is 0x8000 but #80 becomes
// 0x8080, and its equality sees the difference.
const QColor kFixedPurple = QColor::fromRgbF(0.5f, 0.0f, 0.5f);
const QColor kFixedOrange = QColor::fromRgbF(1.0f, 0.5f, 0.0f);

// Through the platform archive and back, as the preference store keeps it.
QVariantMap throughArchive(const QVariantMap &coder)
{
    const QByteArray data = QZKeyedArchiver::archivedDataWithRootObject(coder);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that has a result.
    EXPECT_FALSE(data.isEmpty());
    return QZKeyedUnarchiver::unarchiveObjectWithData(data).toMap();
}

QColor colorIn(const QVariantMap &coder, const QString &key)
{
    const QVariantList c = coder.value(key).toList();
    // Absent or malformed colours become an invalid colour, so the caller's comparison fails
    // instead of an index running off the list.
    if (c.size() != 4)
        return QColor();
    return QColor::fromRgbF(c[0].toFloat(), c[1].toFloat(), c[2].toFloat(), c[3].toFloat());
}

} // namespace

TEST(QZTechIndexModel, PlainModelIsEmpty)
{
    const QZTechIndexMAModel ma;
    EXPECT_EQ(ma.movingAvgPeriod1(), 0);
    EXPECT_FALSE(ma.haveMA1());
    EXPECT_FALSE(ma.ma1Color().isValid());
    // Null, not just empty: a text that was never set stays distinguishable.
    EXPECT_TRUE(ma.indexName().isNull());
    EXPECT_TRUE(ma.info().isNull());
}

TEST(QZTechIndexModel, ArchiveRoundTripKeepsEveryField)
{
    QZTechIndexMAModel ma;
    ma.setIndexName("MA");
    ma.setInfo(QString::fromUtf8("MA移动平均线\n说明"));
    ma.setMovingAvgPeriod1(5);
    ma.setMovingAvgPeriod7(500);
    ma.setHaveMA1(true);
    ma.setHaveMA6(true);
    ma.setMa1Color(QColor("#039be5"));
    // Alpha 0.4 makes sure the fourth channel survives as well.
    ma.setMa7Color(QColor::fromRgbF(0.1f, 0.2f, 0.3f, 0.4f));

    QVariantMap coder;
    ma.encodeWithCoder(coder);
    const QVariantMap stored = throughArchive(coder);
    // Switches are integers in the archive, not booleans.
    EXPECT_EQ(stored.value("haveMA1").typeId(), QMetaType::LongLong);
    EXPECT_EQ(stored.value("haveMA1").toLongLong(), 1);
    EXPECT_EQ(stored.value("haveMA2").toLongLong(), 0);
    EXPECT_EQ(stored.value("movingAvgPeriod7").toLongLong(), 500);
    EXPECT_EQ(stored.value("indexName").toString(), "MA");

    const QZTechIndexMAModel back = QZTechIndexMAModel::initWithCoder(stored);
    EXPECT_EQ(back, ma);
    EXPECT_EQ(back.ma7Color(), ma.ma7Color());
    // A colour that was never set must come back invalid, not as black.
    EXPECT_FALSE(back.ma2Color().isValid());
}

TEST(QZTechIndexModel, MissingKeysReadAsZeroOffAndNothing)
{
    // Hand-written input with a plain int and a number as text; both convert.
    const QZTechIndexEMAModel ema = QZTechIndexEMAModel::initWithCoder(
        {{"haveEMA3", 1}, {"movingAvgPeriod2", QString("12")}, {"ema1Color", QString("#ff0000")}});
    EXPECT_TRUE(ema.haveEMA3());
    EXPECT_FALSE(ema.haveEMA1());
    EXPECT_EQ(ema.movingAvgPeriod2(), 12);
    EXPECT_EQ(ema.movingAvgPeriod1(), 0);
    // A colour in a form the archive never writes is no colour.
    EXPECT_FALSE(ema.ema1Color().isValid());
    EXPECT_TRUE(ema.indexName().isNull());
}

TEST(QZTechIndexModel, FixedColoursIgnoreWhatIsStored)
{
    QZTechIndexVOLModel vol;
    vol.setVolColor(Qt::red);
    EXPECT_EQ(vol.volColor(), kFixedPurple);
    QVariantMap coder;
    vol.encodeWithCoder(coder);
    // The fixed colour is also what gets written, not the red that was set.
    EXPECT_EQ(colorIn(throughArchive(coder), "volColor"), kFixedPurple);

    QZTechIndexVOLVModel volv;
    volv.setVolTdxColor(Qt::green);
    EXPECT_EQ(volv.volTdxColor(), kFixedPurple);

    QZTechIndexMACDModel macd;
    EXPECT_EQ(macd.macdColor(), kFixedOrange);
    QVariantMap macdCoder;
    macd.encodeWithCoder(macdCoder);
    EXPECT_EQ(colorIn(macdCoder, "macdColor"), kFixedOrange);
}

TEST(QZTechIndexModel, RsiThresholdsHaveReadDefaultsWrNone)
{
    const QZTechIndexRSIModel rsi = QZTechIndexRSIModel::initWithCoder({{"movingAvgPeriod1", 6}});
    // Must come before the first read of rsi, because reading a threshold of 0 replaces it with
    // the default inside the model, even a const one.
    const QZTechIndexRSIModel copy = rsi;
    EXPECT_EQ(rsi.upperValue(), 80);
    EXPECT_EQ(rsi.lowerValue(), 20);
    // The copy was taken before the read: it still holds the zeros...
    EXPECT_NE(copy, rsi);
    // ...and writes the defaults all the same.
    QVariantMap coder;
    copy.encodeWithCoder(coder);
    EXPECT_EQ(coder.value("upperValue").toLongLong(), 80);
    EXPECT_EQ(coder.value("lowerValue").toLongLong(), 20);
    // Encoding filled in the copy's thresholds too, 0 to 80 and 0 to 20, so the two are equal
    // again.
    EXPECT_EQ(copy, rsi);

    QZTechIndexRSIModel set;
    set.setUpperValue(70);
    // A value that was set is kept; only 0 is replaced.
    EXPECT_EQ(set.upperValue(), 70);

    const QZTechIndexWRModel wr = QZTechIndexWRModel::initWithCoder({{"countPeriod1", 10}});
    // The same gap in a WR model stays 0.
    EXPECT_EQ(wr.upperValue(), 0);
    EXPECT_EQ(wr.lowerValue(), 0);
}
