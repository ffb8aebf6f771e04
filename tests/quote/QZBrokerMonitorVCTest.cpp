// The broker monitor against the sandbox broker: the broker search and its
// pop-up, opening with a broker from a queue, the seat query (10051) with
// its levels and time, the refresh debounce, stale answers, and opening a
// listed stock.

#include "quote/QZBrokerMonitorVC.h"

#include "quote/brokers/BrokerMonitorListView.h"
#include "quote/brokers/BrokerQueueTableView.h"
#include "quote/brokers/QZBrokerRuleEditorView.h"
#include "quote/brokers/TradingBrokersVC.h"
#include "quote/brokers/QZBroMonitorCell.h"
#include "quote/brokers/QZMonitorPopVC.h"
#include "tests/quote/BrokerQueueTestSupport.h"

#include "common/QZMainWindowHook.h"
#include "protocol/Request.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/HoverButton.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace brokerstest;
using qz::QZBrokerMonitorModel;

// Builds a monitor on the sandbox broker and records what it asks of the main window: the modules
// opened, the stocks handed over, and how many switches had been made when each mark was set.
// Tests act through the monitor's named child widgets or its setters and read the outcome from the
// model and the labels. Queries are answered in real time while answered() waits, whereas the
// refresh debounce follows m_scheduler, which a test advances.
class QZBrokerMonitorVCTest : public BrokerQueueSandboxFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because brokerServices() is used below. The hooks are set before
        // the monitor is made, so calls it makes from its construction on are recorded.
        BrokerQueueSandboxFixture::SetUp();
        QZMainWindowHook::setSwithToModuleHandler([this](qint64 module, const QZStockItem *stock) {
            modules << module;
            if (stock)
                stocks << *stock;
        });
        // The mark must be set before the switch, which reads it.
        QZMainWindowHook::setIsBroMonitorHandler([this](bool isBroMonitor) {
            if (isBroMonitor)
                marksBeforeSwitch << modules.size();
        });
        monitor = std::make_unique<QZBrokerMonitorVC>(brokerServices());
        monitor->view()->show();
    }
    void TearDown() override
    {
        monitor.reset();
        // The handlers capture the fixture and are set through static calls, so they would outlast
        // it if left in place. They go after the monitor, which could still call them until then.
        QZMainWindowHook::clearHandlers();
        BrokerQueueSandboxFixture::TearDown();
    }
    // A missing child is recorded as a failure but does not stop the test: null is returned, and
    // callers that use the result straight away would then crash.
    template <class T>
    T *child(const char *name) const
    {
        T *found = monitor->view()->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // This is also true when nothing was sent at all, so a test that depends on a query has to
    // check its result or count as well.
    bool answered() const { return waitFor([this] { return qz::Request::pendingCount(monitor->lifetime().owner()) == 0; }); }
    // A seat that stands in some queue, with its broker's name.
    HqBasicDataQueryCurrentSehkEpVo queuedSeat() const
    {
        // The broker list must not be empty, since first() would have no entry to give.
        return brokers.tradeBrokersVo().first();
    }
    QZBrokerMonitorModel &model() { return monitor->model(); }

    std::unique_ptr<QZBrokerMonitorVC> monitor;
    QList<qint64> modules;
    QList<qsizetype> marksBeforeSwitch;
    QList<QZStockItem> stocks;
};

