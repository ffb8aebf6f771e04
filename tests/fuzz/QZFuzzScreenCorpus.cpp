// The seed corpus of the targets of screens: the sandbox broker's answers
// and pushes, recorded from a broker running in this process (answers asked
// over its TCP servers as the client asks them, pushes from its push
// builders), written as the targets read them: a byte choosing the screen,
// then pieces whose kind is the step of the target's script.

#include "tests/fuzz/QZFuzzScreenCorpus.h"

#include "tests/fuzz/QZFuzzPieces.h"
#include "tests/support/BrokerServerListSource.h"
#include "tests/support/QZTestMember.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "protocol/QZSocketManager.h"
#include "protocol/Request.h"
#include "protocol/wire/QZMessageMapper.h"
#include "sandbox/SandboxAHList.h"
#include "sandbox/SandboxAShareUniverse.h"
#include "sandbox/SandboxBrokerQueue.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxDayMinutes.h"
#include "sandbox/SandboxFundFlow.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHKSections.h"
#include "sandbox/SandboxHotMarketLists.h"
#include "sandbox/SandboxHotTiles.h"
#include "sandbox/SandboxIndexDistribution.h"
#include "sandbox/SandboxHotRankings.h"
#include "sandbox/SandboxLeadBlocks.h"
#include "sandbox/SandboxUSAShareLists.h"
#include "sandbox/SandboxHttpAnswer.h"
#include "sandbox/SandboxInfoMines.h"
#include "sandbox/SandboxInvestNotes.h"
#include "sandbox/SandboxMarketStatus.h"
#include "sandbox/SandboxMemberNotices.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxOrderBook.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "sandbox/SandboxPushBuilder.h"
#include "sandbox/SandboxTradeHistory.h"
#include "sandbox/SandboxTradeLogin.h"
#include "sandbox/SandboxStockPicker.h"
#include "sandbox/SandboxWarrantUnderlying.h"
#include "sandbox/SandboxWarrants.h"

#include "AlertCondOrderMessages.pb.h"
#include "BasicReferenceDataMessages.pb.h"
#include "BlockFundFlowMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"
#include "TradingMessages.pb.h"
#include "WarrantMessages.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/empty.pb.h>
#include <google/protobuf/message.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

using Connection = QZSocketManager::SocketKind;

// SerializeAsString gives binary data that may hold zero bytes; fromStdString copies by length, so
// nothing is cut at the first zero. A message with no field set becomes zero bytes, which piece()
// then writes as a kind with length 0.
QByteArray qzFuzzBytes(const google::protobuf::Message &message)
{
    return QByteArray::fromStdString(message.SerializeAsString());
}

// Takes the builders that may have no answer. An absent message gives the same empty bytes as a
// message with nothing set, so the seed still gets its piece, with length 0, and the pieces after
// it keep their places.
template <class Message> QByteArray qzFuzzBytes(const std::optional<Message> &message)
{
    return message ? qzFuzzBytes(*message) : QByteArray();
}

// A broker on free loopback ports with the well-known member sessions, and
// all three connections to it initialised.
class QZFuzzRecorder
{
public:
    // Brings up the broker, the member and the client in that order, and returns true once all
    // three connections report themselves initialised. ask() relies on this: it sends through
    // m_manager, which is null until this method has built it. A false return leaves the recorder
    // unusable, and the caller then writes no seeds.
    bool start()
    {
        QString error;
        if (!m_sandbox.start(&error, true)) {
            std::fprintf(stderr, "sandbox: %s\n", qPrintable(error));
            return false;
        }
        // The pushes in the seeds are taken straight from the push builders, so what is recorded
        // does not hang on when the broker would send one itself.
        m_sandbox.broker.setPushInterval(0);
        // Some trades, so ticks and pushes have something to carry.
        for (int i = 0; i < 5; ++i)
            m_sandbox.broker.market().step();
        // The sessions are opened and the test member given its sid before the socket manager
        // exists, so both are in place by the time the connections are built and initialised
        // below.
        SandboxMembers::of(&m_sandbox.broker)->openWellKnownSessions();
        qz::test::TestMember::installed().sid = QStringLiteral("sandbox-demo-session-1");
        QZSocketManager::Dependencies deps;
        // The source holds a lambda that reads the broker's list when it is called, not now. It
        // captures this, so the recorder must stay where it is and outlive the manager that owns
        // the source.
        deps.serverListSource = std::make_shared<qz::test::BrokerServerListSource>(
            [this] { return m_sandbox.broker.serverList(); });
        m_manager = std::make_unique<QZSocketManager>(std::move(deps));
        // The observers are registered before anything connects, because the answers to the init
        // requests could otherwise arrive with nobody to mark the connection. A code other than 0
        // leaves its flag unset, so a refused init shows up as the wait at the end of start()
        // failing. The kind is captured by value because the loop variable is gone when the answer
        // comes.
        for (Connection kind : {Connection::Platform, Connection::Quote, Connection::QuotePush}) {
            qz::Request::observeAnswers(&m_owner, kind, SocketInitRequestMsgType, [this, kind](const PBResponse &a) {
                if (a.responsecode() == 0)
                    m_manager->setInited(kind, true);
            });
        }
        // The list arrives through the event loop, not as a return value, so the wait below holds
        // back buildSocketConnect() until there is a quote host to connect to.
        m_manager->getServerIpList();
        if (!qz::test::SandboxQuoteSession::waitFor([this] { return !m_manager->hqHostList().isEmpty(); }))
            return false;
        m_manager->buildSocketConnect();
        // One flag alone is not enough: the recorders below ask on both the platform and the quote
        // connection, so the wait ends when the platform, quote and quote push flags are all set.
        return qz::test::SandboxQuoteSession::waitFor([this] {
            return m_manager->ptInited() && m_manager->hqInited() && m_manager->hqPushInited();
        });
    }

    SandboxBroker &broker() { return m_sandbox.broker; }
    const SandboxMarket &market() const { return m_sandbox.broker.market(); }
    // The machine's real clock, not a fixed time. The chart, broker seat and server time seeds are
    // built from it, so writing the corpus again on another day can give other bytes for them.
    qint64 now() const { return QDateTime::currentMSecsSinceEpoch(); }

    // The payload the broker answers to the request (named message type,
    // fields by name), as the client receives it; empty when refused.
    QByteArray ask(Connection connection, RequestMsgType number, const char *requestType, const QVariantMap &fields)
    {
        // No type: a request without a payload.
        std::unique_ptr<google::protobuf::Message> request;
        // A null requestType leaves the pointer null, and send() is then given a null message.
        // That differs from a named type with an empty field map, which sends a message object
        // with nothing set.
        if (requestType) {
            // Looks the message up by its full name among the generated types linked into the
            // program. The name is plain text, so the compiler does not catch a misspelt one: it
            // is reported here at run time, and the seed is still written with an empty payload in
            // that place.
            const google::protobuf::Descriptor *d =
                google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(requestType);
            if (!d) {
                std::fprintf(stderr, "no message %s\n", requestType);
                return QByteArray();
            }
            // The factory keeps the prototype; New() makes a fresh object that the caller owns, so
            // the unique_ptr frees it when ask() returns. The fields are then filled by name,
            // which is why one method can serve all the request types.
            request.reset(google::protobuf::MessageFactory::generated_factory()->GetPrototype(d)->New());
            QZMessageMapper::fillMessage(fields, request.get());
        }
        // A context object of its own for this one question. Both the observer and the request are
        // tied to it, and it goes away when ask() returns, so an observer that writes to the local
        // got belongs to an object that is local too.
        QObject asker;
        std::optional<PBResponse> got;
        // The observer must be in place before send(), as it is what picks up the answer. It
        // matches by connection and number, not by the request itself, which works because ask()
        // waits for its answer before the next question is asked.
        qz::Request::observeAnswers(&asker, connection, number, [&got](const PBResponse &a) { got = a; });
        qz::Request::Options options;
        options.sockets = m_manager.get();
        // A refusal needs no handling here, since the observer has the whole response with its
        // code and the refusal is printed further down.
        options.onFailure = [](const qz::RequestFailure &) {};
        // The answer type is Empty because the typed result is thrown away: the seed needs the raw
        // payload bytes, and those come from the observer. This spares the caller from naming an
        // answer type for each request.
        qz::Request::send<google::protobuf::Empty>(&asker, connection, number, request.get(),
                                                   [](const google::protobuf::Empty &) {}, options);
        // Runs until the observer has stored a response or the wait gives up. When it gives up the
        // result is empty bytes, the same as for an answer without a payload, so stderr is the
        // place to tell the two apart.
        if (!qz::test::SandboxQuoteSession::waitFor([&got] { return got.has_value(); })) {
            std::fprintf(stderr, "no answer to %d\n", int(number));
            return QByteArray();
        }
        // A refusal is printed but does not end the method: whatever payload came with it is
        // returned below. With no payload in the response, value() is the default empty string.
        if (got->responsecode() != 0)
            std::fprintf(stderr, "request %d refused: %d\n", int(number), int(got->responsecode()));
        return QByteArray::fromStdString(got->payload().value());
    }

private:
    // The order of these members matters on destruction, which runs from the last to the first:
    // the manager goes while the observers' owner and the broker still exist, so its server list
    // source never refers to a broker that is gone.
    qz::test::SandboxBrokerFixture m_sandbox;
    QObject m_owner;
    std::unique_ptr<QZSocketManager> m_manager;
};

// The folder under which the corpus tree is written. qzFuzzWriteScreenCorpora() sets it before the
// first seed; qzFuzzSeedPieces() reads it each time it builds a path, which saves passing it
// through all the recorders.
QString gQZScreenRoot;

