// A chart fully zoomed out under many drawings of every kind looks the same
// on an unpremultiplied picture as on a premultiplied one, in both skins.
// With QZ_DRAW_RASTER_SHOTS naming a folder, both pictures are kept there.

#include "charts/drawing/QZKDrawItem.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineDrawLayer.h"
#include "common/QZSkinThemeManager.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/kline/KlineSandboxBars.h"
#include "tests/common/settings/QZSetterTestFixture.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Two paintings of one unchanged chart state are compared pixel by pixel, differing only in the
// image format the painter writes to. SetUp builds the chart, zooms it out and spreads 88
// generated drawings over it; frame() paints that state and brings either format to RGB32. The
// test goes through both skins on the same chart, so the skin switch and the redraw have to come
// before the pair of frames.
class QZKlineDrawingsRaster : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        // Read before the first assertion, so TearDown has the right skin to restore even if the
        // window is never exposed.
        m_skin = QZSkinThemeManager::shareSkinManager()->skinID();
        m_models = std::make_unique<ChartTechModelsScope>();
        m_parent = std::make_unique<QWidget>();
        m_parent->resize(1200, 700);
        m_chart = new QZKlineChart(true, false, m_parent.get());
        m_chart->resize(1200, 700);
        m_parent->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_parent.get()));
        m_chart->drawKLineChart(qz::test::sandboxDayChart(3000, QStringLiteral("00700.HK"), 16, 4), false, true);
        // Ends only because each shrink lowers the level.
        while (m_chart->model().kLineLvl() > 1)
            m_chart->shrinkKline();

        // Drawings of every kind, width and line type among the newest bars,
        // as a member's chart zoomed out shows them: narrow and tall.
        const auto &records = m_chart->model().records();
        const qsizetype n = records.size();
        const double low = m_chart->model().minValue();
        const double high = m_chart->model().maxValue();
        // Spots needed per kind, indexed by the kind itself; kinds run from 1 to 11, so entry 0 is
        // filler.
        static const int points[12] = {0, 2, 2, 2, 1, 3, 2, 3, 3, 1, 1, 1};
        QList<QZKDrawItemPtr> items;
        const char *colors[] = {"FF0000", "1E6FD9", "2EAD5B", "F5A623"};
        for (int k = 0; k < 88; ++k) {
            QZKDrawItemPtr item = QZKDrawItem::make();
            // 11 shares no factor with 4 or 3, so over the 8 rounds each kind meets every line
            // type, width and colour.
            const qint64 kind = 1 + k % 11;
            item->setDrawType(kind);
            item->setLineType(k % 4);
            item->setLineWidth(1 + k % 3);
            item->setColor(QString::fromLatin1(colors[(k / 11) % 4]));
            // The step of 37 scatters the anchors over the newest 600 bars without repeats: k = 59
            // gives 2183 % 600 = 383, so the anchor is n - 384.
            const qsizetype anchor = n - 1 - (qsizetype(k) * 37) % 600;
            for (int p = 0; p < points[kind]; ++p) {
                const qsizetype bar = std::max<qsizetype>(0, anchor - p * 30);
                // Each further spot lies 30 bars older and a tenth of the price range higher. For
                // k = 59 the third spot is at 0.2 + 0.63 + 0.2 = 1.03, just above the top of the
                // range.
                const double price = low + (high - low) * (0.2 + 0.07 * (k % 10) + 0.1 * p);
                item->spotsArray().append({records[bar].date, QString::asprintf("%.3f", price)});
            }
            if (kind == QZKDrawItem::Text)
                item->tagsArray().append({QStringLiteral("关注这里的支撑位"), QStringLiteral("12")});
            items.append(item);
        }
        m_chart->setDrawItems(items);
        // A kept picture would be laid down in place of the strokes, and the strokes are what the
        // two formats must agree on.
        m_chart->drawLayer().setKeepsStillDrawings(false);
    }
    void TearDown() override
    {
        // The chart is a child of m_parent and is deleted with it, so only the pointer is cleared
        // here. The rest is undone in the reverse of SetUp's order.
        m_chart = nullptr;
        m_parent.reset();
        m_models.reset();
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(m_skin);
        QZSetterFixture::TearDown();
    }

    QImage frame(QImage::Format format)
    {
        QImage image(m_chart->viewport()->size(), format);
        image.fill(Qt::black);
        QPainter painter(&image);
        m_chart->paintDocument(painter);
        // Painting must be finished before the image is converted.
        painter.end();
        return image.convertToFormat(QImage::Format_RGB32);
    }

    qint64 m_skin = 0;
    std::unique_ptr<ChartTechModelsScope> m_models;
    std::unique_ptr<QWidget> m_parent;
    QZKlineChart *m_chart = nullptr;
};

TEST_F(QZKlineDrawingsRaster, AZoomedOutChartLooksTheSameOnEitherPicture)
{
    const QString shots = qEnvironmentVariable("QZ_DRAW_RASTER_SHOTS");
    for (const qint64 skin : {0, 1}) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        m_chart->_drawDrawView();
        const QImage byPen = frame(QImage::Format_ARGB32);
        const QImage straight = frame(QImage::Format_ARGB32_Premultiplied);
        int largest = 0;
        qsizetype differing = 0;
        qsizetype over16 = 0;
        for (int y = 0; y < byPen.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(byPen.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(straight.constScanLine(y));
            for (int x = 0; x < byPen.width(); ++x) {
                // The widest gap among the three channels: (10, 20, 30) against (12, 20, 10) gives
                // 20, which counts in both differing and over16.
                const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                        std::abs(qBlue(a[x]) - qBlue(b[x]))});
                largest = std::max(largest, d);
                differing += d > 0 ? 1 : 0;
                over16 += d > 16 ? 1 : 0;
            }
        }
        std::printf("skin %lld: %lld pixels differ, largest %d, over 16 levels %lld\n", static_cast<long long>(skin),
                    static_cast<long long>(differing), largest, static_cast<long long>(over16));
        // Every stroke goes through the painter, which lays the same
        // pixels on either picture.
        EXPECT_EQ(differing, 0) << "skin " << skin << ", largest " << largest << ", over 16 levels "
                                << over16;
        // EXPECT_EQ does not stop the test, so a pair that differs is still saved.
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            const QString name = skin == 1 ? QStringLiteral("dark") : QStringLiteral("white");
            byPen.save(QDir(shots).filePath(QStringLiteral("zoomed-out-%1-before.png").arg(name)));
            straight.save(QDir(shots).filePath(QStringLiteral("zoomed-out-%1-after.png").arg(name)));
        }
    }
}

} // namespace
