// Pictures of the time-share tips boxes (a Hong Kong stock, a Hong Kong index
// and a US stock) and the two axis tags over a chart-like backdrop, one per skin.

#include "tests/charts/timeshare/QZTimeChartTipsTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "charts/timeshare/QZKLineTimeTipsLabel.h"
#include "charts/timeshare/QZTimeChartTipsModel.h"
#include "charts/timeshare/QZTimeChartTipsView.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZVerticalTxtCell.h"

#include <QFontDatabase>
#include <QPainter>

#include <cmath>
#include <memory>

using qz::QZTimeChartTipsModel;

// Builds the scene afresh for each skin: shoot() applies the skin first, then makes the chart, its
// boxes and its tags, so the colours read while they are created belong to that skin.
class QZTimeChartTipsScreenshot : public qz::test::ScreenshotFixture<qz::test::TipsSkinFixture>
{
protected:
    // Set up as the charts set up their tags.
    static QZKLineTimeTipsLabel *addTag(QWidget *chart, bool rightOfChart, const QString &text, const QRect &frame)
    {
        auto *tag = new QZKLineTimeTipsLabel(chart);
        // Gap and alignment go together: a tag right of the chart has both on its left, towards
        // the plot, and the left tag mirrors it.
        if (rightOfChart)
            tag->setLeftGap(2.0);
        else
            tag->setRightGap(2.0);
        const QColor background = skinColor("kTheme_kline_cross_bg");
        tag->setBackgroundColor(background);
        QZLabel *label = tag->lblText();
        label->setCell(std::make_unique<QZVerticalTxtCell>());
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPixelSize(10);
        label->setFont(font);
        label->setTextColor(skinColor("kTheme_t_kline_date"));
        label->setBackgroundColor(background);
        label->setAlignment(rightOfChart ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        label->setText(text);
        tag->setGeometry(frame);
        return tag;
    }

    static QZTimeChartTipsView *addBox(QWidget *chart, qint64 market, qint64 stock, const QPoint &topLeft,
                                       const TimeChartRecordEntity &record, double yClose)
    {
        auto *box = new QZTimeChartTipsView(market, stock, chart);
        // Stock types 1, 6 and 7 are the index kinds, which have no turnover row and take the
        // 126-high box; the others get 146.
        const QSizeF size = QZTimeChartTipsModel::boxSize(stock == 1 || stock == 6 || stock == 7);
        box->setGeometry(QRect(topLeft, size.toSize()));
        box->updateData(record, yClose);
        return box;
    }

    void shoot(qint64 skinID, const QString &fileName)
    {
        applySkin(skinID);
        QZBaseView chart;
        chart.setBackgroundColor(skinColor("kTheme_kmain_bg"));
        chart.resize(520, 200);
        // A grid and a price line behind the boxes, so their translucency shows.
        chart.setDrawBlock([&chart](QPainter &painter) {
            painter.setPen(QPen(skinColor("kTheme_f_main"), 1.0));
            for (int y = 20; y < chart.height(); y += 40)
                painter.drawLine(56, y, chart.width() - 56, y);
            painter.setPen(QPen(skinColor("kTheme_main_rise"), 1.5));
            QPolygonF line;
            // The two waves add up to at most 55 either side of 110, so the line stays between y
            // 55 and 165 and runs behind the boxes.
            for (int x = 56; x <= chart.width() - 56; x += 6)
                line << QPointF(x, 110 + 40 * std::sin(x / 37.0) + 15 * std::cos(x / 11.0));
            painter.drawPolyline(line);
            painter.setPen(QPen(skinColor("kTheme_t_kline_date"), 1.0, Qt::DashLine));
            // Level with the middle of both tags, which start at 92 and are 16 high.
            painter.drawLine(56, 100, chart.width() - 56, 100);
        });
        addBox(&chart, 0, 0, QPoint(66, 10), minute("10:31", "385.4", "383.962", "1234500", "475803200"), 380.2);
        addBox(&chart, 0, 1, QPoint(200, 10), minute("14:05", "17250.12", "17301.5", "123456789012", "0"),
               17400.0);
        // Below 1.0 a US stock's change takes four decimals, and its zero turnover reads "--".
        addBox(&chart, 2, 0, QPoint(334, 10), minute("10:02", "0.8123", "0.8", "35000", "0"), 0.79);
        addTag(&chart, false, QStringLiteral("384.600"), QRect(0, 92, 54, 16));
        // Agrees with the first box: 384.6 against 380.2 is 4.4 / 380.2, or 1.16%.
        addTag(&chart, true, QStringLiteral("1.16%"), QRect(chart.width() - 54, 92, 54, 16));
        // Boxes and tags are added before this, so they are shown along with the chart; a child
        // given to an already visible widget stays hidden until its own show().
        chart.show();
        EXPECT_TRUE(chart.grab().save(screenshotPath(fileName)));
    }
};

TEST_F(QZTimeChartTipsScreenshot, TipsBoxesAndAxisTagsInEachSkin)
{
    shoot(0, QStringLiteral("time-share-tips-white.png"));
    shoot(1, QStringLiteral("time-share-tips-dark.png"));
}