// A seed of the target: the pieces after the screen byte, when there is one.
void qzFuzzSeedPieces(const char *target, const QString &name, const QList<QByteArray> &pieces,
                      std::optional<quint8> mode = std::nullopt)
{
    // The pieces are joined as they are, so they must already be framed by piece(). With mode 0x81
    // and piece(1, "ab") the seed is 81 01 00 02 61 62; without a mode it starts at 01. A target
    // that reads a mode byte would take the first kind for it if the mode were left out.
    QByteArray bytes = mode ? QByteArray(1, char(*mode)) : QByteArray();
    for (const QByteArray &p : pieces)
        bytes += p;
    const QString dir = gQZScreenRoot + QStringLiteral("/tests/fuzz/corpus/") + QLatin1String(target);
    // mkpath creates the missing parents and is content when the folder exists, so a new target
    // needs no folder made by hand. Writing truncates, so a second run replaces a seed of the same
    // name; a seed that is renamed leaves its old namesake behind.
    QDir().mkpath(dir);
    QFile file(dir + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
}

// For targets that begin with a choosing byte, where the mode is required and stands before the
// pieces. It is a quint8, so a combination of bits must stay below 256.
void qzFuzzSeed(const char *target, const QString &name, quint8 mode, const QList<QByteArray> &pieces)
{
    qzFuzzSeedPieces(target, name, pieces, mode);
}

using qz::fuzz::piece;

// Takes the page by value, so cutting it does not touch the caller's copy. Rows go from the end,
// which keeps the sort order of those that stay: a page of 100 cut to 6 keeps rows 0 to 5. A page
// that is already short is left as it is.
QByteArray firstRows(HqDetailBySecurityCodesResponse page, int rows)
{
    while (page.data_size() > rows)
        page.mutable_data()->RemoveLast();
    return qzFuzzBytes(page);
}

// The bare bytes of a statistics push; the caller frames them, because the kind differs from
// target to target. Even within market_list it depends on the screen: kind 7 is this push for the
// boards of screen 0, but a page of rows in legacy_connect.
QByteArray statistics(const SandboxMarket &market, const char *code)
{
    return qzFuzzBytes(SandboxPushBuilder::statistics(market, QLatin1String(code)));
}

// One byte, so the longest step is 255 tenths, or 25.5 seconds. As examples, wait(5) is half a
// second, wait(160) sixteen seconds and wait(200) twenty.
QByteArray wait(quint8 tenths) { return QByteArray(1, char(tenths)); }

// Builds the list form the quote requests take: the codes 00005.HK and 00700.HK become
// [{"securityCode":"00005.HK"},{"securityCode":"00700.HK"}]. No data type is added; the recorders
// that need one write the JSON themselves. An empty list gives [].
QByteArray codesJson(const QStringList &codes)
{
    QJsonArray array;
    for (const QString &code : codes)
        array.append(QJsonObject{{"securityCode", code}});
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// Writes the seeds of the list screens. The first byte of each has the screen in bits 0 to 2, the
// mode in bits 3 to 6 and the quote right in 0x80. For example 0x80 | 7 | (10 << 3) is 0xD7:
// screen 7, mode 10, with the right. A mode above 15 would run into the right's bit.
void qzFuzzMarketLists(QZFuzzRecorder &r)
{
    using Board = SandboxHKBoards::Board;
    const SandboxMarket &m = r.market();
    // Boards: the main board (mode 1) with the right, a page, the details
    // and a push of a row it holds.
    qzFuzzSeed("market_list", "boards_main", 0x80 | (1 << 3),
               {piece(1, firstRows(SandboxHKBoards::page(m, Board::Main, "highAndLowLimited", "DESC", 0, 100), 6)),
                piece(5, firstRows(SandboxHKBoards::page(m, Board::Main, "highAndLowLimited", "DESC", 0, 100), 3)),
                piece(7, statistics(m, "00700.HK")), piece(9, wait(10))});
    // The older boards: the all-stocks board (mode 2) with the right, its
    // page and the quotes of its rows; the basic ETF board (mode 3).
    qzFuzzSeed("market_list", "legacy_all_stocks", 0x80 | 7 | (2 << 3),
               {piece(2, firstRows(SandboxHKBoards::page(m, Board::All, "securityCode", "ASC", 0, 100), 6)),
                piece(4, firstRows(SandboxHKBoards::page(m, Board::All, "securityCode", "ASC", 0, 100), 3))});
    // 7 | (3 << 3) is 0x1F: the right's bit is clear, unlike in the seed before, so this board is
    // played for a member without it. A page of up to 20 rows is asked for and the first four are
    // kept.
    qzFuzzSeed("market_list", "legacy_etf_basic", 7 | (3 << 3),
               {piece(3, firstRows(SandboxHKBoards::page(m, Board::Etf, "highAndLowLimited", "DESC", 0, 20), 4))});
    // The Connect board (mode 4) with the right; the Hang Seng index's
    // constituents (mode 5); the whole watchlist (mode 7) of a basic member
    // with its rows' quotes.
    qzFuzzSeed("market_list", "legacy_connect", 0x80 | 7 | (4 << 3),
               {piece(7, firstRows(SandboxHKBoards::page(m, Board::Connect, "securityCode", "ASC", 0, 100), 6)),
                piece(4, firstRows(SandboxHKBoards::page(m, Board::Connect, "securityCode", "ASC", 0, 100), 3))});
    // The quotes are the first two rows of the same sorted list, so they refresh rows that the
    // page before them has just put on the screen. The result is dereferenced directly, so the
    // index code has to be one the sandbox has constituents for.
    qzFuzzSeed("market_list", "legacy_hsi", 0x80 | 7 | (5 << 3),
               {piece(8, firstRows(*SandboxHKBoards::indexConstituents(m, "HSI.HK", "securityCode", "ASC"), 8)),
                piece(4, firstRows(*SandboxHKBoards::indexConstituents(m, "HSI.HK", "securityCode", "ASC"), 2))});
    {
        // One answer mixes a Hong Kong stock, a US stock and an index, so rows of three sorts are
        // refreshed together. No page of rows goes before it in the seed, only these quotes.
        HqDetailBySecurityCodesResponse quotes;
        SandboxHKBoards::details(m, QStringLiteral("[{\"securityCode\":\"00700.HK\"},{\"securityCode\":\"AAPL\"},"
                                                   "{\"securityCode\":\"HSI.HK\"}]"),
                                 &quotes);
        qzFuzzSeed("market_list", "legacy_market_all", 7 | (7 << 3), {piece(4, qzFuzzBytes(quotes))});
    }
    // The older sections: the industries and a block's stocks with their
    // quotes (mode 10, with the right); the index list's Hang Seng stocks
    // (mode 13, type 1).
    {
        // The first row of the sorted list is taken as the block to open, so the later answers
        // belong to a row that the first answer shows. data(0) needs a list with at least one
        // industry.
        const auto industries = SandboxHKSections::blockList(m, "10006", "highAndLowLimited", "DESC");
        const QString block = QString::fromStdString(industries.data(0).securitycode());
        // relationPage() returns its rows in another message, so they are copied into the response
        // type that the client reads for this request.
        HqPublicQueryBlockRelationResponse stocks;
        *stocks.mutable_data() = SandboxHKSections::relationPage(m, block, "highAndLowLimited", "DESC", 0, 5).data();
        // The block's own code goes first, then those of its stocks, up to six in all, so one
        // detail answer covers both the block and the rows below it.
        QStringList codes{block};
        for (const auto &vo : stocks.data())
            codes << QString::fromStdString(vo.securitycode());
        // The quotes are placed before the stocks they belong to, and the four bytes 00004e20
        // (20000, high byte first) come last, when the lists are already filled.
        qzFuzzSeed("market_list", "legacy_sections_industry", 0x80 | 7 | (10 << 3),
                   {piece(0, qzFuzzBytes(industries)), piece(2, r.ask(Connection::Quote,
                                                                      HqRealTimeQueryBlockDetailRequestMsgType,
                                                                      "HqRealTimeQueryBlockDetailRequest",
                                                                      {{"securityCodes", codesJson(codes)}})),
                    piece(1, qzFuzzBytes(stocks)), piece(5, QByteArray::fromHex("00004e20"))});
        HqPublicQueryBlockRelationResponse hsi;
        *hsi.mutable_data() = SandboxHKSections::relationPage(m, "HSI.HK", "securityCode", "ASC", 0, 8).data();
        // 7 | (13 << 3) is 0x6F, with the right's bit clear. The quotes are asked for two fixed
        // codes and not for those of the page, so they do not depend on which eight constituents
        // the page holds.
        qzFuzzSeed("market_list", "legacy_index_hsi", 7 | (13 << 3),
                   {piece(1, qzFuzzBytes(hsi)),
                    piece(3, r.ask(Connection::Quote, HqRealTimeQueryDetailRequestMsgType, "HqRealTimeQueryDetailRequest",
                                   {{"securityCodes", codesJson({"00005.HK", "00700.HK"})}}))});
    }
    // 3 << 3 is 24: screen 0, mode 3, no right. The rows come first and the four-byte code 20000
    // after them, so the code meets a board that already shows something.
    qzFuzzSeed("market_list", "boards_etf_refused", 3 << 3,
               {piece(3, firstRows(SandboxHKBoards::page(m, Board::Etf, "highAndLowLimited", "DESC", 0, 20), 4)),
                piece(6, QByteArray::fromHex("00004e20"))});
    // Sections: the industries, then a concept's constituents, then the
    // Hang Seng index's.
    qzFuzzSeed("market_list", "sections_industries", 1,
               {piece(0, qzFuzzBytes(SandboxHKSections::blockList(m, "10006", "highAndLowLimited", "DESC"))),
                piece(5, statistics(m, "00700.HK"))});
    // Mode 1 of screen 1. These two answers are asked over the broker's sockets rather than built
    // by a direct call, so they have passed through its own request handling. Offset and limit are
    // given as text, like the other fields of this request.
    qzFuzzSeed("market_list", "sections_concept", 1 | (1 << 3),
               {piece(1, r.ask(Connection::Quote, HqPublicQueryBlockRelationRequestMsgType,
                               "HqPublicQueryBlockRelationRequest",
                               {{"securityCode", "HKC001.HK"}, {"dataType", "10007"}, {"key", "highAndLowLimited"},
                                {"order", "DESC"}, {"offset", "0"}, {"limit", "10"}})),
                piece(2, r.ask(Connection::Quote, HqRealTimeQueryBlockDetailRequestMsgType,
                               "HqRealTimeQueryBlockDetailRequest", {{"securityCodes", codesJson({"HKC001.HK"})}}))});
    // The index quotes and the push come after the constituents. The push is for the index itself,
    // under kind 6, where the stock push of sections_industries uses kind 5.
    qzFuzzSeed("market_list", "sections_hsi", 1 | (3 << 3),
               {piece(1, r.ask(Connection::Quote, HqPublicQueryBlockRelationRequestMsgType,
                               "HqPublicQueryBlockRelationRequest",
                               {{"securityCode", "HSI.HK"}, {"dataType", "3"}, {"key", "highAndLowLimited"},
                                {"order", "DESC"}, {"offset", "0"}, {"limit", "10"}})),
                piece(3, r.ask(Connection::Quote, HqRealTimeQueryDetailRequestMsgType, "HqRealTimeQueryDetailRequest",
                               {{"securityCodes", codesJson({"HSI.HK", "HSCEI.HK"})}})),
                piece(6, statistics(m, "HSI.HK"))});
    // The A+H list and its alert signs.
    HqQueryAhkListResponse ah = SandboxAHList::page(m, "hkHighAndLowLimited", "DESC", 0, 200);
    // The same cut as firstRows(), written out because that helper takes the detail response and
    // this list is a message of another type.
    while (ah.data_size() > 6)
        ah.mutable_data()->RemoveLast();
    // The alert signs are asked on the platform connection and take their codes as one text joined
    // by commas, while the quote requests want a JSON array. The two codes in it and the push at
    // the end name stocks of the A+H list.
    qzFuzzSeed("market_list", "ah_list", 2,
               {piece(0, qzFuzzBytes(ah)),
                piece(1, r.ask(Connection::Platform, StockRemindSignRequestMsgType, "StockRemindSignGetRequest",
                               {{"securityCodes", "00939.HK,601939.SH"}})),
                piece(3, statistics(m, "00939.HK"))});
    // A stock's blocks.
    qzFuzzSeed("market_list", "blocks", 3, {piece(0, qzFuzzBytes(SandboxHKSections::belongBlocks(m, "00700.HK")))});
    // The detail page's index list: constituents, then the industry rank.
    qzFuzzSeed("market_list", "index_constituents", 4,
               {piece(0, r.ask(Connection::Quote, HqPublicQueryBlockRelationRequestMsgType,
                               "HqPublicQueryBlockRelationRequest",
                               {{"securityCode", "HSI.HK"}, {"dataType", "3"}, {"key", "highAndLowLimited"},
                                {"order", "DESC"}, {"offset", "0"}, {"limit", "8"}})),
                piece(6, r.ask(Connection::Quote, HqRealTimeQueryDetailRequestMsgType, "HqRealTimeQueryDetailRequest",
                               {{"securityCodes", codesJson({"00700.HK", "00005.HK"})}}))});
    // 4 | (1 << 3) is 12: the same screen as the constituents seed, with mode 1 choosing the rank.
    qzFuzzSeed("market_list", "index_rank", 4 | (1 << 3),
               {piece(1, r.ask(Connection::Quote, HqPublicQueryIndustryRankByCodeRequestMsgType,
                               "HqPublicQueryIndustryRankByCodeRequest",
                               {{"securityCode", "00700.HK"}, {"key", "highAndLowLimited"}, {"order", "DESC"},
                                {"offset", "0"}, {"limit", "8"}}))});
    // The US and A-share stock grids: Nasdaq's first page (a stock under a
    // dollar, a delayed one) and its refresh; SME's page.
    const auto nasdaq = SandboxUSAShareLists::usMembers(m, SandboxUSAShareLists::UsList::Nasdaq);
    // Sorted by last price from the lowest, so the cheapest stocks are among the six rows kept.
    // The refresh is the start of the same page, which means that its two rows are already on the
    // grid.
    qzFuzzSeed("market_list", "us_nasdaq", 5 | (3 << 3),
               {piece(1, firstRows(SandboxHKBoards::sortedPage(m, nasdaq, "lastPrice", "ASC", 0, 100), 6)),
                piece(5, firstRows(SandboxHKBoards::sortedPage(m, nasdaq, "lastPrice", "ASC", 0, 100), 2))});
    // The members come as an optional that is dereferenced at once, so "10" has to be a list that
    // the sandbox knows.
    qzFuzzSeed("market_list", "hs_sme", 5 | (9 << 3),
               {piece(4, firstRows(SandboxHKBoards::sortedPage(m, *SandboxUSAShareLists::aShareMembers(m, "10"),
                                                               "securityCode", "ASC", 0, 100), 5))});
    // The section grids: US industries, an A-share concept's constituents.
    qzFuzzSeed("market_list", "us_industries", 6,
               {piece(0, qzFuzzBytes(SandboxHKSections::blockList(m, "20006", "highAndLowLimited", "DESC")))});
    // The same grid as the seed before with mode 3 in the upper bits: 6 | 24 is 30. Here the rows
    // are the constituents of one block instead of the list of blocks.
    qzFuzzSeed("market_list", "hs_concept", 6 | (3 << 3),
               {piece(1, r.ask(Connection::Quote, HqPublicQueryBlockRelationRequestMsgType,
                               "HqPublicQueryBlockRelationRequest",
                               {{"securityCode", "BK1001.SH"}, {"dataType", "30007"}, {"key", "highAndLowLimited"},
                                {"order", "DESC"}, {"offset", "0"}, {"limit", "10"}}))});
}

// Writes streams of single records for a target without a choosing byte, so the first byte of a
// seed is already the kind of its first piece. Kind 0 is a detail row, 1 a basic data answer, 2 a
// push and 3 a text.
void qzFuzzStatisticsPushes(QZFuzzRecorder &r)
{
    const SandboxMarket &m = r.market();
    const HqDetailBySecurityCodesResponse page =
        SandboxHKBoards::page(m, SandboxHKBoards::Board::Main, "highAndLowLimited", "DESC", 0, 3);
    QList<QByteArray> rows;
    // Each row of the page becomes a piece of its own, because the target reads one record at a
    // time and not the whole response.
    for (const HqDetailBySecurityCodesVO &record : page.data())
        rows << piece(0, qzFuzzBytes(record));
    rows << piece(1, r.ask(Connection::Quote, HqBasicDataQueryBasicRequestMsgType, "HqBasicDataQueryBasicRequest",
                           {{"securityCode", "00700.HK"}, {"dataType", "10000"}}));
    // The pushes follow the rows' order and come after all of them, so each finds its security
    // already loaded. With three rows the seed has eight pieces: three rows, the basic data, three
    // pushes and the push for 00700.HK.
    for (const HqDetailBySecurityCodesVO &record : page.data())
        rows << piece(2, statistics(m, record.securitycode().c_str()));
    rows << piece(2, statistics(m, "00700.HK"));
    qzFuzzSeedPieces("statistics_push", "hk_rows_and_snapshot", rows);
    // The text piece goes first and holds the same data type that the basic request after it
    // names, so the push at the end is read with the type and the basic data both known.
    qzFuzzSeedPieces(
        "statistics_push", "a_share",
        {piece(3, "30000"),
         piece(1, r.ask(Connection::Quote, HqBasicDataQueryBasicRequestMsgType, "HqBasicDataQueryBasicRequest",
                        {{"securityCode", "600519.SH"}, {"dataType", "30000"}})),
         piece(2, statistics(m, "600519.SH"))});
}

// Writes a snapshot followed by its pushes for several views and stocks. The snapshot has to come
// first, since the pushes are changes to a book that is already there.
void qzFuzzOrderBooks(QZFuzzRecorder &r)
{
    const SandboxMarket &m = r.market();
    // Returns a fresh list for each call, so a caller can add pieces of its own with << without
    // changing the other seeds. One push message makes one piece of kind 2, however many the
    // builder returns.
    const auto book = [&](const char *code) {
        QList<QByteArray> pieces{piece(0, qzFuzzBytes(SandboxOrderBook::snapshot(m, QLatin1String(code))))};
        for (const OrderBookFullNotify &n : SandboxPushBuilder::orderBook(m, QLatin1String(code)))
            pieces << piece(2, qzFuzzBytes(n));
        return pieces;
    };
    // Bits: 0-1 the view, 2-3 the stock, 0x80 the right.
    qzFuzzSeed("order_book", "ticket_hk", 0x80 | 0, book("00700.HK") << piece(1, QByteArray()));
    // 0x80 | 1 | (1 << 2) is 0x85: view 1, stock 1, with the right. The code in the pieces must
    // fit the stock that the bits choose, or the answers would be for a security that the view
    // does not show.
    qzFuzzSeed("order_book", "card_a_share", 0x80 | 1 | (1 << 2), book("600519.SH"));
    // 0x80 | 3 | (2 << 2) is 0x8B: view 3 with stock 2. Half a second passes at the end, so timers
    // due within it run while the book is filled.
    qzFuzzSeed("order_book", "panel_us", 0x80 | 3 | (2 << 2), book("AAPL") << piece(7, wait(5)));
    // A push whose levels are the two ends of a 32-bit int, zero, a letter and an empty text.
    // Price and quantity stay at plain "1", so the level is the one odd thing about these items.
    // It is played after a normal book in views 0, 1 and 3, giving the first bytes 0x80, 0x81 and
    // 0x83.
    OrderBookFullNotify extreme;
    extreme.set_stockcode("00700.HK");
    extreme.set_side("0");
    for (const char *level : {"-2147483648", "2147483647", "0", "x", ""}) {
        OrderBookItemNotify *item = extreme.add_orderbookitemnotifylist();
        item->set_pricelevel(level);
        item->set_price("1");
        item->set_quantity("1");
    }
    // The levels at the ends of int once overflowed the level arithmetic.
    for (quint8 view : {0, 1, 3})
        qzFuzzSeed("order_book", QStringLiteral("int_levels_%1").arg(view), 0x80 | view,
                   book("00700.HK") << piece(2, qzFuzzBytes(extreme)));
}

// Writes what an order ticket receives: a quote, then the pushes that move it. Each seed has the
// same run of pieces for its stock, and the first byte changes the side, the layout and where the
// price is taken from.
void qzFuzzOrderTickets(QZFuzzRecorder &r)
{
    const SandboxMarket &m = r.market();
    // The quote is first, because the pushes after it move a ticket that has been filled. The data
    // type is written into the JSON beside the code, so this request does not go through
    // codesJson().
    const auto ticket = [&](const char *code, const char *dataType) {
        QList<QByteArray> pieces{
            piece(0, r.ask(Connection::Quote, HqRealTimeQueryDetailRequestMsgType, "HqRealTimeQueryDetailRequest",
                           {{"securityCodes", QStringLiteral("[{\"securityCode\":\"%1\",\"dataType\":\"%2\"}]")
                                                  .arg(QLatin1String(code), QLatin1String(dataType))}}))};
        pieces << piece(1, statistics(m, code));
        for (const OrderBookFullNotify &n : SandboxPushBuilder::orderBook(m, QLatin1String(code)))
            pieces << piece(3, qzFuzzBytes(n));
        return pieces;
    };
    // Bits: 0-1 the stock, 2 the layout, 3 the side, 4-5 the price source.
    qzFuzzSeed("order_ticket", "hk_last_price", 1 << 4, ticket("00700.HK", "10000"));
    // 4 | 8 | (3 << 4) is 60: stock 0, the second layout, the sell side and price source 3. The
    // pieces are those of the seed before, so the two differ in the first byte alone.
    qzFuzzSeed("order_ticket", "hk_best_bid_sell", 4 | 8 | (3 << 4), ticket("00700.HK", "10000"));
    // 2 | 4 | (2 << 4) is 38: stock 2 in the second layout with price source 2, the side bit
    // clear. The wait runs the timers that fall due in the next half second.
    qzFuzzSeed("order_ticket", "us_best_ask", 2 | 4 | (2 << 4), ticket("AAPL", "20000") << piece(6, wait(5)));
    // The grey market stock gets its statistics and its order book twice, first under the ordinary
    // kinds 1 and 3, then under kinds 2 and 4, so both ways in are used for the same security.
    QList<QByteArray> grey = ticket("08001.HK", "10000");
    grey << piece(2, statistics(m, "08001.HK"));
    for (const OrderBookFullNotify &n : SandboxPushBuilder::orderBook(m, QLatin1String("08001.HK")))
        grey << piece(4, qzFuzzBytes(n));
    // 3 | (1 << 4) | 0x40 is 0x53. Of the order_ticket seeds this is the one that sets 0x40.
    qzFuzzSeed("order_ticket", "grey_market", 3 | (1 << 4) | 0x40, grey);
    // Bit 7: a margin account; its buying power (12,399 shows abbreviated)
    // and its funds answered.
    StockQueryMarginBuyAmountResponse power;
    // The two amounts differ, 12399 at most against 12345 from cash, so the ticket cannot show one
    // for the other without a visible change.
    power.mutable_marginbuyinfo()->set_stockcode("00700.HK");
    power.mutable_marginbuyinfo()->set_maxbuyamount(12399);
    power.mutable_marginbuyinfo()->set_enablecashbuyamount(12345);
    StockQueryHoldsFundInfoResponse funds;
    funds.mutable_fundinfo()->set_enablebalance("500000.000");
    // 0x80 | (2 << 4) is 0xA0: stock 0 with the margin bit and price source 2. Buying power and
    // funds come after the quote and the book, so a price is there when the amounts arrive.
    qzFuzzSeed("order_ticket", "hk_margin_power", 0x80 | (2 << 4),
               ticket("00700.HK", "10000") << piece(8, qzFuzzBytes(power)) << piece(10, qzFuzzBytes(funds)));
}

// Writes tick lists and the chart's ticks. What a kind means depends on the first byte: kind 0
// carries recent trades in list_hk but the day's minutes in chart_hk.
void qzFuzzTicks(QZFuzzRecorder &r)
{
    const SandboxMarket &m = r.market();
    const auto ticker = [&](const char *code) { return qzFuzzBytes(SandboxPushBuilder::ticker(m, QLatin1String(code))); };
    qzFuzzSeed("ticks", "list_hk", 0,
               {piece(0, r.ask(Connection::Quote, HqRealTimeQueryHqTradeDataHKRequestMsgType,
                               "HqRealTimeQueryHqTradeDataHKRequest",
                               {{"securityCode", "00700.HK"}, {"dataType", "10000"}, {"limit", "20"}})),
                piece(4, r.ask(Connection::Quote, HqRealTimeTradeStaticsRequestMsgType, "HqRealTimeTradeStaticsRequest",
                               {{"securityCode", "00700.HK"}, {"dataType", "10000"}})),
                piece(5, ticker("00700.HK"))});
    // The stock sits one bit up, above the bit that chart_hk sets, so 2 << 1 is stock 2 in the
    // list view. US trades have a request of their own and go under kind 2, where the Hong Kong
    // ones use kind 0.
    qzFuzzSeed("ticks", "list_us", 2 << 1,
               {piece(2, r.ask(Connection::Quote, HqRealTimeQueryHqTradeDataUSRequestMsgType,
                               "HqRealTimeQueryHqTradeDataUSRequest",
                               {{"securityCode", "AAPL"}, {"dataType", "20000"}, {"limit", "20"}})),
                piece(5, ticker("AAPL"))});
    const QByteArray minutes =
        r.ask(Connection::Quote, HqRealTimeQueryMinuteTimeRequestMsgType, "HqRealTimeQueryMinuteTimeRequest",
              {{"securityCode", "00700.HK"}, {"dataType", "10000"}});
    // 0x80 | 1 sets the chart bit and the top bit, with stock 0. The minutes and the basic data
    // load the chart before the pushes extend it, and the two seconds at the end let its timers
    // run.
    qzFuzzSeed("ticks", "chart_hk", 0x80 | 1,
               {piece(0, minutes), piece(1, r.ask(Connection::Quote, HqBasicDataQueryBasicRequestMsgType,
                                                  "HqBasicDataQueryBasicRequest",
                                                  {{"securityCode", "00700.HK"}, {"dataType", "10000"}})),
                piece(2, statistics(m, "00700.HK")), piece(3, ticker("00700.HK")), piece(6, wait(20))});
}

// Writes the broker queue seeds for three views. They share one list of broker names, cut short,
// since names are needed to label the queues in each of them.
void qzFuzzBrokerQueues(QZFuzzRecorder &r)
{
    const SandboxMarket &m = r.market();
    const QByteArray names = r.ask(Connection::Quote, HqBasicDataQueryCurrentSehkEpRequestMsgType,
                                   nullptr, {});
    // The recorded answer is parsed back into a message so that whole rows can be dropped; cutting
    // the bytes themselves would break a row in the middle. If nothing was answered, the parse
    // leaves an empty message and few has no rows.
    HqBasicDataQueryCurrentSehkEpResponse few;
    few.ParseFromArray(names.constData(), int(names.size()));
    while (few.data_size() > 12)
        few.mutable_data()->RemoveLast();
    QByteArray list = qzFuzzBytes(few);
    // An even length names the exchange's brokers.
    if (list.size() % 2)
        list.append('\0');
    // Names, then the snapshot, then the pushes: a queue is shown by seat number and the names
    // belong to those numbers, so the names lead.
    QList<QByteArray> pieces{piece(0, list),
                             piece(1, qzFuzzBytes(SandboxBrokerQueue::snapshot(m, "00700.HK", false)))};
    for (const BrokerQueueNotify &n : SandboxPushBuilder::brokerQueue(m, "00700.HK"))
        pieces << piece(2, qzFuzzBytes(n));
    qzFuzzSeed("broker_queue", "card", 0x80, pieces);
    // Bit 0 changes the view from the card to the panel. The pieces are the same list as before,
    // so both views are given equal data.
    qzFuzzSeed("broker_queue", "panel", 0x80 | 1, pieces);
    // The monitor follows a seat from the shortened list, so its name is among those played. When
    // the broker returned no names the fixed "1234" stands in, which avoids reading row 0 of an
    // empty list.
    const QString seat = few.data_size() > 0 ? QString::fromStdString(few.data(0).code()) : QStringLiteral("1234");
    qzFuzzSeed("broker_queue", "monitor", 0x80 | 3,
               {piece(0, list), piece(4, qzFuzzBytes(SandboxBrokerQueue::seatQueues(m, seat, r.now(), 10)))});
}

// Writes history and minute answers for several chart types. Most of the builders return an
// optional, and a seed is skipped when its builder has nothing, so fewer files may be written than
// there are calls here.
void qzFuzzCharts(QZFuzzRecorder &r)
{
    const SandboxMarket &m = r.market();
    const qint64 now = r.now();
    // Generic because the chart answers are different message types that share the data field. The
    // argument is a copy, so day bars can be cut once to 40 and once to 10 from the same source.
    const auto trim = [](auto answer, int rows) {
        while (answer.data_size() > rows)
            answer.mutable_data()->RemoveLast();
        return qzFuzzBytes(answer);
    };
    // Low nibble the chart type, high the stock (0 Hong Kong).
    qzFuzzSeed("chart_answer", "time_share", 0,
               {piece(0, r.ask(Connection::Quote, HqRealTimeQueryMinuteTimeRequestMsgType,
                               "HqRealTimeQueryMinuteTimeRequest", {{"securityCode", "00700.HK"}, {"dataType", "10000"}}))});
    if (const auto five = SandboxChartHistory::fiveDay(m, "00700.HK", now))
        qzFuzzSeed("chart_answer", "five_day", 1, {piece(1, trim(*five, 1))});
    // A full answer of up to 40 bars, two pieces with no bytes, then an answer with no more than
    // 10. The last makes the chart take in a shorter series than the one it holds.
    if (const auto day = SandboxChartHistory::kline(m, "00700.HK", 2, 0, 0, 40, now))
        qzFuzzSeed("chart_answer", "day_bars", 2, {piece(2, trim(*day, 40)), piece(5, QByteArray()),
                                                   piece(4, QByteArray()), piece(2, trim(*day, 10))});
    // 3 | (1 << 4) is 0x13: chart type 3 in the low nibble, stock 1 in the high one. The type also
    // goes to kline() as its third argument, so the bars fit the chart that the byte selects.
    if (const auto week = SandboxChartHistory::kline(m, "600519.SH", 3, 0, 0, 20, now))
        qzFuzzSeed("chart_answer", "week_bars_a_share", 3 | (1 << 4), {piece(2, trim(*week, 20)), piece(5, QByteArray())});
    // Minute bars come from a builder of their own and are played under kind 3, while day and week
    // bars use kind 2. 6 | (2 << 4) is 0x26, type 6 of stock 2.
    if (const auto minutes = SandboxChartHistory::minuteKline(m, "AAPL", 6, 0, 0, 30, now))
        qzFuzzSeed("chart_answer", "five_minute_us", 6 | (2 << 4), {piece(3, trim(*minutes, 30))});
    if (const auto past = SandboxDayMinutes::pastDay(m, "00700.HK", "2024-01-02", now))
        qzFuzzSeed("chart_answer", "history_day", 11, {piece(0, qzFuzzBytes(*past))});
}

// The server's indicator rows for the bars of an answer, one a bar.
template <class Answer, class Fill>
QByteArray qzFuzzIndicatorRows(const HqHistoryQueryKlineResponse &bars, Fill fill)
{
    Answer answer;
    int i = 0;
    // Each row takes the date of its bar, because that is what ties an indicator value to a bar.
    // The fill function gets the row and its index and sets the values alone, so the same loop
    // serves all three indicators.
    for (const HqKlineDataVo &bar : bars.data()) {
        auto *row = answer.add_data();
        row->set_date(bar.klinedate());
        fill(row, i++);
    }
    return qzFuzzBytes(answer);
}

// Writes answers for a chart with indicator panels and a detail box. The point of the seeds is the
// order in which bars and indicators arrive, so they reuse a few building lambdas and change the
// sequence.
void qzFuzzChartPanelAnswers(QZFuzzRecorder &r)
{
    const SandboxMarket &m = r.market();
    const auto prePost = [&] {
        return piece(0, r.ask(Connection::Quote, HqRealTimeUsPMinutMsgType,
                              "HqRealTimeQueryUsPMinuteRequest",
                              {{"securityCode", "AAPL"}, {"dataType", "20000"}}));
    };
    // The kind is a parameter because the detail answers differ by security: 5 is used for
    // warrants and CBBCs, 6 for an index and 7 for a stock.
    const auto detail = [&](quint8 kind, RequestMsgType number, const char *request,
                            const char *code, const char *dataType) {
        return piece(kind, r.ask(Connection::Quote, number, request,
                                 {{"securityCode", code}, {"dataType", dataType}}));
    };
    // The sandbox computes no indicators: rows written beside its bars.
    const auto text = [](double v) { return std::to_string(v); };
    // The values run through zero, so the panel has bars on both sides of its axis. Row 0 gives
    // dif "-1.000000" and dea "-0.500000"; with 30 rows the last dif is 1.9. to_string writes six
    // decimals whatever the value.
    const auto macd = [&](const HqHistoryQueryKlineResponse &bars) {
        return piece(
            2, qzFuzzIndicatorRows<HqHistoryQueryMACDResponse>(bars, [&](HqMacdDataVo *row, int i) {
                row->set_dif(text(0.1 * i - 1));
                row->set_dea(text(0.05 * i - 0.5));
                row->set_macd(text(0.1 * i - 1));
            }));
    };
    // With at most 30 bars the remainders do not wrap here: k climbs from 20 to 49, d from 30 to
    // 59 and j from 10 to 39.
    const auto kdj = [&](const HqHistoryQueryKlineResponse &bars) {
        return piece(
            3, qzFuzzIndicatorRows<HqHistoryQueryKDJResponse>(bars, [&](HqKdjDataVo *row, int i) {
                row->set_k(text(20 + i % 60));
                row->set_d(text(30 + i % 40));
                row->set_j(text(10 + i % 90));
            }));
    };
    // Three lines that wrap at different lengths, so they cross. At row 12 they are 52, 57 and 52;
    // rsi3 falls back to 50 every ten rows and rsi2 to 45 after twenty.
    const auto rsi = [&](const HqHistoryQueryKlineResponse &bars) {
        return piece(
            4, qzFuzzIndicatorRows<HqHistoryQueryRSIResponse>(bars, [&](HqRsiDataVo *row, int i) {
                row->set_rsi1(text(40 + i % 30));
                row->set_rsi2(text(45 + i % 20));
                row->set_rsi3(text(50 + i % 10));
            }));
    };
    // Returns the message and not its bytes, since the indicator rows are made from the very bars
    // that are played. Bars and indicators cut separately could differ in length where a seed
    // means them to match.
    const auto trimmed = [](HqHistoryQueryKlineResponse answer, int rows) {
        while (answer.data_size() > rows)
            answer.mutable_data()->RemoveLast();
        return answer;
    };
    // Bits: 0-1 the stock, 2-3 the detail (own, CBBC, index, warrant), 4-5 day, week, month.
    const qint64 now = r.now();
    if (const auto day = SandboxChartHistory::kline(m, "00700.HK", 2, 0, 0, 30, now)) {
        const HqHistoryQueryKlineResponse bars = trimmed(*day, 30);
        qzFuzzSeed("chart_panel_answers", "day_bars_with_indicators", 0,
                   {prePost(), piece(1, qzFuzzBytes(bars)), macd(bars), kdj(bars), rsi(bars),
                    detail(7, HqRealTimeQueryDetailBySecurityCodeRequestMsgType,
                           "HqRealTimeQueryDetailBySecurityCodeRequest", "00700.HK", "10000")});
        // Indicators before their bars, then more rows than bars.
        HqHistoryQueryKlineResponse fewer = trimmed(*day, 5);
        // The MACD rows for all the bars arrive while the chart has none, then just five bars,
        // then RSI rows for the full set again. With 30 bars in the source that leaves 25 rows
        // without a bar to stand on.
        qzFuzzSeed("chart_panel_answers", "indicators_first", 4 | (0 << 4),
                   {macd(bars), piece(1, qzFuzzBytes(fewer)), rsi(bars),
                    detail(5, HqRealTimeQueryWarrantDetailRequestMsgType,
                           "HqRealTimeQueryWarrantDetailRequest", "55555.HK", "10004")});
    }
    if (const auto week = SandboxChartHistory::kline(m, "AAPL", 3, 0, 0, 20, now)) {
        const HqHistoryQueryKlineResponse bars = trimmed(*week, 20);
        // 2 | (2 << 2) | (1 << 4) is 26: stock 2, the index detail, week bars. The minutes before
        // and after hours come after the bars here, while the first seed has them at the start.
        qzFuzzSeed("chart_panel_answers", "us_week_index_detail", 2 | (2 << 2) | (1 << 4),
                   {piece(1, qzFuzzBytes(bars)), kdj(bars), prePost(),
                    detail(6, HqRealTimeQueryByIndexCodeRequestMsgType,
                           "HqRealTimeQueryByIndexCodeRequest", "HSI.HK", "10001")});
    }
    // A warrant's detail, the minutes refused, the indicator refused.
    qzFuzzSeed("chart_panel_answers", "warrant_and_refusals", 3 << 2 | (2 << 4),
               {detail(5, HqRealTimeQueryWarrantDetailRequestMsgType,
                       "HqRealTimeQueryWarrantDetailRequest", "18888.HK", "10003"),
                piece(8, QByteArray("\x01\x00\x00\x00", 4)), piece(9, QByteArray()),
                piece(11, wait(30))});
}

// Writes the answers to asking for the Level-2 right. A refusal can come in two forms and both are
// played: an ordinary answer whose content says no, and a failure code instead of an answer.
void qzFuzzLevel2Switch(QZFuzzRecorder &r)
{
    const QByteArray granted = r.ask(Connection::Platform, Lv2SwitchRequestMsgType, nullptr, {});
    // Writes the code high byte first: 30014 becomes 00 00 75 3e. The shifts fix the order, so the
    // result does not depend on the byte order of the machine.
    const auto code = [](quint32 c) {
        QByteArray bytes;
        for (int shift : {24, 16, 8, 0})
            bytes.append(char((c >> shift) & 0xff));
        return bytes;
    };
    // The request itself succeeds here; it is the success field, a text, that says "0". So this is
    // played as an answer under kind 0, where the codes go under kind 1.
    Lv2SwitchResponse notGranted;
    notGranted.set_success("0");
    // Bit 0: the member holds the right already.
    qzFuzzSeed("level2_switch", "granted", 0, {piece(0, granted)});
    qzFuzzSeed("level2_switch", "granted_again", 1, {piece(0, granted)});
    qzFuzzSeed("level2_switch", "not_granted", 0, {piece(0, qzFuzzBytes(notGranted))});
    qzFuzzSeed("level2_switch", "too_often", 0, {piece(1, code(30014))});
    qzFuzzSeed("level2_switch", "abroad_then_late_answer", 0,
               {piece(1, code(30015)), piece(0, granted)});
    // No answer at all: twenty seconds of virtual time pass and the request's own time limit is
    // left to act. Bit 0 is set, so it happens to a member who holds the right already.
    qzFuzzSeed("level2_switch", "timed_out", 1, {piece(2, wait(200))});
}

// Writes the three answers of a fund flow view. The lambda makes the same sequence for both
// stocks, and the mode must match the code it is given: 0 goes with 00700.HK and 1 with 600519.SH.
void qzFuzzFundFlows(QZFuzzRecorder &r)
{
    const auto seed = [&r](const char *name, quint8 mode, const char *code, const char *dataType) {
        qzFuzzSeed("fund_flow", QLatin1String(name), mode,
                   {piece(0, qzFuzzBytes(SandboxFundFlow::distribution(r.broker(), QLatin1String(code)))),
                    piece(1, qzFuzzBytes(SandboxFundFlow::multiDay(r.broker(), QLatin1String(code), 5))),
                    piece(2, r.ask(Connection::Quote, HqPublicFundFlowMinuteTimeRequestMsgType,
                                   "HqPublicQueryFundFlowMinuteRequest",
                                   {{"securityCode", code}, {"dataType", dataType}}))});
    };
    seed("hk", 0, "00700.HK", "10000");
    seed("a_share", 1, "600519.SH", "30000");
}

// The gainers and losers tile: the first answers of each list, in both
// orders, for a tab of each market.
void qzFuzzHotTiles(QZFuzzRecorder &r)
{
    const SandboxMarket &m = r.market();
    // Up to ten rows sorted by the given key. The callers choose the kind by list: 0 for the Hong
    // Kong main board and US stocks, 1 for A shares, 2 for Connect, 3 for Hong Kong ETFs and 4 for
    // US ETFs.
    const auto list = [&m](const QList<const SandboxSecurity *> &members, const char *key, const char *order) {
        return firstRows(SandboxHKBoards::sortedPage(m, members, QLatin1String(key), QLatin1String(order), 0, 10), 10);
    };
    const auto hkMain = SandboxHKBoards::members(m, SandboxHKBoards::Board::Main);
    // The first 200 US securities are enough for a page of ten, and mid() copes with a shorter
    // list. The seed's rows are therefore the leaders among those 200, not of the whole market.
    const auto us = SandboxUSAShareLists::usMembers(m, SandboxUSAShareLists::UsList::All).mid(0, 200);
    const auto aShares = *SandboxUSAShareLists::aShareMembers(m, QStringLiteral("6"));
    // In these seeds the first byte's remainder by three goes with the market: 0, 3, 6 and 9 are
    // Hong Kong, 1 and 7 A shares, 2, 8 and 11 the US. The two lists are followed by an empty
    // piece of kind 6 and an answer without rows.
    qzFuzzSeed("hot_tiles", "hk_change", 0,
               {piece(0, list(hkMain, "highAndLowLimited", "ASC")), piece(0, list(hkMain, "highAndLowLimited", "DESC")),
                piece(6, QByteArray()), piece(0, QByteArray())});
    qzFuzzSeed("hot_tiles", "hk_speed", 3, {piece(0, list(hkMain, "speed", "ASC")), piece(0, list(hkMain, "speed", "DESC"))});
    // An answer without bytes follows the filled one, so the tile has to take an empty list when
    // it already shows rows.
    qzFuzzSeed("hot_tiles", "hk_connect", 6,
               {piece(2, list(SandboxHKBoards::members(m, SandboxHKBoards::Board::Connect), "highAndLowLimited", "ASC")),
                piece(2, QByteArray())});
    qzFuzzSeed("hot_tiles", "hk_etf", 9,
               {piece(3, list(SandboxHKBoards::members(m, SandboxHKBoards::Board::Etf), "highAndLowLimited", "DESC"))});
    qzFuzzSeed("hot_tiles", "a_share", 1,
               {piece(1, list(aShares, "highAndLowLimited", "ASC")), piece(1, list(aShares, "highAndLowLimited", "DESC"))});
    qzFuzzSeed("hot_tiles", "us_change", 2, {piece(0, list(us, "highAndLowLimited", "DESC"))});
    qzFuzzSeed("hot_tiles", "us_etf", 11, {piece(4, list(SandboxUSAShareLists::etfMembers(m, QString(), QStringLiteral("0")),
                                                         "highAndLowLimited", "DESC"))});
    // The same first byte as hk_change, but the rows are sorted by other keys. The sort is not
    // part of the answer, so the tile sees just another order of rows of the same type.
    qzFuzzSeed("hot_tiles", "rank_hk", 0,
               {piece(0, list(hkMain, "turnOverRatio", "DESC")), piece(0, list(hkMain, "swing", "DESC")),
                piece(0, QByteArray())});
    qzFuzzSeed("hot_tiles", "rank_a_share_entrust", 7,
               {piece(1, list(aShares, "relativeRatio", "DESC")), piece(1, list(aShares, "entrustRatio", "DESC"))});
    // The page before and after hours is built by its own function and has kind 5 for itself; the
    // empty answer after it tests the same path without data.
    qzFuzzSeed("hot_tiles", "us_pre_post", 8, {piece(5, qzFuzzBytes(SandboxHotMarketLists::prePostPage(m, QStringLiteral("DESC"), 0, 10))),
                                                   piece(5, QByteArray())});
}

// The other tiles of the dashboards: fund flows, blocks, distributions and
// the index lists, for each market.
void qzFuzzDashboardTiles(QZFuzzRecorder &r)
{
    const SandboxMarket &m = r.market();
    // The digit names the market for the fund flow page; the seeds below pass 1 with Hong Kong, 2
    // with the US and 3 with A shares. The order is a parameter because the hk seed plays both
    // ends of the ranking.
    const auto fund = [&m](int digit, const char *order) {
        return qzFuzzBytes(SandboxHotTiles::fundFlowPage(m, digit, QLatin1String(order), 0, 10));
    };
    const auto blocks = [&m](const char *type) {
        return qzFuzzBytes(SandboxHotTiles::blockPage(m, QLatin1String(type), QStringLiteral("DESC"), 0, 6));
    };
    const QByteArray indexes = qzFuzzBytes(SandboxMarketStatus::indexLists(m));
    // Dereferences the result at once, so the type must be one of the markets that the sandbox can
    // count, as the 10000 and 20000 used here are.
    const auto spread = [&m](const char *type) {
        return qzFuzzBytes(*SandboxIndexDistribution::marketDistribution(m, QLatin1String(type)));
    };
    qzFuzzSeed("dashboard_tiles", "hk", 0,
               {piece(0, fund(1, "DESC")), piece(1, blocks("10006")), piece(3, spread("10000")), piece(4, indexes),
                piece(0, fund(1, "ASC")), piece(5, QByteArray())});
    // 1 + 3 is 4, which again leaves remainder 1 by three, as the A-share seeds of the hot tiles
    // do. The concept blocks go under kind 2, where the industries have kind 1, and the
    // distribution is that of one index and not of a market.
    qzFuzzSeed("dashboard_tiles", "a_share_concepts", 1 + 3,
               {piece(0, fund(3, "ASC")), piece(2, blocks("30007")),
                piece(3, qzFuzzBytes(*SandboxIndexDistribution::distribution(m, QStringLiteral("399001.SZ")))),
                piece(4, indexes)});
    qzFuzzSeed("dashboard_tiles", "us", 2,
               {piece(0, fund(2, "DESC")), piece(1, blocks("20006")), piece(3, spread("20000")), piece(4, indexes),
                piece(6, QByteArray())});
    // Five blocks, one fewer than the blocks lambda asks for, so a tile laid out for six has a gap
    // to fill. The distribution and index answers after it are empty.
    qzFuzzSeed("dashboard_tiles", "short_blocks", 0,
               {piece(1, qzFuzzBytes(SandboxHotTiles::blockPage(m, QStringLiteral("10006"), QStringLiteral("DESC"), 0, 5))),
                piece(3, QByteArray()), piece(4, QByteArray())});
}

// The older hot page: the three-index list, then each ranking's first page.
void qzFuzzLegacyHot(QZFuzzRecorder &r)
{
    const SandboxMarket &m = r.market();
    // Several rankings share this message and differ in the key and order alone. The swing ranking
    // does not: it has a page builder and a kind of its own.
    const auto simple = [&m](const char *key, const char *order) {
        return qzFuzzBytes(SandboxHotRankings::simplePage(m, QLatin1String(key), QLatin1String(order), 0, 10));
    };
    // There is no choosing byte, so the seed opens with kind 0, the index list. Gainers and losers
    // both go under kind 1 and both speed lists under kind 2: answers of one number are told apart
    // by the order in which they were asked for.
    qzFuzzSeedPieces("legacy_hot", QStringLiteral("rankings"),
                     {piece(0, qzFuzzBytes(SandboxMarketStatus::legacyIndexLists(m))),
                      piece(1, simple("highAndLowLimited", "DESC")), piece(1, simple("highAndLowLimited", "ASC")),
                      piece(3, simple("turnOver", "DESC")),
                      piece(4, qzFuzzBytes(SandboxHotRankings::swingPage(m, QStringLiteral("DESC"), 0, 10))),
                      piece(2, simple("speed", "DESC")), piece(2, simple("speed", "ASC"))});
    // Four Hong Kong entries (with the future), a refusal and an empty list.
    qzFuzzSeedPieces("legacy_hot", QStringLiteral("versioned_index_refused"),
                     {piece(0, qzFuzzBytes(SandboxMarketStatus::indexLists(m))), piece(5, QByteArray()),
                      piece(1, QByteArray()), piece(6, QByteArray())});
    // The US page and the industry list: both pages' index lists, the
    // leading blocks, the Hong Kong industries; then the first card's quotes
    // and the US industries.
    const HqQueryBlockResponse blocks = SandboxLeadBlocks::leadBlocks(m, 6);
    HqDetailBySecurityCodesResponse cardQuotes;
    // The card's quotes are looked up from the stocks of the first block, so they match the blocks
    // played with them. With no blocks the message stays empty, and a stock that the market does
    // not have is passed over rather than given an empty record.
    if (blocks.data_size() > 0) {
        for (const HqZGGDataVO &stock : blocks.data(0).conslist()) {
            if (const SandboxSecurity *s = m.security(QString::fromStdString(stock.securitycode())))
                *cardQuotes.add_data() = SandboxHKBoards::record(m, *s);
        }
    }
    // Serialised once and played twice in a row in the next seed, because the two pages ask for
    // the index list separately and each answer settles one request.
    const QByteArray legacyIndexes = qzFuzzBytes(SandboxMarketStatus::legacyIndexLists(m));
    qzFuzzSeedPieces("legacy_hot", QStringLiteral("us_blocks_industries"),
                     {piece(0, legacyIndexes), piece(0, legacyIndexes), piece(7, qzFuzzBytes(blocks)),
                      piece(8, qzFuzzBytes(SandboxLeadBlocks::industryPage(m, QStringLiteral("10000"),
                                                                          QStringLiteral("DESC"), 0, 50))),
                      piece(9, qzFuzzBytes(cardQuotes)),
                      piece(8, qzFuzzBytes(SandboxLeadBlocks::industryPage(m, QStringLiteral("20000"),
                                                                          QStringLiteral("DESC"), 0, 50)))});
    // Empty block, industry and quote answers.
    qzFuzzSeedPieces("legacy_hot", QStringLiteral("us_empty_answers"),
                     {piece(0, legacyIndexes), piece(0, QByteArray()), piece(7, QByteArray()), piece(8, QByteArray()),
                      piece(9, QByteArray())});
}

// The older US boards' pages asked of the broker (cut to a few rows), the
// quotes of their rows and their alert signs, a refused page.
void qzFuzzLegacyUSBoards(QZFuzzRecorder &r)
{
    // The broker's pages are large, so the recorded bytes are parsed, cut to the first rows and
    // written again. Empty bytes, as ask() returns when nothing came, give an empty page and so an
    // empty piece.
    const auto rows = [](const QByteArray &bytes, int count) {
        HqDetailBySecurityCodesResponse page;
        page.ParseFromString(bytes.toStdString());
        return firstRows(page, count);
    };
    // One request serves the three exchanges, told apart by the market type: the seeds pass "1"
    // for Nasdaq, "2" for NYSE and "3" for Amex. The offset is open so that the second page can be
    // asked for as well.
    const auto exchange = [&r](const char *marketType, const char *key, const char *order, const char *offset) {
        return r.ask(Connection::Quote, HqPublicQueryUsMarketBlockRequestMsgType, "HqPublicQueryUsMarketBlockRequest",
                     {{"marketType", marketType}, {"key", key}, {"order", order}, {"offset", offset}, {"limit", "100"}});
    };
    // Takes the field map by value and adds the first page's limit and offset, so a caller gives
    // just what differs. A limit or offset already in the map would be replaced.
    const auto paged = [&r](RequestMsgType number, const char *type, QVariantMap fields) {
        fields[QStringLiteral("limit")] = QStringLiteral("100");
        fields[QStringLiteral("offset")] = QStringLiteral("0");
        return r.ask(Connection::Quote, number, type, fields);
    };
    // Kept whole at first, because it is used twice: its first codes choose whose quotes and signs
    // to ask for, and its first six rows are the page that is played.
    const QByteArray nasdaq = exchange("1", "securityCode", "ASC", "0");
    HqDetailBySecurityCodesResponse first;
    first.ParseFromString(nasdaq.toStdString());
    QStringList codes;
    // Stops at four codes or at the end of a shorter page. All four lie within the six rows kept,
    // so the quotes and signs refer to rows on the board.
    for (int i = 0; i < first.data_size() && i < 4; ++i)
        codes << QString::fromStdString(first.data(i).securitycode());
    // Plays a visit in order: the first page, the page from row 100, quotes and signs for the top
    // rows, then a page in another sort order that replaces them all.
    qzFuzzSeed("legacy_us_boards", "nasdaq_pages_quotes_signs", 0x80 | 0,
               {piece(0, rows(nasdaq, 6)), piece(0, rows(exchange("1", "securityCode", "ASC", "100"), 3)),
                piece(4, r.ask(Connection::Quote, HqRealTimeQueryDetailRequestMsgType, "HqRealTimeQueryDetailRequest",
                               {{"securityCodes", codesJson(codes)}})),
                piece(5, r.ask(Connection::Platform, StockRemindSignRequestMsgType, "StockRemindSignGetRequest",
                               {{"securityCodes", codes.join(QLatin1Char(','))}})),
                piece(0, rows(exchange("1", "highAndLowLimited", "DESC", "0"), 5))});
    // The length 4 is given because the literal starts with zero bytes; without it the array would
    // end before the first of them and be empty. The page after the code answers the board's next
    // request.
    qzFuzzSeed("legacy_us_boards", "amex_refused", 2,
               {piece(6, QByteArray("\x00\x00\x00\x07", 4)), piece(0, rows(exchange("3", "securityCode", "ASC", "0"), 4))});
    // 1 | 8 is board 1 with bit 3 set. The two seeds that set this bit both play a first page by
    // code and then one sorted by listing date.
    qzFuzzSeed("legacy_us_boards", "nyse_listing_date", 1 | 8,
               {piece(0, rows(exchange("2", "securityCode", "ASC", "0"), 4)),
                piece(0, rows(exchange("2", "listingDate", "DESC", "0"), 4))});
    qzFuzzSeed("legacy_us_boards", "chinese_companies", 0x80 | 3,
               {piece(1, rows(paged(HqPublicQueryChinaConceptRequestMsgType, "HqPublicQueryChinaConceptRequest",
                                    {{"key", "securityCode"}, {"order", "ASC"}}),
                              5))});
    // 0x80 | 4 | 16 is 0x94: board 4 with the right and bit 4 set. Two first pages in different
    // orders are followed by a code of 1, which arrives with rows already in place.
    qzFuzzSeed("legacy_us_boards", "all_us_sort_path", 0x80 | 4 | 16,
               {piece(3, rows(paged(HqPublicQueryAllListRequestMsgType, "HqPublicQueryAllListRequest",
                                    {{"listType", "2"}, {"key", "securityCode"}, {"order", "ASC"}}),
                              5)),
                piece(3, rows(paged(HqPublicQueryAllListRequestMsgType, "HqPublicQueryAllListRequest",
                                    {{"listType", "2"}, {"key", "highAndLowLimited"}, {"order", "DESC"}}),
                              5)),
                piece(7, QByteArray("\x00\x00\x00\x01", 4))});
    // Here the listing date is sorted by the key "ssrq", while the exchange boards call it
    // "listingDate". The 0.3 seconds at the end let a short timer run.
    qzFuzzSeed("legacy_us_boards", "etf_listing_date", 5 | 8,
               {piece(2, rows(paged(HqPublicQueryUsETFBlockRequestMsgType, "HqPublicQueryUsETFBlockRequest",
                                    {{"code", ""}, {"type", "0"}, {"key", "securityCode"}, {"order", "ASC"}}),
                              4)),
                piece(2, rows(paged(HqPublicQueryUsETFBlockRequestMsgType, "HqPublicQueryUsETFBlockRequest",
                                    {{"code", ""}, {"type", "0"}, {"key", "ssrq"}, {"order", "DESC"}}),
                              4)),
                piece(8, wait(3))});
}

// The older US sections: the industries, a block's first rows and their
// quotes with a bell; the concepts with a refused page; the "GSPC" stocks in
// two pages.
void qzFuzzLegacyUsSections(QZFuzzRecorder &r)
{
    const SandboxMarket &m = r.market();
    // Copies the rows into the response type that the client expects, as the Hong Kong sections
    // do. Keeping the message rather than its bytes lets the first seed read the codes out of it.
    const auto page = [&m](const QString &code, const char *key, const char *order, qint64 offset, qint64 limit) {
        HqPublicQueryBlockRelationResponse stocks;
        *stocks.mutable_data() =
            SandboxHKSections::relationPage(m, code, QLatin1String(key), QLatin1String(order), offset, limit).data();
        return stocks;
    };
    const auto industries = SandboxHKSections::blockList(m, "20006", "highAndLowLimited", "DESC");
    // The block opened is the first of the list that is played, so the stocks belong to a row on
    // the screen. The list must not be empty, as data(0) does no check in a release build.
    const QString block = QString::fromStdString(industries.data(0).securitycode());
    const HqPublicQueryBlockRelationResponse stocks = page(block, "highAndLowLimited", "DESC", 0, 6);
    QStringList codes;
    for (const auto &vo : stocks.data())
        codes << QString::fromStdString(vo.securitycode());
    // The signs are made by hand so that one is surely set: that of the first stock on the page.
    // value(0) gives an empty text when there are no stocks, where at(0) would not be allowed.
    StockRemindSignMapResponse signs;
    StockRemindSign *sign = signs.add_stockremindsign();
    sign->set_stockcode(codes.value(0).toStdString());
    sign->set_sign("1");
    qzFuzzSeed("legacy_us_sections", "industry_block_stocks", 0,
               {piece(0, qzFuzzBytes(industries)), piece(1, qzFuzzBytes(stocks)),
                piece(2, r.ask(Connection::Quote, HqRealTimeQueryDetailRequestMsgType, "HqRealTimeQueryDetailRequest",
                               {{"securityCodes", codesJson(codes)}})),
                piece(3, qzFuzzBytes(signs))});
    // The block list is followed by an empty piece and by the four-byte code 000007d0, which is
    // 2000. No stocks are played, so the code finds the stock part still empty.
    qzFuzzSeed("legacy_us_sections", "concept_refused_page", 1,
               {piece(0, qzFuzzBytes(SandboxHKSections::blockList(m, "20007", "highAndLowLimited", "DESC"))),
                piece(4, QByteArray()), piece(5, QByteArray::fromHex("000007d0"))});
    // Rows 0 to 19, then 20 to 39, then 40 rows from the start in another order. The last covers
    // as many rows as the first two together, so the list is replaced in one answer after growing
    // in two.
    qzFuzzSeed("legacy_us_sections", "index_list_gspc", 4,
               {piece(1, qzFuzzBytes(page("GSPC", "securityCode", "ASC", 0, 20))),
                piece(1, qzFuzzBytes(page("GSPC", "securityCode", "ASC", 20, 20))),
                piece(1, qzFuzzBytes(page("GSPC", "turnOver", "DESC", 0, 40)))});
    // The second answer holds the constituents of one index, up to 100 in a single page, after the
    // list of the indexes themselves.
    qzFuzzSeed("legacy_us_sections", "index_list_indexes", 2,
               {piece(0, qzFuzzBytes(SandboxHKSections::blockList(m, "20001", "securityCode", "ASC"))),
                piece(1, qzFuzzBytes(page("DJI", "securityCode", "ASC", 0, 100)))});
}

// Writes one seed for each of four tabs, chosen by the first byte. News comes over the platform
// connection with a page size as a number; notices and reports come over the quote connection with
// offset and limit as text.
void qzFuzzNews(QZFuzzRecorder &r)
{
    qzFuzzSeed("news", "news", 0,
               {piece(0, r.ask(Connection::Platform, InfoStockNewsRequestMsgType, "InfoStockNewsRequest",
                               {{"stockCode", "00700.HK"}, {"pageSize", 8}}))});
    qzFuzzSeed("news", "notices", 1,
               {piece(1, r.ask(Connection::Quote, HqPublicQueryInfoRequestMsgType, "HqPublicQueryInfoRequest",
                               {{"securityCode", "00700.HK"}, {"dataType", "10000"}, {"type", "1"},
                                {"offset", "0"}, {"limit", "8"}}))});
    // Notices and reports share one request and one kind; the type field, "1" or "2", and the
    // first byte tell them apart.
    qzFuzzSeed("news", "reports", 2,
               {piece(1, r.ask(Connection::Quote, HqPublicQueryInfoRequestMsgType, "HqPublicQueryInfoRequest",
                               {{"securityCode", "00700.HK"}, {"dataType", "10000"}, {"type", "2"},
                                {"offset", "0"}, {"limit", "8"}}))});
    const qint64 now = r.now();
    const SandboxSecurity *tencent = r.market().security(QStringLiteral("00700.HK"));
    // Written when three things are there: the day bars, the security and its marks. The security
    // is checked in the same condition because the next call dereferences it. The bars go first,
    // since the marks are placed on them.
    if (const auto day = SandboxChartHistory::kline(r.market(), "00700.HK", 2, 0, 0, 120, now); day && tencent) {
        if (const auto mines =
                SandboxInfoMines::all(*tencent, now, QStringLiteral("http://127.0.0.1")))
            qzFuzzSeed("news", "info_mines_day", 3, {piece(0, qzFuzzBytes(*day)), piece(1, qzFuzzBytes(*mines))});
    }
}

// Writes the sign-in answers. These are JSON bodies of an HTTP service and are put together here
// from fixed values, so no broker is asked and the bytes are the same on each run.
void qzFuzzSignIn()
{
    const QJsonObject member{{"memberId", "1000001"}, {"qzNo", "88001234"}, {"nickName", "沙盒用户"},
                             {"mobile", "138****1234"}, {"countryCode", "+86"}, {"email", "demo@sandbox.test"}};
    const auto json = [](const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); };
    // A complete sign-in carries the result, the sid, a token and the member. The second piece of
    // the first seed has the result and the member but neither sid nor token, as it is the answer
    // to a different call.
    const QJsonObject ok{{"ro", SandboxHttpAnswer::ro("0000", "成功")}, {"sid", "sandbox-demo-session-1"},
                         {"token", "t"}, {"member", member}};
    qzFuzzSeedPieces("sign_in", "signed_in", {piece(0, json(ok)), piece(1, json(QJsonObject{
                                                                    {"ro", SandboxHttpAnswer::ro("0000", "成功")},
                                                                    {"member", member}}))});
    // A code other than "0000" that still brings data: the phone number and country come with it,
    // but there is no member and no sid, so the answer must not be read as a finished sign-in.
    qzFuzzSeedPieces("sign_in", "new_device",
                     {piece(0, json(QJsonObject{{"ro", SandboxHttpAnswer::ro("20222", "新设备")},
                                                {"mobile", "sealed"}, {"countryCode", "0086"}}))});
    // The SMS verification of a new computer: send, use, bind.
    const QByteArray okay = json(QJsonObject{{"ro", SandboxHttpAnswer::ro("0000", "成功")}});
    // The middle answer is the one that brings a token; the steps on either side return a bare
    // success. The order of the kinds 4, 5, 6 is the order of the steps.
    qzFuzzSeedPieces("sign_in", "sms_sign_in",
                     {piece(4, okay),
                      piece(5, json(QJsonObject{{"ro", SandboxHttpAnswer::ro("0000", "成功")}, {"token", "sms-t"}})),
                      piece(6, okay)});
    // 128 is added to the same kinds 4 and 5, making the kind bytes 132 and 133. The first step
    // succeeds and the second is refused, so the last step has no answer here.
    qzFuzzSeedPieces("sign_in", "sms_trade_refused",
                     {piece(128 + 4, okay),
                      piece(128 + 5, json(QJsonObject{{"ro", SandboxHttpAnswer::ro("30018", "验证码错误")}}))});
    qzFuzzSeedPieces("sign_in", "refused_and_out",
                     {piece(0, json(QJsonObject{{"ro", SandboxHttpAnswer::ro("10001", "密码错误")}})),
                      piece(2, json(QJsonObject{{"ro", SandboxHttpAnswer::ro("0000", "成功")}}))});
}

void qzFuzzTradeSettings(QZFuzzRecorder &r)
{
    // Asked once and used in three of the seeds below, each of which starts by learning the
    // member's way of unlocking. The preference type is a number here, not a text.
    const QByteArray way = r.ask(Connection::Platform, MemberPrefGetRequestMsgType, "MemberPrefGetRequest",
                                 {{"prefType", 3}});
    // The unlock: the way, the check, the login; then its refusals.
    CommonBoolResponse yes;
    yes.set_success(true);
    // The login's answer has no bytes at all: that it came without a code is the whole message.
    // The check before it does have content, a success flag.
    qzFuzzSeed("trade_settings", "unlock", 0, {piece(0, way), piece(1, qzFuzzBytes(yes)), piece(2, QByteArray())});
    // The way is still answered, because the steps that are refused come after it. The codes are
    // 20026 and 30001, each as four bytes with the high one first.
    qzFuzzSeed("trade_settings", "unlock_refused", 0,
               {piece(0, way), piece(6, QByteArray::fromHex("00004e3a")), piece(3, QByteArray::fromHex("00007531"))});
    // Mode 1 plays codes alone, with no way before them: 20026 under kind 3, then 1 under kind 5.
    qzFuzzSeed("trade_settings", "login_codes", 1,
               {piece(3, QByteArray::fromHex("00004e3a")), piece(5, QByteArray::fromHex("00000001"))});
    qzFuzzSeed("trade_settings", "lock_time", 2, {piece(0, way), piece(4, qzFuzzBytes(yes))});
}

// The ticket's trade requests: the quote as the sandbox answers it; the
// trading answers as the sandbox answers them once it serves them, until then
// the messages the trading service sends, made here.
void qzFuzzTradeAnswers(QZFuzzRecorder &r)
{
    const auto quote = [&r](const char *code, const char *dataType) {
        return r.ask(Connection::Quote, HqRealTimeQueryDetailRequestMsgType, "HqRealTimeQueryDetailRequest",
                     {{"securityCodes", QStringLiteral(R"([{"securityCode":"%1","dataType":"%2"}])")
                                            .arg(QLatin1String(code), QLatin1String(dataType))}});
    };
    // Prefers what the broker answered and falls back to the made message when ask() returned
    // nothing. The seed thus has content either way, though which of the two it holds depends on
    // what the sandbox serves.
    const auto orMade = [](const QByteArray &asked, const google::protobuf::Message &made) {
        return asked.isEmpty() ? qzFuzzBytes(made) : asked;
    };
    const QVariantMap buyFields{{"stockCode", "00700.HK"}, {"entrustPrice", "300.2"}, {"exchangeType", "K"}};
    CommonIntResponse canBuy;
    canBuy.set_data(2300);
    CommonIntResponse canSell;
    canSell.set_data(400);
    // The maximum, 5,200,000,000, does not fit in 32 bits, so a quantity narrowed to an int
    // anywhere on its way would come out wrong. The cash amount beside it is small, which keeps
    // the two easy to tell apart.
    StockQueryMarginBuyAmountResponse margin;
    margin.mutable_marginbuyinfo()->set_stockcode("AAPL");
    margin.mutable_marginbuyinfo()->set_maxbuyamount(5200000000LL);
    margin.mutable_marginbuyinfo()->set_enablecashbuyamount(1200);
    margin.mutable_marginbuyinfo()->set_enablecashbalance("222768.00");
    // The answer for changing an order wraps the same buying power record, so it is copied from
    // the margin answer instead of being filled a second time.
    StockQueryEntrustModifyBuyAmountResponse modify;
    *modify.mutable_marginbuyinfo() = margin.marginbuyinfo();
    CommonStringResponse signedState;
    signedState.set_data("1");
    CommonBoolResponse success;
    success.set_success(true);
    // Two options of the same type, both checked, with the values "30" and "7". The larger comes
    // first, so the list is not in rising order.
    DerivativesRiskRemindGetResponse remind;
    for (const char *value : {"30", "7"}) {
        RiskRemindOption *option = remind.add_options();
        option->set_optiontype("1");
        option->set_checked("1");
        option->set_optionvalue(value);
    }
    remind.set_remindfrequencytype("2");
    const QByteArray cash = orMade(r.ask(Connection::Platform, StockQueryBuyAmountRequestMsgType,
                                         "StockQueryBuyAmountRequest", buyFields), canBuy);
    const QByteArray sell = orMade(r.ask(Connection::Platform, StockQuerySellAmountRequestMsgType,
                                         "StockQuerySellAmountRequest", {{"stockCode", "00700.HK"}, {"exchangeType", "K"}}),
                                   canSell);
    const QByteArray hk = quote("00700.HK", "10000");
    const QByteArray us = quote("AAPL", "20000");
    const QByteArray ended = QByteArray::fromHex("00004e23"); // 20003
    const QByteArray refused = QByteArray::fromHex("00004e2a");
    // Several answers appear twice in a row. An answer goes to the oldest unanswered request of
    // its number, so the second copy is for a second request and does not repeat the first one's
    // effect.
    qzFuzzSeed("trade_answers", "hong_kong_cash", 16,
               {piece(0, cash), piece(0, cash), piece(2, sell), piece(2, sell), piece(3, qzFuzzBytes(modify)),
                piece(4, hk), piece(4, hk), piece(11, QByteArray()), piece(12, ended), piece(9, qzFuzzBytes(remind)),
                piece(9, qzFuzzBytes(remind)), piece(7, qzFuzzBytes(success)), piece(8, qzFuzzBytes(success)),
                piece(10, qzFuzzBytes(success))});
    // 1 | 2 | 4 | 8 is 15, all four low bits together. The signed state under kind 5 comes before
    // the success under kind 6, and then two submissions are answered without content.
    qzFuzzSeed("trade_answers", "us_margin_condition", 1 | 2 | 4 | 8,
               {piece(1, qzFuzzBytes(margin)), piece(1, qzFuzzBytes(margin)), piece(4, us), piece(4, us),
                piece(5, qzFuzzBytes(signedState)), piece(6, qzFuzzBytes(success)), piece(11, QByteArray()),
                piece(11, QByteArray())});
    // Codes alone, 20010 and 20003, spread over the kinds 12, 13 and 14, some of them twice.
    // Sixteen seconds follow, which gives requests that are still open the time to run out.
    qzFuzzSeed("trade_answers", "refusals", 16 | 1,
               {piece(14, refused), piece(14, refused), piece(12, refused), piece(12, ended), piece(13, refused),
                piece(13, refused), piece(15, wait(160))});
    // The wait comes first, so twenty seconds pass before any answer. What follows is then late
    // for the first requests and can reach those made since.
    qzFuzzSeed("trade_answers", "lost_then_late", 0,
               {piece(15, wait(200)), piece(0, cash), piece(4, hk), piece(12, ended)});
}

void qzFuzzFundsAnswers(QZFuzzRecorder &r)
{
    const auto orMade = [](const QByteArray &asked, const google::protobuf::Message &made) {
        return asked.isEmpty() ? qzFuzzBytes(made) : asked;
    };
    // A full margin account with loan, ratio and credit figures as text. The decimals are uneven
    // on purpose of the format: "1234567.8" has one place, "15.00" two and "420000" none, so they
    // have to be brought into one form for display.
    StockQueryHoldsFundInfoResponse margin;
    FundInfoVo *info = margin.mutable_fundinfo();
    info->set_assetbalance("1234567.8");
    info->set_marketvalue("420000");
    info->set_enablebalance("814567.8");
    info->set_loanvalue("150000");
    info->set_marginvalue("210000");
    info->set_marginratio("105.5");
    info->set_credit_ratio("15.00");
    // The cash account's answer is another message and sets just three amounts, so the margin
    // figures of the view have nothing to show.
    StockQueryMarginFundResponse cash;
    cash.mutable_fundinfo()->set_assetbalance("12345.6");
    cash.mutable_fundinfo()->set_marketvalue("2345.6");
    cash.mutable_fundinfo()->set_enablebalance("10000");
    // The demo member's trade session unlocked, so the accounts answer.
    SandboxTradeLogin::of(&r.broker())->unlock(QStringLiteral("QZ80000001"));
    // The request number is that of the fund information, but the message sent with it is the
    // holdings list request, with the exchange as its one field.
    const QByteArray asked79 = orMade(r.ask(Connection::Platform, StockQueryHoldsFundInfoRequestMsgType,
                                            "StockQueryHoldsListRequest", {{"exchangeType", "K"}}),
                                      margin);
    const QByteArray asked25 = orMade(r.ask(Connection::Platform, StockQueryMarginFundRequestMsgType,
                                            "StockQueryMarginFundRequest", {{"exchangeType", "P"}}),
                                      cash);
    // Locked again as soon as both accounts have been asked. The recorders that need the session
    // later, those of the order lists and condition orders, unlock it for themselves.
    SandboxTradeLogin::of(&r.broker())->lock(QStringLiteral("QZ80000001"));
    const QByteArray ended = QByteArray::fromHex("00004e23");  // 20003
    const QByteArray signIn = QByteArray::fromHex("00004e3b"); // 20027
    // The made figures lie between two copies of the recorded ones, so when the broker answered,
    // the view changes to other amounts and back again.
    qzFuzzSeed("funds_answers", "hong_kong_margin", 1,
               {piece(0, asked79), piece(0, qzFuzzBytes(margin)), piece(0, asked79), piece(4, wait(2))});
    // The last answer is empty, after three with figures, so the view has to deal with a missing
    // fund record while it shows an account.
    qzFuzzSeed("funds_answers", "us_cash", 4,
               {piece(1, asked25), piece(1, qzFuzzBytes(cash)), piece(1, asked25), piece(1, QByteArray())});
    // 20027 is played for both accounts, then 20003 for both. The second pair arrives when the
    // first may already have changed the state of the screen, and sixteen seconds follow for its
    // timers.
    qzFuzzSeed("funds_answers", "locking_codes", 1 | 16,
               {piece(2, signIn), piece(3, signIn), piece(2, ended), piece(3, ended), piece(4, wait(160))});
    // Begins with the made margin answer and ends with an empty one. 1 | 2 | 8 is 11, the margin
    // bit of the first seed with two more.
    qzFuzzSeed("funds_answers", "locked_margin", 1 | 2 | 8,
               {piece(0, qzFuzzBytes(margin)), piece(0, asked79), piece(0, QByteArray())});
}

// Writes the answers of the pane that changes an order: the stock's basic data, how much can be
// bought or sold, and the result of the change. Basic data comes first in all three seeds, as the
// amounts refer to the stock.
void qzFuzzModifyPane(QZFuzzRecorder &r)
{
    const auto basic = [&r](const char *code, const char *dataType) {
        return r.ask(Connection::Quote, HqBasicDataQueryBasicRequestMsgType, "HqBasicDataQueryBasicRequest",
                     {{"securityCode", code}, {"dataType", dataType}});
    };
    const QByteArray hk = basic("00700.HK", "10000");
    const QByteArray hsbc = basic("00005.HK", "10000");
    const QByteArray us = basic("AAPL", "20000");
    StockQueryEntrustModifyBuyAmountResponse modify;
    modify.mutable_marginbuyinfo()->set_stockcode("00700.HK");
    modify.mutable_marginbuyinfo()->set_maxbuyamount(12399);
    modify.mutable_marginbuyinfo()->set_enablecashbuyamount(1200);
    CommonIntResponse canSell;
    canSell.set_data(900);
    CommonIntResponse canBuy;
    // The largest 32-bit int, so any further arithmetic on it in an int, such as adding a lot,
    // would overflow.
    canBuy.set_data(2147483647);
    CommonBoolResponse yes;
    yes.set_success(true);
    CommonBoolResponse no;
    no.set_success(false);
    const QByteArray refused = QByteArray::fromHex("00004e21");
    // After the change is accepted the basic data and the buying power are played once more, for a
    // pane that is opened again after its first use.
    qzFuzzSeed("modify_pane", "hong_kong_margin_buy", 8,
               {piece(0, hk), piece(1, qzFuzzBytes(modify)), piece(1, qzFuzzBytes(modify)), piece(6, qzFuzzBytes(yes)),
                piece(0, hk), piece(1, qzFuzzBytes(modify))});
    // Basic data for a second stock follows the first at once, so the amounts that come next may
    // belong to a stock that the pane has left. The code 20001 and sixteen seconds end the seed.
    qzFuzzSeed("modify_pane", "sell_refilled_late_answers", 4 | 16,
               {piece(0, hk), piece(0, hsbc), piece(2, qzFuzzBytes(canSell)), piece(2, qzFuzzBytes(canSell)),
                piece(8, refused), piece(10, wait(160))});
    // The change is answered, but with success false, so it is not enough that an answer came: its
    // content decides. A code for the next request and a long wait follow.
    qzFuzzSeed("modify_pane", "us_condition_not_taken", 1 | 2 | 8,
               {piece(0, us), piece(3, qzFuzzBytes(canBuy)), piece(4, QByteArray()), piece(7, qzFuzzBytes(no)),
                piece(9, refused), piece(10, wait(160))});
}

void qzFuzzCondOrders(QZFuzzRecorder &r)
{
    // The sandbox's trade dates and the demo member's condition orders.
    SandboxTradeLogin::of(&r.broker())->unlock(QStringLiteral("QZ80000001"));
    // The trade dates are asked for two markets, since the calendar that an order's validity is
    // chosen from differs between them. Both are quote requests; the orders themselves come over
    // the platform connection.
    const QByteArray hkDates = r.ask(Connection::Quote, HqPublicQueryTradeDateListRequestMsgType,
                                     "HqPublicQueryTradeDateListRequest", {{"dataType", "10000"}});
    const QByteArray usDates = r.ask(Connection::Quote, HqPublicQueryTradeDateListRequestMsgType,
                                     "HqPublicQueryTradeDateListRequest", {{"dataType", "20000"}});
    const QByteArray hkPage = r.ask(Connection::Platform, StockCondOrderPageGetRequestMsgType, "StockCondOrderGetRequest",
                                    {{"exchangeType", "K"}, {"pageNo", "0"}, {"pageSize", "500"}});
    // One order made by hand with two conditions: a time in milliseconds as text and a price,
    // joined by condandor. It also has an error text, so the row shows a time, a price and a
    // failure at once.
    StockCondOrderPageResponse timed;
    CondOrder *order = timed.add_data();
    order->set_id("T1");
    order->set_status(6);
    order->set_exchangetype("P");
    order->set_cond1type("5");
    order->set_cond1value("1766075400000");
    order->set_condandor("1");
    order->set_cond2type("2");
    order->set_cond2value("188.5");
    order->set_endtime("2026-12-21 16:00:00");
    order->set_errortype("可卖数量不足");
    CommonBoolResponse yes;
    yes.set_success(true);
    CommonBoolResponse no;
    no.set_success(false);
    const QByteArray refused = QByteArray::fromHex("00004e21");
    qzFuzzSeed("cond_orders", "hong_kong_price_trigger", 0,
               {piece(0, hkDates), piece(2, hkPage), piece(1, qzFuzzBytes(yes)), piece(3, qzFuzzBytes(yes)),
                piece(2, hkPage), piece(7, wait(5))});
    // 1 | 2 | 4 | 0x20 is 0x27. The change is answered with success false, another request gets a
    // code, and a third again success false, so nothing that is asked for in this seed goes
    // through.
    qzFuzzSeed("cond_orders", "us_time_trigger_not_taken", 1 | 2 | 4 | 0x20,
               {piece(0, usDates), piece(2, qzFuzzBytes(timed)), piece(1, qzFuzzBytes(no)), piece(6, refused),
                piece(4, qzFuzzBytes(no)), piece(7, wait(160))});
    // The calendar is answered without any dates, so the form has none to offer. The order page is
    // empty as well, after a code of 20001.
    qzFuzzSeed("cond_orders", "empty_calendar_time_trigger", 2,
               {piece(0, QByteArray()), piece(5, refused), piece(2, QByteArray()), piece(7, wait(160))});
}

void qzFuzzOrderLists(QZFuzzRecorder &r)
{
    // The demo member's trading day: two open orders, a filled one, a holding.
    const QString qzNo = QStringLiteral("QZ80000001");
    // Without the unlocked session the lists asked for below would be refused. It is not locked
    // again in this function, so the condition order seeds after it start with it open.
    SandboxTradeLogin::of(&r.broker())->unlock(qzNo);
    SandboxTradeAccounts *accounts = SandboxTradeAccounts::of(&r.broker());
    // Matching is switched off before the first order is added, or the open ones could be filled
    // before they are listed. Nothing below switches it on again, so it stays off for the
    // recorders that run later.
    SandboxOrderMatching::of(&r.broker())->setMatchingEnabled(false);
    // The price also decides what the order is: 73050 marks the filled one, with another stock,
    // status "8" and all 200 dealt, for an amount of 200 * 73050 = 14,610,000. The other two are
    // open with nothing dealt, so their dealt amount is 0.
    for (qint64 price : {280000, 280200, 73050}) {
        SandboxTradeAccounts::Order order;
        order.qzNo = qzNo;
        order.exchangeType = QStringLiteral("K");
        order.stockCode = price == 73050 ? QStringLiteral("09988.HK") : QStringLiteral("00700.HK");
        order.stockName = price == 73050 ? QStringLiteral("阿里巴巴-W") : QStringLiteral("腾讯控股");
        order.entrustBs = QStringLiteral("1");
        order.entrustType = QStringLiteral("2");
        order.status = price == 73050 ? QStringLiteral("8") : QStringLiteral("2");
        order.price = price;
        order.quantity = 200;
        order.dealt = price == 73050 ? 200 : 0;
        order.dealtAmount = price == 73050 ? 200 * price : 0;
        order.entrustTime = 1766025000000;
        accounts->addOrder(order);
    }
    accounts->setHolding(qzNo, "K", "00700.HK", 200000, 200000);
    // The holding is created by the line above, and its cost is then written into the entry found
    // by exchange and code. 200000 * 350600 is 70,120,000,000, more than 32 bits hold, hence the
    // LL.
    accounts->account(qzNo, "K")->holdings["00700.HK"].costAmount = 200000LL * 350600;
    // Shared by the orders and the deals, which take the same fields. The count of 500 is far
    // above the three orders added here, so they fit in one page.
    const QVariantMap list{{"exchangeType", "K"}, {"queryParamStr", "0"}, {"queryCount", 500}};
    const QByteArray orders = r.ask(Connection::Platform, StockQueryRealEntrustListRequestMsgType,
                                    "StockQueryRealEntrustListRequest", list);
    const QByteArray deals = r.ask(Connection::Platform, StockQueryRealDeliverListRequestMsgType,
                                   "StockQueryRealDeliverListRequest", list);
    const QByteArray cancellable = r.ask(Connection::Platform, StockQueryCancelListRequestMsgType,
                                         "StockQueryCancelListRequest", {{"exchangeType", "K"}});
    const QByteArray holdings = r.ask(Connection::Platform, StockQueryHoldsListRequestMsgType,
                                      "StockQueryHoldsListRequest", {{"exchangeType", "K"}});
    // The codes carry a data type each, as 55555.HK is of another type than the two stocks, so the
    // list is written out and not made by codesJson().
    const QByteArray quotes = r.ask(Connection::Quote, HqRealTimeQuerySimplesRequestMsgType,
                                    "HqRealTimeQuerySimplesRequest",
                                    {{"securityCodes", R"([{"securityCode":"00700.HK","dataType":"10000"},)"
                                                       R"({"securityCode":"01299.HK","dataType":"10000"},)"
                                                       R"({"securityCode":"55555.HK","dataType":"10004"}])"}});
    // A batch cancel answers with the orders that failed, so this one names a failure, while the
    // single cancel above it in the seed returns a text.
    StockBatchCancelEntrustResponse failures;
    failures.add_errorlist()->set_entrustid("1");
    CommonStringResponse cancelled;
    cancelled.set_data("1");
    const QByteArray partly = QByteArray::fromHex("00004e37"); // 20023
    const QByteArray ended = QByteArray::fromHex("00004e23");  // 20003
    const QByteArray refused = QByteArray::fromHex("00004e21");
    // Orders, deals, cancellable orders, holdings and quotes are each played twice, for lists that
    // ask again. Both cancel answers stand between them, so part of the lists arrives after
    // something was cancelled.
    qzFuzzSeed("order_lists", "day_with_cancels", 0,
               {piece(0, orders), piece(0, orders), piece(1, deals), piece(1, deals), piece(2, cancellable),
                piece(2, cancellable), piece(3, qzFuzzBytes(cancelled)), piece(4, qzFuzzBytes(failures)),
                piece(5, holdings), piece(5, holdings), piece(6, quotes), piece(6, quotes)});
    // Four codes come before any list, then orders and holdings are answered after all. 8 | 4 is
    // 12, so neither of the low bits is set that us_late_answers uses.
    qzFuzzSeed("order_lists", "refusals_and_lock", 8 | 4,
               {piece(7, refused), piece(8, partly), piece(9, ended), piece(10, refused), piece(0, orders),
                piece(5, holdings), piece(11, wait(2))});
    // Quotes come once before the holdings and once after, so the first may name securities for
    // which there is no row yet.
    qzFuzzSeed("order_lists", "us_late_answers", 1 | 2,
               {piece(11, wait(2)), piece(0, orders), piece(6, quotes), piece(5, holdings), piece(6, quotes)});
}

void qzFuzzServerTime(QZFuzzRecorder &r)
{
    // The clock answer is plain decimal text and not a message. The lists after it are asked of
    // the broker; two of the requests have no payload, and the issuer list has a message with
    // nothing set.
    qzFuzzSeedPieces(
        "server_time", "clock_and_lists",
        {piece(0, QByteArray::number(r.now())),
         piece(1, r.ask(Connection::Quote, HqPublicQueryTradeDateRequestMsgType, nullptr, {})),
         piece(2, r.ask(Connection::Quote, HqPublicQueryWarrantIssuerListRequestMsgType,
                        "HqPublicQueryWarrantIssuerListRequest", {})),
         piece(4, r.ask(Connection::Quote, HqPublicQueryPreIpoListRequestMsgType, nullptr, {}))});
    // A negative time, twenty digits that are too many for a 64-bit number, an exponent form and
    // an empty text. None of them is a time that an integer conversion can take as a clock.
    qzFuzzSeedPieces("server_time", "odd_times",
                     {piece(0, "-1"), piece(0, "99999999999999999999"), piece(0, "1e300"), piece(0, "")});
}

void qzFuzzWatchlistGroups()
{
    OptStockGroupQueryResponse groups;
    const char *names[] = {"全部", "港股", "美股", "沪深"};
    // Four system groups with the ids "0" to "3" and the order numbers 1 to 4. The system index
    // repeats the id, and all of them are still without stocks at this point.
    for (int i = 0; i < 4; ++i) {
        MemberOptStockGroup *g = groups.add_group();
        g->set_id(std::to_string(i));
        g->set_groupname(names[i]);
        g->set_issystem("1");
        g->set_systemgroupindex(std::to_string(i));
        g->set_ordernum(i + 1);
    }
    // Points at the entry inside group 0, so the values set below go straight into the message;
    // groups 1 and 4 then receive copies of it.
    MemberOptionalStock *tencent = groups.mutable_group(0)->add_optionstocks();
    tencent->set_securitycode("00700.HK");
    tencent->set_name("腾讯控股");
    tencent->set_datatype("10000");
    tencent->set_ordernum(1);
    *groups.mutable_group(1)->add_optionstocks() = *tencent;
    // Adding a group does not move the ones before it, because a repeated message field keeps
    // pointers to its elements. The stock pointer into group 0 therefore remains valid for the
    // copy below. This group is the member's own: issystem is "0" and no system index is set.
    MemberOptStockGroup *tech = groups.add_group();
    tech->set_id("4");
    tech->set_groupname("科技");
    tech->set_issystem("0");
    tech->set_ordernum(5);
    *tech->add_optionstocks() = *tencent;
    OptStockGroupAddResponse created;
    created.mutable_group()->set_id("5");
    created.mutable_group()->set_groupname("长线");
    CommonBoolResponse success;
    success.set_success(true);
    // The list at the end is the same as the one at the start, so it does not hold group "5",
    // which was created in between. The screen has to follow the list and not its own memory of
    // the change.
    qzFuzzSeedPieces("watchlist_groups", "groups_and_changes",
                     {piece(0, qzFuzzBytes(groups)), piece(1, qzFuzzBytes(created)), piece(2, qzFuzzBytes(success)),
                      piece(3, qzFuzzBytes(success)), piece(7, qzFuzzBytes(success)), piece(0, qzFuzzBytes(groups))});
    // The codes are 10000 and 20063, high byte first. The explicit length 4 is needed since the
    // first byte is zero.
    qzFuzzSeedPieces("watchlist_groups", "refusals",
                     {piece(8, QByteArray("\x00\x00\x27\x10", 4)), piece(9, QByteArray("\x00\x00\x4e\x5f", 4)),
                      piece(10, QByteArray("\x00\x00\x27\x10", 4)), piece(11, QByteArray("\x00\x00\x27\x10", 4))});
}

void qzFuzzAlerts()
{
    StockRemindListResponse list;
    const int kinds[] = {1, 2, 3, 5, 8};
    for (int i = 0; i < 5; ++i) {
        // Three Hong Kong rows, then two US ones with exchange "P" and an empty data type. The row
        // of kind 5 has no value while the others have "12.5", and the status alternates from 0,
        // so on and off both occur in the list.
        StockRemindVo *vo = list.add_data();
        vo->set_id(std::to_string(9001 + i));
        vo->set_stockcode(i < 3 ? "00700.HK" : "AAPL");
        vo->set_stockname(i < 3 ? "腾讯控股" : "苹果");
        vo->set_exchangetype(i < 3 ? "10000" : "P");
        vo->set_datatype(i < 3 ? "10000" : "");
        vo->set_remindtype(kinds[i]);
        vo->set_remindvalue(kinds[i] == 5 ? "" : "12.5");
        vo->set_status(i % 2);
    }
    CommonBoolResponse success;
    success.set_success(true);
    // The success field is never set, so this is the default message: it serialises to nothing and
    // reads back as false.
    CommonBoolResponse refused;
    StockRemindSettingResponse delivery;
    delivery.set_istooltip("1");
    delivery.set_issound("0");
    delivery.set_isappremind("1");
    MemberNotifyAgreementResponse notice;
    notice.set_notifyoption(2);
    // The alert list is loaded before anything changes it. The second settings answer is the unset
    // message, so one change of settings succeeds and another does not.
    qzFuzzSeedPieces("alerts", "list_and_settings",
                     {piece(0, qzFuzzBytes(list)), piece(1, qzFuzzBytes(success)), piece(1, qzFuzzBytes(success)),
                      piece(4, qzFuzzBytes(delivery)), piece(5, qzFuzzBytes(refused)), piece(6, qzFuzzBytes(notice)),
                      piece(7, qzFuzzBytes(success)), piece(2, qzFuzzBytes(success)), piece(3, qzFuzzBytes(success))});
    // Two codes, 10000 and 30001, arrive before the list, one more after it, so the screen is
    // refused both while empty and while it has rows.
    qzFuzzSeedPieces("alerts", "refusals",
                     {piece(8, QByteArray("\x00\x00\x27\x10", 4)), piece(10, QByteArray("\x00\x00\x75\x31", 4)),
                      piece(0, qzFuzzBytes(list)), piece(9, QByteArray("\x00\x00\x27\x10", 4)), piece(11, "\x20")});
}

void qzFuzzNotices(QZFuzzRecorder &r)
{
    // Member pushes are played by kind, but an alert and an announcement share kind 3: they are
    // the same message with different content, so the receiver has to tell them apart from what is
    // inside.
    qzFuzzSeedPieces("notices", "member_pushes",
                     {piece(0, qzFuzzBytes(SandboxMemberNotices::fill())),
                      piece(1, qzFuzzBytes(SandboxMemberNotices::condition())),
                      piece(2, qzFuzzBytes(SandboxMemberNotices::risk())),
                      piece(3, qzFuzzBytes(SandboxMemberNotices::alert())),
                      piece(3, qzFuzzBytes(SandboxMemberNotices::announcement("http://127.0.0.1/notice")))});
    qzFuzzSeedPieces("notices", "message_pages",
                     {piece(4, r.ask(Connection::Platform, MsgRecordListRequestMsgType, "MsgRecordListRequest",
                                     {{"type", 1}, {"offset", 0}, {"limit", 20}}))});
}

void qzFuzzStatusBar(QZFuzzRecorder &r)
{
    // The field map is empty, yet the request type is named, so the broker gets a message with
    // nothing set. Three seconds at the end let the ticker move on by itself.
    qzFuzzSeedPieces("status_ticker", "indexes_and_states",
                     {piece(0, qzFuzzBytes(SandboxMarketStatus::indexLists(r.market()))),
                      piece(1, r.ask(Connection::Quote, HqPublicQueryTradeStatusRequestMsgType,
                                     "HqPublicQueryTradeStatusRequest", {})),
                      piece(3, wait(30))});
}

void qzFuzzWebJumps()
{
    // These seeds have no mode byte and no piece framing: the one item in each list is the whole
    // input. Some are JSON answers and others just the link text, so the target is given both
    // forms.
    const auto json = [](const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); };
    qzFuzzSeedPieces("web_jump", "answer",
                     {json(QJsonObject{{"ro", SandboxHttpAnswer::ro("0000", "成功")},
                                       {"url", "http://127.0.0.1:18080/member/center?ticket=t"}})});
    qzFuzzSeedPieces("web_jump", "javascript", {json(QJsonObject{{"url", "javascript:alert(1)"}})});
    qzFuzzSeedPieces("web_jump", "file", {"file:///etc/passwd"});
    qzFuzzSeedPieces("web_jump", "no_host", {"https:///path"});
    // Played as the hand-off's fallback too: it reached the caller unchecked.
    qzFuzzSeedPieces("web_jump", "fallback_script", {"javascript:alert(document.cookie)"});
    // The result reports success, but the link starts with two slashes and so names a host without
    // a scheme. A good result code alone does not settle whether the link can be used.
    qzFuzzSeedPieces("web_jump", "relative", {json(QJsonObject{{"ro", SandboxHttpAnswer::ro("0000", "成功")},
                                                                {"url", "//evil.example/x"}})});
}

