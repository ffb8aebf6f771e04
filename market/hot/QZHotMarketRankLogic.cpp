#include "market/hot/QZHotMarketRankLogic.h"

#include "market/hot/QZHotMarketCellText.h"
#include "protocol/Request.h"

#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <google/protobuf/descriptor.h>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHotRank, "qz.market.hot.rank")

namespace {

QString rankField(const HqDetailBySecurityCodesVO &vo, const QString &identifier)
{
    const google::protobuf::FieldDescriptor *f = HqDetailBySecurityCodesVO::descriptor()->FindFieldByName(identifier.toStdString());
    if (!f || f->type() != google::protobuf::FieldDescriptor::TYPE_STRING || f->is_repeated())
        return QString();
    return QString::fromStdString(vo.GetReflection()->GetString(vo, f));
}

} // namespace

QZHotMarketRankLogic::QZHotMarketRankLogic(Kind kind, qint64 marketType, QObject *parent)
    : QObject(parent), m_kind(kind), m_marketType(marketType)
{
    const qsizetype n = lists(kind).size();
    m_rows.resize(n);
    m_selected = QList<qint64>(n, -1);
}

QList<QZHotMarketRankLogic::ListSpec> QZHotMarketRankLogic::lists(Kind kind)
{
    if (kind == Kind::TurnOver)
        return {{QStringLiteral("turnOverRatio"), 0, QStringLiteral("换手率")},
                {QStringLiteral("turnOver"), 1, QStringLiteral("成交额")},
                {QStringLiteral("relativeRatio"), 2, QStringLiteral("量比")}};
    return {{QStringLiteral("swing"), 0, QStringLiteral("振幅")}, {QStringLiteral("entrustRatio"), 1, QStringLiteral("委比")}};
}

QList<qint64> QZHotMarketRankLogic::tabTags() const
{
    if (m_kind == Kind::SwingCommittee)
        return {0, 1};
    if (m_marketType == 2)
        return {0, 2};
    if (m_marketType == 0 && canReadLv2 && !canReadLv2())
        return {1};
    return {0, 1, 2};
}

QStringList QZHotMarketRankLogic::tabTitles() const
{
    const QList<ListSpec> all = lists(m_kind);
    QStringList out;
    for (qint64 tag : tabTags())
        out.append((m_marketType == 2 ? QStringLiteral("主要美股") : QString()) + all.at(tag).title);
    return out;
}

QStringList QZHotMarketRankLogic::identifiers(const ListSpec &list)
{
    return {QStringLiteral("securityCode"), QStringLiteral("name"), QStringLiteral("lastPrice"),
            QStringLiteral("highAndLowLimited"), list.key};
}

QStringList QZHotMarketRankLogic::headerTitles(const ListSpec &list)
{
    return {QStringLiteral("代码"), QStringLiteral("名称"), QStringLiteral("最新价"), QStringLiteral("涨跌幅"), list.title};
}

qint64 QZHotMarketRankLogic::currentTag() const
{
    const QList<qint64> tags = tabTags();
    // The swing tile: the entrust ratio for any index but 0; the turnover
    // tile's single-tab Hong Kong basic member: always the turnover.
    if (m_kind == Kind::SwingCommittee)
        return curentIndex == 0 ? 0 : 1;
    return curentIndex >= 0 && curentIndex < tags.size() ? tags.at(curentIndex) : tags.first();
}

QZHotMarketRankLogic::ListSpec QZHotMarketRankLogic::currentList() const
{
    return lists(m_kind).at(currentTag());
}

QString QZHotMarketRankLogic::listType() const
{
    return m_marketType == 0 ? QStringLiteral("4") : (m_marketType == 2 ? QStringLiteral("5") : QStringLiteral("6"));
}

