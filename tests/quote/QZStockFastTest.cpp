// The bottom information bar as a member uses it: tabs by market, the stored
// and saved selections, collapsing, F10.

#include "quote/detail/QZStockFast.h"

#include "tests/common/settings/QZSetterTestFixture.h"

#include "common/QZPreferenceManager.h"
#include "session/config/QZClientConfig.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/ModulePlaceholderPanel.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTabView.h"
#include "uikit/views/QZTipsButton.h"

#include <QAbstractButton>
#include <QCoreApplication>

namespace stock_fast_test {

// The third argument is the data type, from which the bar derives its tabs and F10. The index
// shares the Hong Kong code suffix with the first stock, so only its data type, 10001, sets it
// apart.
const QZStockItem kFastTencent = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
const QZStockItem kFastApple = QZStockItem::itemWithCode("AAPL", "苹果", "20000");
const QZStockItem kFastMoutai = QZStockItem::itemWithCode("600519.SH", "贵州茅台", "30000");
const QZStockItem kFastHsi = QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001");

// A content panel with requests of its own.
class StockFastScreen : public QWidget
{
public:
    explicit StockFastScreen(QWidget *parent) : QWidget(parent) {}
    // The tests read isShown() here to see whether the bar passed its own appearing and
    // disappearing on to the panel.
    qz::ScreenLifetime lifetime{this};
};

// The hooks replace the real news views and the profile window with entries in two string lists,
// so a test can compare exactly what the bar asked for and in what order.
class StockFastTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        // Each bar starts expanded with news stored, unless a test overwrites these before it
        // calls bar(). The constructor already reads the selection, so a later change would not
        // affect the first tab.
        setPref("QZStockInfoBarState", true);
        setPref("QZStockInfoBarSelectedType", QStringLiteral("FastTabNewsType"));
        // An entry "news" means that a panel was created, an entry "refresh" that an existing one
        // was asked to load. The returned widget belongs to the parent it is given.
        hooks.makeNewsView = [this](const QZStockItem &stock, qint64 type, QWidget *parent) {
            made << QStringLiteral("news %1 %2").arg(type).arg(stock.securityCode());
            return new QWidget(parent);
        };
        hooks.refreshNewsView = [this](QWidget *, const QZStockItem &stock, qint64 type) {
            made << QStringLiteral("refresh %1 %2").arg(type).arg(stock.securityCode());
        };
        hooks.showCompanyProfile = [this](const std::optional<QUrl> &url) {
            // The fully encoded form keeps an escaped character visible in the comparison, and
            // "none" tells a missing address from an empty one.
            profiles << (url ? url->toString(QUrl::FullyEncoded) : QStringLiteral("none"));
        };
    }
    void TearDown() override
    {
        // The configuration is shared by the whole process, so an address left here would leak
        // into the next test.
        QZClientConfig::shareClientConfig()->urls().companyProfile.clear();
        QZSetterFixture::TearDown();
    }
    static void setPref(const char *key, const QVariant &value)
    {
        QZPreferenceManager::setPreferenceValue(value, QString::fromLatin1(key));
    }
    static QVariant pref(const char *key) { return QZPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(key)); }
    std::unique_ptr<QZStockFast> bar(const QZStockItem &stock)
    {
        auto fast = std::make_unique<QZStockFast>(stock, hooks);
        // With a height of 310 the content below the 30 point strip is 280 high, which the
        // placeholder test relies on.
        fast->resize(900, 310);
        return fast;
    }
    qz::QZStockFastHooks hooks;
    QStringList made;
    QStringList profiles;
};

TEST_F(StockFastTest, AUsStockHasThreeTabsAndTheNotesTabIsStoredAndRecorded)
{
    auto fast = bar(kFastApple);
    fast->setFromFirstLogin(false);
    EXPECT_EQ(fast->tabTitles(), (QStringList{"新闻", "公告", "投资笔记"}));
    EXPECT_EQ(fast->tabMenu()->count(), 3);
    fast->show();
    // The US strip is {0, 1, 4}, so index 2 is type 4. The preference keeps the text of the type,
    // which holds across markets, while the recorded view keeps the strip index as "2".
    QTest::mouseClick(fast->tabMenu()->tabAt(2), Qt::LeftButton);
    EXPECT_EQ(fast->selectedType(), 4);
    EXPECT_EQ(pref("QZStockInfoBarSelectedType"), "FastTabInvestmentNotesType");
    const auto state = QZStackArea::shareStackManager()->getPreViewInstance();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->value("bottomFastViewSelTab"), "2");
    EXPECT_EQ(state->value("optionalListSelModel").toMap().value("code"), "AAPL");
    // No notes pane yet: an empty panel of the content's size.
    auto *notes = qobject_cast<qz::ModulePlaceholderPanel *>(fast->contentViewWithTapType(4));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->size(), fast->contentBgView()->size());
    EXPECT_EQ(fast->contentBgView()->height(), 280);
}

