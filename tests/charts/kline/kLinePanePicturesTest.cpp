// The pieces the K-line chart keeps from frame to frame (the panes' guide
// pixels, laid back by their lit spans; the laid-out texts of the tags, dates
// and marks) give the frame that painting everything afresh gives (where the
// series lines' segments are cut apart, within a few levels): at a close zoom
// and zoomed out, in both skins, at one and two device pixels per point, with
// the cross-hair shown, and after the changes that must drop what was kept (a
// live update of the newest bar, a resize, a skin switch, older bars scrolled
// in).

#include "charts/drawing/QZKDrawItem.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineDrawLayer.h"
#include "charts/kline/QZKlineLitSpans.h"
#include "charts/kline/QZKlineTechIdxView.h"
#include "charts/kline/kLine.h"
#include "charts/params/QZTechIndexMACDModel.h"
#include "charts/params/QZTechIndexVOLModel.h"
#include "common/QZPreferenceManager.h"
#include "tests/charts/kline/KlineChartPixels.h"
#include "tests/charts/kline/KlineSandboxBars.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace kline_pane_pictures_test {

TEST(QZKlineLitSpans, LaysBackExactlyTheLitPixelsAndClearsTheRest)
{
    struct Case {
        const char *name;
        std::vector<QRect> lit; // rectangles of lit pixels
    };
    const Case cases[] = {
        {"nothing lit", {}},
        {"the first and the last pixel", {QRect(0, 0, 1, 1), QRect(99, 39, 1, 1)}},
        {"edges of the box", {QRect(0, 0, 1, 40), QRect(99, 0, 1, 40), QRect(0, 0, 100, 1), QRect(0, 39, 100, 1)}},
        // Gaps just under, at and over the joining width.
        {"dashes", {QRect(3, 10, 4, 1), QRect(22, 10, 4, 1), QRect(42, 10, 4, 1), QRect(63, 10, 4, 1)}},
        {"whole rows", {QRect(0, 5, 100, 3), QRect(0, 38, 100, 2)}},
        {"every pixel", {QRect(0, 0, 100, 40)}},
    };
    std::mt19937 random(5);
    // On a clear picture, and on one filled with an opaque background.
    for (const quint32 clear : {0u, 0xff1a2b3cu})
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " on " << Qt::hex << clear);
            QImage source(100, 40, QImage::Format_ARGB32_Premultiplied);
            source.fill(clear);
            for (const QRect &rect : c.lit)
                for (int y = rect.top(); y <= rect.bottom(); ++y)
                    for (int x = rect.left(); x <= rect.right(); ++x)
                        source.setPixel(x, y,
                                        qPremultiply(qRgba(int(random() % 256), 40, 90,
                                                           128 + int(random() % 128))));
            const qz::QZKlineLitSpans spans(source, clear);
            if (c.lit.empty()) {
                EXPECT_TRUE(spans.spans().isEmpty());
            }
            // The target holds the last frame's series: anything.
            QImage target(source.size(), source.format());
            for (int y = 0; y < target.height(); ++y)
                for (int x = 0; x < target.width(); ++x)
                    target.setPixel(
                        x, y,
                        qPremultiply(qRgba(200, int(random() % 256), 10, int(random() % 256))));
            ASSERT_TRUE(spans.restore(target));
            EXPECT_SAME_PICTURE(source, target);
            // The spans hold their pixels: the picture they came from may go.
            const QImage kept = source.copy();
            source.fill(0xff102030);
            target.fill(0xff304050);
            ASSERT_TRUE(spans.restore(target));
            EXPECT_SAME_PICTURE(kept, target);
        }
}