// The security tab's answers as the sandbox's member service writes them.
void qzFuzzTradeVerifyWay()
{
    TradeLoginAuthTypeChangedNotify ours;
    ours.set_memberid(7);
    ours.set_authtype("1");
    // A copy with another member id and the opposite way. A screen that did not compare the id
    // would end up with "0" here, although its own member's push said "1".
    TradeLoginAuthTypeChangedNotify other = ours;
    other.set_memberid(8);
    other.set_authtype("0");
    qzFuzzSeedPieces("trade_verify_way", "ours_then_another_member",
                     {piece(0, qzFuzzBytes(ours)), piece(0, qzFuzzBytes(other))});
    qzFuzzSeedPieces("trade_verify_way", "unreadable", {piece(1, QByteArray("\x08\x07\x12\xff", 4))});
}

// Writes the three ends of one request: accepted, refused and unanswered. The first byte takes a
// different value in each of them.
void qzFuzzUsOpening()
{
    CommonBoolResponse yes;
    yes.set_success(true);
    const QByteArray wrongPassword = QByteArray::fromHex("00004e39");
    qzFuzzSeed("us_opening", "accepted", 0, {piece(0, qzFuzzBytes(yes))});
    // After the code 20025 come an empty answer, sixteen seconds and a two-byte payload, so
    // answers keep arriving for a form that has already dealt with its refusal.
    qzFuzzSeed("us_opening", "refused_then_late_answers", 2,
               {piece(1, wrongPassword), piece(0, QByteArray()), piece(2, wait(160)), piece(0, "\xff\x01")});
    qzFuzzSeed("us_opening", "no_answer", 1, {piece(2, wait(200))});
}