TEST_F(StockFastTest, TheStoredTypeIsRestoredOrFallsBackToTheFirstTab)
{
    // Hong Kong has all five types, so type 3 sits at index 3. The US strip lacks it, and the bar
    // falls back to index 0, which is type 0.
    setPref("QZStockInfoBarSelectedType", QStringLiteral("FastTabWarrantCBBCType"));
    auto hk = bar(kFastTencent);
    EXPECT_EQ(hk->tabMenu()->geometry(), QRect(32, 1, 450, 28));
    EXPECT_EQ(hk->selectedType(), 3);
    EXPECT_EQ(hk->tabMenu()->currentIndex(), 3);
    // Stored again so that the second bar does not depend on what the first one wrote while it
    // selected its tab.
    setPref("QZStockInfoBarSelectedType", QStringLiteral("FastTabWarrantCBBCType"));
    auto us = bar(kFastApple);
    EXPECT_EQ(us->selectedType(), 0);
    setPref("QZStockInfoBarSelectedType", QStringLiteral("FastTabNewsType"));
    // The only tab of this ETF is type 4, so the fallback to index 0 gives type 4 and not type 0.
    auto etf = bar(QZStockItem::itemWithCode("QQQ", "纳指100ETF", "20002"));
    EXPECT_EQ(etf->tabTitles(), QStringList{"投资笔记"});
    EXPECT_EQ(etf->selectedType(), 4);
}

TEST_F(StockFastTest, AfterSignInTheSavedViewsTabComesBackOnce)
{
    // The saved index 2 has to win over the news type stored by SetUp. The constructor uses it and
    // clears the flag, so a later rebuild goes by the stored type.
    setPref("QZCurrentViewBeforeQuit", QVariantMap{{"module", "stock"}, {"bottomFastViewSelTab", "2"}});
    auto fast = bar(kFastTencent);
    EXPECT_EQ(fast->selectedType(), 2);
    EXPECT_FALSE(fast->fromFirstLogin());
    EXPECT_EQ(fast->tabMenu()->currentIndex(), 2);
    // Beyond the new tabs: the content goes to type 0.
    setPref("QZCurrentViewBeforeQuit", QVariantMap{{"module", "stock"}, {"bottomFastViewSelTab", "4"}});
    // The flag was spent by the constructor and has to be raised again. The US strip has three
    // tabs, so the saved index 4 is out of range.
    fast->setFromFirstLogin(true);
    fast->refresh(kFastApple, true);
    EXPECT_EQ(fast->selectedType(), 0);
}

