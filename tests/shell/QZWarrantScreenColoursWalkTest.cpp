// A trader's walk to the warrant screener's result grid, against the sandbox
// on loopback: the price cells on screen take the rise, fall and unchanged
// colours of the rows' own previous close from the first paint on, at the
// first sign-in and again after the program quits and starts anew. The
// colours are read from the pixels the screen shows, not from the logic.
// A row's swing is the day's range its quote page shows, and the warrant's
// day bars wander about its price. Each row's 状态 is Hong Kong's phase.

#include "tests/shell/TraderWalkFixture.h"

#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/QZSkinThemeManager.h"
#include "quote/detail/QZStockDetailVC.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxTradingCalendar.h"
#include "screener/QZStrategyVC.h"
#include "screener/warrants/QZWarrantResultLogic.h"
#include "screener/warrants/QZWarrantStrategy.h"
#include "screener/warrants/QZWarrantStrategyTableVC.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZSegmentView.h"
#include "uikit/views/QZTabView.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTimeZone>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

class QZWarrantScreenColoursWalkTest : public qz::test::TraderWalkFixture
{
protected:
    // Signed in, 选股 → 窝轮筛选, the grid of the default underlying's
    // warrants; none when the sign-in failed.
    QZWarrantStrategyTableVC *signInToWarrantScreen()
    {
        // Wide enough for the bid and ask columns beside the frozen ones.
        QZStrategyVC *strategy = signInToScreener(QSize(1600, 900));
        if (!strategy)
            return nullptr;
        QTest::mouseClick(strategy->tabMenu()->tabAt(0), Qt::LeftButton);
        EXPECT_EQ(strategy->currentIndex(), 0);
        return strategy->warrantStrategyVc()->warrantTableVC();
    }
};

// Counts the paints of the grid and keeps the rows each one drew: an answer
// that lands after a paint changes the rows before the screen shows them.
class QZWarrantColoursPaintCounter : public QObject
{
public:
    QZWarrantColoursPaintCounter(QWidget *widget, const QZWarrantResultLogic *logic)
        : QObject(widget), m_logic(logic)
    {
        widget->installEventFilter(this);
    }
    int paints = 0;
    QList<QZMraketSocketModel> painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted = m_logic->dataArrM;
        }
        return false;
    }

private:
    const QZWarrantResultLogic *m_logic;
};

// A price of the rows in thousandths; none for "--" or no text.
std::optional<qint64> warrantColoursThousandths(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return qint64(std::llround(value * 1000.0));
}

int warrantColoursDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

struct WarrantColoursInk
{
    const char *name;
    QColor color;
};

// The ink among `inks` that some pixel of `area` shows most nearly: the
// glyphs' fully covered pixels are the ink itself.
const char *warrantColoursInkIn(const QImage &image, const QRect &area,
                                const std::vector<WarrantColoursInk> &inks)
{
    const char *best = "none";
    int bestDistance = std::numeric_limits<int>::max();
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            for (const WarrantColoursInk &ink : inks) {
                const int d = warrantColoursDistance(pixel, ink.color.rgb());
                if (d < bestDistance) {
                    bestDistance = d;
                    best = ink.name;
                }
            }
        }
    }
    return bestDistance <= 24 ? best : "none";
}

