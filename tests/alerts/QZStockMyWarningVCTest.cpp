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
#include <QTest>

#include <gtest/gtest.h>

namespace {

class QZStockMyWarningVCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page.logic().setSocketManager(sockets.get());
        page.resize(540, 360);
        page.show();
        StockRemindListResponse list;
        for (int i = 0; i < 3; ++i) {
            StockRemindVo *vo = list.add_data();
            vo->set_id(std::to_string(7001 + i));
            vo->set_stockcode("00700.HK");
            vo->set_stockname("腾讯控股");
            vo->set_datatype("10000");
            vo->set_remindtype(1 + i);
            vo->set_remindvalue("500");
            vo->set_status(1);
        }
        page.logic().showList(list);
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

} // namespace
