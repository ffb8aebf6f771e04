// The mini window's widgets: the ticker's texts and icons, its buttons,
// transparency, position, buy and sell, and the chart and watchlist pop-ups.

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZWatchlistSeed.h"

#include "common/QZMainWindowHook.h"
#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"
#include "quote/floating/QZAppMiniVC.h"
#include "quote/floating/QZAppMiniWC.h"
#include "quote/floating/QZCycleView.h"
#include "quote/floating/QZMiniRollView.h"
#include "quote/floating/QZMiniZXVC.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"
#include "session/records/UserTradeModel.h"
#include "uikit/views/FloatingWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <QCursor>

namespace {

// Checks the mini window without any server: the text, icon and column rules are called as static
// functions, and the window tests feed made-up quotes straight into the logic and move its timers
// with m_scheduler. The fixture seeds a watchlist, sets both clocks to the same morning, shows a
// real window and answers its first quotes, so each test starts with a rolling, priced ticker.
// What the buttons ask of the rest of the app is caught at two places, the main window hook and
// the notification centre.
QZMraketSocketModel miniVCEntry(const QString &code, const QString &dataType, const QString &last,
                                const QString &change)
{
    QZMraketSocketModel m;
    m.setSecurityCode(code);
    m.dataType = dataType;
    m.lastPrice = last;
    m.highAndLowLimited = change;
    return m;
}

// The watchlist pop-up's price and change stand whole, an index's
// "17070.28" too (it read "17070.…"); a long name is cut instead, and the
// four cells stay apart inside the pop-up's width.
TEST(MiniZXVCTest, PricesAndChangesStandWholeAndALongNameIsCut)
{
    QFont font;
    // The widths below hold for this pixel size; text metrics, and so what fits, change with the
    // font.
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    // Column 0 holds the code, 1 the name, 2 the price and 3 the change. A four-character name
    // still fits whole, which marks the near side of the cut tested next.
    const struct
    {
        int column;
        const char *text;
    } whole[] = {{0, "600519"}, {0, "00700"},    {0, "GOOGL"},   {2, "17070.28"}, {2, "123456.78"},
                 {2, "0.2740"}, {3, "+100.00%"}, {3, "-12.34%"}, {1, "腾讯控股"}};
    for (const auto &c : whole) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QZMiniZXVC::shownText(metrics, c.column, QString::fromUtf8(c.text)).toStdString(),
                  c.text);
    }
    // Twelve characters are too many for the name column. The check asks only that the text was
    // changed, not where it was cut.
    EXPECT_NE(QZMiniZXVC::shownText(metrics, 1, QStringLiteral("沙盒超长名称科技控股集团")),
              QStringLiteral("沙盒超长名称科技控股集团"));
    // Starts at 1 because each cell is compared with its left neighbour; with the last cell's
    // bound below, this keeps all four inside the pop-up.
    for (int column = 1; column < 4; ++column)
        EXPECT_GT(QZMiniZXVC::cellRect(column).left(), QZMiniZXVC::cellRect(column - 1).right());
    EXPECT_LE(QZMiniZXVC::cellRect(3).right(), QZMiniZXVC::kWidth);
}

// The ticker's price is never cut: an index's "17071.41 +0.14%" stands
// whole at the right end of the 220-point row and the name gives up room;
// its first digit was clipped off ("7071.41").
TEST(MiniRollViewTest, AWholePriceStandsAtTheRightEndAndTheNameGivesWay)
{
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    // The row's real size, so the columns are worked out for the width the ticker has on screen.
    const QSize row(QZCycleView::kWidth, QZCycleView::kHeight);
    for (const QString &quote :
         {QStringLiteral("17071.41 +0.14%"), QStringLiteral("123456.7 -12.34%"),
          QStringLiteral("2050.08 +0.64%")}) {
        SCOPED_TRACE(quote.toStdString());
        const QZMiniRollView::Columns at = QZMiniRollView::columns(metrics, row, quote);
        // The price column must be at least as wide as the text measures in the same font.
        EXPECT_GE(at.quote.width(), metrics.horizontalAdvance(quote)) << "the price is cut";
        EXPECT_GE(at.quote.left(), 0);
        EXPECT_LE(at.quote.right(), row.width());
        EXPECT_LT(at.name.right(), at.quote.left()) << "the name runs into the price";
        // Even beside the longest price the name keeps some room.
        EXPECT_GT(at.name.width(), 0);
    }
}