TEST(QZKlineLitSpans, ATargetOfAnotherShapeIsLeftAsItIs)
{
    QImage source(30, 20, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::transparent);
    source.setPixel(4, 7, 0xff808080);
    const qz::QZKlineLitSpans spans(source);
    EXPECT_TRUE(spans.fits(source));
    for (QImage target : {QImage(31, 20, QImage::Format_ARGB32_Premultiplied), QImage(30, 20, QImage::Format_RGB32),
                          QImage()}) {
        if (!target.isNull())
            target.fill(0xff00ff00);
        const QImage before = target.copy();
        EXPECT_FALSE(spans.restore(target));
        EXPECT_TRUE(target == before);
    }
    // A picture of another depth gives nothing to lay back.
    const QImage gray(30, 20, QImage::Format_Grayscale8);
    EXPECT_FALSE(qz::QZKlineLitSpans(gray).fits(gray));
}

class KLinePanePictures : public qz::test::KlineChartPixelsFixture
{
protected:
    void TearDown() override
    {
        kLine::setDrawsBarsTogether(true);
        qz::test::KlineChartPixelsFixture::TearDown();
    }

    static QImage render(QZKlineChart &chart, double ratio) { return renderChart(chart, ratio); }

    // The frame painted with nothing kept (every bar by calls of its own,
    // the guides drawn afresh), then the frame on what is kept, twice.
    static void expectKeptFrameIsFresh(QZKlineChart &chart, double ratio, const char *what)
    {
        SCOPED_TRACE(what);
        kLine::setDrawsBarsTogether(false);
        const QImage reference = render(chart, ratio);
        kLine::setDrawsBarsTogether(true);
        EXPECT_SAME_PICTURE(reference, render(chart, ratio));
        EXPECT_SAME_PICTURE(reference, render(chart, ratio));
    }

    static void zoomTo(QZKlineChart &chart, qint64 level)
    {
        while (chart.model().kLineLvl() < level)
            chart.expandKline();
        while (chart.model().kLineLvl() > level)
            chart.shrinkKline();
        ASSERT_EQ(chart.model().kLineLvl(), level);
    }

    // Day bars with the VOL, MACD and KDJ panes worked out.
    static KLineChartEntity threePaneEntity()
    {
        KLineChartEntity entity = qz::test::sandboxDayChart(1300);
        entity.volCharts = QList<qint64>{0, 1, 2};
        for (qint64 kind : *entity.volCharts)
            KLineCommon::_calculateTechIndex(kind, &entity, true);
        return entity;
    }

    static void showChart(QZKlineChart &chart, const KLineChartEntity &entity, qint64 level)
    {
        chart.resize(1100, 720);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
        chart.drawKLineChart(entity, true, true);
        zoomTo(chart, level);
        ASSERT_EQ(chart.volChartViews().size(), 3);
    }

    // The newest bar jumps to a new high on more volume: the panes' ranges,
    // tags and guide lines move.
    static void newHighOnNewestBar(QZKlineChart &chart, double volumeFactor)
    {
        KLineChartEntity &shown = chart.model().kLineEntity();
        QList<KLineChartRecordEntity> *bars = shown.recordsOf<KLineChartRecordEntity>();
        ASSERT_TRUE(bars && !bars->isEmpty());
        KLineChartRecordEntity &newest = bars->last();
        const double high = newest.high.toDouble() * 1.08;
        newest.high = QString::number(high, 'f', 3);
        newest.price = QString::number(high * 0.995, 'f', 3);
        newest.volume = QString::number(newest.volume.toDouble() * volumeFactor, 'f', 0);
        for (qint64 kind : {qint64(16), qint64(0), qint64(1), qint64(2)})
            KLineCommon::_calculateTechIndex(kind, &shown, true);
        chart.model().recordsChanged(bars->size() - 1);
    }
};

