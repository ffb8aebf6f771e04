/*
 * Lets a test act on a main window controller and compare the calls its pages received as plain
 * text. MainWindowCtrFixture passes recordingModules() to the controller, and the factories in it
 * build recording subclasses that hold a raw pointer to the fixture's MainWindowLog. Arguments
 * become text at the moment of the call, so a test compares m_log.take() with expected strings.
 * Preferences, user, view-state stack and skin are process-wide, so SetUp() gives them known
 * values before a controller exists, and TearDown() destroys the controller before it cleans up.
 */
#pragma once

// The main window controller driven through the registry's recording
// screens: every call a screen gets is written to one log, in order.

#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "market/module/QZMarketVC.h"
#include "platform/QZUserDefaults.h"
#include "quote/QZStockPanelsVC.h"
#include "quote/detail/QZStockDetailVC.h"
#include "screener/QZStrategyVC.h"
#include "session/member/UserModel.h"
#include "shell/QZSideBarVC.h"
#include "shell/QZStatusBarView.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "shell/mainwindow/QZMainWindowModules.h"
#include "tests/shell/mainwindow/QZMainWindowFloatingFakes.h"
#include "trade/page/QZTradeVC.h"
#include "uikit/QZStackArea.h"
#include "uikit/QZStaleVeil.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace qz::test {

// Absent and empty stay apart in the log: nullopt gives "panels.refresh(none)", while an item with
// an empty code gives "panels.refresh()".
inline QString describeStock(const std::optional<QZStockItem> &stock)
{
    return stock ? stock->securityCode() : QStringLiteral("none");
}

struct MainWindowLog
{
    QStringList calls;
    // The counters tell how often a factory ran and are not part of the log: take() leaves them
    // alone, so after builtController() they still include the builds of the first setup.
    int markets = 0;
    int details = 0;
    int panels = 0;
    int strategies = 0;
    int trades = 0;
    int sideBars = 0;
    int statusBars = 0;

    void add(const QString &call) { calls << call; }
    QStringList take()
    {
        QStringList taken = calls;
        calls.clear();
        return taken;
    }
};

class RecordingMarketVC : public QZMarketVC
{
public:
    explicit RecordingMarketVC(MainWindowLog *log) : m_log(log) {}
    // Of the third argument just menuCode is kept: no map logs "market.jump(1,2,none)", a map
    // without that key logs "market.jump(1,2,)".
    void jumpToFirstMenu(qint64 first, qint64 second, const std::optional<QVariantMap> &third) override
    {
        m_log->add(QStringLiteral("market.jump(%1,%2,%3)")
                       .arg(first)
                       .arg(second)
                       .arg(third ? third->value(QStringLiteral("menuCode")).toString()
                                  : QStringLiteral("none")));
    }
    void refreshStock() override { m_log->add(QStringLiteral("market.refreshStock")); }
    void requsetScoktList() override { m_log->add(QStringLiteral("market.requsetScoktList")); }

private:
    MainWindowLog *m_log;
};

class RecordingDetailVC : public QZStockDetailVC
{
public:
    RecordingDetailVC(const QZStockItem &stock, MainWindowLog *log) : QZStockDetailVC(stock), m_log(log) {}
    void refreshDataWithStock(const std::optional<QZStockItem> &stock) override
    {
        // Unlike the other overrides of this class, this one runs the real method, so the page
        // itself handles the new stock. The entry is written afterwards, so an override called by
        // the base would be logged ahead of it.
        QZStockDetailVC::refreshDataWithStock(stock);
        m_log->add(QStringLiteral("detail.refresh(%1)").arg(describeStock(stock)));
    }
    void selectFastOptionalList(const QZStockItem &stock) override
    {
        m_log->add(QStringLiteral("detail.selectFast(%1)").arg(stock.securityCode()));
    }
    void makeKlineTimeChartFristResp() override { m_log->add(QStringLiteral("detail.firstResp")); }
    void saveData() override { m_log->add(QStringLiteral("detail.saveData")); }
    void setFastViewFromFirstLogin(bool fromFirstLogin) override
    {
        m_log->add(QStringLiteral("detail.fromFirstLogin(%1)").arg(fromFirstLogin));
    }
    void hotKeyForF12(const std::optional<QZStockItem> &stock) override
    {
        m_log->add(QStringLiteral("detail.f12(%1)").arg(describeStock(stock)));
    }

private:
    MainWindowLog *m_log;
};

