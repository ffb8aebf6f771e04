/*
 * Holds what the older table screens share: the rows, the visible range, the header's sort state,
 * the list and quote requests, and the actions on a row. Requests go out under the owner
 * m_lifetime gives; quote answers come back through quoteAnswer, list answers through the callback
 * the caller passes. Row actions read m_rows by index, while F10 goes by m_current, so a change to
 * the rows or the selection has to keep both in step.
 */
#include "market/legacy/QZLegacyTableLogic.h"

#include "market/legacy/QZLegacyRowMenu.h"
#include "market/list/QZMarketListRules.h"
#include "platform/QZScheduler.h"
#include "protocol/Request.h"

#include "BlockFundFlowMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

namespace {

// Options for both list senders, which puts the block list and the pages on one channel.
qz::Request::Options legacyTableListOptions(QZSocketManager *sockets,
                                            std::function<void()> onFailure)
{
    qz::Request::Options options;
    options.channel = QStringLiteral("list");
    options.sockets = sockets;
    // An empty callback must not be wrapped, since calling an empty std::function throws. The
    // wrapper drops the failure's details: callers learn only that the request failed.
    if (onFailure)
        options.onFailure = [onFailure = std::move(onFailure)](const qz::RequestFailure &) {
            onFailure();
        };
    return options;
}

} // namespace

QZLegacyTableLogic::QZLegacyTableLogic(Services services, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_lifetime(this)
{}

QZLegacyTableLogic::~QZLegacyTableLogic() = default;

bool QZLegacyTableLogic::canReadLv2() const
{
    return m_services.readsLevel2();
}

QList<QZStockItem> QZLegacyTableLogic::watchlistNow() const
{
    return m_services.watchlistNow();
}

// ---- Table -------------------------------------------------------------------------------

void QZLegacyTableLogic::setVisibleRowRange(qint64 start, qint64 length)
{
    // Kept as given and matched to m_rows only when read, so a range set before the rows change is
    // applied to the new rows.
    m_visible = {start, length};
}

std::pair<qint64, qint64> QZLegacyTableLogic::visibleRows() const
{
    return m_visible.of(m_rows.size());
}

QList<QZMraketSocketModel> QZLegacyTableLogic::getCurrentScreenVisibleDataArr() const
{
    return m_visible.rowsOf(m_rows);
}

const QZLegacyListLogic::CellRules &QZLegacyTableLogic::cellRules() const
{
    // Built on the first call and shared by all instances, so the rules can't depend on one
    // screen's state.
    static const QZLegacyListLogic::CellRules rules = QZLegacyListLogic::sectionCellRules();
    return rules;
}

QZLegacyTableLogic::Cell QZLegacyTableLogic::cellFor(const QString &identifier, qint64 row,
                                                     const QList<QZStockItem> &watchlist) const
{
    // With 3 rows, 0 to 2 give cells; -1 and 3 give an empty Cell.
    if (row < 0 || row >= m_rows.size())
        return Cell();
    return QZLegacyListLogic::cellForRow(m_rows.at(row), row, identifier, watchlist, cellRules());
}

std::optional<bool> QZLegacyTableLogic::headerClick(const QString &identifier)
{
    // Returns before m_headerSort is touched, so a click on "num" between two clicks on another
    // column doesn't disturb that column's next direction.
    if (identifier.isEmpty() || identifier == QLatin1String("num"))
        return std::nullopt;
    return m_headerSort.click(identifier);
}

// Sets only what the header shows. The direction of the next click comes from m_headerSort, which
// this leaves alone.
void QZLegacyTableLogic::markSorted(const QString &identifier, bool ascending)
{
    m_sortedColumn = identifier;
    m_sortedAscending = ascending;
    Q_EMIT headerArrowsChanged();
}

// Clears both the click memory and the shown column. m_sortedAscending keeps its last value, which
// means nothing while no column is set.
void QZLegacyTableLogic::clearSort()
{
    m_headerSort.key.clear();
    m_sortedColumn.clear();
}

// ---- The tick ------------------------------------------------------------------------------

void QZLegacyTableLogic::refreshStockWarningSign()
{
    // A tick during scrolling is skipped, not queued; the signs wait for the next call.
    if (isScrollViewing || m_rows.isEmpty())
        return;
    qz::legacylist::askSigns(m_lifetime.owner(), m_services.platformSockets,
                             getCurrentScreenVisibleDataArr(), m_rows);
}

void QZLegacyTableLogic::stockSatelliteInfoRefresh()
{
    if (!isScrollViewing)
        Q_EMIT threeSecondsRefresh();
}

// ---- Requests ------------------------------------------------------------------------------

void QZLegacyTableLogic::sendBlockList(
    const QString &dataType, const QString &key, const QString &order,
    std::function<void(const HqPublicQueryBlockListResponse &)> take,
    std::function<void()> onFailure)
{
    HqPublicQueryBlockListRequest request;
    request.set_datatype(dataType.toStdString());
    request.set_key(key.toStdString());
    request.set_order(order.toStdString());
    qz::Request::send<HqPublicQueryBlockListResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqPublicQueryBlockListRequestMsgType,
        &request, std::move(take),
        legacyTableListOptions(m_services.quoteSockets, std::move(onFailure)));
}

