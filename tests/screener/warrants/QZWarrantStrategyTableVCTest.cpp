// The result grid's widget against the sandbox: the 31 columns, the count
// line, the basic-quote bar for members without Level-2, and pictures of
// the grid with a result, an empty one and the bar, in each skin.

#include "screener/warrants/QZWarrantStrategyTableVC.h"

#include "screener/QZMyStrategyPlanModel.h"

#include "tests/screener/QZScreenerSandboxFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZSkinThemeManager.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxWarrantScreen.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/grid/QZTableGrid.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimeZone>

#include <memory>

namespace {

// Gives the grid and form tests two things: a result grid with a chosen Level-2 right, and the
// rows the sandbox's own screener finds for an underlying. Tests hand those rows straight to a
// widget or to a captured answer callback, so they decide when a result arrives. Both screenshot
// suites below build on it through ScreenshotFixture.
class QZWarrantStrategyTableVCTest : public QZScreenerSandboxFixture
{
protected:
    std::unique_ptr<QZWarrantStrategyTableVC> makeGrid(bool lv2)
    {
        // Set before the grid is built, so the constructor already meets the right value if it
        // asks. The callback reads the member at call time through this, so a grid must not
        // outlive the fixture, and two grids alive together share the last value set.
        m_lv2 = lv2;
        QZWarrantResultServices services;
        services.quoteSockets = session.manager();
        services.canReadLv2 = [this] { return m_lv2; };
        // The leading true makes this the form's grid, whose refresh button stays hidden; the
        // saved plan test passes false.
        auto grid = std::make_unique<QZWarrantStrategyTableVC>(true, nullptr, services);
        grid->resize(1100, 600);
        return grid;
    }
    QVariant warrantTableResult(const char *underlying)
    {
        // The day comes from the sandbox's clock, read in Hong Kong time, so the result doesn't
        // hang on the machine's date or zone. At 17:00 UTC, for example, it is already 01:00 of
        // the next day there.
        const qint64 now = SandboxMarketClock::of(&sandbox.broker)->currentMSecsSinceEpoch();
        const QDate today = QDateTime::fromMSecsSinceEpoch(now, QTimeZone("Asia/Hong_Kong")).date();
        // All four warrant types and the issuer entry ALL are passed, which leaves the underlying
        // as the condition that tells one test's result from another's. An answer without a model
        // array gives an empty list.
        return SandboxWarrantScreen::filter(sandbox.broker.market(),
                                            {{"warrantTypeList", QJsonArray{1, 2, 3, 4}},
                                             {"issuers", QJsonArray{"ALL"}},
                                             {"refSecurityCode", QString::fromLatin1(underlying)}},
                                            today)
            .value("model")
            .toArray()
            .toVariantList();
    }
    bool m_lv2 = true;
};

TEST_F(QZWarrantStrategyTableVCTest, ColumnsCountLineAndRows)
{
    auto grid = makeGrid(true);
    // The static catalogue and the grid's own answer are checked separately, since a column could
    // be added to one without the other.
    EXPECT_EQ(QZWarrantStrategyTableVC::columnCatalogue().size(), 31);
    EXPECT_EQ(grid->numberOfColumnsInTableGrid(grid->grid()), 31);
    EXPECT_EQ(grid->numberOfFreezedColumnsInTableGrid(grid->grid()), 3);
    // With Level-2 the bar is not just hidden but absent, so callers must expect a null pointer
    // here.
    EXPECT_EQ(grid->bmpBar(), nullptr);
    const QVariant model = warrantTableResult("00700.HK");
    grid->configStrategyTableData(model);
    ASSERT_TRUE(settle(grid->logic()->lifetime().owner()));
    const QString count = QString::number(model.toList().size());
    // The label holds rich text; the tags are stripped first, so this compares the wording alone.
    EXPECT_EQ(QTextDocumentFragment::fromHtml(grid->countLabel()->text()).toPlainText(),
              QStringLiteral("共有%1只标的满足筛选条件").arg(count));
    // The number in the focus colour, as the stock screener's line has it.
    const QString focus =
        QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_t_focus").name();
    // The pattern ties the colour to the number itself: the count must stand directly between the
    // coloured tag's end and the next tag, so colouring the whole line would not pass.
    EXPECT_TRUE(
        grid->countLabel()->text().contains(QStringLiteral("color:%1\">%2<").arg(focus, count)))
        << grid->countLabel()->text().toStdString();
    EXPECT_EQ(grid->numberOfRowsInTableGrid(grid->grid()), model.toList().size());
    // Column 19 is the type.
    EXPECT_FALSE(grid->objectValueForColumn(grid->grid(), 18, 0)->toString().isEmpty());
    // The first column is a running number counted from 1, so row 0 reads "1".
    EXPECT_EQ(grid->objectValueForColumn(grid->grid(), 0, 0)->toString(), "1");
}

// A saved plan's grid runs its plan again from 刷新; the form's grid has none.
TEST_F(QZWarrantStrategyTableVCTest, ASavedPlansRefreshRunsThePlanAgain)
{
    // Captured by reference in postFilter below, so it has to be declared before the plan grid and
    // outlive it.
    QList<QVariantMap> posted;
    QZWarrantResultServices services;
    services.quoteSockets = session.manager();
    services.canReadLv2 = [] { return true; };
    // The answer callback is dropped on purpose of the count: no result arrives between the
    // clicks, and only the requests themselves are compared.
    services.postFilter = [&](const QVariantMap &parameters,
                              std::function<void(const QVariant &)>) { posted.append(parameters); };
    QZWarrantStrategyTableVC plan(false, nullptr, services);
    plan.resize(1100, 600);
    plan.show();
    ASSERT_NE(plan.refreshButton(), nullptr);
    EXPECT_TRUE(plan.refreshButton()->isVisible());
    EXPECT_EQ(plan.refreshButton()->text(), QStringLiteral("刷新"));
    EXPECT_GT(plan.refreshButton()->geometry().left(), plan.countLabel()->geometry().left());
    QTest::mouseClick(plan.refreshButton(), Qt::LeftButton);
    // Before a plan is given there are no conditions to run, so a click must post nothing rather
    // than an empty filter.
    EXPECT_TRUE(posted.isEmpty()) << "no plan yet";
    QZMyStrategyPlanModel saved;
    // The plan carries its conditions as a JSON string, and requestDataWithStrategyPlan turns it
    // into exactly one posted filter.
    saved.setPickIndexInfo(QStringLiteral(R"({"ZG":"00700.HK","FXR":[],"DQR":3})"));
    plan.logic()->requestDataWithStrategyPlan(saved);
    ASSERT_EQ(posted.size(), 1);
    QTest::mouseClick(plan.refreshButton(), Qt::LeftButton);
    // An assert, not an expect, because the next line indexes the list and would read past its end
    // if the click had posted nothing.
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(posted[1], posted[0]);

    auto form = makeGrid(true);
    // The form's grid has to be shown first: a child of a hidden widget is never visible, so
    // without this the check below would hold for any button.
    form->show();
    EXPECT_FALSE(form->refreshButton()->isVisible());
}

TEST_F(QZWarrantStrategyTableVCTest, WithoutLevel2TheBasicQuoteBarShows)
{
    auto grid = makeGrid(false);
    // The bar exists once the grid is made, but isVisible is true only when its parents are shown
    // too.
    grid->show();
    ASSERT_NE(grid->bmpBar(), nullptr);
    EXPECT_TRUE(grid->bmpBar()->isVisible());
    // The bar takes its own height between the count line and the grid, pushing the grid down
    // instead of covering its header.
    EXPECT_EQ(grid->grid()->geometry().top(),
              int(QZWarrantStrategyTableVC::kCountLineHeight + QZWarrantStrategyTableVC::kBasicBarHeight));
}

using QZWarrantStrategyTableScreenshotTest = qz::test::ScreenshotFixture<QZWarrantStrategyTableVCTest>;

TEST_F(QZWarrantStrategyTableScreenshotTest, ResultEmptyAndBasicQuote)
{
    // The market is moved on before the skin loop, so the pictures don't show its opening state
    // and the loop itself adds no steps.
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    // Two skins by three shots make six pictures, for example warrant_screen_empty_dark.png for
    // skin 1 and the second shot.
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        const char *skin = skinId == 0 ? "white" : "dark";
        struct Shot
        {
            const char *name;
            bool lv2;
            const char *underlying;
        };
        for (const Shot shot : {Shot{"result", true, "HSI.HK"}, Shot{"empty", true, "00001.HK"},
                                Shot{"basic_quote", false, "00700.HK"}}) {
            // A new grid for each shot, made after applySkin, so it is built under the skin it is
            // pictured in and carries no rows over from the shot before.
            auto grid = makeGrid(shot.lv2);
            grid->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
            grid->configStrategyTableData(warrantTableResult(shot.underlying));
            ASSERT_TRUE(settle(grid->logic()->lifetime().owner()));
            // The refresh may start work of its own on the filled rows, hence the second settle
            // before the picture is taken.
            grid->refreshWarrantStrategyTableData();
            ASSERT_TRUE(settle(grid->logic()->lifetime().owner()));
            // Runs the event loop a little longer so that pending layout and paint events are
            // handled before the grab.
            QTest::qWait(50);
            EXPECT_TRUE(grid->grab().save(
                screenshotPath(QStringLiteral("warrant_screen_%1_%2.png").arg(shot.name, skin))));
        }
    }
}

} // namespace