TEST_F(QZBrokerMonitorVCTest, DigitsSearchSeatsAndChoosingOneListsTheBrokersSeatsAndItsStocks)
{
    const HqBasicDataQueryCurrentSehkEpVo seat = queuedSeat();
    const QString code = QString::fromStdString(seat.code());
    const QString name = QString::fromStdString(seat.name());
    QLineEdit *field = child<QLineEdit>("firStyleTxt");
    // typeText adds to what the field holds. One digit gives a broad search that is capped in
    // length; the remaining digits typed below complete the code.
    typeText(field, code.left(1));
    ASSERT_TRUE(monitor->isPopShown());
    QZMonitorPopVC *pop = monitor->monitorPopVC();
    EXPECT_TRUE(pop->isNumStr());
    EXPECT_LE(pop->dataArray().size(), QZBrokerMonitorModel::kSearchMaxCount);
    EXPECT_EQ(pop->selectRow(), 0);
    // The row shows the seat and the name.
    EXPECT_FALSE(pop->rowTexts(0).second.isEmpty());
    typeText(field, code.mid(1));
    ASSERT_TRUE(monitor->isPopShown());
    // The full code puts its own seat in the first row, which is the one Return takes.
    ASSERT_EQ(QString::fromStdString(pop->dataArray().first().code()), code);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(monitor->isPopShown());
    EXPECT_EQ(field->text(), QStringLiteral("%1 %2").arg(code, name));
    // Every seat of that broker, the chosen one selected and asked for.
    for (const auto &entry : model().seatsArray())
        EXPECT_EQ(QString::fromStdString(entry.name()), name);
    ASSERT_GE(model().selectRow(), 0);
    EXPECT_EQ(QString::fromStdString(model().seatsArray().at(model().selectRow()).code()), code);
    EXPECT_EQ(child<qz::BrokerMonitorListView>("firSeatsTab")->selectedRow(), model().selectRow());
    ASSERT_TRUE(answered());
    // Worked out again from the broker's own market and the fixture's clock, so the counts can be
    // compared exactly with what the monitor received.
    const HqPublicQueryBrokerResponse expected =
        SandboxBrokerQueue::seatQueues(sandbox.broker.market(), code, m_clock.currentMSecsSinceEpoch(), 30);
    EXPECT_EQ(model().bidDataArray().size(), expected.biddata_size());
    EXPECT_EQ(model().offerDataArray().size(), expected.offerdata_size());
    // Without this check, two empty sides would satisfy the comparisons above.
    EXPECT_GT(expected.biddata_size() + expected.offerdata_size(), 0);
    EXPECT_EQ(child<QLabel>("buyNumTxt")->text(), QStringLiteral("经纪买盘(%1)").arg(expected.biddata_size()));
    EXPECT_EQ(child<QLabel>("updateTimeLbl")->text(), QString::fromStdString(expected.date()));
}

TEST_F(QZBrokerMonitorVCTest, LettersSearchNamesOncePerName)
{
    QLineEdit *field = child<QLineEdit>("firStyleTxt");
    typeText(field, QStringLiteral("沙盒"));
    ASSERT_TRUE(monitor->isPopShown());
    QZMonitorPopVC *pop = monitor->monitorPopVC();
    EXPECT_FALSE(pop->isNumStr());
    QStringList names;
    // Rows found by name carry no seat, so their second text is empty, and two seats of one broker
    // would look the same. That is why each name may stand here once.
    for (int row = 0; row < pop->dataArray().size(); ++row) {
        EXPECT_TRUE(pop->rowTexts(row).second.isEmpty());
        names << pop->rowTexts(row).first;
    }
    // removeDuplicates returns how many entries it took out, so 0 means that no name was repeated.
    EXPECT_EQ(names.removeDuplicates(), 0);
    // A click on a row takes it.
    qz::BrokerMonitorListView *list = pop->tableView();
    QTest::keyClick(field, Qt::Key_Down);
    // Down moves the choice from row 0 to row 1, or leaves it on 0 when there is a single row.
    const int row = qMin(1, int(pop->dataArray().size()) - 1);
    EXPECT_EQ(pop->selectRow(), row);
    const QString chosen = pop->rowTexts(row).first;
    // The click goes to the viewport, whose coordinates the row's rectangle is used in. A row
    // taken from a name search puts the name alone into the field, without a code.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center().toPoint());
    EXPECT_FALSE(monitor->isPopShown());
    EXPECT_EQ(field->text(), chosen);
    // Nothing found hides the pop-up.
    field->clear();
    typeText(field, QStringLiteral("无此券商"));
    EXPECT_FALSE(monitor->isPopShown());
}