void QZLegacyTableLogic::sendRelation(
    const QString &securityCode, const QString &dataType, const QString &key, const QString &order,
    const QString &offset, const QString &limit,
    std::function<void(const HqPublicQueryBlockRelationResponse &)> take,
    std::function<void()> onFailure)
{
    // Offset and limit travel as text, exactly as the caller gives them; nothing here checks them.
    HqPublicQueryBlockRelationRequest request;
    request.set_securitycode(securityCode.toStdString());
    request.set_datatype(dataType.toStdString());
    request.set_key(key.toStdString());
    request.set_order(order.toStdString());
    request.set_offset(offset.toStdString());
    request.set_limit(limit.toStdString());
    qz::Request::send<HqPublicQueryBlockRelationResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote,
        HqPublicQueryBlockRelationRequestMsgType, &request, std::move(take),
        legacyTableListOptions(m_services.quoteSockets, std::move(onFailure)));
}

void QZLegacyTableLogic::sendQuotes(const QList<QZMraketSocketModel> &rows, bool blockDetail)
{
    const std::string codes = qz::legacylist::detailCodes(rows);
    const qz::Request::Options options = qz::legacylist::detailOptions(m_services.quoteSockets);
    // Both request kinds are answered with the same message type, so one callback serves both and
    // the subclass's quoteAnswer can't tell which was sent.
    const auto take = [this](const HqDetailBySecurityCodesResponse &answer) {
        quoteAnswer(answer);
    };
    if (!blockDetail) {
        HqRealTimeQueryDetailRequest request;
        request.set_securitycodes(codes);
        qz::Request::send<HqDetailBySecurityCodesResponse>(
            m_lifetime.owner(), qz::Request::Connection::Quote, HqRealTimeQueryDetailRequestMsgType,
            &request, take, options);
        return;
    }
    HqRealTimeQueryBlockDetailRequest request;
    request.set_securitycodes(codes);
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote,
        HqRealTimeQueryBlockDetailRequestMsgType, &request, take, options);
}

// ---- Actions -------------------------------------------------------------------------------

void QZLegacyTableLogic::viewWillDisappear()
{
    m_lifetime.disappear();
}

std::optional<QZStockItem> QZLegacyTableLogic::stockItemAt(qint64 row) const
{
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    return qz::legacylist::itemOf(m_rows.at(row));
}

void QZLegacyTableLogic::openStock(const StockBlock &block, const QZStockItem &item)
{
    // The host's callback runs first, and m_rows is read after it: if the callback changes the
    // rows, the changed list is the one saved. Pass an item that doesn't live inside m_rows, or
    // such a change could leave the reference dangling.
    block(item);
    qz::marketlist::rememberDetail(item);
    qz::legacylist::saveOpenedList(m_rows, item);
}

bool QZLegacyTableLogic::f10Allowed() const
{
    return m_current && qz::legacylist::hasF10(m_current->dataType);
}

std::optional<QUrl> QZLegacyTableLogic::f10Url() const
{
    if (!f10Allowed())
        return std::nullopt;
    // Reading m_current is valid here because f10Allowed is false when there is no current row.
    return qz::marketlist::f10Url(qz::legacylist::itemOf(*m_current));
}

void QZLegacyTableLogic::showF10Window()
{
    if (!f10Allowed())
        return;
    const std::optional<QUrl> url = f10Url();
    // Without an address the signal still goes out, with an empty QUrl and false, so the receiver
    // must test the flag first.
    Q_EMIT f10Requested(url.value_or(QUrl()), url.has_value());
}

QPointF QZLegacyTableLogic::horizontalMove(bool left, const QPointF &origin)
{
    return m_arrows.move(left, origin, kHeaderHeight);
}

void QZLegacyTableLogic::rowAction(RowAction action)
{
    // Works on a copy of the row at selectRow; an index outside the rows ends the action without a
    // signal.
    const auto item = stockItemAt(selectRow);
    if (!item)
        return;
    const QZLegacyRowMenu::Traits traits = QZLegacyRowMenu::traits(rowMenu());
    if (QZLegacyRowMenu::perform(action, *item, traits, m_services)) {
        // A true result means the removal needs the member's consent. The item is stored before
        // the signal because a directly connected slot may call deleteConfirmed before the emit
        // returns. A second request replaces the first.
        m_pendingDelete = *item;
        Q_EMIT deleteConfirmationWanted(*item, traits.removalIcon);
    } else if (action == RowAction::AddOptional && traits.reloadAfterChange) {
        Q_EMIT reloadData();
    }
}

void QZLegacyTableLogic::deleteConfirmed(const QString &securityCode)
{
    // Taking the item out at once makes each question good for one answer. If A was asked about
    // and B is confirmed, nothing is removed and A is forgotten, so a later confirmation of A does
    // nothing either.
    const std::optional<QZStockItem> asked = std::exchange(m_pendingDelete, std::nullopt);
    if (!asked || asked->securityCode() != securityCode)
        return;
    // The stock the member was asked about, wherever its row stands now.
    m_services.removeFromWatchlist(*asked);
    if (QZLegacyRowMenu::traits(rowMenu()).reloadAfterChange)
        Q_EMIT reloadData();
}