void qzFuzzSafeSetter()
{
    const auto json = [](const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); };
    const QJsonObject ok = SandboxHttpAnswer::ro("0000", "成功");
    const QJsonObject refused = SandboxHttpAnswer::ro("20010", "设置失败");
    // The way is read as "1", then set, then read again as "0", so the last answer shows the other
    // value. The set has nothing but a result in its answer.
    qzFuzzSeedPieces("safe_setter", "way_then_set",
                     {piece(0, json(QJsonObject{{"ro", ok}, {"data", "1"}})), piece(1, json(QJsonObject{{"ro", ok}})),
                      piece(0, json(QJsonObject{{"ro", ok}, {"data", "0"}}))});
    // Both calls are refused, then the second is answered with text that is no JSON, so there is
    // not even a result code to read.
    qzFuzzSeedPieces("safe_setter", "refusals",
                     {piece(0, json(QJsonObject{{"ro", refused}})), piece(1, json(QJsonObject{{"ro", refused}})),
                      piece(1, "not json")});
    qzFuzzSeedPieces("safe_setter", "hand_off",
                     {piece(2, json(QJsonObject{{"ro", ok}, {"url", "http://127.0.0.1:18080/login-pwd/upd/index?ticket=t"}})),
                      piece(2, json(QJsonObject{{"ro", ok}, {"url", "javascript:alert(1)"}})),
                      piece(2, json(QJsonObject{{"ro", refused}}))});
}

