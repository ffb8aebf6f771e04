/*
 * Tests the logic of a list that pairs H and A shares, fed by a sandbox broker over a quote
 * connection. Pages are asked by offset and limit and fill dataArrM, while refreshes update the
 * rows already listed; pbOffset ties the two together, because it tells how far the list has been
 * loaded and whether a refresh answer still fits. The fixture collects the signals sent out and
 * reads the requests back from the broker. Other tests put rows straight into dataArrM to check
 * texts, colours, columns, menus and the delay tip.
 */
#include "tests/support/QZWatchlistSeed.h"
#include "market/hk/QZAHMarketLogic.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "protocol/Request.h"
#include "sandbox/SandboxAHList.h"
#include "sandbox/SandboxMarket.h"
#include "session/member/UserModel.h"
#include "uikit/grid/QZTableGridHeaderCell.h"

#include "BasicReferenceDataMessages.pb.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using qz::test::SandboxQuoteSession;

// What one request 10053 asked.
struct QZAHMarketAsked
{
    // Kept as text, as the message carries them, so "0" is compared and not 0.
    QString key, order, offset, limit;
};

class QZAHMarketLogicTest : public QZSetterFixture
{
protected:
    // The order matters: the sandbox must run before the quote session connects, and the logic is
    // given the manager after that. A failed ASSERT here skips the test body, but TearDown still
    // runs.
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QZMainWindowHook::clearHandlers();
        // The account state is shared through currentUser, so each test starts from the same
        // right; the bar strip test switches it off for itself.
        UserModel::currentUser()->setCanReadLv2(true);
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        ASSERT_TRUE(quotes.connect());
        logic = std::make_unique<QZAHMarketLogic>();
        logic->setSockets(quotes.manager());
        logic->stockListType = 11;
        logic->setVisibleRowRange(0, 30);
        QObject::connect(logic.get(), &QZAHMarketLogic::sendData, [this](const QVariantMap &m) { sent << m; });
        QObject::connect(logic.get(), &QZAHMarketLogic::selectGridRow, [this](qint64 row) { selected << row; });
    }
    void TearDown() override
    {
        // The logic goes first, while the connection still exists. Its signals also write to sent
        // and selected, which are declared after it and would otherwise be destroyed before it.
        logic.reset();
        qzSeedWatchlist({});
        quotes.disconnect();
        sandbox.stop();
        // A handler may hold a reference to a test's local variable, such as the counter of the
        // alert bell test, and must not outlive that test.
        QZMainWindowHook::clearHandlers();
        QZSetterFixture::TearDown();
    }

    // Returns the list requests recorded by the broker, oldest first. The first load is part of
    // it, so tests count from there.
    QList<QZAHMarketAsked> asked() const
    {
        QList<QZAHMarketAsked> out;
        for (const SandboxRequestRecord &r : sandbox.broker.requests(SandboxChannel::Quote, SandboxAHList::kRequest)) {
            HqQueryAhkListRequest m;
            r.envelope->payload().UnpackTo(&m);
            out.append({QString::fromStdString(m.key()), QString::fromStdString(m.order()),
                        QString::fromStdString(m.offset()), QString::fromStdString(m.limit())});
        }
        return out;
    }
    // Waits until this logic has no request pending. Answers are handled in the event loop, so
    // nothing asked shows in dataArrM before this has run.
    bool settle()
    {
        QZAHMarketLogic *asking = logic.get();
        return SandboxQuoteSession::waitFor(
            [asking] { return qz::Request::pendingCount(asking->lifetime().owner()) == 0; });
    }
    // Returns void because the ASSERT macros leave a function with a plain return.
    void loadFirstPage()
    {
        logic->requestAHList();
        ASSERT_TRUE(settle());
        ASSERT_FALSE(logic->dataArrM.isEmpty());
    }
    QStringList codes() const
    {
        QStringList out;
        for (const auto &row : logic->dataArrM)
            out << row.hkSecurityCode();
        return out;
    }
    // Only H fields are filled. The A share and premium fields stay unset, which is what the "--"
    // checks rely on.
    static QZMarketAHListModel row(const QString &hk, const QString &change, const QString &percent)
    {
        QZMarketAHListModel r;
        r.setHkSecurityCode(hk);
        r.hkSecurityName = QStringLiteral("沙盒");
        r.hkDataType = QStringLiteral("10000");
        r.hkHighAndLow = change;
        r.hkHighAndLowLimited = percent;
        r.hkLastPrice = QStringLiteral("1.000");
        return r;
    }
    QString cell(const char *id, qint64 rowIndex) const
    {
        for (qint64 c = 0; c < logic->numberOfColumns(); ++c)
            if (logic->identifierAt(c) == QLatin1String(id))
                return logic->cellValue(c, rowIndex).text;
        return QStringLiteral("<none>");
    }
    QColor color(const char *id, qint64 rowIndex) const
    {
        for (qint64 c = 0; c < logic->numberOfColumns(); ++c)
            if (logic->identifierAt(c) == QLatin1String(id))
                return logic->cellValue(c, rowIndex).textColor;
        return {};
    }
    // Expected colours are read from the current skin, so the tests hold no colour values of their
    // own.
    static QColor skin(const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); }

    qz::test::SandboxBrokerFixture sandbox;
    // Built from sandbox and therefore declared after it.
    SandboxQuoteSession quotes{sandbox};
    std::unique_ptr<QZAHMarketLogic> logic;
    QList<QVariantMap> sent;
    QList<qint64> selected;
};