TEST_F(QZBrokerMonitorVCTest, OpeningFromAQueueSelectsTheSeatAndShowsItsStocks)
{
    // Two seats of one broker: the queue names the second.
    QString name;
    QString second;
    QMap<QString, QStringList> seatsByName;
    for (const auto &entry : brokers.tradeBrokersVo())
        seatsByName[QString::fromStdString(entry.name())] << QString::fromStdString(entry.code());
    // QMap goes through the names in order, so the same broker is picked for the same list. Its
    // second seat is used because a selection that merely stayed on the first row would then fail
    // the test.
    for (auto it = seatsByName.cbegin(); it != seatsByName.cend(); ++it)
        if (it.value().size() >= 2) {
            name = it.key();
            second = it.value().at(1);
            break;
        }
    ASSERT_FALSE(name.isEmpty());
    monitor->setIsPreIpo(false);
    // The name comes before the seat: it fills seatsArray(), in which setSelectSeatsRow then finds
    // the code.
    monitor->setSeaIdent(name);
    monitor->setSelectSeatsRow(second);
    EXPECT_EQ(model().seatsArray().size(), seatsByName.value(name).size());
    ASSERT_GE(model().selectRow(), 0);
    EXPECT_EQ(QString::fromStdString(model().seatsArray().at(model().selectRow()).code()), second);
    EXPECT_FALSE(monitor->isPopShown());
    ASSERT_TRUE(answered());
    // Only the answer for the seat selected last arrived.
    const HqPublicQueryBrokerResponse expected =
        SandboxBrokerQueue::seatQueues(sandbox.broker.market(), second, m_clock.currentMSecsSinceEpoch(), 30);
    ASSERT_EQ(model().bidDataArray().size(), expected.biddata_size());
    // The codes are compared row by row, because another seat's answer could have the same number
    // of rows.
    for (int i = 0; i < expected.biddata_size(); ++i)
        EXPECT_EQ(model().bidDataArray().at(i).securityCode.toStdString(), expected.biddata(i).securitycode());

    // An unknown name empties the lists.
    monitor->setSeaIdent(QStringLiteral("无此券商"));
    // The lists are empty right after the call; no answer is waited for.
    EXPECT_TRUE(model().seatsArray().isEmpty());
    EXPECT_TRUE(model().bidDataArray().isEmpty());
    EXPECT_EQ(child<QLabel>("sellNumTxt")->text(), "经纪卖盘(0)");
}

TEST_F(QZBrokerMonitorVCTest, AnswerLevelsShowOncePerRunAndAMissingDateShowsDashes)
{
    HqPublicQueryBrokerResponse answer;
    for (const char *level : {"1", "1", "2"}) {
        HqBrokerSupervisionBidDataVO *vo = answer.add_biddata();
        vo->set_level(level);
        vo->set_securitycode("00700.HK");
        vo->set_price("320.000");
    }
    // Handed to the model directly, without a query. The answer has no date, so the time label
    // falls back to its placeholder.
    model().tradingBrokerCallback(answer);
    QStringList levels;
    // levelText is given one row's level at a time, so the blank for the second "1" has to be in
    // the row already: the callback leaves the level on the first row of a run only. The true
    // selects the wording for bids.
    for (const auto &row : model().bidDataArray())
        levels << QZBrokerMonitorModel::levelText(true, row.level);
    EXPECT_EQ(levels, QStringList({"买一", "", "买二"}));
    EXPECT_EQ(child<QLabel>("updateTimeLbl")->text(), "----:--:-- 00:00:00");
    // The dot and what follows it are cut off; a code without a dot stays whole.
    EXPECT_EQ(QZBrokerMonitorModel::interceptionTheSuffix("00700.HK"), "00700");
    EXPECT_EQ(QZBrokerMonitorModel::interceptionTheSuffix("600519.SH"), "600519");
    EXPECT_EQ(QZBrokerMonitorModel::interceptionTheSuffix("AAPL"), "AAPL");
}

TEST_F(QZBrokerMonitorVCTest, QuickRefreshClicksSendOneQueryAfterTheLast)
{
    monitor->setSeaIdent(QString::fromStdString(queuedSeat().name()));
    ASSERT_TRUE(answered());
    // Counts what has reached the broker, while pendingCount shows a request as soon as the
    // monitor has made it. The test needs both: when the query starts, and that just one arrived.
    const auto sent = [this] {
        return sandbox.broker.requests(SandboxChannel::Quote, SandboxBrokerQueue::kQueryBrokerRequest).size();
    };
    const qsizetype before = sent();
    auto *refresh = child<QAbstractButton>("upDateBtn");
    // The clicks fall at 0, 150 and 300 ms, and each restarts the wait. The loop ends at 450 ms,
    // so 249 more make 399 ms after the last click, and the next millisecond sends the query.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(refresh, Qt::LeftButton);
        m_scheduler.advance(150);
    }
    // The button already turns while the query is still held back.
    EXPECT_TRUE(monitor->isRefreshTurning());
    EXPECT_EQ(qz::Request::pendingCount(monitor->lifetime().owner()), 0);
    m_scheduler.advance(249);
    EXPECT_EQ(qz::Request::pendingCount(monitor->lifetime().owner()), 0);
    m_scheduler.advance(1);
    EXPECT_EQ(qz::Request::pendingCount(monitor->lifetime().owner()), 1);
    ASSERT_TRUE(answered());
    EXPECT_EQ(sent(), before + 1);
    // A refresh that comes due on the settings tab sends nothing.
    QTest::mouseClick(refresh, Qt::LeftButton);
    // The tab is changed while the refresh is still waiting, so its 400 ms run out on the settings
    // tab.
    monitor->selectTypeChangeAction(1);
    m_scheduler.advance(400);
    EXPECT_EQ(qz::Request::pendingCount(monitor->lifetime().owner()), 0);
    // Back on the monitor the lists are as they were.
    monitor->selectTypeChangeAction(0);
    EXPECT_FALSE(model().seatsArray().isEmpty());
}