class RecordingPanelsVC : public QZStockPanelsVC
{
public:
    explicit RecordingPanelsVC(MainWindowLog *log) : m_log(log) {}
    void refreshStockPanels(const std::optional<QZStockItem> &stock) override
    {
        m_log->add(QStringLiteral("panels.refresh(%1)").arg(describeStock(stock)));
    }
    void jumpStockPanelsRefreshData(const QZStockItem &stock) override
    {
        // The base still does the jump; refreshStockPanels() stays replaced, so a refresh the base
        // makes through it is just logged, ahead of this entry.
        QZStockPanelsVC::jumpStockPanelsRefreshData(stock);
        m_log->add(QStringLiteral("panels.jump(%1)").arg(stock.securityCode()));
    }

private:
    MainWindowLog *m_log;
};

class RecordingStrategyVC : public QZStrategyVC
{
public:
    explicit RecordingStrategyVC(MainWindowLog *log) : m_log(log) {}
    void jumpToFirstMenu(qint64 first, qint64 second, qint64 third, const QVariant &extra) override
    {
        // A QVariant that is invalid or has no text form turns into an empty string, giving for
        // example "strategy.jump(1,2,3,)".
        m_log->add(QStringLiteral("strategy.jump(%1,%2,%3,%4)")
                       .arg(first)
                       .arg(second)
                       .arg(third)
                       .arg(extra.toString()));
    }

private:
    MainWindowLog *m_log;
};

class RecordingTradeVC : public QZTradeVC
{
public:
    explicit RecordingTradeVC(MainWindowLog *log) : m_log(log) {}
    void refreshJumpTradeData(const std::optional<QZStockItem> &stock) override
    {
        m_log->add(QStringLiteral("trade.refresh(%1)").arg(describeStock(stock)));
    }
    void clickLoginTrade() override { m_log->add(QStringLiteral("trade.clickLoginTrade")); }
    void copyPasteKey(QChar key) override { m_log->add(QStringLiteral("trade.key(%1)").arg(key)); }

private:
    MainWindowLog *m_log;
};

// A signed-in account for the preferences, an empty view-state slot, the
// white skin and a controller made of recording screens.
class MainWindowCtrFixture : public ::testing::Test
{
protected:
    static constexpr const char *kPhone = "13800000027";

    void SetUp() override
    {
        // A failure here leaves SetUp() at once; googletest then skips the test body but still
        // calls TearDown(), which therefore has to cope with an empty m_ctr.
        ASSERT_TRUE(m_dir.isValid());
        QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
        // Comes before the writes below, so that they go to the temporary file instead of the
        // standard one.
        defaults->resetToFile(m_dir.filePath(QStringLiteral("user-defaults.dat")));
        defaults->registerDefaults({{QStringLiteral("QZPreferenceAccountDict"), QVariantMap()}});
        defaults->setInteger(0, QStringLiteral("QZLoginAccountType"));
        UserModel::currentUser()->setPhoneNum(QLatin1String(kPhone));
        // Level-2 rights make the trading page refresh itself on appearing; a
        // member signed in by an earlier test may have left them on.
        UserModel::currentUser()->setCanReadLv2(false);
        QZStackArea::shareStackManager()->setPreViewArrM({});
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    }

    void TearDown() override
    {
        // Goes first, so that whatever the controller writes while it is destroyed still reaches
        // the temporary store and the shared slot before they are reset.
        m_ctr.reset();
        QZStackArea::shareStackManager()->setPreViewArrM({});
        UserModel::currentUser()->setPhoneNum(QString());
        QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
        defaults->removeObjectForKey(QStringLiteral("QZLoginAccountType"));
        // Goes last, since the removal above is meant for the temporary store; after this line it
        // would act on the standard file.
        defaults->resetToFile(QZUserDefaults::standardFilePath());
    }

