// The main window's own answers on the platform connection: the unread
// message count (request 11) onto the message centre's red dots, the
// member's alert delivery settings (110) into the preferences the alert
// pushes read, and the Level-2 query at start (8) into the member's right;
// beside it the detail page's own reading of the order fills pushed
// (StockDeliverNotify), which asks the page to refresh its orders on a fill.
// The pieces are what the platform server sends.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"
#include "quote/detail/QZStockDetailVC.h"
#include "shell/mainwindow/QZMainWindowCtr.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QObject>
#include <QVariantMap>
#include <QWidget>

namespace {

using Kind = QZSocketManager::SocketKind;

const qz::fuzz::Peer::Script &mainWindowAnswersScript()
{
    static const qz::fuzz::Peer::Script steps{
        qz::fuzz::answer(MsgRecordUnreadCountRequestMsgType, "MsgRecordUnreadCountResponse",
                         Kind::Platform),
        qz::fuzz::answer(StockRemindSettingGetRequestMsgType, "StockRemindSettingResponse",
                         Kind::Platform),
        qz::fuzz::answer(Lv2QueryRequestMsgType, "Lv2QueryResponse", Kind::Platform),
        qz::fuzz::push(StockDeliverNotifyMsgType, "StockDeliverNotify", Kind::Platform),
        qz::fuzz::fail(MsgRecordUnreadCountRequestMsgType),
        qz::fuzz::fail(Lv2QueryRequestMsgType),
        qz::fuzz::wait(),
    };
    return steps;
}

constexpr int kMainWindowAnswersFillStep = 3;

QZMainWindowCtr &mainWindowAnswersWindow()
{
    static QZMainWindowCtr *ctr =
        new QZMainWindowCtr(qz::QZMainWindowModules(), qz::fuzz::Peer::shared().sockets());
    return *ctr;
}

// The detail page as the main window keeps it for the run, shown, with the
// order fills it follows; counts the refreshes a fill asks for.
struct MainWindowAnswersPage
{
    MainWindowAnswersPage()
    {
        qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
        qz::QZStockDetailServices s;
        s.model.canReadLv2 = [] { return true; };
        s.model.isGreyMarketStock = [](const QString &) { return false; };
        s.model.aSharePermission = [] { return false; };
        s.fields.sockets = peer.sockets();
        s.fields.subscriptions = qz::fuzz::subscriptions();
        s.fields.pushFrequencyNum = [] { return 0.0; };
        s.header.sockets = peer.sockets();
        s.header.member = [] { return qz::QZStockInfoHeaderLogic::Member{"1", "0", "0", "0"}; };
        s.header.codeIsExist = [](const QString &) { return false; };
        s.header.queryGroupStocks = [] { return QVariantMap(); };
        s.header.related.subscriptions = qz::fuzz::subscriptions();
        s.orderBook = qz::fuzz::orderBookServices(true, 0.0);
        s.reportLevel2In = [](const QString &) {};
        s.memberId = [] { return QStringLiteral("QZ80000001"); };
        page = new QZStockDetailVC(qz::fuzz::stock(0).item(), nullptr, s);
        page->view()->resize(1200, 800);
        page->lifetime().appear();
        QZNotificationCenter::defaultCenter()->addObserver(
            &counter, QStringLiteral("dealOrderBuySell"), QVariant(),
            [this](const QZNotification &) { ++refreshes; });
    }
    QZStockDetailVC *page = nullptr;
    QObject counter;
    int refreshes = 0;
};

MainWindowAnswersPage &mainWindowAnswersPage()
{
    static auto *page = new MainWindowAnswersPage;
    return *page;
}

} // namespace

QZ_FUZZ_TARGET(main_window_answers)(const uint8_t *data, size_t size)
{
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    QZMainWindowCtr &window = mainWindowAnswersWindow();
    MainWindowAnswersPage &page = mainWindowAnswersPage();
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data, size);
    const qz::fuzz::Peer::Script &script = mainWindowAnswersScript();
    // A fill (status "6") asks the page once; other pushes do not.
    int fills = 0;
    for (const qz::fuzz::Piece &p : input) {
        StockDeliverNotify fill;
        if (p.kind % script.size() == kMainWindowAnswersFillStep &&
            fill.ParseFromArray(p.bytes.constData(), int(p.bytes.size())) &&
            fill.entruststatus() == "6")
            ++fills;
    }
    const int before = page.refreshes;
    window.queryUnreadMsgCount();
    window.queryUserWarningSetting();
    window.reqQueryBMPState();
    peer.play(input, script);
    peer.pump();
    QZ_FUZZ_CHECK(page.refreshes - before == fills);
    // The delivery settings are kept as the three switches, texts each.
    const QVariant kept =
        QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZSetterWarningTypeKey"));
    if (kept.isValid()) {
        const QVariantMap switches = kept.toMap();
        QZ_FUZZ_CHECK(switches.size() == 3);
        for (const QVariant &value : switches)
            QZ_FUZZ_CHECK(value.typeId() == QMetaType::QString);
    }
    peer.pump();
    return 0;
}