TEST_F(QZBrokerMonitorVCTest, AListedStockOpensInTheStockModuleButNotFromItsLevel)
{
    HqPublicQueryBrokerResponse answer;
    HqBrokerSupervisionOfferDataVO *vo = answer.add_offerdata();
    vo->set_level("3");
    vo->set_securitycode("00700.HK");
    vo->set_price("320.000");
    vo->set_name("腾讯控股");
    vo->set_datatype("10000");
    answer.add_offerdata(); // a row without a code
    model().tradingBrokerCallback(answer);
    auto *list = child<qz::BrokerMonitorListView>("sirSellTab");
    const double w = list->viewport()->width();
    // The cell's frames are relative to their row, so the row's corner is added to get a point in
    // the viewport.
    const auto press = [&](int row, const QRectF &frame) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, (list->rowRect(row).topLeft() + frame.center()).toPoint());
    };
    press(0, QZBroMonitorCell::levFrame(w));
    EXPECT_TRUE(modules.isEmpty());
    press(1, QZBroMonitorCell::codeFrame(w));
    EXPECT_TRUE(modules.isEmpty());
    press(0, QZBroMonitorCell::priceFrame(w));
    ASSERT_EQ(modules, QList<qint64>({1}));
    // The entry is the number of switches made before the mark was set, so 0 means the mark came
    // first. The opposite order would record 1.
    EXPECT_EQ(marksBeforeSwitch, QList<qsizetype>({0}));
    EXPECT_EQ(stocks.first().securityCode(), "00700.HK");
    EXPECT_EQ(stocks.first().dataType(), "10000");
}

TEST_F(QZBrokerMonitorVCTest, TheEditorsNameFieldSearchesNamesAndTakesTheChoice)
{
    monitor->selectTypeChangeAction(1);
    QLineEdit *name = monitor->view()->findChild<QLineEdit *>("brokersTxt");
    ASSERT_NE(name, nullptr);
    // Digits are matched as a name here: no broker is called that.
    typeText(name, QString::fromStdString(queuedSeat().code()).left(2));
    EXPECT_FALSE(monitor->isPopShown());
    name->clear();
    typeText(name, QString::fromStdString(queuedSeat().name()).left(1));
    ASSERT_TRUE(monitor->isPopShown());
    EXPECT_FALSE(monitor->monitorPopVC()->isNumStr());
    QTest::keyClick(name, Qt::Key_Return);
    // The pop-up keeps its rows after the choice, so the text taken can still be read from it.
    EXPECT_EQ(name->text(), monitor->monitorPopVC()->rowTexts(0).first);
    EXPECT_TRUE(model().seatsArray().isEmpty()); // the monitor's lists are left alone
    typeText(name, QStringLiteral("x"));
    monitor->selectTypeChangeAction(0);
    EXPECT_FALSE(monitor->isPopShown());
}

} // namespace

