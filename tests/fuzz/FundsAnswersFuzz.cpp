// The fund summaries' answers: the margin summary (79) and the cash summary
// (25) as the full and the compact summaries read them, refusals (the
// locking codes among them) and holdings increments between answers. The
// first byte picks the margin statuses, the market and whether trading is
// signed in; each summary asks twice, so a superseded answer is played too.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "session/member/UserModel.h"
#include "trade/funds/QZAccountInfoLogic.h"
#include "trade/funds/QZFastAccountInfoLogic.h"

#include "PBEnvelope.pb.h"

#include <QRegularExpression>

namespace {

const qz::fuzz::Peer::Script &fundsScript()
{
    using Connection = QZSocketManager::SocketKind;
    static const qz::fuzz::Peer::Script steps{
        qz::fuzz::answer(StockQueryHoldsFundInfoRequestMsgType, "StockQueryHoldsFundInfoResponse",
                         Connection::Platform),
        qz::fuzz::answer(StockQueryMarginFundRequestMsgType, "StockQueryMarginFundResponse", Connection::Platform),
        qz::fuzz::fail(StockQueryHoldsFundInfoRequestMsgType),
        qz::fuzz::fail(StockQueryMarginFundRequestMsgType),
        qz::fuzz::wait(),
    };
    return steps;
}

// Every value the full summary shows: masked, or a grouped number with two
// decimals (the ratios as received).
void checkFundsSlots(const QZAccountInfoLogic &logic)
{
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(,\\d{3})*\\.\\d{2}$"));
    const QList<QZAccountInfoLogic::Slot> &slots = logic.slots();
    QZ_FUZZ_CHECK(slots.size() == QZAccountInfoLogic::kSlotCount);
    for (int i = 0; i < slots.size(); ++i) {
        const QString &value = slots.at(i).value;
        if (value == QZAccountInfoLogic::kMask || i == 7 || i == 10)
            continue;
        QZ_FUZZ_CHECK(grouped.match(value).hasMatch());
    }
    if (const std::optional<QZFundsText::RiskLevel> risk = logic.riskLevel())
        QZ_FUZZ_CHECK(!risk->text.isEmpty());
}

} // namespace

QZ_FUZZ_TARGET(funds_answers)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    const quint8 mode = data[0];
    UserModel *user = UserModel::currentUser();
    user->setHkMarginStatus((mode & 1) ? QStringLiteral("1") : QStringLiteral("0"));
    user->setUsMarginStatus((mode & 2) ? QStringLiteral("1") : QStringLiteral("0"));
    user->setHasLoginStockAccount(!(mode & 8));
    const qint64 market = (mode & 4) ? 2 : 0;
    {
        QZFundsRequests fullRequests(nullptr);
        fullRequests.setSockets(peer.sockets());
        QZAccountInfoLogic full(&fullRequests);
        fullRequests.setReceiver(&full);
        QZFundsRequests compactRequests(nullptr);
        compactRequests.setSockets(peer.sockets());
        QZFastAccountInfoLogic compact(&compactRequests);
        compactRequests.setReceiver(&compact);
        compact.setMarketType((mode & 16) ? 3 : market);
        full.setMarketType(market);
        full.refreshData();
        compact.refreshData();
        compact.refreshData();
        peer.play(input, fundsScript());
        // Increments after whatever was shown, then a refresh that masks
        // or asks again.
        full.incrementalChangesInHoldings(12.5);
        full.incrementalChangesInHoldings(-0.25);
        checkFundsSlots(full);
        full.refreshData();
        checkFundsSlots(full);
        for (int row = 0; row < compact.rowCount(); ++row)
            QZ_FUZZ_CHECK(!compact.value(row).isNull());
        (void)compact.riskLevel();
        compact.removeAccountInfoDate();
        QZ_FUZZ_CHECK(compact.value(0) == QZFastAccountInfoLogic::kEmptyValue);
    }
    peer.pump();
    return 0;
}