TEST_F(KLinePanePictures, KeptPiecesGiveTheFreshFrameThroughLiveUpdatesResizesAndSkinSwitches)
{
    QZPreferenceManager::setPreferenceValue(true, "QZShowCrossCurveLine");
    const KLineChartEntity entity = threePaneEntity();
    for (qint64 level : {5, 1}) {
        applySkin(0);
        QZKlineChart chart(true, true);
        showChart(chart, entity, level);
        SCOPED_TRACE(testing::Message() << "level " << level);
        for (double ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "at " << ratio);
            expectKeptFrameIsFresh(chart, ratio, "white skin");
            applySkin(1);
            expectKeptFrameIsFresh(chart, ratio, "switched to the dark skin");
            applySkin(0);
            expectKeptFrameIsFresh(chart, ratio, "back in the white skin");
        }

        newHighOnNewestBar(chart, 6);
        expectKeptFrameIsFresh(chart, 1.0, "after a live update");
        expectKeptFrameIsFresh(chart, 2.0, "after a live update, two pixels per point");

        // Older bars, where every range differs.
        chart.setContentOffset(QPointF(chart.contentOffset().x() / 2, chart.contentOffset().y()));
        expectKeptFrameIsFresh(chart, 1.0, "older bars");

        chart.resize(1040, 760);
        QCoreApplication::processEvents();
        expectKeptFrameIsFresh(chart, 1.0, "after a resize");
        expectKeptFrameIsFresh(chart, 2.0, "after a resize, two pixels per point");

        // The cross-hair over the middle pane.
        const QZKlineTechIdxView *pane = chart.volChartViews().at(1);
        const QPointF point = QPointF(pane->geometry().center()) + QPointF(-120, 10);
        QEnterEvent enter(point, point, chart.viewport()->mapToGlobal(point));
        QApplication::sendEvent(&chart, &enter);
        chart.updateTipsLine(true);
        QMouseEvent move(QEvent::MouseMove, point, chart.viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(chart.viewport(), &move);
        QCoreApplication::processEvents();
        ASSERT_TRUE(chart.tipsLineVisible());
        expectKeptFrameIsFresh(chart, 1.0, "with the cross-hair shown");
        applySkin(1);
        expectKeptFrameIsFresh(chart, 2.0, "with the cross-hair shown, dark skin");
    }
}

// A pane over nothing but the chart's background fills its picture with it
// and lays it down as it is; the cross-hair's lines run under the panes, so
// while they show the panes let them through, and once they hide the panes
// are opaque again. Each first frame equals the frame painted with nothing
// kept.
TEST_F(KLinePanePictures, APaneIsOpaqueOnlyWhileNothingShowsUnderIt)
{
    const KLineChartEntity entity = threePaneEntity();
    for (double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "at " << ratio);
        applySkin(0);
        QZKlineChart chart(true, true);
        showChart(chart, entity, 5);
        // Wherever the window put the pointer, it is off the chart.
        QEvent off(QEvent::Leave);
        QApplication::sendEvent(&chart, &off);
        const QZKlineTechIdxView *pane = chart.volChartViews().at(1);
        const auto expectFresh = [&](const QImage &kept, const char *what) {
            SCOPED_TRACE(what);
            kLine::setDrawsBarsTogether(false);
            const QImage reference = render(chart, ratio);
            kLine::setDrawsBarsTogether(true);
            EXPECT_SAME_PICTURE(reference, kept);
        };
        render(chart, ratio);
        const QImage opaque = render(chart, ratio);
        EXPECT_FALSE(pane->opaqueContentRect().isEmpty());
        expectFresh(opaque, "no cross-hair");

        const QPointF point = QPointF(pane->geometry().center()) + QPointF(-120, 10);
        QEnterEvent enter(point, point, chart.viewport()->mapToGlobal(point));
        QApplication::sendEvent(&chart, &enter);
        chart.updateTipsLine(true);
        QMouseEvent move(QEvent::MouseMove, point, chart.viewport()->mapToGlobal(point),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart.viewport(), &move);
        QCoreApplication::processEvents();
        ASSERT_TRUE(chart.tipsLineVisible());
        const QImage crossed = render(chart, ratio);
        EXPECT_TRUE(pane->opaqueContentRect().isEmpty());
        expectFresh(crossed, "the cross-hair shown over the pane");
        // The vertical line runs down the pane's content: many of its rows
        // change there.
        const QRect content = QRect(pane->contentBgView()->mapTo(&chart, QPoint(0, 0)) * ratio,
                                    pane->contentBgView()->size() * ratio);
        ASSERT_TRUE(chart.moveVLine());
        const double lineX =
            (chart.moveVLine()->frame().x() + chart.moveVLine()->linePoints().first().x() -
             chart.contentOffset().x()) *
            ratio;
        int changedRows = 0;
        for (int y = content.top(); y <= content.bottom(); ++y) {
            bool changed = false;
            for (int x = int(std::floor(lineX)) - 1; x <= int(std::ceil(lineX)) + 1; ++x)
                changed = changed || opaque.pixel(x, y) != crossed.pixel(x, y);
            changedRows += changed;
        }
        EXPECT_GE(changedRows, content.height() / 4);

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&chart, &leave);
        QCoreApplication::processEvents();
        ASSERT_FALSE(chart.tipsLineVisible());
        const QImage left = render(chart, ratio);
        EXPECT_FALSE(pane->opaqueContentRect().isEmpty());
        expectFresh(left, "the cross-hair gone");
        EXPECT_SAME_PICTURE(opaque.copy(content), left.copy(content));
    }
}

