#pragma once

// The older boards as widgets on the sandbox session: waiting for their
// answers, scrolling and right-clicking as the member does.

#include "tests/market/legacy/QZLegacyTestFixture.h"

#include "market/legacy/QZBaseMarketViewController.h"
#include "market/widgets/QZBaseMarketTableVc.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableView.h"

#include <QMouseEvent>

class QZLegacyBoardWidgetFixture : public QZLegacyTestFixture
{
protected:
    static bool settleOn(QZBaseMarketViewController *screen)
    {
        QZLegacyListLogic *l = screen->logic();
        return qz::test::SandboxQuoteSession::waitFor(
            [l] { return qz::Request::pendingCount(l->lifetime().owner()) == 0; });
    }
    // Scrolled to the end of what is loaded, as the member's wheel does.
    static void scrollToEnd(QZBaseMarketViewController *screen)
    {
        QZScrollView *scroll = screen->leftTableContentView()->tableviewScrollView();
        const double height = scroll->documentView()->height();
        scroll->setContentOffset({0, height});
        screen->scrollViewDidScrollToTriggerReload(scroll);
    }
    static void rightClickRow(QZBaseMarketViewController *screen, int row)
    {
        QZTableView *table = screen->leftTableContentView()->tableView();
        const QPointF at = table->rectOfRow(row).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, table->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        screen->tableViewDidRightMouseDown(table, &press);
    }
};