// The sandbox's answers to "/hqPermission/query", as SandboxMemberService writes them.
void qzFuzzMarketPermissions()
{
    const auto json = [](const QJsonObject &o) {
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    };
    // Takes just the body of the sandbox's answer; the status does not go into the seed. The
    // envelope comes from the same helper that the sandbox uses, and the two rights are the texts
    // "YES" and "NO".
    const auto rights = [](const char *hk, const char *aShare) {
        return SandboxHttpAnswer::ok(
                   QJsonObject{{"HKPermission", hk}, {"ASharePermission", aShare}})
            .body;
    };
    // Kind bit 0: the member held the A-share right before.
    qzFuzzSeedPieces("market_permissions", "granted_then_withdrawn",
                     {piece(0, rights("YES", "YES")), piece(1, rights("YES", "NO")),
                      piece(1, rights("NO", "YES"))});
    // A refusal without rights, a text that is no JSON, and an object that grants a right but has
    // no result part. The refusal and the last one have bit 0 set, the text does not.
    qzFuzzSeedPieces(
        "market_permissions", "refused_and_unreadable",
        {piece(1, json(QJsonObject{{"ro", SandboxHttpAnswer::ro("9999", "会话超时")}})),
         piece(0, "not json"), piece(1, json(QJsonObject{{"ASharePermission", "YES"}}))});
}