// A pane keeps its picture through redraws that give the drawing it shows,
// and draws again on any change of what it shows: each frame on the kept
// path equals the frame painted with nothing kept, taken after it.
TEST_F(KLinePanePictures, APaneKeepsItsPictureOnlyWhileItsDrawingStays)
{
    const KLineChartEntity entity = threePaneEntity();
    for (qint64 level : {5, 1}) {
        for (double ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "level " << level << " at " << ratio);
            applySkin(0);
            QZKlineChart chart(true, true);
            showChart(chart, entity, level);
            const QList<QZKlineTechIdxView *> panes = chart.volChartViews();
            render(chart, ratio);
            const auto paints = [&panes] {
                std::vector<qint64> counts;
                for (const QZKlineTechIdxView *pane : panes)
                    counts.push_back(pane->seriesPaints());
                return counts;
            };
            // The frame on what was kept, against the fresh one after it;
            // then the kept pieces made again for the next step.
            // Per pane: drawn anew, kept, or either (a window paint may have
            // come first).
            using Redrawn = std::vector<std::optional<bool>>;
            const auto expectFresh = [&](const char *what, const Redrawn &redrawn) {
                SCOPED_TRACE(what);
                const std::vector<qint64> before = paints();
                const QImage kept = render(chart, ratio);
                const std::vector<qint64> after = paints();
                for (size_t i = 0; i < redrawn.size(); ++i)
                    if (redrawn[i]) {
                        EXPECT_EQ(after[i] - before[i], *redrawn[i] ? 1 : 0) << "pane " << i;
                    }
                kLine::setDrawsBarsTogether(false);
                const QImage reference = render(chart, ratio);
                kLine::setDrawsBarsTogether(true);
                EXPECT_SAME_LINES_PICTURE(reference, kept);
                render(chart, ratio);
            };
            const Redrawn none{false, false, false};
            const Redrawn all{true, true, true};
            const Redrawn either{std::nullopt, std::nullopt, std::nullopt};
            expectFresh("the same bars redrawn", none);

            KLineChartEntity &shown = chart.model().kLineEntity();
            QList<KLineChartRecordEntity> *bars = shown.recordsOf<KLineChartRecordEntity>();
            ASSERT_TRUE(bars && !bars->isEmpty());
            // More volume at the same price: the volume pane alone moves.
            bars->last().volume = QString::number(bars->last().volume.toDouble() * 3, 'f', 0);
            KLineCommon::_calculateTechIndex(0, &shown, true);
            chart.model().recordsChanged(bars->size() - 1);
            expectFresh("more volume on the newest bar", {true, false, false});

            // A new high: MACD and KDJ move; the volume bar may change colour.
            newHighOnNewestBar(chart, 1);
            expectFresh("a new high on the newest bar", {std::nullopt, true, true});

            // A line's colour in the settings: only the pane of that kind.
            auto macd = m_models->get<QZTechIndexMACDModel>(QStringLiteral("MACD"));
            const QColor green(0x12, 0xa0, 0x3c);
            macd.setDifColor(macd.difColor() == green ? QColor(0xa0, 0x12, 0x3c) : green);
            m_models->set(QStringLiteral("MACD"), macd);
            expectFresh("the MACD line's colour changed", {false, true, false});
            auto vol = m_models->get<QZTechIndexVOLModel>(QStringLiteral("VOL"));
            vol.setHaveVOL(!vol.haveVOL());
            m_models->set(QStringLiteral("VOL"), vol);
            expectFresh("the volume bars switched", {true, false, false});

            applySkin(1);
            expectFresh("switched to the dark skin", all);
            expectFresh("the same bars redrawn, dark skin", none);
            applySkin(0);
            expectFresh("back in the white skin", all);

            chart.setContentOffset(QPointF(chart.contentOffset().x() / 2, chart.contentOffset().y()));
            expectFresh("older bars", all);

            // The window paints the new size first.
            chart.resize(1040, 760);
            QCoreApplication::processEvents();
            expectFresh("after a resize", either);
            expectFresh("the same bars redrawn after the resize", none);
        }
    }
}