TEST(MiniRollViewTest, TextsAndIconsOfOneSecurity)
{
    // The change gets a "+" only when it rises and a "%" only when it has none: "1.5" and "1.50%"
    // both end in one per cent sign. Zero has no sign, and a security without quotes shows dashes
    // in the neutral tone.
    const struct
    {
        const char *last;
        const char *change;
        const char *text;
        QZMiniRollView::Tone tone;
    } texts[] = {{"12.30", "1.5", "12.30 +1.5%", QZMiniRollView::Tone::Ascend},
                 {"12.30", "-0.8", "12.30 -0.8%", QZMiniRollView::Tone::Descend},
                 {"3.10", "0.00", "3.10 0.00%", QZMiniRollView::Tone::Same},
                 {"12.30", "1.50%", "12.30 +1.50%", QZMiniRollView::Tone::Ascend},
                 {"", "", "-- --", QZMiniRollView::Tone::Same}};
    for (const auto &c : texts) {
        const QZMraketSocketModel m = miniVCEntry("00700.HK", "10000", c.last, c.change);
        EXPECT_EQ(QZMiniRollView::highLimitedText(m), c.text) << c.text;
        EXPECT_EQ(QZMiniRollView::tone(m), c.tone) << c.text;
    }
    // Types 10000 and 20000 settle the icon by themselves; 30000 also needs the code, by its ".SH"
    // or ".SZ" ending or, for CB110001, without one. Unknown and empty types give no icon.
    const struct
    {
        const char *code;
        const char *dataType;
        const char *icon;
    } icons[] = {{"00700.HK", "10000", "QZStock_Icon_HK"}, {"AAPL", "20000", "QZStock_Icon_US"},
                 {"600000.SH", "30000", "QZStock_Icon_SH"}, {"000001.SZ", "30000", "QZStock_Icon_SZ"},
                 {"CB110001", "30000", "QZStock_Icon_SH"},  {"XX", "99999", ""},
                 {"YY", "", ""}};
    // The second argument is the icon shown before. It is empty here, so a fallback to it would
    // show up as an empty name.
    for (const auto &c : icons)
        EXPECT_EQ(QZMiniRollView::marketImageName(miniVCEntry(c.code, c.dataType, "", ""), QString()), c.icon)
            << c.code;
    // An A-share without a known exchange keeps the icon shown before.
    EXPECT_EQ(QZMiniRollView::marketImageName(miniVCEntry("123", "30000", "", ""), "QZStock_Icon_SZ"),
              "QZStock_Icon_SZ");
    // An empty model must still draw: dashes for the name as well as for the price.
    QZMiniRollView view;
    view.setModel(QZMraketSocketModel());
    EXPECT_EQ(view.nameText(), "--");
    EXPECT_EQ(view.highLimitedText(), "-- --");
}

