// The alert list's widget: rows painted by one view, clicks on a row's box,
// edit and delete, and a widget only for the open editor.

#include "alerts/QZStockMyWarningVC.h"

#include "alerts/QZStockWarningHeaderView.h"
#include "platform/QZVirtualTime.h"
#include "tests/alerts/QZAlertsTestAnswers.h"

#include "AlertCondOrderMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Running alerts on 00700 of the first kinds in turn, each at 500.
StockRemindListResponse tencentAlerts(int count)
{
    StockRemindListResponse list;
    for (int i = 0; i < count; ++i) {
        StockRemindVo *vo = list.add_data();
        vo->set_id(std::to_string(7001 + i));
        vo->set_stockcode("00700.HK");
        vo->set_stockname("腾讯控股");
        vo->set_datatype("10000");
        vo->set_remindtype(1 + i % 4);
        vo->set_remindvalue("500");
        vo->set_status(1);
    }
    return list;
}

class QZStockMyWarningVCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page.logic().setSocketManager(sockets.get());
        page.resize(540, 360);
        page.show();
        page.logic().showList(tencentAlerts(3));
    }
    void click(const QRect &r) { QTest::mouseClick(page.rowsView(), Qt::LeftButton, {}, r.center()); }

    QZVirtualTimeScope time;
    std::unique_ptr<QZSocketManager> sockets = qzConnectedFakeManager();
    QZStockMyWarningVC page;
};

TEST_F(QZStockMyWarningVCTest, ClicksOnAPaintedRowSelectEditAndDelete)
{
    EXPECT_TRUE(page.editorViews().isEmpty()) << "no widget per row";
    EXPECT_EQ(page.rowsView()->height(), 3 * 28);

    click(page.checkRect(1));
    EXPECT_TRUE(page.logic().rows().at(1).isSelected);
    EXPECT_FALSE(page.logic().rows().at(0).isSelected);
    click(page.checkRect(1));
    EXPECT_FALSE(page.logic().rows().at(1).isSelected);

    click(page.editRect(2));
    ASSERT_TRUE(page.logic().rows().at(2).isEdit);
    ASSERT_EQ(page.editorViews().size(), 1);
    EXPECT_EQ(page.rowsView()->height(), 2 * 28 + 56);
    EXPECT_EQ(page.editorViews().first()->geometry().top(), page.rowRect(2).top() + 28);
    auto *field = page.editorViews().first()->findChild<QLineEdit *>(QStringLiteral("editTextField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->placeholderText(), "500");
    click(page.editRect(2));
    EXPECT_FALSE(page.logic().rows().at(2).isEdit);

    // The header's box selects every row; a row's box never changes it.
    page.headerView()->warningTypeBtn()->click();
    EXPECT_TRUE(page.logic().rows().at(0).isSelected && page.logic().rows().at(2).isSelected);
    click(page.checkRect(0));
    EXPECT_FALSE(page.logic().rows().at(0).isSelected);
    EXPECT_TRUE(page.headerView()->warningTypeBtn()->isChecked());
    page.headerView()->warningTypeBtn()->click();
    EXPECT_FALSE(page.logic().rows().at(1).isSelected);

    click(page.deleteRect(0));
    EXPECT_EQ(qzAlertsSent(*sockets, StockRemindDeleteRequestMsgType).size(), 1);
    // A click between the parts does nothing.
    click(QRect(page.rowRect(0).center(), QSize(1, 1)));
    EXPECT_FALSE(page.logic().rows().at(0).isSelected);
    EXPECT_FALSE(page.logic().rows().at(0).isEdit);
}

// A list taller than the page fits beside its vertical bar whether it came
// before the page was shown or after: nothing scrolls sideways and each
// row's 删除 is whole in view. The rows took the viewport's width before
// the bar came, so the first showing had a horizontal bar and 删除 cut to
// "删" until the page was laid out again.
TEST(QZStockMyWarningVCLayoutTest, ALongListFitsBesideItsVerticalBar)
{
    for (const bool listFirst : {true, false}) {
        SCOPED_TRACE(listFirst ? "the list before the showing" : "the list after it");
        QZVirtualTimeScope time;
        std::unique_ptr<QZSocketManager> sockets = qzConnectedFakeManager();
        QZStockMyWarningVC page;
        page.logic().setSocketManager(sockets.get());
        page.resize(540, 360);
        const StockRemindListResponse list = tencentAlerts(15);
        if (listFirst)
            page.logic().showList(list);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        if (!listFirst)
            page.logic().showList(list);
        QCoreApplication::processEvents();
        auto *scroll = page.findChild<QScrollArea *>();
        ASSERT_NE(scroll, nullptr);
        ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "taller than the page";
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(page.rowsView()->width(), scroll->viewport()->width());
        EXPECT_LE(page.deleteRect(0).right(), scroll->viewport()->width() - 1);
    }
}

} // namespace