// The document under the drawings is kept while the bars stay as they are:
// after frames on the kept picture, each change that moves what it shows
// gives, on its first frame, the frame painted with nothing kept; and the
// painted document alone (as the chart lays it into a picture) is the same.
TEST_F(KLinePanePictures, TheKeptDocumentGivesWayOnTheFirstFrameOfAChange)
{
    const KLineChartEntity entity = threePaneEntity();
    struct Change
    {
        const char *what;
        std::function<void(QZKlineChart &)> make;
    };
    const std::vector<Change> changes = {
        {"the same bars redrawn", [](QZKlineChart &) {}},
        {"a new high on the newest bar", [](QZKlineChart &chart) { newHighOnNewestBar(chart, 2); }},
        {"hollow candles", [](QZKlineChart &chart) { chart.setKDrawType(0); }},
        {"filled candles", [](QZKlineChart &chart) { chart.setKDrawType(1); }},
        {"the dark skin", [](QZKlineChart &) { applySkin(1); }},
        {"the white skin", [](QZKlineChart &) { applySkin(0); }},
        {"older bars",
         [](QZKlineChart &chart) {
             chart.setContentOffset(
                 QPointF(chart.contentOffset().x() / 2, chart.contentOffset().y()));
         }},
        {"fifty points newer",
         [](QZKlineChart &chart) {
             chart.setContentOffset(
                 QPointF(chart.contentOffset().x() + 50, chart.contentOffset().y()));
         }},
        {"a resize",
         [](QZKlineChart &chart) {
             chart.resize(chart.width() - 60, chart.height() + 40);
             QCoreApplication::processEvents();
         }},
    };
    const auto document = [](QZKlineChart &chart, double ratio) {
        QImage image(chart.viewport()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        chart.paintDocument(painter);
        return image;
    };
    for (qint64 level : {5, 1}) {
        for (double ratio : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(testing::Message() << "level " << level << " at " << ratio);
            applySkin(0);
            QZKlineChart chart(true, true);
            showChart(chart, entity, level);
            for (const Change &change : changes) {
                SCOPED_TRACE(change.what);
                // Kept after the second frame, laid down on the third.
                for (int frame = 0; frame < 3; ++frame)
                    render(chart, ratio);
                change.make(chart);
                const QImage kept = render(chart, ratio);
                kLine::setDrawsBarsTogether(false);
                const QImage reference = render(chart, ratio);
                kLine::setDrawsBarsTogether(true);
                EXPECT_SAME_LINES_PICTURE(reference, kept);
            }
            for (int frame = 0; frame < 3; ++frame)
                document(chart, ratio);
            newHighOnNewestBar(chart, 3);
            chart.drawKLineAtVisibleRect();
            const QImage kept = document(chart, ratio);
            kLine::setDrawsBarsTogether(false);
            const QImage reference = document(chart, ratio);
            kLine::setDrawsBarsTogether(true);
            EXPECT_SAME_PICTURE(reference, kept);
            EXPECT_SAME_PICTURE(reference, document(chart, ratio));
            EXPECT_SAME_PICTURE(reference, document(chart, ratio));
        }
    }
}

// A push that moves only the newest bar repaints the columns from the bar
// before it to the right edge, on the kept document and the panes' kept
// pictures: the last frame with that area painted over it is the frame
// painted afresh. A push that moves the price range repaints everything.
TEST_F(KLinePanePictures, APushRepaintsOnlyTheColumnsOfTheNewestBars)
{
    const KLineChartEntity entity = threePaneEntity();
    // The newest bar's close at a fraction of its range: its candle and the
    // averages' last points move, the range of the bars in view does not.
    // What the chart and its panes asked to repaint, in the chart's measure.
    const auto askedFor = [](QZKlineChart &chart) {
        QRegion area = chart.lastRedrawArea().translated(chart.viewport()->pos());
        for (const QZKlineTechIdxView *pane : chart.volChartViews())
            area += pane->lastChangedArea().translated(
                pane->contentBgView()->mapTo(&chart, QPoint(0, 0)));
        return area;
    };
    const auto closeAt = [&askedFor](QZKlineChart &chart, double fraction) {
        KLineChartEntity &shown = chart.model().kLineEntity();
        QList<KLineChartRecordEntity> *bars = shown.recordsOf<KLineChartRecordEntity>();
        KLineChartRecordEntity &newest = bars->last();
        const double low = newest.low.toDouble();
        const double high = newest.high.toDouble();
        newest.price = QString::number(low + (high - low) * fraction, 'f', 3);
        for (qint64 kind : {qint64(16), qint64(0), qint64(1), qint64(2)})
            KLineCommon::_calculateTechIndex(kind, &shown, true, {}, bars->size() - 1);
        chart.model().recordsChanged(bars->size() - 1);
        chart.drawKLineAtVisibleRect();
        return askedFor(chart);
    };
    // Each push gives the area its redraws asked to repaint, as the window
    // gathers them until it paints.
    struct Push
    {
        const char *what;
        std::function<QRegion(QZKlineChart &)> make;
        bool narrow; // only the newest bars' columns
    };
    const std::vector<Push> pushes = {
        {"the close near the high", [&](QZKlineChart &chart) { return closeAt(chart, 0.9); }, true},
        {"the close near the low", [&](QZKlineChart &chart) { return closeAt(chart, 0.1); }, true},
        {"two pushes before a paint",
         [&](QZKlineChart &chart) { return closeAt(chart, 0.6).united(closeAt(chart, 0.3)); },
         true},
        {"the close in the middle", [&](QZKlineChart &chart) { return closeAt(chart, 0.5); }, true},
        // The price pane draws what it drew: only the volume pane asks.
        {"a little more volume at the same price",
         [&askedFor](QZKlineChart &chart) {
             KLineChartEntity &shown = chart.model().kLineEntity();
             QList<KLineChartRecordEntity> *bars = shown.recordsOf<KLineChartRecordEntity>();
             bars->last().volume = QString::number(bars->last().volume.toDouble() * 1.01, 'f', 0);
             KLineCommon::_calculateTechIndex(0, &shown, true, {}, bars->size() - 1);
             chart.model().recordsChanged(bars->size() - 1);
             chart.drawKLineAtVisibleRect();
             EXPECT_TRUE(chart.lastRedrawArea().isEmpty());
             return askedFor(chart);
         },
         true},
        {"a new high",
         [&askedFor](QZKlineChart &chart) {
             newHighOnNewestBar(chart, 1);
             chart.drawKLineAtVisibleRect();
             return askedFor(chart);
         },
         false},
    };
    // Drawings across the newest bars' columns: a segment, a level line and a text.
    const auto drawingsOver = [](const QList<KLineChartRecordEntity> &bars) {
        const auto item = [](qint64 kind, const QList<QZKDrawSpot> &spots) {
            QZKDrawItemPtr drawing = QZKDrawItem::make();
            drawing->setDrawType(kind);
            drawing->setSpotsArray(spots);
            if (kind == QZKDrawItem::Text)
                drawing->tagsArray().append({QStringLiteral("支撑"), QStringLiteral("12")});
            return drawing;
        };
        const KLineChartRecordEntity &newest = bars.last();
        const KLineChartRecordEntity &older = bars.at(bars.size() - 30);
        return QList<QZKDrawItemPtr>{
            item(QZKDrawItem::Segment, {{older.date, older.low}, {newest.date, newest.high}}),
            item(QZKDrawItem::HorzLine, {{older.date, newest.low}}),
            item(QZKDrawItem::Text, {{bars.at(bars.size() - 2).date, newest.high}}),
        };
    };
    for (const bool withDrawings : {false, true})
        for (qint64 level : {5, 1}) {
            for (double ratio : {1.0, 1.5, 2.0}) {
                SCOPED_TRACE(testing::Message() << "level " << level << " at " << ratio
                                                << (withDrawings ? " with drawings" : ""));
                applySkin(0);
                QZKlineChart chart(true, true);
                showChart(chart, entity, level);
                ASSERT_FALSE(chart.model().overlayLines().empty());
                if (withDrawings) {
                    // Painted straight each frame, as the reference paints them
                    // (their kept pictures are tested with the drawing layer).
                    chart.drawLayer().setKeepsStillDrawings(false);
                    chart.setDrawItems(drawingsOver(chart.model().records()));
                    chart.drawKLineAtVisibleRect();
                    ASSERT_EQ(chart.drawLayer().drawViews().size(), 3);
                }
                QImage frame;
                for (int i = 0; i < 3; ++i)
                    frame = render(chart, ratio);
                for (const Push &push : pushes) {
                    SCOPED_TRACE(push.what);
                    const QRegion area = push.make(chart);
                    const QRect bounds = area.boundingRect();
                    const QRect viewport = chart.viewport()->geometry();
                    if (push.narrow) {
                        // The newest bars' columns, at the right.
                        EXPECT_GT(bounds.left(), viewport.right() - viewport.width() / 8)
                            << "the area starts at " << bounds.left();
                    } else {
                        EXPECT_EQ(bounds, viewport);
                    }
                    chart.render(&frame, bounds.topLeft(), area);
                    kLine::setDrawsBarsTogether(false);
                    const QImage reference = render(chart, ratio);
                    kLine::setDrawsBarsTogether(true);
                    if (withDrawings) {
                        // A drawing's long antialiased stroke under a narrower
                        // clip: Qt's rasteriser rounds its edges a few levels
                        // apart, nowhere more.
                        const qz::test::PictureLevels diff =
                            qz::test::pictureLevels(reference, frame);
                        EXPECT_LE(diff.largest, 6);
                        EXPECT_LT(diff.pixels, 200);
                    } else {
                        EXPECT_SAME_LINES_PICTURE(reference, frame);
                    }
                    // The screen shows the fresh frame again; the kept pieces follow it.
                    frame = render(chart, ratio);
                    EXPECT_SAME_PICTURE(reference, frame);
                }
            }
        }
}

} // namespace kline_pane_pictures_test
