// The price alerts as the platform server answers them: the member's alert
// list (105), the saves, modifies and deletes (104, 112, 106), the delivery
// switches (110, 109) and the notice choice (117, 116), each answered or
// refused by the input's pieces. The list must show a row per alert with a
// text for it, and the settings page a radio of 1-3.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "alerts/QZStockMyWarningLogic.h"
#include "alerts/QZStockWarningSettingLogic.h"
#include "alerts/QZWarningSettingLogic.h"

#include "PBEnvelope.pb.h"

QZ_FUZZ_TARGET(alerts)(const uint8_t *data, size_t size)
{
    using Kind = QZSocketManager::SocketKind;
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::answer(StockRemindListRequestMsgType, "StockRemindListResponse", Kind::Platform),
        qz::fuzz::answer(StockRemindSetRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::answer(StockRemindModifyRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::answer(StockRemindDeleteRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::answer(StockRemindSettingGetRequestMsgType, "StockRemindSettingResponse", Kind::Platform),
        qz::fuzz::answer(StockRemindSettingSetRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::answer(MemberNotifyAgreementGetRequestMsgType, "MemberNotifyAgreementResponse", Kind::Platform),
        qz::fuzz::answer(MemberNotifyAgreementSetRequestMsgType, "CommonBoolResponse", Kind::Platform),
        qz::fuzz::fail(StockRemindListRequestMsgType),
        qz::fuzz::fail(StockRemindModifyRequestMsgType),
        qz::fuzz::fail(StockRemindSetRequestMsgType),
        qz::fuzz::wait(),
    };
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    {
        qz::StockMyWarningLogic list;
        list.setSocketManager(peer.sockets());
        qz::StockWarningSettingLogic form;
        form.setSocketManager(peer.sockets());
        qz::WarningSettingLogic page;
        page.setSocketManager(peer.sockets());

        list.requestMyWarningList();
        form.selectStock(QStringLiteral("00700.HK"), QStringLiteral("10000"));
        form.setQuote(400, 390);
        form.toggle(qz::StockWarningSettingLogic::kPriceUp, true);
        form.textChanged(qz::StockWarningSettingLogic::kPriceUp, QStringLiteral("420"));
        form.setNewsChecked(true);
        form.save();
        page.appear();
        page.safeWarned(3);
        page.setDelivery({true, false, true});
        peer.play(qz::fuzz::pieces(data, size), script);

        // Whatever came, the rows read and can be acted on.
        for (int i = 0; i < list.rows().size(); ++i) {
            const StockRemindVo &vo = list.rows().at(i).vo;
            const QString factor = qz::StockMyWarningLogic::factorText(vo);
            QZ_FUZZ_CHECK(!factor.isEmpty() || vo.remindtype() < 1 || vo.remindtype() > 8);
            QZ_FUZZ_CHECK(!qz::StockMyWarningLogic::unitFor(vo).isEmpty());
            list.toggleEdit(i);
            list.editTextChanged(i, QStringLiteral("12.5"));
        }
        list.selectAll(true);
        QZ_FUZZ_CHECK(list.batchTitle() == QStringLiteral("关闭预警") || list.batchTitle() == QStringLiteral("启动预警"));
        list.batchSwitch();
        if (!list.rows().isEmpty())
            list.deleteRow(0);
        const int shown = page.shownNotifyOption();
        QZ_FUZZ_CHECK(shown >= 1 && shown <= 3);
        peer.play(qz::fuzz::pieces(data, size), script);
    }
    peer.pump();
    return 0;
}
