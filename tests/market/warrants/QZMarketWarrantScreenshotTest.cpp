/*
 * Drives a live warrant list against the sandbox broker and saves pictures of it, one set per
 * skin. Each pass applies the skin, opens a list with the Level-2 right and captures it plain,
 * under its two menus and filtered, then captures a second list opened without the right. The
 * fixture's level2 flag is read through a callback, so it is set before a list is built and
 * changed after the earlier list is gone. Captures that follow a query wait for its answer first,
 * or the picture could show old rows.
 */
#include "tests/market/warrants/QZMarketWarrantTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "market/warrants/QZMarketWarrant.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridHeaderView.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QPainter>
#include <QTest>

namespace {

using qz::test::SandboxQuoteSession;
using QZMarketWarrantScreenshotTest = qz::test::ScreenshotFixture<QZMarketWarrantTestFixture>;

const char *qzWarrantShotSkin(qint64 skinId)
{
    return skinId == 0 ? "white" : "dark";
}

// The list of the detail page's information bar, shown and filled.
std::unique_ptr<QZMarketWarrant> qzWarrantShotList(const QZMarketWarrantServices &services, const char *code,
                                                   const char *name, const char *dataType)
{
    auto view = std::make_unique<QZMarketWarrant>(true, services);
    view->resize(1280, 420);
    view->show();
    view->setModel(QZStockItem::itemWithCode(QString::fromLatin1(code), QString::fromUtf8(name), QString::fromLatin1(dataType)));
    QZMarketWarrantLogic *logic = view->logic();
    // Rows are required as well as idle requests, because nothing is pending before the first
    // query goes out either. This is an EXPECT since a gtest ASSERT cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(SandboxQuoteSession::waitFor([logic] {
        QObject *owner = logic->lifetime().owner();
        return !logic->data.isEmpty() && !qz::Request::isPending(owner, QStringLiteral("warrantList"))
               && !qz::Request::isPending(owner, QStringLiteral("warrantRefresh"));
    }));
    QTest::qWait(30);
    return view;
}

// The list with a menu over it, where it would pop up.
QImage qzWarrantShotWithMenu(QWidget *list, QMenu *menu, const QPoint &at)
{
    menu->popup(list->mapToGlobal(at));
    QTest::qWait(50);
    // The menu is a window of its own, so a grab of the list leaves it out; the two are grabbed
    // apart and joined below.
    const QPixmap shown = menu->grab();
    const QImage under = list->grab().toImage();
    // Tall enough for the whole menu, as it hangs below the list on screen.
    QImage image(under.width(), std::max(under.height(), at.y() + shown.height()), under.format());
    // A new QImage holds undefined pixels, and the strip beside an overhanging menu is not
    // painted. A menu 300 high at y 175 over a list 420 high gives an image 475 high, whose last
    // 55 rows lie below the list.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(0, 0, under);
    painter.drawPixmap(at, shown);
    painter.end();
    menu->hide();
    return image;
}

TEST_F(QZMarketWarrantScreenshotTest, WarrantListHeaderMenuRowMenuAndBasicQuotes)
{
    for (int i = 0; i < 60; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        const QString skin = QLatin1String(qzWarrantShotSkin(skinId));
        level2 = true;
        {
            auto view = qzWarrantShotList(services(), "00700.HK", "腾讯控股", "10000");
            // Written straight into the loaded row, so it has to come after the wait: an answer
            // that replaces the rows would drop it.
            view->logic()->data[2].warningSign = QStringLiteral("1");
            view->grid()->setSelectedRowIndexes(qz::QZIndexSet(2));
            QTest::qWait(20);
            EXPECT_TRUE(view->grab().save(screenshotPath(QStringLiteral("warrant-list-%1.png").arg(skin))));

            // The header menu over the "代码" column.
            view->logic()->rightClickSelectTableColumn = QStringLiteral("securityCode");
            EXPECT_TRUE(qzWarrantShotWithMenu(view.get(), view->headerMenu(), QPoint(70, 55))
                            .save(screenshotPath(QStringLiteral("warrant-header-menu-%1.png").arg(skin))));
            QMenu *rowMenu = view->setupRightClickMenuForRow(4);
            ASSERT_NE(rowMenu, nullptr);
            EXPECT_TRUE(qzWarrantShotWithMenu(view.get(), rowMenu, QPoint(260, 30 + 25 + 24 * 5))
                            .save(screenshotPath(QStringLiteral("warrant-row-menu-%1.png").arg(skin))));

            // CBBCs only of the index, nearest maturity.
            for (int i : {0, 1})
                view->toggle(i)->click();
            for (QAction *band : view->maturityBox()->menu()->actions())
                if (band->text() == QStringLiteral("3个月内"))
                    band->trigger();
            // The list already had rows before the clicks, so having rows would prove nothing
            // here; the wait looks at the request alone.
            ASSERT_TRUE(SandboxQuoteSession::waitFor([&view] {
                return !qz::Request::isPending(view->logic()->lifetime().owner(), QStringLiteral("warrantList"));
            }));
            QTest::qWait(30);
            EXPECT_TRUE(view->grab().save(screenshotPath(QStringLiteral("warrant-cbbc-list-%1.png").arg(skin))));
        }
        // The block above has destroyed its list by now, so no open list sees the right change
        // under it.
        level2 = false;
        {
            auto view = qzWarrantShotList(services(), "HSI.HK", "恒生指数", "10001");
            EXPECT_EQ(view->logic()->data.size(), QZMarketWarrantLogic::kBasicRows);
            view->resize(1280, 560);
            QTest::qWait(30);
            EXPECT_TRUE(view->grab().save(screenshotPath(QStringLiteral("warrant-list-basic-%1.png").arg(skin))));
        }
    }
}

} // namespace