// Every price cell on screen in the colour of its row's rule, the previous
// close read as the last price less the change shown beside it, for the rows
// the last paint drew; returns the cells checked. What the screen shows is
// its backing store's pixels.
int expectPriceColoursOnScreen(QZWarrantStrategyTableVC *table,
                               const QList<QZMraketSocketModel> &rows, const std::string &when)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QColor rise = skin->colorForName("kTheme_main_rise");
    const QColor fall = skin->colorForName("kTheme_main_fall");
    const QColor same = skin->colorForName("kTheme_main_stop");
    const std::vector<WarrantColoursInk> inks{{"rise", rise}, {"fall", fall}, {"same", same}};
    QWidget *window = table->window();
    QScreen *screen = window->windowHandle() ? window->windowHandle()->screen()
                                             : QGuiApplication::primaryScreen();
    const QImage shown = screen->grabWindow(window->winId()).toImage();
    EXPECT_FALSE(shown.isNull()) << when;

    QZTableGrid *grid = table->grid();
    QZTableGridContentView *content = grid->contentView();
    const QRectF visible = content->visibleRect();
    const qz::QZGridColumnList columns = table->arrColumns();
    int checked = 0;
    for (size_t c = 0; c < columns->size(); ++c) {
        const QString id = (*columns)[c]->identifier();
        const bool bid = id == QLatin1String("bidPrice");
        if (!bid && id != QLatin1String("askPrice") && id != QLatin1String("lastPrice"))
            continue;
        for (qint64 row = 0; row < rows.size(); ++row) {
            const QRectF frame = content->frameOfCellAtColumn(qint64(c), row);
            if (!visible.contains(frame))
                continue;
            const QZMraketSocketModel &record = rows.at(row);
            const QString text = id == QLatin1String("bidPrice")   ? record.buyPrice
                                 : id == QLatin1String("askPrice") ? record.sellPrice
                                                                   : record.lastPrice;
            const std::optional<qint64> price = warrantColoursThousandths(text);
            const std::optional<qint64> last = warrantColoursThousandths(record.lastPrice);
            const std::optional<qint64> change = warrantColoursThousandths(record.highAndLow);
            if (!price || !last || !change)
                continue;
            const qint64 close = *last - *change;
            // A bid at the previous close falls; the others are unchanged there.
            const char *expected = *price == 0             ? "same"
                                   : *price > close        ? "rise"
                                   : *price < close || bid ? "fall"
                                                           : "same";
            const QRect area(
                content->mapTo(window, (frame.topLeft() - visible.topLeft()).toPoint()),
                frame.size().toSize());
            EXPECT_STREQ(warrantColoursInkIn(shown, area.adjusted(1, 1, -1, -1), inks), expected)
                << when << ": " << record.securityCode().toStdString() << " " << id.toStdString()
                << " " << text.toStdString() << " against the close " << close << " (last "
                << record.lastPrice.toStdString() << ", change " << record.highAndLow.toStdString()
                << ")";
            ++checked;
        }
    }
    return checked;
}

TEST_F(QZWarrantScreenColoursWalkTest, PriceCellsTakeTheirColoursFromTheFirstPaint)
{
    for (int start = 0; start < 2; ++start) {
        const std::string when = start == 0 ? "at the first sign-in" : "after a restart";
        if (start == 1)
            quitAndStartProgram();
        QZWarrantStrategyTableVC *table = signInToWarrantScreen();
        ASSERT_NE(table, nullptr);
        QZWarrantResultLogic *logic = table->logic();
        auto *painted = new QZWarrantColoursPaintCounter(table->grid()->contentView(), logic);
        // A screenful of priced rows (the list's answer and its rows' details
        // come apart), then the paint that shows them.
        const auto pricedRows = [](const QList<QZMraketSocketModel> &rows) {
            return std::count_if(rows.cbegin(), rows.cend(), [](const auto &row) {
                return warrantColoursThousandths(row.lastPrice) &&
                       warrantColoursThousandths(row.highAndLow);
            });
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return pricedRows(logic->dataArrM) >= 20; }, kWaitMs))
            << when << ": " << pricedRows(logic->dataArrM) << " rows priced of "
            << logic->dataArrM.size();
        // A paint of them: a list answer landing meanwhile (a restored page
        // asks again) brings its rows unpriced until their details come.
        const int before = painted->paints;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return painted->paints > before && pricedRows(painted->painted) >= 20; },
            kWaitMs))
            << when << ": the last paint drew " << pricedRows(painted->painted) << " priced rows";
        QCoreApplication::processEvents();
        picture(QStringLiteral("warrant-colours-%1").arg(start));
        // Three price columns of at least a screenful of rows.
        EXPECT_GE(expectPriceColoursOnScreen(table, painted->painted, when), 3 * 20) << when;
        if (start != 0)
            continue;

        // The same price texts against other closes and back (the close at
        // the last price: every bid falls), each paint in its own colours:
        // the cells whose colour alone changed are drawn anew.
        const QList<QZMraketSocketModel> own = logic->dataArrM;
        for (int pass = 0; pass < 3; ++pass) {
            logic->dataArrM = own;
            if (pass != 1) {
                for (QZMraketSocketModel &row : logic->dataArrM) {
                    row.preClosePrice = row.lastPrice;
                    row.highAndLow = QStringLiteral("0.000");
                }
            }
            const int was = painted->paints;
            logic->redrawVisible();
            ASSERT_TRUE(QTest::qWaitFor([&] { return painted->paints > was; }, kWaitMs));
            QCoreApplication::processEvents();
            EXPECT_GE(expectPriceColoursOnScreen(table, painted->painted,
                                                 "the same texts, pass " + std::to_string(pass)),
                      3 * 20);
        }
        logic->dataArrM = own;
        logic->redrawVisible();
    }
}

