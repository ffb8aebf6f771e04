// The member's notices and the message centre: order fills, condition
// orders, risk reminders and price alerts pushed on the platform connection
// and turned into notices by the main window, and the message centre's
// pages of messages. The pieces are what the platform server sends.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "shell/mainwindow/QZMainWindowCtr.h"
#include "shell/messages/QZMessageCentreModel.h"

#include "PBEnvelope.pb.h"

namespace {

QZMainWindowCtr &mainWindow()
{
    // One window for the process, as the program has, following the
    // member's topics.
    static QZMainWindowCtr *ctr = [] {
        auto *c = new QZMainWindowCtr(qz::QZMainWindowModules(), qz::fuzz::Peer::shared().sockets());
        c->reqForOrderFundInfo();
        return c;
    }();
    return *ctr;
}

} // namespace

QZ_FUZZ_TARGET(notices)(const uint8_t *data, size_t size)
{
    using Kind = QZSocketManager::SocketKind;
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::push(StockDeliverNotifyMsgType, "StockDeliverNotify", Kind::Platform),
        qz::fuzz::push(StockCondOrderMsgType, "StockCondOrderNotify", Kind::Platform),
        qz::fuzz::push(StockRiskRemindNotifyMsgType, "StockRiskRemindNotify", Kind::Platform),
        qz::fuzz::push(StockRemindNotifyMsgType, "StockRemindNotify", Kind::Platform),
        qz::fuzz::answer(MsgRecordListRequestMsgType, "MsgRecordListResponse"),
        qz::fuzz::fail(MsgRecordListRequestMsgType),
        qz::fuzz::wait(),
    };
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    mainWindow();
    {
        qz::QZMessageCentreModel centre(peer.sockets());
        centre.setVisibilityProbe([] { return true; });
        centre.selectCategory(size > 0 ? data[0] % qz::QZMessageCentreModel::kCategoryCount : 0);
        centre.refreshCurrentTabMessageInfo(true);
        peer.play(qz::fuzz::pieces(data, size), script);
        centre.reqMessageInfo(centre.offset());
        peer.play(qz::fuzz::pieces(data, size), script);
        for (qint64 row = 0; row < centre.rightInfoArray().size(); ++row)
            centre.selectMessage(row);
    }
    peer.pump();
    return 0;
}