    // The lambdas capture the log's address or the fixture itself, so a controller made from these
    // modules must not outlive the fixture.
    qz::QZMainWindowModules recordingModules()
    {
        qz::QZMainWindowModules modules;
        MainWindowLog *log = &m_log;
        modules.makeMarketVC = [log] {
            ++log->markets;
            return std::make_unique<RecordingMarketVC>(log);
        };
        modules.makeStockDetailVC = [log](const QZStockItem &stock) {
            ++log->details;
            // Logged before the page is constructed, so "detail.new" comes ahead of anything the
            // new page records.
            log->add(QStringLiteral("detail.new(%1)").arg(stock.securityCode()));
            return std::make_unique<RecordingDetailVC>(stock, log);
        };
        modules.makeStockPanelsVC = [log] {
            ++log->panels;
            return std::make_unique<RecordingPanelsVC>(log);
        };
        modules.makeStrategyVC = [log] {
            ++log->strategies;
            return std::make_unique<RecordingStrategyVC>(log);
        };
        modules.makeTradeVC = [log] {
            ++log->trades;
            return std::make_unique<RecordingTradeVC>(log);
        };
        // Side bar and status bar have no recording class: the default factories build them and
        // the wrappers just count. Each lambda keeps its own copy of the factory, since this local
        // is gone by the time the controller calls it.
        const auto defaults = qz::QZMainWindowModules::defaults();
        modules.makeSideBarVC = [log, make = defaults.makeSideBarVC] {
            ++log->sideBars;
            return make();
        };
        modules.makeStatusBarView = [log, make = defaults.makeStatusBarView](QZSocketManager *s) {
            ++log->statusBars;
            return make(s);
        };
        modules.supportAStock = [this] { return m_supportAStock; };
        modules.supportStockpicker = [this] { return m_supportStockpicker; };
        modules.systemGroupDict = [] {
            return QVariantMap{{QStringLiteral("全部"), QStringLiteral("11")},
                               {QStringLiteral("沪深"), QStringLiteral("12")}};
        };
        modules.makeFastDealVC = [log](const std::optional<QZStockItem> &stock) {
            log->add(QStringLiteral("fastDeal.new(%1)").arg(describeStock(stock)));
            // Gets the address of the list itself instead of the log, so take() has to go on
            // clearing that list in place.
            return std::make_unique<RecordingFastDealVC>(stock, &log->calls);
        };
        return modules;
    }

    // The fixture keeps ownership. A second call builds the new controller before the old one is
    // destroyed, and pointers returned earlier then dangle.
    QZMainWindowCtr *makeController()
    {
        m_ctr = std::make_unique<QZMainWindowCtr>(recordingModules(), nullptr);
        return m_ctr.get();
    }

    // A controller after its first content build, with the log emptied.
    QZMainWindowCtr *builtController()
    {
        QZMainWindowCtr *ctr = makeController();
        ctr->setUpMainWindow();
        m_log.take();
        return ctr;
    }

    static void setPreference(const QVariant &value, const char *key)
    {
        QZPreferenceManager::setPreferenceValue(value, QLatin1String(key));
    }

    static QVariantMap viewSlot()
    {
        return QZStackArea::shareStackManager()->getPreViewInstance().value_or(QVariantMap());
    }

    static void pushView(const QVariantMap &state)
    {
        QZStackArea::shareStackManager()->pushPreView(state);
    }

    // The widgets the content area holds.
    QList<QWidget *> contentViews() const
    {
        // The stale veil belongs to the area, not to a page.
        QList<QWidget *> views =
            m_ctr->contentBgView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        // The cast yields null for other widgets, so its result works as the condition. Just
        // direct children were collected, so widgets nested inside a page are not listed.
        views.removeIf([](QWidget *view) { return qobject_cast<qz::StaleVeil *>(view); });
        return views;
    }

    // A controller of these screens built in the skin and shown at the frame.
    QWidget *showBuiltWindow(qint64 skinID, const QRect &frame,
                             qz::QZMainWindowModules modules = qz::QZMainWindowModules())
    {
        // Both theme calls come before construction, so what the build reads from the theme is
        // this skin, not the one SetUp() chose.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        QZSkinThemeManager::shareSkinManager()->updateRedGreenColor(false);
        m_ctr = std::make_unique<QZMainWindowCtr>(std::move(modules), nullptr);
        m_ctr->setUpMainWindow();
        QWidget *window = m_ctr->window();
        window->setGeometry(frame);
        window->show();
        // EXPECT, because ASSERT cannot be used in a function that returns a value; on a timeout
        // the test fails but still gets the window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }

    static QZStockItem hkStock()
    {
        return QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"),
                                         QStringLiteral("10000"));
    }

    QTemporaryDir m_dir;
    // Declared ahead of m_ctr: members are destroyed in reverse order, so the pages that point
    // here go first.
    MainWindowLog m_log;
    bool m_supportAStock = false;
    bool m_supportStockpicker = false;
    std::unique_ptr<QZMainWindowCtr> m_ctr;
};

} // namespace qz::test
