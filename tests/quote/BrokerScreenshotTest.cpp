// Pictures of the broker queues and the broker monitor on both skins,
// against the sandbox: the queue by level with a highlighted broker, the
// seat grid, the card queue, and the monitor's two tabs.

#include "quote/QZBrokerMonitorVC.h"
#include "quote/brokers/QZBrokerRules.h"
#include "quote/brokers/QZBrokerRuleEditorView.h"
#include "quote/brokers/QZTradeBrokerVC.h"
#include "quote/brokers/TradingBrokersVC.h"

#include "tests/quote/BrokerQueueTestSupport.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZPreferenceManager.h"
#include "protocol/Request.h"
#include "uikit/popups/QZPopWindow.h"

#include <QApplication>
#include <QLineEdit>

namespace {

using namespace brokerstest;

// The pictures wait for the sandbox's answers: a view appears, gets its stock or broker, and is
// grabbed only once its requests are settled. The ASSERT checks in shoot leave that helper alone,
// so a failure there skips the remaining pictures of one skin while the calling test goes on to
// the next.
class BrokerScreenshotTest : public qz::test::ScreenshotFixture<BrokerQueueSandboxFixture>
{
protected:
    // Events are processed between show and grab so that pending layout and updates reach the
    // picture. The widget is left hidden, so a caller that needs it on screen afterwards must show
    // it again.
    void save(QWidget &widget, const QString &name)
    {
        widget.show();
        QApplication::processEvents();
        EXPECT_TRUE(widget.grab().save(screenshotPath(name)));
        widget.hide();
    }
    // Waits until the owner has no request outstanding. That also holds before anything was sent,
    // so call it after the step that sends.
    bool answered(QObject *owner) { return waitFor([owner] { return qz::Request::pendingCount(owner) == 0; }); }

    // A bold orange broker by name with a border, and a blue seat range.
    void addRules(const QString &name)
    {
        // nameMode keeps its default here, while the seat rule below turns it off and gives two
        // seat numbers instead. The entry handed to save carries only a name, no code.
        qz::QZBrokerRules::Editor byName;
        byName.name = name;
        byName.bold = true;
        byName.txtColorStr = QStringLiteral("#FF8200");
        byName.borderColorStr = QStringLiteral("#FF8200");
        HqBasicDataQueryCurrentSehkEpVo entry;
        entry.set_name(name.toStdString());
        qz::QZBrokerRules::save(byName, true, -1, {entry});
        qz::QZBrokerRules::Editor bySeat;
        bySeat.nameMode = false;
        bySeat.firstSeat = QStringLiteral("6000");
        bySeat.secondSeat = QStringLiteral("6999");
        bySeat.bgColorStr = QStringLiteral("#BFE0FF");
        bySeat.txtColorStr = QStringLiteral("#0050B3");
        qz::QZBrokerRules::save(bySeat, true, -1, {});
    }

    void shoot(qint64 skinID, const QString &suffix)
    {
        applySkin(skinID);
        // Set on each call and before the panel is built, so both skins start from the same stored
        // layout.
        QZPreferenceManager::setPreferenceValue(true, QLatin1String(TradingBrokersVC::kLayoutPreference));
        std::unique_ptr<TradingBrokersVC> panel(TradingBrokersVC::initWithIsVertical(true, brokerServices()));
        panel->resize(420, 240);
        panel->show();
        panel->lifetime().appear();
        panel->setStockItem(kTencent);
        ASSERT_TRUE(answered(panel->lifetime().owner()));
        ASSERT_FALSE(panel->buyDataArray().isEmpty());
        // The rule takes the name of the first broker in the loaded buy queue, so the picture is
        // sure to hold a match. The pass for skin 0 saves the rules and the later pass relies on
        // them, adding none of its own.
        if (skinID == 0)
            addRules(panel->buyDataArray().first().name);
        // The queue was loaded before the rules were saved, so the panel has to be told to apply
        // them.
        panel->feed().onRulesChanged();
        save(*panel, QStringLiteral("brokers-queue-levels-%1.png").arg(suffix));
        panel->gridBtnAction();
        ASSERT_TRUE(answered(panel->lifetime().owner()));
        save(*panel, QStringLiteral("brokers-queue-grid-%1.png").arg(suffix));
        panel->tradeWudangAction();
        ASSERT_TRUE(answered(panel->lifetime().owner()));

        std::unique_ptr<QZTradeBrokerVC> card(QZTradeBrokerVC::initWithIsVertical(true, brokerServices()));
        card->resize(260, 424);
        card->show();
        card->lifetime().appear();
        card->setStockItem(kAlibaba);
        ASSERT_TRUE(answered(card->lifetime().owner()));
        save(*card, QStringLiteral("brokers-card-levels-%1.png").arg(suffix));
        card->clickChangeTypeAction(1);
        ASSERT_TRUE(answered(card->lifetime().owner()));
        save(*card, QStringLiteral("brokers-card-grid-%1.png").arg(suffix));
    }
};

TEST_F(BrokerScreenshotTest, QueuesOnBothSkins)
{
    // White goes first because its pass saves the highlight rules that the dark pass draws with.
    shoot(0, QStringLiteral("white"));
    shoot(1, QStringLiteral("dark"));
}

TEST_F(BrokerScreenshotTest, MonitorTabs)
{
    const QString name = QString::fromStdString(brokers.tradeBrokersVo().first().name());
    // Saved once ahead of the loop, so both skins share the rules, while each turn builds a
    // monitor of its own.
    addRules(name);
    for (const auto &[skinID, suffix] : {std::pair<qint64, const char *>{0, "white"}, {1, "dark"}}) {
        applySkin(skinID);
        QZBrokerMonitorVC monitor(brokerServices());
        QWidget *view = monitor.view();
        view->show();
        monitor.setSeaIdent(name);
        ASSERT_TRUE(answered(monitor.lifetime().owner()));
        save(*view, QStringLiteral("brokers-monitor-%1.png").arg(QLatin1String(suffix)));
        // Typing into the field opens the search pop-up under it.
        auto *field = view->findChild<QLineEdit *>("firStyleTxt");
        // The save above hid the view, and the field has to be on screen again for typing and for
        // the pop-up.
        view->show();
        field->clear();
        typeText(field, QStringLiteral("1"));
        QApplication::processEvents();
        // The pop-up is grabbed directly, since save would hide it.
        if (QZPopWindow *pop = monitor.popWindow()) {
            EXPECT_TRUE(pop->grab().save(screenshotPath(QStringLiteral("brokers-monitor-search-%1.png").arg(QLatin1String(suffix)))));
        }
        monitor.selectTypeChangeAction(1);
        monitor.editor()->modificationSetBtnAction(1);
        save(*view, QStringLiteral("brokers-monitor-settings-%1.png").arg(QLatin1String(suffix)));
    }
}

} // namespace
