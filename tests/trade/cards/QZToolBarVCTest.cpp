/*
 * Presses the buttons of a shown tool bar and looks at two results: the group and colours the bar
 * shows, and the module numbers it passes to its delegate. A market button changes what the four
 * module buttons mean, so the same button asks for another module after a switch. Whether a
 * request gets through depends on the shared current user, whose two statuses are set before each
 * bar is made.
 */
#include "tests/trade/cards/QZTradeTabViewTest.h"

#include "common/QZSkinThemeManager.h"
#include "trade/cards/QZToolBarVC.h"
#include "trade/cards/QZToolBarVCDelegate.h"
#include "uikit/views/QZButton.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using QZToolBarVCTest = qz::test::TabStripSkinFixture;

// Stands in for the page and keeps the requested modules in order, so a missing, repeated or
// misplaced request shows up when the lists are compared.
struct ToolBarModules : QZToolBarVCDelegate
{
    QList<qint64> modules;
    void createDesignationVC(qint64 module) override { modules << module; }
};

QColor toolBarTestColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QLatin1String(key));
}

void toolBarTestPress(QWidget *button)
{
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
}

// Both colours have to match the skin: a button with the selected background but its old title
// colour does not count as selected.
bool toolBarShowsSelected(QZButton *button)
{
    return button->backgroundColor() == toolBarTestColor("kTheme_btnc_h")
           && button->titleColor() == toolBarTestColor("kTheme_t_inverse");
}

} // namespace

TEST_F(QZToolBarVCTest, OpensOnThePublicGroupAndSwitchesGroups)
{
    QZToolBarVC bar;
    bar.show();
    EXPECT_EQ(bar.marketType(), 0);
    EXPECT_EQ(bar.tempBtn(), bar.publicBtn());
    EXPECT_TRUE(toolBarShowsSelected(bar.publicBtn()));
    EXPECT_FALSE(toolBarShowsSelected(bar.hKStocksBtn()));
    EXPECT_EQ(bar.moduleButton(0)->title(), "自选");
    EXPECT_EQ(bar.moduleButton(1)->title(), "走势图");
    EXPECT_EQ(bar.moduleButton(2)->title(), "报价");
    EXPECT_FALSE(bar.moduleButton(3)->isVisible());

    toolBarTestPress(bar.hKStocksBtn());
    EXPECT_EQ(bar.marketType(), 1);
    EXPECT_TRUE(toolBarShowsSelected(bar.hKStocksBtn()));
    EXPECT_FALSE(toolBarShowsSelected(bar.publicBtn()));
    EXPECT_EQ(bar.publicBtn()->backgroundColor(), toolBarTestColor("kTheme_kmain_bg"));
    EXPECT_EQ(bar.moduleButton(3)->title(), "订单");
    EXPECT_TRUE(bar.moduleButton(3)->isVisible());
    // The selected button again stays selected.
    toolBarTestPress(bar.hKStocksBtn());
    EXPECT_TRUE(toolBarShowsSelected(bar.hKStocksBtn()));
    toolBarTestPress(bar.publicBtn());
    EXPECT_FALSE(bar.moduleButton(3)->isVisible());
    EXPECT_EQ(bar.moduleButton(0)->title(), "自选");
}

TEST_F(QZToolBarVCTest, ModuleButtonsAskForTheirModuleWhenTheAccountsAllow)
{
    struct Case
    {
        const char *what;
        const char *usStockStatus;
        const char *status;
        QList<qint64> modules;
    };
    const Case cases[] = {
        {"US trading open: every module", "2", "6", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"US open, status aside", "2", "5", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"trading account only: below 7", "1", "6", {0, 1, 2, 3, 4, 5, 6}},
        {"neither: nothing", "0", "5", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        UserModel::currentUser()->setUsStockStatus(QString::fromLatin1(c.usStockStatus));
        UserModel::currentUser()->setStatus(QString::fromLatin1(c.status));
        QZToolBarVC bar;
        ToolBarModules page;
        bar.setDelegate(&page);
        bar.show();
        // Hidden buttons are skipped, so the public group yields three presses and each market
        // group four: 3 + 4 + 4 = 11, modules 0 to 10 in ascending order. With a trading account
        // alone the four US presses stay silent, which leaves 0 to 6.
        for (QZButton *market : {bar.publicBtn(), bar.hKStocksBtn(), bar.uSStocksBtn()}) {
            toolBarTestPress(market);
            for (int tag = 0; tag < 4; ++tag)
                if (bar.moduleButton(tag)->isVisible())
                    toolBarTestPress(bar.moduleButton(tag));
        }
        EXPECT_EQ(page.modules, c.modules);
        // The pressed look is gone after the release.
        EXPECT_EQ(bar.moduleButton(0)->backgroundColor().alpha(), 0);
    }
}
