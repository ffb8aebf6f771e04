// The older US industry, concept and index list screens as the servers
// answer them: the block or index lists, the constituent pages, the quotes
// of the rows shown and their bells, drawn in the screens' tables. The first
// byte picks the screen (0 industry, 1 concept, 2 index list, 3 its "DJI",
// 4 its "GSPC"); the pieces are the answers.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "market/legacy/QZUSASections.h"
#include "market/legacy/QZUSIndexListMarket.h"
#include "session/member/UserModel.h"

#include "PBEnvelope.pb.h"

namespace {

// Builds a screen, lets it send its requests to the shared peer, plays the fuzz pieces back as the
// answers and then draws the result. The services made here give the quote and the platform
// connection the same peer, so one script answers both. A run goes in rounds: calls on the screen
// first, then a play, then calls that work on whatever rows the answers left, which may be none.
// Nothing is asserted in this target, so it exercises the code without judging the rows.
QZLegacyListServices usSectionsFuzzServices()
{
    QZLegacyListServices services;
    services.quoteSockets = qz::fuzz::Peer::shared().sockets();
    services.platformSockets = qz::fuzz::Peer::shared().sockets();
    // The list is built anew on every call, and since addStock and removeStock do nothing, the
    // screen sees the same two stocks for the whole run.
    services.watchlist = [] {
        return QList<QZStockItem>{QZStockItem::itemWithCode("AAPL", "苹果", "20000"),
                                  QZStockItem::itemWithCode("USI1", "软件", "20006")};
    };
    services.addStock = [](const QZStockItem &) {};
    services.removeStock = [](const QZStockItem &) {};
    services.lastViewState = [] { return QVariantMap(); };
    services.setLastViewState = [](const QVariantMap &) {};
    return services;
}

// The same pieces are played three times: into the block list, after the first block is opened,
// and after the sort and refresh. One piece can thus meet the screen in different states.
template <class Screen>
void playUsSection(const QList<qz::fuzz::Piece> &input, const qz::fuzz::Peer::Script &script)
{
    Screen screen(usSectionsFuzzServices());
    screen.setF10Opener([](const std::optional<QUrl> &) {});
    // Replaces the menu's exec with nothing, so a row menu cannot wait for a user.
    screen.setMenuExec([](QMenu *, const QPoint &) {});
    screen.resize(1280, 640);
    screen.viewDidAppear();
    qz::fuzz::Peer::shared().play(input, script);
    screen.updateVisibleRows();
    screen.logic()->refreshHKMarketAllData();
    screen.refreshStockWarningSign();
    screen.logic()->headerClicked(QStringLiteral("turnOver"));
    // The first block opened, its next page and a server sort.
    screen.logic()->jumpToDetailStock(0);
    qz::fuzz::Peer::shared().play(input, script);
    screen.logic()->scrollViewScrollDidEnd(true);
    screen.logic()->headerClicked(QStringLiteral("ssrq"));
    screen.updateVisibleRows();
    screen.logic()->refreshHKMarketAllData();
    qz::fuzz::Peer::shared().play(input, script);
    screen.grab();
}

} // namespace

QZ_FUZZ_TARGET(legacy_us_sections)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The steps are numbered by their place here and a piece's kind picks one, so inserting or
    // reordering steps changes what a stored input replays.
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::answer(HqPublicQueryBlockListRequestMsgType, "HqPublicQueryBlockListResponse"),
        qz::fuzz::answer(HqPublicQueryBlockRelationRequestMsgType, "HqPublicQueryBlockRelationResponse"),
        qz::fuzz::answer(HqRealTimeQueryDetailRequestMsgType, "HqDetailBySecurityCodesResponse"),
        qz::fuzz::answer(StockRemindSignRequestMsgType, "StockRemindSignMapResponse",
                         QZSocketManager::SocketKind::Platform),
        qz::fuzz::fail(HqPublicQueryBlockRelationRequestMsgType),
        qz::fuzz::wait(),
    };
    UserModel::currentUser()->setCanReadLv2(true);
    const quint8 screenKind = data[0] % 5;
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    if (screenKind == 0) {
        playUsSection<QZUSAIndustry>(input, script);
    } else if (screenKind == 1) {
        playUsSection<QZUSAConcept>(input, script);
    } else {
        QZUSIndexListMarket screen(usSectionsFuzzServices());
        screen.setF10Opener([](const std::optional<QUrl> &) {});
        screen.resize(1280, 640);
        screen.viewDidAppear();
        // Kind 3 becomes list type 1 and kind 4 type 2; kind 2 keeps the type the screen starts
        // with.
        if (screenKind > 2)
            screen.setListType(screenKind - 2);
        qz::fuzz::Peer::shared().play(input, script);
        screen.updateVisibleRows();
        screen.refreshUSIndexListData();
        screen.refreshStockWarningSign();
        screen.logic()->headerClicked(QStringLiteral("turnOver"));
        screen.logic()->scrollViewScrollDidEnd(true);
        screen.logic()->jumpToDetailStock(0);
        qz::fuzz::Peer::shared().play(input, script);
        screen.grab();
    }
    // The screen was a local of its branch and is already destroyed when this pump runs.
    qz::fuzz::Peer::shared().pump();
    return 0;
}