// Pages of the sandbox's generated history of a demo member.
void qzFuzzHistoryAnswers(QZFuzzRecorder &r)
{
    // Without a history there is nothing to cut pages from, so the function leaves and none of its
    // seeds are written.
    SandboxTradeHistory *history = SandboxTradeHistory::of(&r.broker());
    if (!history)
        return;
    // Takes the full list for the account and copies one window of it into either the orders or
    // the deals message. The end is held at the list's size: with 450 rows, from 400 and count 200
    // gives 50, and a start past the end gives an empty page.
    const auto page = [history](const char *exchange, bool deals, int from, int count) {
        const QList<OrderVo> rows = history->history(QStringLiteral("QZ80000001"), QLatin1String(exchange), deals);
        StockQueryHistoryEntrustListResponse orders;
        StockQueryHistoryDeliverListResponse dealPage;
        for (int i = from; i < std::min<int>(from + count, rows.size()); ++i)
            *(deals ? dealPage.add_data() : orders.add_data()) = rows[i];
        return deals ? qzFuzzBytes(dealPage) : qzFuzzBytes(orders);
    };
    const QByteArray refused = QByteArray::fromHex("00004e21");
    // Pages of 200 orders from 0, 200 and 400, with a short page of 37 deals after the first. The
    // deals come in between, so the two lists load side by side.
    qzFuzzSeed("history_answers", "hong_kong_pages", 0,
               {piece(0, page("K", false, 0, 200)), piece(1, page("K", true, 0, 37)),
                piece(0, page("K", false, 200, 200)), piece(0, page("K", false, 400, 200))});
    qzFuzzSeed("history_answers", "us_filtered", 1 | 2,
               {piece(0, page("P", false, 0, 200)), piece(1, page("P", true, 0, 200)),
                piece(1, page("P", true, 200, 200)), piece(0, page("P", false, 200, 50))});
    // Each list gets a first page of 20 and then 200 more that start exactly at row 20, so the
    // second pages fit on to the first ones without a gap or a double row.
    qzFuzzSeed("history_answers", "range_change_late_answers", 4,
               {piece(0, page("K", false, 0, 20)), piece(1, page("K", true, 0, 20)),
                piece(0, page("K", false, 20, 200)), piece(1, page("K", true, 20, 200))});
    // The second byte is written in octal because a hex escape takes all the hex digits that
    // follow, and the letters b, a and d are hex digits: it would swallow the text after it.
    qzFuzzSeed("history_answers", "refusals_and_silence", 0,
               {piece(2, refused), piece(3, refused), piece(4, wait(160)),
                piece(0, QByteArray("\x0a\003bad"))});
}