TEST_F(QZAHMarketLogicTest, AFirstLoadBeforeTheViewLoadsAsksTheFirstTwoHundredAndSelectsRowZero)
{
    // The Hong Kong page's first load comes before tab 6 was ever shown.
    EXPECT_FALSE(logic->lifetime().isShown());
    loadFirstPage();
    const QList<QZAHMarketAsked> a = asked();
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0].offset, "0");
    EXPECT_EQ(a[0].limit, "200");
    EXPECT_EQ(a[0].key, "hkHighAndLowLimited");
    EXPECT_EQ(a[0].order, "DESC");
    EXPECT_EQ(logic->dataArrM.size(), SandboxAHList::kRowCount);
    // The offset counts the rows received, not the 200 asked for.
    EXPECT_EQ(logic->pbOffset, QString::number(SandboxAHList::kRowCount));
    // The row is selected at once even though the view has not appeared; only sendData is held
    // back.
    EXPECT_EQ(selected, QList<qint64>{0});
    // Out of sight it leaves the panel to the list shown, until it appears.
    EXPECT_TRUE(sent.isEmpty());
    logic->viewDidAppear();
    // Appearing sends the held row exactly once.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value("isUSAView").toInt(), 0);
    EXPECT_EQ(sent[0].value("isETF").toInt(), 0);
    EXPECT_EQ(sent[0].value("item").value<QZStockItem>().securityCode(), logic->dataArrM.first().hkSecurityCode());
    // The rows follow the server's order.
    for (qsizetype i = 1; i < logic->dataArrM.size(); ++i)
        EXPECT_GE(logic->dataArrM[i - 1].hkHighAndLowLimited.toDouble(), logic->dataArrM[i].hkHighAndLowLimited.toDouble());
}

TEST_F(QZAHMarketLogicTest, AnEmptyFirstPageEmptiesTheListAndTheNextTickAsksTheFirstPageAgain)
{
    loadFirstPage();
    // Puts both offsets back to where they stand for a first page. The empty answer below is then
    // taken as the start of the list and clears it, not as the end of a longer one.
    logic->pbOffset = QStringLiteral("0");
    logic->pbLastReqOffset = QStringLiteral("0");
    logic->pageAnswer(HqQueryAhkListResponse());
    EXPECT_TRUE(logic->dataArrM.isEmpty());
    EXPECT_EQ(logic->pbOffset, "0");
    // With the offset at "0" there is nothing to refresh, so this call asks for a page instead.
    logic->refreshAHList();
    ASSERT_TRUE(settle());
    const QList<QZAHMarketAsked> a = asked();
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[1].offset, "0");
    // A page, not a refresh: the rows are back.
    EXPECT_EQ(logic->dataArrM.size(), SandboxAHList::kRowCount);
}