// The swing a row shows is the day's range its warrant's quote page shows
// against the previous close (a row once read 7.22 % where the page's 0.019,
// 0.018 and 0.018 make 5.56 %). The market is held, so the row and the page
// read the same day.
TEST_F(QZWarrantScreenColoursWalkTest, ARowsSwingIsItsQuotePagesDayRange)
{
    holdHongKongMorning();
    for (int round = 0; round < 120; ++round)
        sandbox.broker.pushNow();
    QZWarrantStrategyTableVC *table = signInToWarrantScreen();
    ASSERT_NE(table, nullptr);
    QZWarrantResultLogic *logic = table->logic();
    // A row on screen whose day has a range.
    const auto ranged = [logic]() -> qint64 {
        for (qint64 row = 0; row < std::min<qint64>(logic->dataArrM.size(), 20); ++row) {
            const QString swing = logic->dataArrM.at(row).swing;
            if (swing.endsWith(QLatin1Char('%')) && swing.chopped(1).toDouble() > 0)
                return row;
        }
        return -1;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ranged() >= 0; }, kWaitMs));
    const qint64 row = ranged();
    const QZMraketSocketModel record = logic->dataArrM.at(row);
    doubleClickRow(table->grid()->contentView(), row);
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ctr->stockDetailVc() &&
                   ctr->stockDetailVc()->stockItem().securityCode() == record.securityCode() &&
                   warrantColoursThousandths(detailField("最    低"));
        },
        kWaitMs))
        << "the page of " << record.securityCode().toStdString();
    picture(QStringLiteral("warrant-swing-page"));
    const std::optional<qint64> high = warrantColoursThousandths(detailField("最    高"));
    const std::optional<qint64> low = warrantColoursThousandths(detailField("最    低"));
    const std::optional<qint64> close = warrantColoursThousandths(detailField("昨    收"));
    ASSERT_TRUE(high && low && close && *close > 0)
        << detailField("最    高").toStdString() << " " << detailField("最    低").toStdString()
        << " " << detailField("昨    收").toStdString();
    const double swing = double(*high - *low) * 100.0 / double(*close);
    EXPECT_EQ(record.swing.toStdString(), QString::number(swing, 'f', 2).toStdString() + '%')
        << record.securityCode().toStdString() << ": high " << *high << ", low " << *low
        << ", previous close " << *close;

    // Its day K-line, looking back: the bars wander about its price rather
    // than sit a step above nothing (a warrant at 0.018 showed 0.001 for
    // months before its last weeks).
    QZKlineChart *chart = openDayChart(record.securityCode(), 100);
    ASSERT_NE(chart, nullptr);
    picture(QStringLiteral("warrant-day-k"));
    const QList<KLineChartRecordEntity> &bars = chart->model().records();
    const auto oneStep =
        std::count_if(bars.cbegin(), bars.cend(), [](const KLineChartRecordEntity &bar) {
            return bar.doubleOf(bar.price) < 0.0015;
        });
    EXPECT_LE(oneStep, bars.size() / 100) << "of " << bars.size() << " day bars closed at 0.001";
}

// The rows' 状态 is Hong Kong's phase: every row read "交易中" at lunch, at
// night and on a holiday.
TEST_F(QZWarrantScreenColoursWalkTest, EachRowsStatusIsHongKongsPhase)
{
    SandboxMarketClock *clock = SandboxMarketClock::of(&sandbox.broker);
    const QTimeZone hongKong("Asia/Hong_Kong");
    QDate day = QDateTime::fromMSecsSinceEpoch(clock->currentMSecsSinceEpoch(), hongKong).date();
    while (SandboxTradingCalendar::closeMinute(SandboxMarketClock::Market::HongKong, day) < 16 * 60)
        day = day.addDays(1);
    sandbox.broker.setPushInterval(0);
    clock->runFrom(QDateTime(day, QTime(12, 30), hongKong).toMSecsSinceEpoch());
    QZWarrantStrategyTableVC *table = signInToWarrantScreen();
    ASSERT_NE(table, nullptr);
    QZWarrantResultLogic *logic = table->logic();
    const auto statuses = [logic] {
        QStringList shown;
        for (qint64 row = 0; row < std::min<qint64>(logic->dataArrM.size(), 20); ++row)
            shown.append(logic->cellValue(QStringLiteral("status"), row)->text);
        return shown;
    };
    const auto allRead = [&](const QString &phase) {
        const QStringList shown = statuses();
        return shown.size() == 20 && shown.count(phase) == shown.size();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return allRead(QStringLiteral("午间休市")); }, kWaitMs))
        << statuses().join(QLatin1Char(' ')).toStdString();
    picture(QStringLiteral("warrant-status-lunch"));

    // After the close the screen's refresh tells it.
    clock->runFrom(QDateTime(day, QTime(16, 30), hongKong).toMSecsSinceEpoch());
    sandbox.broker.pushNow();
    logic->refreshTableList();
    EXPECT_TRUE(QTest::qWaitFor([&] { return allRead(QStringLiteral("已收盘")); }, kWaitMs))
        << statuses().join(QLatin1Char(' ')).toStdString();
}

} // namespace
