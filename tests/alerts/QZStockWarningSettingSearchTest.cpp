// The alert settings tab's stock search: the result pop-up below the box, the
// arrow keys and Return, a click, and what the chosen stock does to the form.

#include "alerts/QZStockWarningSettingVC.h"

#include "platform/QZVirtualTime.h"
#include "tests/protocol/QZSocketTestFakes.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/TextFiledCursorSet.h"

#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using Form = qz::StockWarningSettingLogic;

// Feeds search results to the settings page by calling the handlers that the search box and the
// result list would call, without typing or a real search. Results open a pop-up holding the list;
// Return or a click then passes one row to the form, the quote and the search box together, and
// closes the pop-up. Return depends on the highlighted row, so the arrow handlers must run before
// it. The quote socket's request count shows that a chosen stock is also asked for.
QZSearchStockData warningSearchRow(const char *code, const char *cnName, const char *enName, const char *dataType)
{
    QZSearchStockData row;
    row.setCode(QString::fromUtf8(code));
    row.setCnName(QString::fromUtf8(cnName));
    row.setEnName(QString::fromUtf8(enName));
    row.setDataType(QString::fromUtf8(dataType));
    row.setSearchType(QZSearchStockData::kSecurity);
    return row;
}

class QZStockWarningSettingSearchTest : public ::testing::Test
{
protected:
    // The three rows differ in type, so the form's price unit tells which one arrived, and the
    // middle row lacks a Chinese name to bring out the fallback.
    const QList<QZSearchStockData> rows{warningSearchRow("00005.HK", "汇丰控股", "HSBC", "10000"),
                                        warningSearchRow("AAPL", "", "Apple", "20000"),
                                        warningSearchRow("600519.SH", "贵州茅台", "Moutai", "30000")};
    // Counts since the start of the test, so each stock chosen adds one to the last number.
    int basics() const
    {
        return int(qzFakeSocket(*sockets, QZSocketManager::SocketKind::Quote)
                       .requests(HqBasicDataQueryBasicRequestMsgType)
                       .size());
    }

    // The page is declared last and therefore destroyed first, while the sockets it points to are
    // still there.
    QZVirtualTimeScope time;
    std::unique_ptr<QZSocketManager> sockets = qzConnectedFakeManager();
    QZStockWarningSettingVC page{{sockets.get(), [] { return true; }, [] { return 0.0; }}};
};

TEST_F(QZStockWarningSettingSearchTest, ReturnWithoutArrowsTakesTheFirstResult)
{
    page.searchViewPopUpWindow(page.searchView(), rows);
    ASSERT_NE(page.popWindow(), nullptr);
    ASSERT_NE(page.searchVC(), nullptr);
    EXPECT_EQ(page.searchVC()->data().size(), 3);
    // No arrow was pressed, so Return falls back on row 0 instead of doing nothing.
    page.searchViewEnterItem(page.searchView());
    EXPECT_EQ(page.form().stockCode(), "00005.HK");
    EXPECT_EQ(page.quote().stock().name(), "汇丰控股");
    EXPECT_EQ(page.searchView()->searchFiled()->text(), page.quote().stock().codeShowed());
    EXPECT_EQ(basics(), 1) << "the chosen stock is quoted";
    EXPECT_EQ(page.popWindow(), nullptr) << "the pop-up goes down and is made anew";
}

TEST_F(QZStockWarningSettingSearchTest, ArrowKeysMoveWithinTheResultsAndReturnTakesTheHighlightedRow)
{
    page.searchViewPopUpWindow(page.searchView(), rows);
    page.searchViewMoveUpItem(page.searchView());
    EXPECT_EQ(page.searchVC()->selectRow(), 0) << "never above the first row";
    // Four steps down over three rows would reach index 4 without a limit. The highlight stops at
    // 2, and the one step up that follows must land on 1, so steps beyond the end are not stored
    // up.
    for (int i = 0; i < 4; ++i)
        page.searchViewMoveDownItem(page.searchView());
    EXPECT_EQ(page.searchVC()->selectRow(), 2) << "never below the last row";
    page.searchViewMoveUpItem(page.searchView());
    EXPECT_EQ(page.searchVC()->selectRow(), 1);
    page.searchViewEnterItem(page.searchView());
    EXPECT_EQ(page.form().stockCode(), "AAPL");
    // The fallback name is also put in capitals: the row says "Apple".
    EXPECT_EQ(page.quote().stock().name(), "APPLE") << "the English name without a Chinese one";
    EXPECT_EQ(page.form().priceUnit(), "美元");
}

TEST_F(QZStockWarningSettingSearchTest, NoResultsCloseThePopUp)
{
    page.searchViewPopUpWindow(page.searchView(), rows);
    ASSERT_NE(page.popWindow(), nullptr);
    // An empty result list takes the pop-up down, so Return has no old row left to choose from the
    // previous search.
    page.searchViewPopUpWindow(page.searchView(), {});
    EXPECT_EQ(page.popWindow(), nullptr);
    page.searchViewEnterItem(page.searchView());
    EXPECT_TRUE(page.form().stockCode().isEmpty()) << "Return on no results picks nothing";
    // The list survives the pop-up going and shows the next results.
    page.searchViewPopUpWindow(page.searchView(), rows.mid(2));
    ASSERT_NE(page.popWindow(), nullptr);
    // mid(2) leaves only the last row, so a count of 1 proves that the old three were replaced and
    // not added to.
    EXPECT_EQ(page.searchVC()->data().size(), 1);
    // Lets events still queued run while the page exists, before the fixture is torn down.
    QCoreApplication::processEvents();
}

TEST_F(QZStockWarningSettingSearchTest, AClickedRowBecomesTheFormsStockAndANewStockResetsTheForm)
{
    // The form needs a first stock and a ticked row, or the reset could not be seen. This stock
    // also accounts for the first of the two quote requests counted at the end.
    page.request(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    page.rowBox(Form::kDayRise)->click();
    ASSERT_TRUE(page.form().row(Form::kDayRise).checked);

    page.searchViewPopUpWindow(page.searchView(), rows);
    page.searchVcDidSelectedItem(page.searchVC(), rows.at(2));
    EXPECT_EQ(page.form().stockCode(), "600519.SH");
    EXPECT_EQ(page.form().priceUnit(), "人民币");
    EXPECT_FALSE(page.form().row(Form::kDayRise).checked) << "a new stock resets the form";
    // The reset must reach the widget too: state and check box are separate, and a box left ticked
    // would show an alert the form no longer holds.
    EXPECT_FALSE(page.rowBox(Form::kDayRise)->isChecked());
    EXPECT_EQ(page.popWindow(), nullptr);
    EXPECT_EQ(basics(), 2);
}

} // namespace