// A shown mini window with four watched stocks and no connection; quotes get in through answerAll
// alone.
class MiniVCTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        // Ten in the morning on the machine's clock, as the server tells it.
        const QDateTime morning(QDate(2024, 1, 2), QTime(10, 0), QTimeZone::systemTimeZone());
        // The virtual clock and the server timestamp are set to the same moment, so the two agree
        // on the time of day.
        m_clock.setCurrentMSecsSinceEpoch(morning.toMSecsSinceEpoch());
        QZTimestamper *clock = QZClientConfig::shareClientConfig()->timestamper();
        clock->setSysTimestamp(QString::number(morning.toMSecsSinceEpoch()));
        clock->parseTimestamp();
        UserModel::currentUser()->setCanReadLv2(true);
        // In the daytime three of these roll; AAPL stays out of the ticker but in the watchlist
        // pop-up, which the pick test relies on.
        qzSeedWatchlist({QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"),
                         QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000"),
                         QZStockItem::itemWithCode("HSI2401", "恒指期货", "10009"),
                         QZStockItem::itemWithCode("AAPL", "苹果", "20000")});
        // Stands in for the main window: each call is noted as module number and stock code, with
        // an empty code when no stock is passed.
        QZMainWindowHook::setSwithToModuleHandler([this](qint64 module, const QZStockItem *stock) {
            modules.append({module, stock ? stock->securityCode() : QString()});
        });
        wc = std::make_unique<QZAppMiniWC>(QRect(0, 0, 344, 35), nullptr);
        vc = std::make_unique<QZAppMiniVC>();
        wc->window()->setContentView(vc->view());
        // Away from the pointer, which would hover the ticker and pause it.
        QCursor::setPos(5, 5);
        wc->window()->move(600, 400);
        wc->window()->show();
        vc->setupTimer();
        // Comes last because it answers for the entries the logic holds by now, under its current
        // generation.
        answerAll();
    }
    // The hook's handler captures this fixture, so it is cleared before the fixture goes; the
    // shared timestamper's timer is stopped for the same reason of outliving the test.
    void TearDown() override
    {
        vc.reset();
        wc.reset();
        QZClientConfig::shareClientConfig()->timestamper()->stopTimer();
        QZMainWindowHook::clearHandlers();
        QZSetterFixture::TearDown();
    }
    // The quotes of the rolling list, as the server would give them.
    void answerAll()
    {
        HqQuerySimpleBySecurityCodesResponse response;
        // Each entry keeps its own code, name and type and gets the same figures, so any stock on
        // show reads "12.30 +1.5%".
        for (const auto &entry : vc->logic().dataArray()) {
            SimpleBysecurityCodesVO *r = response.add_data();
            r->set_securitycode(entry.securityCode().toStdString());
            r->set_name(entry.name.toStdString());
            r->set_datatype(entry.dataType.toStdString());
            r->set_lastprice("12.30");
            r->set_highandlowlimited("1.5");
        }
        // The answer is handed over as the first-three query's, stamped with the generation now in
        // force.
        vc->logic().answer(QZAppMiniLogic::Kind::TopThree, vc->logic().generation(), response);
    }
    // Sets the index one short and lets reload step onto the wanted entry: showOn(2) sets 1 and
    // lands on 2, the index future. That way the views are refreshed as in a normal roll.
    void showOn(qsizetype index)
    {
        vc->cycleModel().setCurrentIndex(index - 1);
        vc->cycleModel().reload();
    }

    // Declared before vc, so the controller is destroyed first here too, as in TearDown.
    std::unique_ptr<QZAppMiniWC> wc;
    std::unique_ptr<QZAppMiniVC> vc;
    // Calls the main window would have got, oldest first.
    QList<QPair<qint64, QString>> modules;
};