TEST_F(QZAHMarketLogicTest, ARefreshAnswerAfterAPageMovedTheOffsetIsDropped)
{
    // A limit below the number of rows leaves the offset at 50 with more to load.
    logic->pbLimit = QStringLiteral("50");
    loadFirstPage();
    ASSERT_EQ(logic->pbOffset, "50");
    // A marker no server would send: it survives only if the refresh answer is not applied.
    logic->dataArrM.first().hkLastPrice = QStringLiteral("kept");
    logic->refreshAHList();
    // A page lands first and moves the offset.
    HqQueryAhkListResponse page;
    *page.add_data() = SandboxAHList::record(sandbox.broker.market(), 0);
    // Handed over directly, before the event loop can deliver the refresh. One record moves the
    // offset from 50 to 51, and the refresh asked at 50 no longer matches.
    logic->pageAnswer(page);
    EXPECT_EQ(logic->pbOffset, "51");
    ASSERT_TRUE(settle());
    EXPECT_EQ(logic->dataArrM.first().hkLastPrice, "kept");
}

// Both requests reach the broker, but only the answer to the second may fill the list. Taking both
// would double the rows or mix two orders.
TEST_F(QZAHMarketLogicTest, AHeaderClickWhileTheFirstPageIsOutTakesOnlyTheNewOrder)
{
    logic->requestAHList();
    // The first click on "H最新价": the grid's descriptor keeps its set flag.
    logic->sortDescriptorsDidChange({qz::QZSortDescriptor{QStringLiteral("hkLastPrice"), true, QStringLiteral("compare:")}});
    ASSERT_TRUE(settle());
    const QList<QZAHMarketAsked> a = asked();
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].offset, "0");
    EXPECT_EQ(a[1].offset, "0");
    EXPECT_EQ(a[1].key, "hkLastPrice");
    // The flag reads the other way round on the wire: a set flag is sent as DESC and a cleared one
    // as ASC. A first click thus lists the highest values first.
    EXPECT_EQ(a[1].order, "DESC");
    ASSERT_EQ(logic->dataArrM.size(), SandboxAHList::kRowCount);
    for (qsizetype i = 1; i < logic->dataArrM.size(); ++i)
        EXPECT_GE(logic->dataArrM[i - 1].hkLastPrice.toDouble(), logic->dataArrM[i].hkLastPrice.toDouble()) << i;
    // Only the latest page was taken, once.
    EXPECT_EQ(logic->pbOffset, QString::number(SandboxAHList::kRowCount));

    // The next click on the same column inverts its flag: "ASC".
    logic->sortDescriptorsDidChange({qz::QZSortDescriptor{QStringLiteral("hkLastPrice"), false, QStringLiteral("compare:")}});
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked().last().order, "ASC");
    EXPECT_LE(logic->dataArrM.first().hkLastPrice.toDouble(), logic->dataArrM.last().hkLastPrice.toDouble());
}

TEST_F(QZAHMarketLogicTest, ARefreshReplacesListedRowsKeepsTheOthersAndTheirSigns)
{
    logic->pbLimit = QStringLiteral("20");
    loadFirstPage();
    const QString removed = logic->dataArrM.at(3).hkSecurityCode();
    // One row out and one in keeps the list at 20. The server still sends the removed code, which
    // must not come back, and does not know 99999.HK, which must stay as it is.
    logic->dataArrM.removeAt(3);
    QZMarketAHListModel extra = row(QStringLiteral("99999.HK"), QStringLiteral("0.5"), QStringLiteral("1.0"));
    extra.hkLastPrice = QStringLiteral("12.340");
    logic->dataArrM.append(extra);
    // The sign is not part of what the refresh replaces and has to be carried over to the new row.
    logic->dataArrM.first().warningSign = QStringLiteral("1");
    for (int i = 0; i < 30; ++i)
        sandbox.broker.market().step();
    // The first load already selected row 0, so the list is emptied to see the refresh alone.
    selected.clear();
    logic->selectRow = 2;
    logic->refreshAHList();
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked().last().offset, "0");
    // The refresh asks for the loaded stretch again, from 0 with limit 20, and leaves the offset
    // where it was.
    EXPECT_EQ(asked().last().limit, "20");
    EXPECT_EQ(logic->dataArrM.size(), 20);
    EXPECT_FALSE(codes().contains(removed));
    EXPECT_EQ(logic->dataArrM.last().hkLastPrice, "12.340");
    EXPECT_EQ(logic->dataArrM.first().warningSign, "1");
    EXPECT_EQ(logic->pbOffset, "20");
    // A refresh selects the row the user was on, where a first page selects row 0.
    EXPECT_EQ(selected, QList<qint64>{2});
}