namespace {

// From a seat in the queue to the monitor and on to the stock module; a
// rule saved in the monitor's settings tab restyles the queue at once. The
// hook does what the main window's showBrokerMonitor does.
TEST_F(QZBrokerMonitorVCTest, AQueuedSeatLeadsToItsStocksAndARuleSavedInTheMonitorRestylesTheQueue)
{
    // The name goes before the code, as setSelectSeatsRow picks among the seats that setSeaIdent
    // has listed. The handler captures the fixture and is cleared with the others in TearDown.
    QZMainWindowHook::setShowBrokerMonitorHandler([this](const QVariantMap &broker, const QZStockItem &) {
        const QString name = broker.value("name").toString();
        if (!name.isEmpty()) {
            monitor->setIsPreIpo(broker.value("isPreIpo").toBool());
            monitor->setSeaIdent(name);
        }
        if (!broker.value("code").toString().isEmpty())
            monitor->setSelectSeatsRow(broker.value("code").toString());
    });
    // Local to the test, so the panel is gone before TearDown clears the hooks and ends the base
    // fixture.
    std::unique_ptr<TradingBrokersVC> panel(TradingBrokersVC::initWithIsVertical(true, brokerServices()));
    panel->resize(420, 240);
    panel->show();
    panel->lifetime().appear();
    panel->setStockItem(kTencent);
    // Having no request pending would also be true after a pull that failed, so pullSucess() is
    // required as well.
    ASSERT_TRUE(waitFor([&] { return qz::Request::pendingCount(panel->lifetime().owner()) == 0 && panel->pullSucess(); }));

    // The monitor button: the best ask's seat.
    const TradingBroker ask = panel->sellDataArray().first();
    // The click reaches the monitor through the hook set above, which passes on the name and code
    // of the first ask row.
    QTest::mouseClick(panel->broMonBtn(), Qt::LeftButton);
    ASSERT_TRUE(answered());
    ASSERT_GE(model().selectRow(), 0);
    EXPECT_EQ(QString::fromStdString(model().seatsArray().at(model().selectRow()).code()), ask.item);
    ASSERT_FALSE(model().bidDataArray().isEmpty() && model().offerDataArray().isEmpty());
    // The seat stands in 00700.HK's ask queue: the offer list names it.
    bool listed = false;
    for (const auto &row : model().offerDataArray())
        listed = listed || row.securityCode == QLatin1String("00700.HK");
    // The list may have been cut at 30 rows before it got to 00700.HK, so a list of that length
    // passes without naming the stock.
    EXPECT_TRUE(listed || model().offerDataArray().size() == 30);

    auto *offers = monitor->view()->findChild<qz::BrokerMonitorListView *>("sirSellTab");
    // A copy, so the comparison after the click does not depend on the model's list staying as it
    // was.
    const QZBrokerMonitorModel::Row first = model().offerDataArray().first();
    QTest::mouseClick(offers->viewport(), Qt::LeftButton, {},
                      (offers->rowRect(0).topLeft() + QZBroMonitorCell::codeFrame(offers->viewport()->width()).center()).toPoint());
    ASSERT_EQ(modules, QList<qint64>({1}));
    EXPECT_EQ(stocks.first().securityCode(), first.securityCode);

    // A bold rule by the best bid's broker name, saved in the settings tab.
    const TradingBroker bid = panel->buyDataArray().first();
    monitor->selectTypeChangeAction(1);
    QZBrokerRuleEditorView *editor = monitor->editor();
    // The kind of rule, the broker's name and the bold style all have to be set before the save
    // button is clicked, which takes the rule as it stands then.
    QTest::mouseClick(editor->findChild<QRadioButton *>("borkerBtn"), Qt::LeftButton);
    QLineEdit *name = editor->findChild<QLineEdit *>("brokersTxt");
    name->setText(bid.name);
    QTest::mouseClick(editor->findChild<QPushButton *>("fontBoldBtn"), Qt::LeftButton);
    QTest::mouseClick(editor->findChild<QPushButton *>("saveSetBtn"), Qt::LeftButton);
    // Read straight after the click with no wait, so saving has to restyle the queue within the
    // same call.
    EXPECT_TRUE(panel->buyTableView()->cell(0).lblCode.font.bold());
}

} // namespace

namespace {

TEST_F(QZBrokerMonitorVCTest, BrokerListsThatArriveAfterTheWindowLoadedAreSearched)
{
    // Kept as a copy, so that the shared list can be emptied now and given back later.
    const QZTradeBrokers::Brokers all = brokers.tradeBrokersVo();
    brokers.setTradeBrokersVo({});
    // Zeroed after the list is emptied and just before the second monitor is made, so the count of
    // 1 belongs to that monitor. The fixture's own monitor exists all the while.
    brokerListRequests = 0;
    QZBrokerMonitorVC late(brokerServices());
    EXPECT_EQ(brokerListRequests, 1);
    // There is nothing to find yet. The same search on the same monitor succeeds once the list is
    // set, so the model must not keep to the empty list it started with.
    EXPECT_FALSE(late.model().search(QZBrokerMonitorModel::MonitorField, QString::fromStdString(all.first().code())));
    brokers.setTradeBrokersVo(all);
    EXPECT_TRUE(late.model().search(QZBrokerMonitorModel::MonitorField, QString::fromStdString(all.first().code())));
}

} // namespace