#include "screener/conditions/QZConditionRangeField.h"
#include "screener/warrants/QZWarrantPlanView.h"
#include "screener/warrants/QZWarrantPublisherVC.h"
#include "screener/warrants/QZWarrantStrategy.h"
#include "screener/warrants/QZWarrantUnderlyingView.h"
#include "screener/warrants/QZWarrantUpDownView.h"
#include "session/config/QZClientConfig.h"
#include "uikit/views/QZButton.h"

#include <QScreen>

#include <QAbstractButton>

namespace {

TEST_F(QZWarrantStrategyTableVCTest, FormShowsOnlyTheLatestFilterAndRatioAnswers)
{
    // Requests and their answer callbacks are stored side by side and left unanswered. Index 0 is
    // what the form asks on its own when opened, and later indexes follow the order of the edits,
    // so the test can answer them in any order.
    QList<QVariantMap> posted;
    std::vector<std::function<void(const QVariant &)>> filters;
    std::vector<std::function<void(const QVariant &)>> ratios;
    QZWarrantStrategy::Services services;
    services.grid.quoteSockets = session.manager();
    services.grid.canReadLv2 = [] { return true; };
    services.postFilter = [&](const QVariantMap &p, std::function<void(const QVariant &)> answer) {
        posted.append(p);
        filters.push_back(std::move(answer));
    };
    services.getTypeRate = [&](const QString &, std::function<void(const QVariant &)> answer) {
        ratios.push_back(std::move(answer));
    };
    QZWarrantStrategy form(nullptr, services);
    form.resize(1300, 600);
    form.show();
    ASSERT_EQ(filters.size(), 1u);
    ASSERT_EQ(ratios.size(), 1u);
    // Two quick edits: the put toggle off, then the bear toggle off.
    form.typeToggle(1)->click();
    form.typeToggle(3)->click();
    ASSERT_EQ(filters.size(), 3u);
    // Toggles count from 0 and types from 1: switching off toggles 1 and 3 removes types 2 and 4,
    // which leaves 1 and 3.
    EXPECT_EQ(posted.back().value("warrantTypeList").toList(), (QVariantList{1, 3}));
    const QVariant tencent = warrantTableResult("00700.HK");
    const QVariant index = warrantTableResult("HSI.HK");
    // The newest request is answered first and the two older ones after it, with another
    // underlying's rows. The grid must keep the newest result; only the row counts are compared,
    // so the two results need different sizes for this to tell them apart.
    filters[2](QVariantMap{{"isSuccess", true}, {"model", tencent}});
    filters[1](QVariantMap{{"isSuccess", true}, {"model", index}});
    filters[0](QVariantMap{{"isSuccess", true}, {"model", index}});
    EXPECT_EQ(form.warrantTableVC()->logic()->onlyCodesNamesArr.size(), tencent.toList().size());
    // A false isSuccess leaves the grid as it is.
    form.refreshWarrantStrategy();
    form.typeToggle(0)->click();
    // The failed answer belongs to the newest request, so it isn't dropped for its age. Were its
    // empty model taken, the count would fall to 0.
    filters.back()(QVariantMap{{"isSuccess", false}, {"model", QVariantList()}});
    EXPECT_EQ(form.warrantTableVC()->logic()->onlyCodesNamesArr.size(), tencent.toList().size());
    // Ratios: the older answer arriving last is dropped.
    ASSERT_EQ(ratios.size(), 2u);
    // Three toggle clicks and one refresh have led to a single further ratio request, so index 1
    // is the newest. It is answered first, then the older one with 0.9 for both rates.
    ratios[1](QVariantMap{{"model", QVariantMap{{"cpRate", "0.25"}, {"bullBearRate", "0.63"}}}});
    ratios[0](QVariantMap{{"model", QVariantMap{{"cpRate", "0.9"}, {"bullBearRate", "0.9"}}}});
    // The model keeps the rate as the text that came, while the bar's caption turns 0.63 into 63%.
    // Had the older answer won, these would read 0.9 and 90%.
    EXPECT_EQ(form.gouguView()->model().up, "0.25");
    EXPECT_EQ(form.bullBearView()->currentLayout().upText, "63%");
    // The sort-jump: the given type alone, the key and direction to the grid.
    form.reloadDataSortedBy("highAndLowLimited", "0", "0", "1", "0", 1);
    // The four flags stand for types 1 to 4 in order; only the third is "1", so type 3 is posted
    // alone. The closing 1 becomes DESC in the grid's logic.
    EXPECT_EQ(posted.back().value("warrantTypeList").toList(), (QVariantList{3}));
    EXPECT_EQ(form.warrantTableVC()->logic()->sortAsc, "DESC");
    EXPECT_FALSE(form.typeToggle(0)->isChecked());
}

// Made before the issuer list came (the screener restored at sign-in), the
// form takes the list at the next opening of its issuer pop-up; it stayed
// empty, 14 points high, for the whole session.
TEST_F(QZWarrantStrategyTableVCTest, AnIssuerListThatCameAfterTheFormFillsItsPopUp)
{
    // The client configuration is shared by the whole process, so the list is kept here and put
    // back for the tests that run later.
    const QVariantList savedIssuers = QZClientConfig::shareClientConfig()->warrantPublisherArr();
    // A shared_ptr runs its deleter even for a null pointer, so this restores the list on any way
    // out, a failed assert included. It is declared before the form and therefore runs after the
    // form is gone.
    const std::shared_ptr<void> restore(nullptr, [savedIssuers](void *) {
        QZClientConfig::shareClientConfig()->setWarrantPublisherArr(savedIssuers);
    });
    QZClientConfig::shareClientConfig()->setWarrantPublisherArr({});
    QZWarrantStrategy::Services services;
    services.grid.quoteSockets = session.manager();
    services.grid.canReadLv2 = [] { return true; };
    services.postFilter = [](const QVariantMap &, std::function<void(const QVariant &)>) {};
    services.getTypeRate = [](const QString &, std::function<void(const QVariant &)>) {};
    QZWarrantStrategy form(nullptr, services);
    form.resize(1300, 600);
    form.show();
    // As the member clicks the box: a click closing the pop-up only clears
    // the form's flag, the next opens it.
    const auto openIssuers = [&form] {
        // The pop-up doesn't exist until its first opening, so the pointer is tested before
        // isVisible. The loop stops once the pop-up shows, and the limit of two clicks keeps a
        // pop-up that never opens from hanging the test.
        for (int click = 0; click < 2 && !(form.publisherVC() && form.publisherVC()->isVisible());
             ++click)
            form.menuButtonAction(0);
    };
    openIssuers();
    ASSERT_NE(form.publisherVC(), nullptr);
    EXPECT_TRUE(form.publisherVC()->publisherArr().isEmpty()) << "no list yet: an empty pop-up";
    // Closed here because openIssuers does nothing while the pop-up is visible, and the new list
    // is only taken at an opening.
    form.publisherVC()->popDown();

    QZClientConfig::shareClientConfig()->setWarrantPublisherArr(
        {QVariantMap{{"code", "BI"}, {"shortName", "法兴"}},
         QVariantMap{{"code", "UB"}, {"shortName", "瑞银"}}});
    openIssuers();
    ASSERT_NE(form.publisherVC(), nullptr);
    // The short names follow a leading entry for all issuers, so two issuers give three names and
    // three buttons.
    EXPECT_EQ(form.publisherVC()->publisherArr(), (QStringList{"全部", "法兴", "瑞银"}));
    EXPECT_EQ(form.publisherVC()->publisherBtnArrM().size(), 3);
    form.publisherVC()->popDown();

    // Taken once: a later change of the list leaves the pop-up as it is.
    QZClientConfig::shareClientConfig()->setWarrantPublisherArr(
        {QVariantMap{{"code", "HS"}, {"shortName", "汇丰"}}});
    openIssuers();
    // Had the third list been taken, this would read 全部 and 汇丰 only.
    EXPECT_EQ(form.publisherVC()->publisherArr(), (QStringList{"全部", "法兴", "瑞银"}));
    form.publisherVC()->popDown();
}

} // namespace