TEST_F(QZAHMarketLogicTest, CodesCutOnlyTheFourSuffixes)
{
    // The suffixes cut are .HK, .hk, .SH and .SZ. Lower case .sh and .sz stay, and the H and A
    // codes follow the same rule.
    const struct
    {
        const char *code;
        const char *shown;
    } cases[] = {{"00700.HK", "00700"}, {"00700.hk", "00700"}, {"601100.sh", "601100.sh"},
                 {"000100.sz", "000100.sz"}, {"601100.SH", "601100"}, {"000100.SZ", "000100"}, {"QQQ", "QQQ"}};
    for (const auto &c : cases) {
        QZMarketAHListModel r;
        r.setHkSecurityCode(QString::fromLatin1(c.code));
        r.setAshareSecurityCode(QString::fromLatin1(c.code));
        EXPECT_EQ(r.hkCodeShowed(), QLatin1String(c.shown)) << c.code;
        EXPECT_EQ(r.ashareCodeShowed(), QLatin1String(c.shown)) << c.code;
        EXPECT_EQ(r.hkSecurityCode(), QLatin1String(c.code));
    }
    // Filled by key; an unknown key is ignored.
    QZMarketAHListModel r;
    r.setValuesForKeysWithDictionary({{"hkSecurityCode", "02318.HK"}, {"premiumLimited", "-12.5"}, {"nope", "x"}});
    EXPECT_EQ(r.hkCodeShowed(), "02318");
    EXPECT_EQ(r.premiumLimited, "-12.5");
}

TEST_F(QZAHMarketLogicTest, CellTextsAndColours)
{
    logic->readColors();
    // One row each for a rise, no change, a fall and a change that is not a number. The second
    // also has an empty percentage, which gives "--" without a percent sign.
    logic->dataArrM = {row(QStringLiteral("00001.HK"), QStringLiteral("0.120"), QStringLiteral("1.25")),
                       row(QStringLiteral("00002.HK"), QStringLiteral("0.000"), QString()),
                       row(QStringLiteral("00003.HK"), QStringLiteral("-0.050"), QStringLiteral("-0.40")),
                       row(QStringLiteral("00004.HK"), QStringLiteral("abc"), QStringLiteral("0"))};
    EXPECT_EQ(cell("num", 0), "1");
    EXPECT_EQ(cell("hkHighAndLowLimited", 0), "1.25%");
    EXPECT_EQ(cell("hkHighAndLowLimited", 1), "--");
    EXPECT_EQ(cell("hkHighAndLowLimited", 2), "-0.40%");
    EXPECT_EQ(cell("premiumLimited", 0), "--");
    EXPECT_EQ(cell("ashareHighAndLowLimited", 0), "--");
    EXPECT_EQ(cell("hkSecurityCode", 2), "00003");
    // A price of 1.000 has no direction of its own, so the cell takes the colour of the row's
    // change.
    EXPECT_EQ(color("hkLastPrice", 0), skin("kTheme_main_rise"));
    EXPECT_EQ(color("hkHighAndLowLimited", 1), skin("kTheme_main_stop"));
    EXPECT_EQ(color("hkHighAndLow", 2), skin("kTheme_main_fall"));
    // Text that is not a number reads as zero.
    EXPECT_EQ(color("hkHighAndLow", 3), skin("kTheme_main_stop"));
    // A premium that is not set gets the plain text colour, not the colour for no change.
    EXPECT_EQ(color("premiumLimited", 0), skin("kTheme_t_main"));
    // Row 9 lies past the four rows and gives a nil value.
    EXPECT_TRUE(logic->cellValue(0, 9).isNil);

    // A watchlist stock colours both H cells, from the first question after
    // the watchlist changed; taken out, it is plain again.
    qzSeedWatchlist({QZStockItem::itemWithCode("00003.HK", "沙盒", "10000")});
    // The watchlist is matched by H code, so the A code of the same row stays plain.
    EXPECT_EQ(color("hkSecurityCode", 2), skin("kTheme_t_self_code"));
    EXPECT_EQ(color("hkSecurityName", 2), skin("kTheme_t_self_code"));
    EXPECT_EQ(color("hkSecurityName", 0), skin("kTheme_t_main"));
    EXPECT_EQ(color("ashareSecurityCode", 2), skin("kTheme_t_main"));
    qzSeedWatchlist({});
    EXPECT_EQ(color("hkSecurityCode", 2), skin("kTheme_t_main"));
    EXPECT_EQ(color("hkSecurityName", 2), skin("kTheme_t_main"));
}