TEST_F(MiniVCTest, TheTickerRollsTheDaytimeListAndPausesOnThePlayButton)
{
    // Four are watched but three roll: the US stock is left out in the morning.
    EXPECT_EQ(vc->logic().dataArray().size(), 3);
    EXPECT_EQ(vc->cycleView()->firstRollView()->model().securityCode(), "00700.HK");
    EXPECT_EQ(vc->cycleView()->firstRollView()->highLimitedText(), "12.30 +1.5%");
    EXPECT_TRUE(vc->bmpRefreshBtn()->isHidden());
    m_scheduler.advance(QZCycleModel::kStepMs);
    // A step only begins the slide; the next stock is the first one once the slide's time has
    // passed too.
    EXPECT_TRUE(vc->cycleModel().isSliding());
    m_scheduler.advance(QZCycleModel::kSlideMs);
    EXPECT_EQ(vc->cycleView()->firstRollView()->model().securityCode(), "00005.HK");
    vc->playBtnClick();
    EXPECT_EQ(vc->playImageName(), "QZCommon_mini_play");
    // Long enough for many steps, so an index still at 1 means the ticker really stands.
    m_scheduler.advance(60000);
    EXPECT_EQ(vc->cycleModel().currentIndex(), 1);
    // Paused across closing and reopening.
    vc->closeWindowAction();
    vc->setupTimer();
    m_scheduler.advance(60000);
    EXPECT_EQ(vc->cycleModel().currentIndex(), 1);
    vc->playBtnClick();
    EXPECT_EQ(vc->playImageName(), "QZCommon_mini_stop");
    // After resuming, one whole step and slide are needed for the next entry, from 1 to 2.
    m_scheduler.advance(QZCycleModel::kStepMs + QZCycleModel::kSlideMs);
    EXPECT_EQ(vc->cycleModel().currentIndex(), 2);
}

TEST_F(MiniVCTest, ADoubleClickOpensTheStockAndBuyOpensTheFastTrade)
{
    QTest::mouseDClick(vc->cycleView(), Qt::LeftButton);
    ASSERT_FALSE(modules.isEmpty());
    EXPECT_EQ(modules.last(), qMakePair(qint64(1), QStringLiteral("00700.HK")));

    // Filled by the observer's block through a reference, so it has to live as long as
    // notifications can come.
    QList<QVariantMap> posted;
    QObject observer;
    QZNotificationCenter::defaultCenter()->addObserver(&observer, QStringLiteral("HKchiCangInfoKey"), QVariant(),
                                                       [&](const QZNotification &n) { posted << n.userInfo; });
    // Drops the double click's entry, so the count of one below belongs to buying.
    modules.clear();
    vc->buyBtnClick();
    ASSERT_EQ(modules.size(), 1);
    EXPECT_EQ(modules.last(), qMakePair(qint64(5), QStringLiteral("00700.HK")));
    // Buying does two things: it opens the module and posts the stock with its direction, 0 for a
    // buy.
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.last().value("model").value<UserTradeModel>().stockCode(), "00700.HK");
    EXPECT_EQ(posted.last().value("direction").toLongLong(), 0);
    // The index future: nothing at all (A-shares are the logic's test).
    showOn(2);
    // Both counts stay at the one the buy left, so neither the hook nor the notification was used.
    vc->sellBtnClick();
    EXPECT_EQ(modules.size(), 1);
    EXPECT_EQ(posted.size(), 1);
}

TEST_F(MiniVCTest, TheSliderSetsTheBackgroundAndTheShadow)
{
    vc->pellucidityBtnClick();
    ASSERT_TRUE(vc->pellucidityWindow()->isVisible());
    // The slider's value is a percentage with a floor: 3 gives 0.05, not 0.03, while 49 gives
    // 0.49. The shadow appears from 0.5 upwards, so 49 and 50 lie on its two sides.
    const struct
    {
        int value;
        double alpha;
        bool shadow;
    } cases[] = {{3, 0.05, false}, {50, 0.5, true}, {49, 0.49, false}};
    for (const auto &c : cases) {
        vc->pellucidityVC()->slider()->setValue(c.value);
        EXPECT_DOUBLE_EQ(vc->backgroundAlpha(), c.alpha) << c.value;
        EXPECT_EQ(vc->hasShadow(), c.shadow) << c.value;
    }
    // The pop-up taking the focus itself keeps it; another window resigning
    // key closes it, as does a second click.
    QApplication::setActiveWindow(vc->pellucidityWindow());
    vc->closePellucidityWindow();
    EXPECT_TRUE(vc->pellucidityWindow()->isVisible());
    QApplication::setActiveWindow(wc->window());
    vc->closePellucidityWindow();
    EXPECT_FALSE(vc->pellucidityWindow()->isVisible());
    // Opens it again, so that the next click is the one that closes it.
    vc->pellucidityBtnClick();
    vc->pellucidityBtnClick();
    EXPECT_FALSE(vc->pellucidityWindow()->isVisible());
}

