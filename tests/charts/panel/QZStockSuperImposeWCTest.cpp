// The superimpose window: three picks at most, US only with US, duplicates
// and the main security ignored, Return taking the first or the highlighted
// result, an empty Chinese name stored as the English one, rows deleted in
// place. Keys go to the search field with QTest.

#include "charts/panel/QZStockSuperImposeWC.h"
#include "charts/panel/QZStockSuperimposeCell.h"
#include "tests/common/settings/QZSetterTestFixture.h"
#include "uikit/QZLabel.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using qz::QZStockSuperImposeWCModel;

// Checks the superimpose picks at two levels. The plain test calls handleSearch on the model and
// reads back the Pick, the message and the count text, while the fixture tests drive the real
// window from the keyboard. There, results() hands rows straight to the search callback, key()
// then sends a key to the search field, and the outcome is read from the stock list, the cells and
// the labels. The window's callbacks fill messages and changes, which last for a whole test, so
// the expected counts are running totals and the order of steps matters.
QZSearchStockData superImposeResult(const char *code, const char *cnName, const char *enName, const char *dataType)
{
    QZSearchStockData row;
    row.setCode(QString::fromLatin1(code));
    row.setCnName(QString::fromUtf8(cnName));
    row.setEnName(QString::fromLatin1(enName));
    row.setDataType(QString::fromLatin1(dataType));
    row.setSearchType(QZSearchStockData::kSecurity);
    return row;
}

QZStockItem superImposeStock(const char *code, const char *dataType)
{
    return QZStockItem::itemWithCode(QString::fromLatin1(code), QStringLiteral("名"), QString::fromLatin1(dataType));
}

TEST(SuperImposeWCRules, ThreeAtMostAndUSOnlyWithUS)
{
    // One model serves all the steps down to the full list, so each expectation depends on how
    // many picks were accepted before it.
    QZStockSuperImposeWCModel hk;
    hk.setMarketType(0);
    hk.setCurrentStockCode(QStringLiteral("00700.HK"));
    QString message;
    // The main security is turned down while the list is still empty, so neither the limit nor a
    // duplicate can be the cause.
    EXPECT_EQ(hk.handleSearch(-1, superImposeStock("00700.HK", "10000")), QZStockSuperImposeWCModel::Pick::Ignored);
    EXPECT_EQ(hk.handleSearch(-1, superImposeStock("600000.SH", "30000")), QZStockSuperImposeWCModel::Pick::Added);
    EXPECT_EQ(hk.handleSearch(-1, superImposeStock("600000.SH", "30000")), QZStockSuperImposeWCModel::Pick::Ignored);
    // Only 600000.SH is held at this point, so Ignored does not come from the limit of three.
    EXPECT_EQ(hk.handleSearch(1, superImposeStock("BK1001.HK", "10006")), QZStockSuperImposeWCModel::Pick::Ignored);
    // The market rule is tried with two places still free; a full list could answer TooMany
    // instead.
    EXPECT_EQ(hk.handleSearch(-1, superImposeStock("AAPL", "20000"), &message),
              QZStockSuperImposeWCModel::Pick::MarketMismatch);
    EXPECT_EQ(message, QStringLiteral("港股与美股不能相互叠加"));
    // These two results are not checked here. The count below proves both were accepted: 600000.SH
    // plus these two gives 3/3.
    hk.handleSearch(-1, superImposeStock("00005.HK", "10000"));
    hk.handleSearch(-1, superImposeStock("HSI.HK", "10001"));
    EXPECT_EQ(hk.countText(), QStringLiteral("3/3"));
    // A fourth code that is neither held nor the main security is needed here, since a repeated
    // one would be expected to come back as Ignored.
    EXPECT_EQ(hk.handleSearch(-1, superImposeStock("00388.HK", "10000"), &message),
              QZStockSuperImposeWCModel::Pick::TooMany);
    EXPECT_EQ(message, QStringLiteral("已超过最大叠加数"));
    EXPECT_EQ(hk.arrStocks().size(), 3);

    // A fresh model, because the first one is full. The message names the chart's own market
    // first, so its wording is the reverse of the one above.
    QZStockSuperImposeWCModel us;
    us.setMarketType(2);
    EXPECT_EQ(us.handleSearch(-1, superImposeStock("00700.HK", "10000"), &message),
              QZStockSuperImposeWCModel::Pick::MarketMismatch);
    EXPECT_EQ(message, QStringLiteral("美股与港股不能相互叠加"));
    EXPECT_EQ(us.handleSearch(-1, superImposeStock("MSFT", "20000")), QZStockSuperImposeWCModel::Pick::Added);

    // Market type 1 accepts the same 10000 stock that market type 2 has just refused.
    QZStockSuperImposeWCModel a;
    a.setMarketType(1);
    EXPECT_EQ(a.handleSearch(-1, superImposeStock("00700.HK", "10000")), QZStockSuperImposeWCModel::Pick::Added);
}