TEST_F(QZAHMarketLogicTest, TheColumnSetAndItsHeaderMenu)
{
    ASSERT_EQ(logic->numberOfColumns(), 15);
    EXPECT_EQ(logic->identifierAt(0), "num");
    EXPECT_EQ((*logic->arrColumns())[9]->title(), "A代码");
    EXPECT_EQ((*logic->arrColumns())[9]->currentWidth(), 170);
    EXPECT_EQ((*logic->arrColumns())[12]->title(), "A涨跌幅");
    for (const auto &column : *logic->arrColumns()) {
        EXPECT_EQ(column->minWidth(), 66);
        EXPECT_EQ(column->maxWidth(), 186);
        ASSERT_TRUE(column->sortDescriptor());
        // The key of the sort descriptor goes out as the key of the request, so it must equal the
        // identifier the server sorts by.
        EXPECT_EQ(column->sortDescriptor()->key, column->identifier());
        EXPECT_TRUE(column->sortDescriptor()->ascending);
    }
    // Right-click on "A代码", choose "H最新价".
    logic->setRightClickSelectTableColumnTag(991);
    // The column clicked on is disabled in its own menu, as it cannot be placed in front of
    // itself.
    EXPECT_FALSE(logic->headerMenuItemEnabled(991));
    EXPECT_TRUE(logic->headerMenuItemEnabled(980));
    logic->moveColumnInFrontOfRightClicked(980);
    // Starting both at -1 makes the check below fail if neither column is found, since 0 is not
    // -1.
    qint64 price = -1, aCode = -1;
    for (qint64 c = 0; c < logic->numberOfColumns(); ++c) {
        if (logic->identifierAt(c) == "hkLastPrice")
            price = c;
        if (logic->identifierAt(c) == "ashareSecurityCode")
            aCode = c;
    }
    EXPECT_EQ(price + 1, aCode);

    // The clicked column's arrow shows; the others' hide.
    logic->didClickGridColumn(4, {qz::QZSortDescriptor{QStringLiteral("hkLastPrice"), true, QStringLiteral("compare:")}});
    // Priority 0 marks the header that shows its arrow, and 1 one that hides it.
    EXPECT_EQ((*logic->arrColumns())[4]->headerCell()->priority(), 0);
    EXPECT_EQ((*logic->arrColumns())[5]->headerCell()->priority(), 1);
}