TEST_F(MiniVCTest, ClosingStoresTheTopLeftCornerWithYUpAndItReadsBack)
{
    // QRect's bottom() is the last row inside, one less than top plus height: on a screen 1080
    // high from 0 it is 1079, and the 1 makes it 1080.
    const int bottom = QGuiApplication::primaryScreen()->geometry().bottom() + 1;
    // Its frame at (100, 200) with y up: its top edge is 235 above the bottom.
    wc->window()->move(100, bottom - 235);
    vc->closeBtnClick();
    EXPECT_FALSE(wc->window()->isVisible());
    // Read from the preferences by key, so the test sees what a later start would see.
    const QVariantList stored =
        QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZAppMiniWindowOrignKey")).toList();
    // The height is measured from the screen's bottom up to the window's top edge: 200 below the
    // window plus its own 35.
    EXPECT_EQ(stored, (QVariantList{100.0, 235.0}));
    // The way back turns y round again, so the window reopens exactly where it was closed.
    EXPECT_EQ(QZAppMiniVC::topLeftFromStored(stored), QPoint(100, bottom - 235));
    // The ticker stopped with the window.
    EXPECT_FALSE(vc->cycleModel().isRolling());
}

TEST_F(MiniVCTest, HoveringShowsTheChartOfTheStockOnShow)
{
    // Enter and leave are sent by hand, since the real pointer was moved away from the window.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(vc->cycleView(), &enter);
    ASSERT_TRUE(vc->mouseHoverWC()->isVisible());
    ASSERT_TRUE(vc->mouseHoverVC()->item());
    EXPECT_EQ(vc->mouseHoverVC()->item()->securityCode(), "00700.HK");
    // The ticker must stand still while its chart is open, or the chart would belong to another
    // stock than the one on show.
    m_scheduler.advance(60000);
    EXPECT_EQ(vc->cycleModel().currentIndex(), 0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(vc->cycleView(), &leave);
    EXPECT_FALSE(vc->mouseHoverWC()->isVisible());
    EXPECT_TRUE(vc->cycleModel().isRolling());
}

TEST_F(MiniVCTest, TheWatchlistPopUpStaysWhileTheMouseIsOverItAndAPickRestartsTheRoll)
{
    vc->listButtonEntered();
    QZAppMiniWindow *popUp = vc->mouseZXHoverWC();
    ASSERT_TRUE(popUp->isVisible());
    EXPECT_EQ(vc->listImageName(), "QZCommon_list_hover");
    // The pop-up lists the whole watchlist, not just the three that roll.
    EXPECT_EQ(vc->miniZXVC()->logic().rowCount(), 4);
    // From the button into the pop-up within 0.2 s: it stays.
    vc->listButtonExited();
    // Half of the closing delay is used up before the mouse reaches the pop-up; entering it calls
    // the closing off, so the next full second changes nothing.
    m_scheduler.advance(100);
    vc->zxMouseIn(true);
    m_scheduler.advance(1000);
    EXPECT_TRUE(popUp->isVisible());
    // A pick: the click list starts at the picked stock.
    vc->miniZXVC()->clickRow(3);
    EXPECT_TRUE(vc->logic().haveClickOneStock());
    EXPECT_EQ(vc->logic().dataArray().first().securityCode(), "AAPL");
    // Leaving the pop-up closes it 0.2 s later.
    vc->zxMouseIn(false);
    // One millisecond short of the delay, then the last one, which pins the closing to exactly 200
    // ms.
    m_scheduler.advance(199);
    EXPECT_TRUE(popUp->isVisible());
    m_scheduler.advance(1);
    EXPECT_FALSE(popUp->isVisible());
    EXPECT_EQ(vc->listImageName(), "QZCommon_mini_list");
}

} // namespace