class SuperImposeWindow : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        window = std::make_unique<QZStockSuperImposeWC>();
        window->setMarketType(0);
        window->setCurrentStockCode(QStringLiteral("00700.HK"));
        // Refusal texts are collected in a list, so a test can check both their wording and that
        // none appeared.
        window->showMessage = [this](const QString &text) { messages.append(text); };
        window->setStocksChangedBlock([this] { ++changes; });
        window->show();
        window->reloadData();
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, so it never outlives the settings
        // set up for it. Its callbacks also capture this fixture.
        window.reset();
        QZSetterFixture::TearDown();
    }

    // The field's search answered with these rows, then a key typed into it.
    void results(const QList<QZSearchStockData> &rows)
    {
        window->searchViewPopUpWindow(window->searchView(), rows);
    }
    // The key goes to the search field and not to the window, which is where a user's typing would
    // arrive.
    void key(Qt::Key k) { QTest::keyClick(window->searchView()->searchFiled(), k); }

    std::unique_ptr<QZStockSuperImposeWC> window;
    QStringList messages;
    int changes = 0;
};

TEST_F(SuperImposeWindow, ReturnTakesTheFirstResultOrTheHighlightedOne)
{
    EXPECT_EQ(window->lblCount()->text(), QStringLiteral("0/3"));
    EXPECT_FALSE(window->lblPlaceHolder()->isHidden());
    const QList<QZSearchStockData> rows{superImposeResult("00005.HK", "汇丰控股", "HSBC", "10000"),
                                        superImposeResult("00388.HK", "", "HKEX", "10000"),
                                        superImposeResult("00700.HK", "腾讯控股", "TENCENT", "10000")};
    results(rows);
    // No arrow key was pressed, so Return takes row 0, 00005.HK.
    key(Qt::Key_Return);
    ASSERT_EQ(window->arrStocks().size(), 1);
    EXPECT_EQ(window->arrStocks().at(0).securityCode(), QStringLiteral("00005.HK"));
    EXPECT_EQ(changes, 1);

    results(rows);
    // A single Down reaches row 1, 00388.HK, so the first row already counts as the starting
    // point. This row also has the empty Chinese name.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_EQ(window->arrStocks().size(), 2);
    // Listed and stored under the English name when the Chinese one is empty.
    EXPECT_EQ(window->arrStocks().at(1).name(), QStringLiteral("HKEX"));
    EXPECT_EQ(window->lblCount()->text(), QStringLiteral("2/3"));
    EXPECT_TRUE(window->lblPlaceHolder()->isHidden());
    ASSERT_EQ(window->cells().size(), 2);
    EXPECT_EQ(window->cells().at(1)->lblName()->text(), QStringLiteral("HKEX"));

    // The main security and a listed one add nothing and say nothing.
    results(rows);
    // Two Downs reach row 2, the main security 00700.HK. The second round has no Down and so takes
    // 00005.HK, which is already listed. With two of three places used, the limit plays no part in
    // either case.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    results(rows);
    key(Qt::Key_Return);
    EXPECT_EQ(window->arrStocks().size(), 2);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(messages.isEmpty());

    // Return with no results does nothing.
    results({});
    key(Qt::Key_Return);
    EXPECT_EQ(window->arrStocks().size(), 2);
}

TEST_F(SuperImposeWindow, RefusalsShowTheirMessageAndDeletingAMiddleRowKeepsTheOrder)
{
    results({superImposeResult("AAPL", "苹果", "APPLE", "20000")});
    key(Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{QStringLiteral("港股与美股不能相互叠加")});
    EXPECT_TRUE(window->arrStocks().isEmpty());

    for (const char *code : {"00005.HK", "00388.HK", "600000.SH"}) {
        // The leading 6 picks out 600000.SH, which gets data type 30000; the two .HK codes get
        // 10000. All three are accepted and fill the list.
        results({superImposeResult(code, "名", "NAME", code[0] == '6' ? "30000" : "10000")});
        key(Qt::Key_Return);
    }
    results({superImposeResult("00001.HK", "长和", "CKH", "10000")});
    key(Qt::Key_Return);
    // The first refusal is still in the list of messages, so only the last one is compared.
    EXPECT_EQ(messages.last(), QStringLiteral("已超过最大叠加数"));
    ASSERT_EQ(window->arrStocks().size(), 3);
    // Three accepted picks make three changes; the two refused ones, AAPL and 00001.HK, add none.
    EXPECT_EQ(changes, 3);

    QTest::mouseClick(window->cells().at(1)->btnDel(), Qt::LeftButton);
    // Lets work queued by the click run before the list and the cells are read again.
    QCoreApplication::processEvents();
    ASSERT_EQ(window->arrStocks().size(), 2);
    EXPECT_EQ(window->arrStocks().at(0).securityCode(), QStringLiteral("00005.HK"));
    EXPECT_EQ(window->arrStocks().at(1).securityCode(), QStringLiteral("600000.SH"));
    // A deletion is reported through the same callback as a pick, so the total goes from 3 to 4.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(window->lblCount()->text(), QStringLiteral("2/3"));
}

} // namespace