namespace {

using QZWarrantStrategyFormScreenshotTest = qz::test::ScreenshotFixture<QZWarrantStrategyTableVCTest>;

TEST_F(QZWarrantStrategyFormScreenshotTest, FormWithResultAndBars)
{
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    // The issuer list of the sandbox's reference data, as sign-in leaves it.
    const QVariantList savedIssuers = QZClientConfig::shareClientConfig()->warrantPublisherArr();
    // Puts the shared issuer list back when the test ends, even if an assert leaves it early.
    const std::shared_ptr<void> restore(nullptr, [savedIssuers](void *) {
        QZClientConfig::shareClientConfig()->setWarrantPublisherArr(savedIssuers);
    });
    QZClientConfig::shareClientConfig()->setWarrantPublisherArr(
        {QVariantMap{{"code", "BI"}, {"shortName", "法兴"}}, QVariantMap{{"code", "UB"}, {"shortName", "瑞银"}},
         QVariantMap{{"code", "HS"}, {"shortName", "汇丰"}}, QVariantMap{{"code", "JP"}, {"shortName", "摩通"}}});
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        const QString skin = skinId == 0 ? QStringLiteral("white") : QStringLiteral("dark");
        QZWarrantStrategy::Services services;
        services.grid.quoteSockets = session.manager();
        services.grid.platformSockets = session.manager();
        services.grid.canReadLv2 = [] { return true; };
        // Answers before the call returns, so the form must cope with a result arriving inside its
        // own request. The parameters are ignored: the rows stay those of HSI.HK whatever is
        // narrowed below.
        services.postFilter = [this](const QVariantMap &, std::function<void(const QVariant &)> answer) {
            answer(QVariantMap{{"isSuccess", true}, {"model", warrantTableResult("HSI.HK")}});
        };
        services.getTypeRate = [](const QString &underlying, std::function<void(const QVariant &)> answer) {
            answer(SandboxWarrantScreen::typeRate(underlying).toVariantMap());
        };
        QZWarrantStrategy form(nullptr, services);
        form.resize(1300, 760);
        form.show();
        form.viewWillAppear();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The result grid and the quote line have separate logics with separate owners, so each is
        // waited for.
        ASSERT_TRUE(settle(form.warrantTableVC()->logic()->lifetime().owner()));
        ASSERT_TRUE(settle(form.underlyingView()->logic()->lifetime().owner()));
        form.refreshWarrantStrategy();
        ASSERT_TRUE(settle(form.warrantTableVC()->logic()->lifetime().owner()));
        QTest::qWait(50);
        EXPECT_TRUE(form.grab().save(screenshotPath(QStringLiteral("warrant_screen_form_%1.png").arg(skin))));
        // Calls only, an expiry, two bounds typed and one being typed: the
        // bull rows off, the filled fields inverse.
        form.typeToggle(2)->click();
        form.typeToggle(3)->click();
        // The expiry and the issuers are set through the form's logic, without opening their
        // menus; several issuers are passed as short names joined by a comma.
        form.formLogic()->expireMenuClick(3);
        form.formLogic()->handlePublisherCaption(QStringLiteral("法兴,瑞银"));
        form.rangeField(0)->setFocus();
        QTest::keyClicks(form.rangeField(0), QStringLiteral("0.05"));
        // Moving the focus ends the editing of field 0, while field 13 keeps the focus and is
        // pictured as still being typed in.
        form.rangeField(13)->setFocus();
        QTest::keyClicks(form.rangeField(13), QStringLiteral("12"));
        // Lets delayed work due within this time on the test's scheduler run, before waiting for
        // the requests it may cause.
        m_scheduler.advance(200);
        ASSERT_TRUE(settle(form.warrantTableVC()->logic()->lifetime().owner()));
        QTest::qWait(50);
        EXPECT_TRUE(form.grab().save(screenshotPath(QStringLiteral("warrant_screen_form_narrowed_%1.png").arg(skin))));
        // The issuer pop-up and the naming row, as the screen shows them.
        form.menuButtonAction(0);
        QTest::mouseClick(form.planView()->saveBtn(), Qt::LeftButton);
        QTest::qWait(100);
        // A widget's grab draws only that widget and its children, and the pop-up is not part of
        // it, so this picture is cut from the screen in global coordinates, 640 wide from the
        // form's left edge.
        const QRect area(form.mapToGlobal(QPoint(0, 0)), QSize(640, form.height()));
        EXPECT_TRUE(form.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                        .save(screenshotPath(QStringLiteral("warrant_screen_issuers_naming_%1.png").arg(skin))));
        // Closed before the next skin's form is made, so that the pop-up doesn't stay over the
        // next pictures.
        form.publisherVC()->popDown();
    }
}

} // namespace