// Pages of the demo members' stored notes as the sandbox keeps them, the
// answers to saves and deletes, and stored values in the old and odd forms.
void qzFuzzInvestNotes()
{
    // Cuts a window out of the stored notes, like a page request of 100 would. An entry is a pair
    // and the answer carries its second half, the stored text; a start beyond the end gives an
    // empty answer.
    const auto page = [](const SandboxInvestNotes::Entries &entries, int from, int count) {
        MemberCustomizedAttributeListResponse answer;
        for (int i = from; i < std::min<int>(from + count, int(entries.size())); ++i)
            answer.add_data(entries.at(i).second.toStdString());
        return qzFuzzBytes(answer);
    };
    // For values that no sandbox note has: the texts go into the answer exactly as they are given,
    // with no check that they are notes.
    const auto values = [](const QStringList &texts) {
        MemberCustomizedAttributeListResponse answer;
        for (const QString &text : texts)
            answer.add_data(text.toStdString());
        return qzFuzzBytes(answer);
    };
    CommonBoolResponse yes;
    yes.set_success(true);
    CommonBoolResponse no;
    no.set_success(false);
    const QByteArray refused = QByteArray::fromHex("00002710");
    const SandboxInvestNotes::Entries many = SandboxInvestNotes::demoNotes(QStringLiteral("QZ80000002"));
    const SandboxInvestNotes::Entries chinese = SandboxInvestNotes::demoNotes(QStringLiteral("QZ80000001"));
    // Script: 0 page, 1 save answer, 2 delete answer, 3 page refused, 4 save refused, 5 time.
    qzFuzzSeedPieces("invest_notes", "pages_and_answers",
                     {piece(0, page(many, 0, 100)), piece(0, page(many, 100, 100)), piece(0, page(many, 200, 100)),
                      piece(1, qzFuzzBytes(yes)), piece(2, qzFuzzBytes(yes))});
    // One save is answered with true and the next with false, then a delete succeeds. The 2.5
    // seconds at the end are for the timers that these answers start.
    qzFuzzSeedPieces("invest_notes", "chinese_notes_saved_and_deleted",
                     {piece(0, page(chinese, 0, 100)), piece(1, qzFuzzBytes(yes)), piece(1, qzFuzzBytes(no)),
                      piece(2, qzFuzzBytes(yes)), piece(5, wait(25))});
    qzFuzzSeedPieces("invest_notes", "failures",
                     {piece(3, refused), piece(4, refused), piece(5, wait(160)),
                      piece(2, qzFuzzBytes(no)), piece(0, QByteArray("\x0a\003bad"))});
    // The old Latin-1 hex, an odd-length hex, a plain "¥" text, a value of
    // only a Guid with a numeric Status, and values that are no note.
    qzFuzzSeedPieces(
        "invest_notes", "odd_stored_values",
        {piece(0, values({QStringLiteral("{\"Guid\":\"L1\",\"Status\":\"0\",\"Title\":\"old\",\"Date\":"
                                         "\"2023-12-30\",\"Cont\":\"e9e0\",\"Keys\":\"\"}"),
                          QStringLiteral("{\"Guid\":\"L2\",\"Status\":\"0\",\"Title\":\"\\\"q\\\\\",\"Date\":"
                                         "\"2024/01/05\",\"Cont\":\"414\"}"),
                          QStringLiteral("{\"Guid\":\"L3\",\"Title\":\"¥\",\"Date\":\"x\",\"Cont\":\"¥ 腾讯\"}"),
                          QStringLiteral("{\"Guid\":\"L4\",\"Status\":0}"), QStringLiteral("[]"),
                          QStringLiteral("{"), QString()})),
         piece(1, qzFuzzBytes(yes))});
}

void qzFuzzBaseInfo(QZFuzzRecorder &r)
{
    const SandboxMarket &m = r.market();
    // Returns a finished piece of kind 0 and not the bare payload, so it can stand directly in a
    // seed's list. The lambdas of the same name in other recorders return bytes that must still be
    // framed.
    const auto basic = [&](const char *code, const char *dataType) {
        return piece(0, r.ask(Connection::Quote, HqBasicDataQueryBasicRequestMsgType, "HqBasicDataQueryBasicRequest",
                              {{"securityCode", code}, {"dataType", dataType}}));
    };
    // Bits: 0 vertical, 1 the price line, 2 the quote tab's entry, 3-4 the
    // stock, 5 index futures (on the first stock a CBBC), 0x80 the right.
    qzFuzzSeed("base_info", "card_hk", 0x80 | 1 | 2,
               {basic("00700.HK", "10000"), piece(1, statistics(m, "00700.HK")), piece(5, wait(5)),
                piece(3, statistics(m, "00700.HK"))});
    // 4 | (2 << 3) is 20: the quote tab's entry with stock 2, without the right. Stock and code
    // have to agree, here as in the seeds around it.
    qzFuzzSeed("base_info", "tab_us", 4 | (2 << 3), {basic("AAPL", "20000"), piece(1, statistics(m, "AAPL"))});
    // The grey market push goes under kind 2, while the other stocks use kind 1 for the same
    // message. The stock bits are 3.
    qzFuzzSeed("base_info", "grey_market", 2 | (3 << 3),
               {basic("08001.HK", "10000"), piece(2, statistics(m, "08001.HK"))});
    // 0x80 | 2 | (3 << 3) | 0x20 is 0xBA. Stock 3 is the grey market stock in the seed before;
    // with the futures bit set it is the index future instead.
    qzFuzzSeed("base_info", "index_future", 0x80 | 2 | (3 << 3) | 0x20,
               {basic("HSIF.HK", "10009"), piece(1, statistics(m, "HSIF.HK"))});
    // The futures bit on the first stock: a CBBC and its terms.
    qzFuzzSeed("base_info", "cbbc", 1 | 0x20,
               {basic("50128.HK", "10004"), piece(1, statistics(m, "50128.HK"))});
    // An answer without data, then one for another security.
    qzFuzzSeed("base_info", "empty_then_other", 0x80 | 1 | 2,
               {piece(0, QByteArray()), basic("09988.HK", "10000"), piece(4, QByteArray())});
}

void qzFuzzCounterpartBoxes(QZFuzzRecorder &r)
{
    // Both lambdas return framed pieces, kind 0 for the ADR answer and kind 1 for the A+H one, so
    // a seed shows at a glance in which order the two boxes are answered.
    const auto adr = [&](const char *code, const char *dataType) {
        return piece(0, r.ask(Connection::Quote, HqRealTimeQueryAdrInfoRequestMsgType, "HqRealTimeQueryAdrInfoRequest",
                              {{"securityCode", code}, {"dataType", dataType}}));
    };
    const auto ah = [&](const QString &code, const char *dataType) {
        return piece(1, r.ask(Connection::Quote, HqQueryAhkDetailRequestMsgType, "HqQueryAhkDetailRequest",
                              {{"securityCode", code}, {"dataType", dataType}}));
    };
    // One pair supplies the Hong Kong code and the A-share code, so the seeds for both sides are
    // about the same company. The list of pairs must have at least one entry.
    const SandboxAShareUniverse::Pair &pair = SandboxAShareUniverse::pairs().constFirst();
    // Bits: 0-1 the stock, 2 the Level-2 right, 3 the ADR box asks first.
    qzFuzzSeed("counterpart_boxes", "hk_with_adr_and_a", 4 | 8,
               {adr("00005.HK", "10000"), ah(pair.hkSecurityCode, "10000"), adr("00005.HK", "10000"),
                ah(pair.hkSecurityCode, "10000")});
    qzFuzzSeed("counterpart_boxes", "us_with_hk", 2 | 8, {adr("AAPL", "20000"), adr("AAPL", "20000")});
    // The first byte is 1, so the Level-2 bit is clear. The same answer is played twice for a box
    // that asks again.
    qzFuzzSeed("counterpart_boxes", "a_share_without_level2", 1,
               {ah(pair.ashareSecurityCode, "30000"), ah(pair.ashareSecurityCode, "30000")});
    // No counterpart: empty answers, then a refusal.
    qzFuzzSeed("counterpart_boxes", "none_then_refused", 0,
               {adr("00700.HK", "10000"), ah(QStringLiteral("00700.HK"), "10000"), piece(3, QByteArray())});
}

void qzFuzzPanelFeed(QZFuzzRecorder &r)
{
    const SandboxMarket &m = r.market();
    // Framed as kind 0 like the other answers here. The statistics push appears under two kinds, 1
    // and 4, so the panel gets the same data on two paths.
    const auto basic = [&](const char *code, const char *dataType) {
        return piece(0, r.ask(Connection::Quote, HqBasicDataQueryBasicRequestMsgType, "HqBasicDataQueryBasicRequest",
                              {{"securityCode", code}, {"dataType", dataType}}));
    };
    // Bits: 0-1 the stock, 2 a jump, 3-4 a second stock, 5 it is taken, 0x80 the right.
    qzFuzzSeed("panel_feed", "jump_hk", 0x80 | 4,
               {basic("00700.HK", "10000"), piece(1, statistics(m, "00700.HK")), piece(6, wait(5)),
                piece(4, statistics(m, "00700.HK"))});
    // Neither the jump bit nor the right is set: the stock is chosen directly and a single push
    // follows its basic data.
    qzFuzzSeed("panel_feed", "pick_us", 2, {basic("AAPL", "20000"), piece(1, statistics(m, "AAPL"))});
    // The first stock's answer after a quick change to another.
    qzFuzzSeed("panel_feed", "late_first", 0x80 | 4 | 0x20 | (1 << 3),
               {basic("00700.HK", "10000"), piece(3, QByteArray()), piece(1, statistics(m, "00700.HK"))});
}