TEST_F(QZAHMarketLogicTest, RowActionsAndF10)
{
    logic->dataArrM = {row(QStringLiteral("00001.HK"), QStringLiteral("0.1"), QStringLiteral("1"))};
    // Without a selected stock there is nothing to open.
    EXPECT_FALSE(logic->f10Allowed());
    logic->selectionChanged(0, true);
    ASSERT_TRUE(logic->currentSelectedStockItem);
    EXPECT_TRUE(logic->f10Allowed());
    logic->dataArrM[0].hkDataType = QStringLiteral("10001");
    // Selecting again takes up the changed type. Type 10001 loses both F10 and the trade entry of
    // the menu, while 10000 has both.
    logic->selectionChanged(0, true);
    EXPECT_FALSE(logic->f10Allowed());
    EXPECT_EQ(logic->rightClickMenuItems(0), (QList<QZAHMarketLogic::MenuTag>{QZBaseMarketListLogic::Warning}));
    logic->dataArrM[0].hkDataType = QStringLiteral("10000");
    EXPECT_EQ(logic->rightClickMenuItems(0),
              (QList<QZAHMarketLogic::MenuTag>{QZBaseMarketListLogic::Warning, QZBaseMarketListLogic::Trade}));
    // The list holds one row, so index 1 is past its end and gets no menu.
    EXPECT_TRUE(logic->rightClickMenuItems(1).isEmpty());

    // The alert bell opens the alert list only for a set sign.
    int opened = 0;
    QZMainWindowHook::setMyWarningListRequestHandler([&opened](const QVariant &) { ++opened; });
    // Three clicks follow, with the sign unset, "0" and "2". Only the last counts as set, so the
    // handler runs once.
    logic->handleClickEventsCallBackColIdx(2, 0);
    logic->dataArrM[0].warningSign = QStringLiteral("0");
    logic->handleClickEventsCallBackColIdx(2, 0);
    logic->dataArrM[0].warningSign = QStringLiteral("2");
    logic->handleClickEventsCallBackColIdx(2, 0);
    EXPECT_EQ(opened, 1);
}

TEST_F(QZAHMarketLogicTest, TheDelayTipShowsOnlyOverTheIconOfADelayedHRow)
{
    logic->dataArrM = {row(QStringLiteral("00001.HK"), QStringLiteral("0.1"), QStringLiteral("1")),
                       row(QStringLiteral("00002.HK"), QStringLiteral("0.1"), QStringLiteral("1"))};
    logic->dataArrM[0].isRealTime = QStringLiteral("0");
    logic->dataArrM[1].isRealTime = QStringLiteral("1");
    // The cell reaches from x 60 to 146 and the icon is a square of 20 set 3 in from the right and
    // the top, so it spans x 123 to 143. A mouse at 135 is over it, one at 70 is not.
    const QRectF cell(60, 24, 86, 24);
    struct Case
    {
        qint64 row;
        QPointF mouse;
        QZAHMarketLogic::DelayTip tip;
    };
    // Row 0 is delayed and row 1 is not. Row 2 does not exist and is treated like a row without an
    // icon.
    const Case cases[] = {{0, QPointF(135, 35), QZAHMarketLogic::DelayTip::Show},
                          {0, QPointF(70, 35), QZAHMarketLogic::DelayTip::Hide},
                          {1, QPointF(135, 35), QZAHMarketLogic::DelayTip::Leave},
                          {2, QPointF(135, 35), QZAHMarketLogic::DelayTip::Leave}};
    for (const Case &c : cases) {
        QRectF icon;
        EXPECT_EQ(logic->delayTip(c.row, c.mouse, cell, &icon), c.tip) << c.row << " " << c.mouse.x();
        if (c.tip != QZAHMarketLogic::DelayTip::Leave) {
            EXPECT_EQ(icon, QRectF(123, 27, 20, 20));
        }
    }
}

TEST_F(QZAHMarketLogicTest, TheBarStripTakesFiftyPointsWithoutLevelTwo)
{
    EXPECT_FALSE(QZAHMarketLogic::showsBmpBar());
    EXPECT_EQ(QZAHMarketLogic::gridFrame(QSizeF(800, 600), false), QRectF(0, 0, 800, 600));
    UserModel::currentUser()->setCanReadLv2(false);
    EXPECT_TRUE(QZAHMarketLogic::showsBmpBar());
    // The strip sits on top, so the grid starts at 50 and loses the same height: 600 - 50 = 550.
    EXPECT_EQ(QZAHMarketLogic::gridFrame(QSizeF(800, 600), true), QRectF(0, 50, 800, 550));
    // The switch starts the list over from offset 0.
    loadFirstPage();
    logic->needSwitchBMP();
    // Checked before the answer is in: the switch drops the selection at once.
    EXPECT_EQ(logic->selectRow, -1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked().last().offset, "0");
}

} // namespace