void QZHotMarketRankLogic::refresh()
{
    const ListSpec list = currentList();
    HqPublicQueryAllListRequest m;
    m.set_listtype(listType().toStdString());
    m.set_offset("0");
    m.set_limit("10");
    m.set_key(list.key.toStdString());
    m.set_order("DESC");
    qz::Request::Options options;
    options.sockets = m_sockets;
    options.channel = list.key;
    options.context = list.tag;
    const bool entrust = list.key == QLatin1String("entrustRatio");
    options.onFailure = [this, entrust, tag = list.tag](const qz::RequestFailure &failure) {
        if (entrust && failure.kind == qz::RequestFailure::Kind::Refused)
            qCInfo(lcHotRank, "data coming!");
        // An answer that does not read empties its list; a refusal keeps it.
        if (failure.kind == qz::RequestFailure::Kind::Unreadable) {
            m_rows[tag].clear();
            Q_EMIT listChanged(tag);
        }
    };
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, RequestMsgType(requestNumber()), &m,
        [this, entrust](const HqDetailBySecurityCodesResponse &answer, const QVariant &context) {
            if (entrust)
                qCInfo(lcHotRank, "data coming!");
            const qint64 tag = context.toLongLong();
            if (tag < 0 || tag >= m_rows.size())
                return;
            m_rows[tag] = QList<HqDetailBySecurityCodesVO>(answer.data().begin(), answer.data().end());
            Q_EMIT listChanged(tag);
        },
        options);
}

void QZHotMarketRankLogic::selectTab(qint64 index)
{
    curentIndex = index;
    Q_EMIT listChanged(currentTag());
    refresh();
}

const QList<HqDetailBySecurityCodesVO> &QZHotMarketRankLogic::rows(qint64 tag) const
{
    static const QList<HqDetailBySecurityCodesVO> none;
    return tag >= 0 && tag < m_rows.size() ? m_rows.at(tag) : none;
}

qint64 &QZHotMarketRankLogic::selectedRow(qint64 tag)
{
    static qint64 none;
    none = -1;
    return tag >= 0 && tag < m_selected.size() ? m_selected[tag] : none;
}

QZHotMarketRankLogic::Cell QZHotMarketRankLogic::cellAt(const QString &identifier, qint64 row) const
{
    using namespace qz::hotcell;
    const bool right = identifier != QLatin1String("securityCode") && identifier != QLatin1String("name");
    const QList<HqDetailBySecurityCodesVO> &list = rows(currentTag());
    if (row < 0 || row >= list.size())
        return {QString::fromLatin1(kNoData), kMainText, right};
    const HqDetailBySecurityCodesVO &vo = list.at(row);
    const QString text = rankField(vo, identifier);
    if (text.isEmpty())
        return {QString::fromLatin1(kNoData), kMainText, right};
    const QString change = QString::fromStdString(vo.highandlowlimited());
    if (identifier == QLatin1String("securityCode") || identifier == QLatin1String("name")) {
        const bool watched = isInWatchlist && isInWatchlist(QString::fromStdString(vo.securitycode()));
        return {identifier == QLatin1String("name") ? text : cutMarketSuffix(text), watched ? kWatchlist : kMainText, false};
    }
    if (identifier == QLatin1String("lastPrice"))
        return {text, colorKeyBySign(change, true), true};
    if (identifier == QLatin1String("highAndLowLimited"))
        return {signedText(text, Percent::NonZero), colorKeyBySign(change, true), true};
    return {text, kMainText, true};
}

std::optional<QZStockItem> QZHotMarketRankLogic::itemAt(qint64 tag, qint64 row) const
{
    const QList<HqDetailBySecurityCodesVO> &list = rows(tag);
    if (row < 0 || row >= list.size())
        return std::nullopt;
    const HqDetailBySecurityCodesVO &vo = list.at(row);
    return QZStockItem::itemWithCode(QString::fromStdString(vo.securitycode()), QString::fromStdString(vo.name()),
                                     QString::fromStdString(vo.datatype()));
}

std::optional<QZStockItem> QZHotMarketRankLogic::doubleClickItem(qint64 tag, qint64 row) const
{
    const std::optional<QZStockItem> item = itemAt(tag, row);
    if (!item)
        return std::nullopt;
    const QString dataType = m_marketType == 0 ? QStringLiteral("10000")
                                               : (m_marketType == 2 ? QStringLiteral("20000") : QStringLiteral("30000"));
    return QZStockItem::itemWithCode(item->securityCode(), item->name(), dataType);
}

bool QZHotMarketRankLogic::selectRow(qint64 tag, qint64 row)
{
    if (row < 0 || row >= rows(tag).size())
        return false;
    qint64 &stored = selectedRow(tag);
    if (row == stored)
        return false;
    stored = row;
    return true;
}

QZHotMarketRankLogic::MoreTarget QZHotMarketRankLogic::moreTarget() const
{
    const QString key = currentList().key;
    if (m_marketType == 2)
        return {2, 0x55534155, key};
    if (m_marketType == 1)
        return {3, 0x48534C4A, key};
    return {1, 1, key};
}