// A page built on the security it then shows, as a restore at sign-in does:
// the bar fills its news for that security once, on its first turn, and a
// refresh with the same security asks for nothing more.
TEST_F(StockFastTest, TheBarFillsItsNewsForTheSecurityItIsBuiltOn)
{
    auto fast = bar(kFastTencent);
    // The fill is put off to a turn of the event loop, so the test has to run the loop; right
    // after the constructor the entry need not be there.
    EXPECT_TRUE(QTest::qWaitFor([&] { return made.contains("refresh 0 00700.HK"); }, 20000));
    made.clear();
    fast->setFromFirstLogin(true);
    fast->refresh(kFastTencent, true);
    fast->setFromFirstLogin(false);
    EXPECT_TRUE(made.isEmpty()) << made.join(", ").toStdString();
    // Refreshed for another security first: that one is filled, not the first.
    auto other = bar(kFastTencent);
    // At this point the first fill is still waiting for its turn. When it runs, it must not load
    // the security that the refresh has replaced.
    made.clear();
    other->refresh(kFastHsi, true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(made.contains("refresh 0 00700.HK")) << made.join(", ").toStdString();
}

TEST_F(StockFastTest, AClickWhileCollapsedSwitchesAndExpands)
{
    // Each pair is the expand flag followed by the update flag, in call order.
    QList<std::pair<bool, bool>> calls;
    auto fast = bar(kFastTencent);
    fast->setExpandBlock([&](bool expand, bool shouldUpdate) { calls << std::pair{expand, shouldUpdate}; });
    fast->show();
    // Collapsing clears the highlighted tab, so the strip reports -1. The click below therefore
    // counts as a new choice and expands the bar as well.
    fast->btnExpandAction();
    EXPECT_FALSE(fast->isExpanded());
    EXPECT_EQ(fast->tabMenu()->currentIndex(), -1);
    EXPECT_EQ(fast->expandButton()->text(), "展开资讯栏");
    QTest::mouseClick(fast->tabMenu()->tabAt(1), Qt::LeftButton);
    EXPECT_EQ(fast->selectedType(), 1);
    EXPECT_TRUE(fast->isExpanded());
    EXPECT_EQ(pref("QZStockInfoBarState"), true);
    EXPECT_EQ(fast->expandButton()->text(), "收起资讯栏");
    EXPECT_TRUE(fast->expandButton()->imageName().contains("QZStock_bottomShrink"));
    EXPECT_EQ(calls, (QList<std::pair<bool, bool>>{{false, false}, {true, false}}));
    // Applying the stored state is the one call here that passes true as the update flag; the
    // button and the tab click both pass false.
    fast->updateInfoBarState();
    EXPECT_EQ(calls.last(), (std::pair{true, true}));
}

TEST_F(StockFastTest, TheSameCodeLeavesTheNewsAloneAndANewCodeAsksAgain)
{
    auto fast = bar(kFastTencent);
    // Drops the entries made by the constructor, so the lists below hold only what refresh() asks
    // for.
    made.clear();
    fast->refresh(kFastTencent, true);
    EXPECT_TRUE(made.isEmpty());
    fast->refresh(QZStockItem::itemWithCode("09988.HK", "阿里巴巴-W", "10000"), true);
    // There is no "news" entry beside it: the panel for type 0 is kept and only loaded again. With
    // false as second argument, as below, even a new code loads nothing.
    EXPECT_EQ(made, QStringList{"refresh 0 09988.HK"});
    made.clear();
    fast->refresh(QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000"), false);
    EXPECT_TRUE(made.isEmpty());
}

TEST_F(StockFastTest, F10ShowsForHongKongAndUsStocksAndOpensTheEncodedAddress)
{
    struct Case
    {
        QZStockItem stock;
        bool f10;
        bool line;
    };
    // The A-share separates the two flags: it has the line without the button, while the index has
    // neither.
    const Case cases[] = {{kFastTencent, true, true}, {kFastApple, true, true}, {kFastMoutai, false, true},
                          {kFastHsi, false, false}};
    auto fast = bar(kFastTencent);
    fast->show();
    for (const Case &c : cases) {
        fast->refresh(c.stock, true);
        EXPECT_EQ(fast->f10Button()->isVisible(), c.f10) << c.stock.securityCode().toStdString();
        EXPECT_EQ(fast->f10Line()->isVisible(), c.line) << c.stock.securityCode().toStdString();
    }
    // The ampersand in the code would start a new query item if it were not escaped, so the
    // address must carry it as %26.
    fast->refresh(QZStockItem::itemWithCode("BRK&B", "伯克希尔", "20000"), true);
    // Set after the refresh, so the address has to be looked up at the click and not when the
    // stock changes.
    QZClientConfig::shareClientConfig()->urls().companyProfile = "http://127.0.0.1:9/h5/companyProfile";
    QTest::mouseClick(fast->f10Button(), Qt::LeftButton);
    ASSERT_EQ(profiles.size(), 1);
    EXPECT_EQ(profiles.first(), "http://127.0.0.1:9/h5/companyProfile?securityCode=BRK%26B&dataType=20000");
    // Without an address the window opens empty; an A-share opens nothing.
    QZClientConfig::shareClientConfig()->urls().companyProfile.clear();
    fast->F10Action();
    EXPECT_EQ(profiles.last(), "none");
    fast->refresh(kFastMoutai, true);
    // Called directly because the button is hidden for an A-share; the action has to check the
    // market itself, and the count stays at 2.
    fast->F10Action();
    EXPECT_EQ(profiles.size(), 2);
}

} // namespace stock_fast_test

namespace stock_fast_test {

TEST_F(StockFastTest, TheContentPanelsAppearAndDisappearWithTheBar)
{
    QList<StockFastScreen *> screens;
    // The hook must be replaced before bar(), since the constructor makes the first panel. The
    // list is declared before the bar, so it outlives the bar that fills it through this
    // reference.
    hooks.makeNewsView = [&](const QZStockItem &, qint64, QWidget *parent) {
        screens << new StockFastScreen(parent);
        return screens.last();
    };
    auto fast = bar(kFastTencent);
    ASSERT_EQ(screens.size(), 1);
    EXPECT_FALSE(screens.first()->lifetime.isShown());
    // Appearing is separate from the widget's show(): the lifetime is driven by hand, and the bar
    // has to hand it on to its panels.
    fast->lifetime().appear();
    EXPECT_TRUE(screens.first()->lifetime.isShown());
    // One made while shown appears at once.
    fast->show();
    QTest::mouseClick(fast->tabMenu()->tabAt(1), Qt::LeftButton);
    ASSERT_EQ(screens.size(), 2);
    EXPECT_TRUE(screens.last()->lifetime.isShown());
    // Both panels must hear of it, including the first one, whose tab is no longer selected.
    fast->lifetime().disappear();
    EXPECT_FALSE(screens.first()->lifetime.isShown());
    EXPECT_FALSE(screens.last()->lifetime.isShown());
}

} // namespace stock_fast_test