// The screener's answers from the sandbox's own screen of its universe: the
// code lists, the window and snapshot records, alert marks and the plan
// answers, a late answer of the other market and refusals.
void qzFuzzStockPicker()
{
    // A market of its own and not the recorder's, so this function needs no running broker and is
    // not touched by the trades that start() steps through.
    const SandboxMarket market;
    // Screens the universe by exchange with no other condition. The codes are returned beside the
    // serialised answer because the records and marks played later must be for stocks on that
    // list. The count is sent as text.
    const auto query = [&market](const char *exchange) {
        StockPickerQueryListRequest asked;
        asked.set_exchangetype(exchange);
        QStringList codes;
        SandboxStockPicker::evaluate(market, asked, &codes);
        StockPickerQueryListResponse answer;
        answer.set_totalcount(std::to_string(codes.size()));
        for (const QString &code : std::as_const(codes))
            answer.add_stockcode(code.toStdString());
        return std::make_pair(qzFuzzBytes(answer), codes);
    };
    // One window of the list: mid() stops at the end, so asking for 150 of a shorter list gives
    // what there is. The codes go through the same JSON form that the client sends.
    const auto records = [&market](const QStringList &codes, int from, int count) {
        HqDetailBySecurityCodesResponse answer;
        SandboxHKBoards::details(market, QString::fromUtf8(codesJson(codes.mid(from, count))), &answer);
        return qzFuzzBytes(answer);
    };
    const auto signs = [](const QStringList &codes) {
        StockRemindSignMapResponse answer;
        // Marks up to 40 stocks. i % 3 is zero for the rows 0, 3, 6 and so on, so one in three has
        // an alert and the others have an explicit "0".
        for (qsizetype i = 0; i < codes.size() && i < 40; ++i) {
            StockRemindSign *sign = answer.add_stockremindsign();
            sign->set_stockcode(codes.at(i).toStdString());
            sign->set_sign(i % 3 ? "0" : "1");
        }
        return qzFuzzBytes(answer);
    };
    MemberStockPickPlanBatchGetResponse plans;
    // Three plans with the ids 9001 to 9003. The third one's conditions are a lone brace that does
    // not parse, and the second has type "3" where the others have "2".
    for (int i = 0; i < 3; ++i) {
        MemberStockPickPlanVo *vo = plans.add_data();
        vo->set_id(std::to_string(9001 + i));
        vo->set_name(i ? "港股副本" : "港股低估值");
        vo->set_pickindexinfo(i == 2 ? "{" : R"({"roe":["5",""],"listingDate":"3"})");
        vo->set_ordernum(std::to_string(i + 1));
        vo->set_picktype(i == 1 ? "3" : "2");
    }
    CommonStringResponse saved;
    saved.set_data("9004");
    CommonBoolResponse yes;
    yes.set_success(true);
    const QByteArray refused = QByteArray::fromHex("00002710");
    const auto [hk, hkCodes] = query("K");
    const auto [us, usCodes] = query("P");
    // Script: 0 list, 1 HK records, 2 US records, 3 marks, 4 save, 5 delete,
    // 6 reorder, 7 plans, 8 list refused, 9 time.
    qzFuzzSeed("stock_picker", "hong_kong_level2", 2,
               {piece(0, hk), piece(1, records(hkCodes, 0, 150)), piece(3, signs(hkCodes)), piece(7, qzFuzzBytes(plans)),
                piece(4, qzFuzzBytes(saved)), piece(5, qzFuzzBytes(yes)), piece(6, qzFuzzBytes(yes))});
    // The Hong Kong records arrive although the list is the US one, so they must not fill its
    // rows. The two US windows start at 0 and 10 and so overlap, and then the list itself comes
    // again.
    qzFuzzSeed("stock_picker", "us_with_a_late_hong_kong_window", 1 | 2,
               {piece(0, us), piece(1, records(hkCodes, 0, 150)), piece(2, records(usCodes, 0, 150)),
                piece(2, records(usCodes, 10, 150)), piece(0, us)});
    // The first byte is 0, so the right is not set. The same twenty records come again after three
    // seconds, as a refresh would bring them.
    qzFuzzSeed("stock_picker", "basic_quote_snapshot", 0,
               {piece(0, hk), piece(1, records(hkCodes, 0, 20)), piece(9, wait(30)), piece(1, records(hkCodes, 0, 20))});
    // My screens: cards of each kind, odd condition texts, a delete, a
    // refused reorder and the list again.
    MemberStockPickPlanBatchGetResponse cards;
    // Each entry is a plan type and its condition text. Some values have the wrong shape for their
    // key, a text is an array where the others are objects, and the type "9" occurs once with no
    // conditions.
    const char *const cardTexts[][2] = {
        {"2", R"({"industryCode":["BK1001","BK9"],"peTTM":["5",""],"listingDate":"06"})"},
        {"3", R"({"exchangeCode":"2","indexCode":"DJI","lastPrice":["abc","1.115"]})"},
        {"1", R"({"ZGNAME":"腾讯控股","FXR":["ALL","SG"],"DQR":7,"SSRQ":"2","HGBL":["1",""]})"},
        {"1", R"({"DQR":[1],"SSRQ":{"a":1},"YJ":[2,""]})"},
        {"2", R"(["peTTM"])"},
        {"9", "{}"},
    };
    // The bound 6 is the number of entries in cardTexts; when one is added there, this number has
    // to grow with it, or the new card is not played.
    for (int i = 0; i < 6; ++i) {
        MemberStockPickPlanVo *vo = cards.add_data();
        vo->set_id(std::to_string(9101 + i));
        vo->set_name("卡片");
        vo->set_picktype(cardTexts[i][0]);
        vo->set_pickindexinfo(cardTexts[i][1]);
        vo->set_ordernum(std::to_string(i + 1));
    }
    // The cards are loaded, loaded again after a save, and once more after a refused reorder, so
    // the screen falls back to the server's order the last time.
    qzFuzzSeed("stock_picker", "my_screens_cards_of_each_kind", 2,
               {piece(0, hk), piece(7, qzFuzzBytes(cards)), piece(4, qzFuzzBytes(saved)), piece(7, qzFuzzBytes(cards)),
                piece(5, qzFuzzBytes(yes)), piece(6, refused), piece(7, qzFuzzBytes(cards))});
    // The list is refused at first and answered afterwards. Records and plans then have bytes that
    // are no complete message, and a save is refused after sixteen seconds.
    qzFuzzSeed("stock_picker", "scrolling_refusals_and_bad_bytes", 2 | 4,
               {piece(8, refused), piece(0, hk), piece(1, QByteArray("\x0a\003bad")),
                piece(7, QByteArray("\x0a")), piece(9, wait(160)), piece(4, refused)});
}

void qzFuzzWarrantList()
{
    const SandboxMarket market;
    // The day is fixed, not today's, so the time left to each warrant and with it the rows chosen
    // do not change from one run to the next.
    const QDate day(2026, 12, 18);
    // Fills the filter as the screen does. By default all four kinds are on; cbbcsOnly turns dc
    // and dp off and leaves bu and be on. Offset and limit are texts, as the message has them.
    const auto page = [&market, &day](const char *code, const char *offset, const char *limit, bool cbbcsOnly = false) {
        HqRealTimeQueryWarrantsRequest q;
        q.set_securitycode(code);
        q.set_dc(cbbcsOnly ? "0" : "1");
        q.set_dp(cbbcsOnly ? "0" : "1");
        q.set_bu("1");
        q.set_be("1");
        q.set_datetype("1");
        q.set_orderby("volume");
        q.set_order("DESC");
        q.set_offset(offset);
        q.set_limit(limit);
        return qzFuzzBytes(SandboxWarrants::query(market, q, day));
    };
    // Up to 40 warrants on one stock, each as a JSON object with its own data type, since that
    // differs between warrants. The pieces are joined by commas and put in brackets below to make
    // an array.
    QStringList codes;
    for (const SandboxWarrants::Terms &t : SandboxWarrants::universe())
        if (t.underlying == QLatin1String("00700.HK") && codes.size() < 40)
            codes << QStringLiteral(R"({"securityCode":"%1","dataType":"%2"})").arg(t.securityCode, t.dataType());
    const QByteArray refresh =
        qzFuzzBytes(SandboxWarrantUnderlying::refreshed(market, QLatin1Char('[') + codes.join(QLatin1Char(',')) + QLatin1Char(']'), 0));
    StockRemindSignMapResponse marks;
    // Six warrants from the middle of the universe. The size is read after the row is added, so it
    // counts from 1 and the signs alternate beginning with "1".
    for (const SandboxWarrants::Terms &t : SandboxWarrants::universe().mid(260, 6)) {
        StockRemindSign *sign = marks.add_stockremindsign();
        sign->set_stockcode(t.securityCode.toStdString());
        sign->set_sign(marks.stockremindsign_size() % 2 ? "1" : "0");
    }
    const QByteArray refused = QByteArray::fromHex("00002710");
    // Script: 0 page, 1 refresh, 2 marks, 3 page refused, 4 refresh refused, 5 time.
    qzFuzzSeedPieces("warrant_list", "level2_pages_refresh_and_marks",
                     {piece(0, page("00700.HK", "0", "100")), piece(2, qzFuzzBytes(marks)),
                      piece(0, page("00700.HK", "100", "100")), piece(1, refresh), piece(2, qzFuzzBytes(marks)),
                      piece(0, page("00700.HK", "0", "60")), piece(5, wait(35))},
                     quint8(0x1E));
    // The first byte 0x1F differs from the 0x1E before it in the lowest bit. The refresh in
    // between is for warrants on 00700.HK, not on the index that is listed, and the last page has
    // the CBBCs alone.
    qzFuzzSeedPieces("warrant_list", "basic_quotes_of_the_index",
                     {piece(0, page("HSI.HK", "0", "20")), piece(1, refresh), piece(0, page("HSI.HK", "0", "20", true)),
                      piece(5, wait(10))},
                     quint8(0x1F));
    // Both codes come before any page, then twelve seconds pass, and after that the page, the
    // refresh and the marks have payloads without usable content.
    qzFuzzSeedPieces("warrant_list", "failures_and_bad_payloads",
                     {piece(3, refused), piece(4, refused), piece(5, wait(120)),
                      piece(0, QByteArray("\x0a\003bad")), piece(1, QByteArray()),
                      piece(2, QByteArray("\xff\xff"))},
                     quint8(0x62));
}

void qzFuzzWarrantParts(QZFuzzRecorder &r)
{
    const SandboxMarket &m = r.market();
    // Returns the payload without a frame; the seeds wrap it as kind 0 themselves.
    const auto basicOf = [&r](const char *code, const char *dataType) {
        return r.ask(Connection::Quote, HqBasicDataQueryBasicRequestMsgType, "HqBasicDataQueryBasicRequest",
                     {{"securityCode", code}, {"dataType", dataType}});
    };
    CommonStringResponse saved;
    saved.set_data("9001");
    // A saved filter as text: ranges are pairs of texts in which an empty side means no limit
    // there, and the choices DQR and SSRQ are numbers. It is played under kind 8, the kind that
    // the waits have too.
    const QByteArray plan = QByteArrayLiteral(
        "{\"FXR\":[\"ALL\"],\"ZG\":\"HSI.HK\",\"ZGNAME\":\"恒生指数\",\"DQR\":3,\"SSRQ\":1,\"ZXJ\":[\"0.05\",\"\"],"
        "\"CJL\":[\"1.5\",\"\"],\"YXGG\":[\"\",\"\"],\"YJ\":[\"-1\",\"20\"]}");
    const QByteArray refused = QByteArray::fromHex("00002710");
    // Script: 0 basic data, 1 push 0, 2 push 20, 3 ready push, 4 save, 5 basic
    // refused, 6 save refused, 7 quote detail, 8 time.
    qzFuzzSeedPieces("warrant_parts", "index_line_pushes_and_a_save",
                     {piece(0, basicOf("HSI.HK", "10001")), piece(1, statistics(m, "HSI.HK")), piece(8, wait(5)),
                      piece(1, statistics(m, "HSI.HK")), piece(3, QByteArray()), piece(0, basicOf("HSI.HK", "10001")),
                      piece(0, basicOf("09988.HK", "10000")), piece(1, statistics(m, "09988.HK")),
                      piece(4, qzFuzzBytes(saved)), piece(8, plan)},
                     quint8(0));
    // The stock is loaded from a quote detail, kind 7, and neither basic data nor a push is
    // played. Both codes then come after it.
    qzFuzzSeedPieces("warrant_parts", "stock_snapshot_without_level2",
                     {piece(7, r.ask(Connection::Quote, HqRealTimeQueryDetailBySecurityCodeRequestMsgType,
                                     "HqRealTimeQueryDetailBySecurityCodeRequest",
                                     {{"securityCode", "00700.HK"}, {"dataType", "10000"}})),
                      piece(5, refused), piece(6, refused), piece(8, wait(3))},
                     quint8(1 | 2));
    // The last piece has the plan's keys with other types: ZG is a number where the plan has a
    // text, and FXR an object where it has an array.
    qzFuzzSeedPieces("warrant_parts", "stale_answers_and_bad_bytes",
                     {piece(0, basicOf("00700.HK", "10000")), piece(2, QByteArray("\x0a\003bad")),
                      piece(4, QByteArray("\xff\xff")),
                      piece(8, QByteArray("{\"ZG\":5,\"FXR\":{}}"))},
                     quint8(2));
}

void qzFuzzRelatedWarrants()
{
    const SandboxMarket market;
    const QDate day(2026, 12, 18);
    // The first warrant of the universe is the one whose relatives are listed. Its own code goes
    // into the query, and its underlying picks the warrants for the refresh.
    const SandboxWarrants::Terms &first = SandboxWarrants::universe().first();
    // The flag turns all four kinds: either warrants or CBBCs, never both, unlike the page lambda
    // of the warrant list. With a limit of 60, the offsets "0" and "60" are neighbouring pages.
    const auto page = [&market, &day, &first](bool cbbcs, const char *offset) {
        HqRealTimeQueryWarrantsRequest q;
        q.set_securitycode(first.securityCode.toStdString());
        q.set_dc(cbbcs ? "0" : "1");
        q.set_dp(cbbcs ? "0" : "1");
        q.set_bu(cbbcs ? "1" : "0");
        q.set_be(cbbcs ? "1" : "0");
        q.set_datetype("1");
        q.set_orderby("volume");
        q.set_order("DESC");
        q.set_offset(offset);
        q.set_limit("60");
        return qzFuzzBytes(SandboxWarrants::query(market, q, day));
    };
    // Chosen by the underlying and not from a page, so the refresh may name warrants that the list
    // does not show, and those have to be passed over.
    QStringList codes;
    for (const SandboxWarrants::Terms &t : SandboxWarrants::universe())
        if (t.underlying == first.underlying && codes.size() < 20)
            codes << QStringLiteral(R"({"securityCode":"%1","dataType":"%2"})").arg(t.securityCode, t.dataType());
    const QByteArray refresh =
        qzFuzzBytes(SandboxWarrantUnderlying::refreshed(market, QLatin1Char('[') + codes.join(QLatin1Char(',')) + QLatin1Char(']'), 0));
    const QByteArray refused = QByteArray::fromHex("00002710");
    // Script: 0 page, 1 refresh, 2 page refused, 3 refresh refused, 4 time.
    qzFuzzSeedPieces("related_warrants", "warrant_pages_and_refresh",
                     {piece(0, page(false, "0")), piece(1, refresh), piece(0, page(false, "60")), piece(1, refresh),
                      piece(4, wait(30))},
                     quint8(20 << 1));
    // 1 | (10 << 1) | 128 is 149. Bit 0 goes with the CBBC pages; the warrant seed before has 20
    // << 1, which is 40 and leaves it clear.
    qzFuzzSeedPieces("related_warrants", "cbbc_pages_while_scrolling",
                     {piece(0, page(true, "0")), piece(1, refresh), piece(0, page(true, "60"))},
                     quint8(1 | (10 << 1) | 128));
    qzFuzzSeedPieces("related_warrants", "failures_and_bad_payloads",
                     {piece(2, refused), piece(3, refused), piece(4, wait(160)),
                      piece(0, QByteArray("\x0a\003bad")), piece(1, QByteArray())},
                     quint8(64));
}

} // namespace

// Writes all the seeds under root and returns false when the recorder cannot start. Anything that
// goes wrong later, such as an unanswered request or a seed that cannot be written, is printed and
// does not change the result, so stderr is worth reading after a run.
bool qzFuzzWriteScreenCorpora(const QString &root)
{
    gQZScreenRoot = root;
    // One recorder serves all the functions below, so they share a broker and whatever they leave
    // behind in it. Its destructor ends the broker when this function returns.
    QZFuzzRecorder recorder;
    if (!recorder.start())
        return false;
    qzFuzzMarketLists(recorder);
    qzFuzzStatisticsPushes(recorder);
    qzFuzzOrderBooks(recorder);
    qzFuzzBaseInfo(recorder);
    qzFuzzCounterpartBoxes(recorder);
    qzFuzzPanelFeed(recorder);
    qzFuzzOrderTickets(recorder);
    qzFuzzTicks(recorder);
    qzFuzzBrokerQueues(recorder);
    qzFuzzCharts(recorder);
    qzFuzzChartPanelAnswers(recorder);
    qzFuzzLevel2Switch(recorder);
    qzFuzzFundFlows(recorder);
    qzFuzzHotTiles(recorder);
    qzFuzzDashboardTiles(recorder);
    qzFuzzLegacyHot(recorder);
    qzFuzzLegacyUSBoards(recorder);
    qzFuzzLegacyUsSections(recorder);
    qzFuzzNews(recorder);
    // The functions without an argument make their answers themselves or from a market of their
    // own, so their place in this list does not matter.
    qzFuzzSignIn();
    qzFuzzTradeSettings(recorder);
    // Runs before any of these functions has unlocked the trade session, one reason why its
    // recorder has made messages to fall back on.
    qzFuzzTradeAnswers(recorder);
    qzFuzzFundsAnswers(recorder);
    qzFuzzModifyPane(recorder);
    qzFuzzHistoryAnswers(recorder);
    // Adds orders and a holding, turns matching off and leaves the session unlocked. Moving it
    // further up would change what the recorders after it get from the same broker.
    qzFuzzOrderLists(recorder);
    qzFuzzCondOrders(recorder);
    qzFuzzServerTime(recorder);
    qzFuzzNotices(recorder);
    qzFuzzWatchlistGroups();
    qzFuzzAlerts();
    qzFuzzStatusBar(recorder);
    qzFuzzWebJumps();
    qzFuzzSafeSetter();
    qzFuzzMarketPermissions();
    qzFuzzTradeVerifyWay();
    qzFuzzUsOpening();
    qzFuzzInvestNotes();
    qzFuzzStockPicker();
    qzFuzzWarrantList();
    qzFuzzWarrantParts(recorder);
    qzFuzzRelatedWarrants();
    return true;
}
