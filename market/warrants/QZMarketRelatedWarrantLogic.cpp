#include "market/warrants/QZMarketRelatedWarrantLogic.h"

#include "protocol/Request.h"
#include "protocol/wire/QZMessageMapper.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "session/records/QZSortMethod.h"

#include "WarrantMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <algorithm>

namespace qz {

namespace {

const QString kRelatedRefreshChannel = QStringLiteral("relatedRefresh");

QString relatedOrDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("--") : text;
}

} // namespace

QZMarketRelatedWarrantLogic::QZMarketRelatedWarrantLogic(Kind kind, QZMarketRelatedWarrantServices services,
                                                         QObject *parent)
    : QObject(parent), m_kind(kind), m_services(std::move(services))
{
    if (!m_services.watchlist)
        m_services.watchlist = [] {
            QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
            return manager ? manager->itemQueryOptional() : QList<QZStockItem>();
        };
}

QZMarketRelatedWarrantLogic::~QZMarketRelatedWarrantLogic() = default;

QList<QZMarketRelatedWarrantLogic::Column> QZMarketRelatedWarrantLogic::columns(Kind kind)
{
    QList<Column> out{{QStringLiteral("securityCode"), QStringLiteral("代码"), 64, true},
                      {QStringLiteral("lastPrice"), QStringLiteral("最新价"), 60}};
    if (kind == Kind::Warrant) {
        out.append({QStringLiteral("impliedVolatili"), QStringLiteral("引伸波幅"), 66});
        out.append({QStringLiteral("leverage"), QStringLiteral("实际杠杆"), 66});
    } else {
        out.append({QStringLiteral("premium"), QStringLiteral("溢价"), 60});
        out.append({QStringLiteral("recoveryPriceRate"), QStringLiteral("距收回价"), 66});
    }
    out.append({QStringLiteral("strikePrice"), QStringLiteral("行使价"), 92});
    out.append({QStringLiteral("exchangeRate"), QStringLiteral("换股比率"), 84});
    out.append({QStringLiteral("dueDate"), QStringLiteral("到期日"), 84});
    return out;
}

QString QZMarketRelatedWarrantLogic::listChannel() const
{
    return m_kind == Kind::Warrant ? QStringLiteral("relatedWarrantList") : QStringLiteral("relatedCbbcList");
}

QString QZMarketRelatedWarrantLogic::securityCodesText(const QList<QZMraketSocketModel> &rows)
{
    QStringList parts;
    for (const QZMraketSocketModel &row : rows)
        parts << QStringLiteral("{\"securityCode\":\"%1\",\"dataType\":\"%2\"}").arg(row.securityCode(), row.dataType);
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

void QZMarketRelatedWarrantLogic::requestCorrelation(const std::optional<QZStockItem> &stock)
{
    if (!stock && !item)
        return;
    const QZStockItem security = stock ? *stock : *item;
    if (!item || item->securityCode() != security.securityCode())
        pbOffset = QStringLiteral("0");
    item = security;
    pbLastReqOffset = pbOffset;

    const bool warrants = m_kind == Kind::Warrant;
    HqRealTimeQueryWarrantsRequest request;
    request.set_securitycode(security.securityCode().toStdString());
    request.set_datatype(security.dataType().toStdString());
    request.set_dc(warrants ? "1" : "0");
    request.set_dp(warrants ? "1" : "0");
    request.set_bu(warrants ? "0" : "1");
    request.set_be(warrants ? "0" : "1");
    request.set_datetype("1");
    request.set_orderby("volume");
    request.set_order("DESC");
    request.set_limit(kPbLimit);
    request.set_offset(pbOffset.toStdString());
    Request::Options options;
    options.channel = listChannel();
    options.context = pbOffset;
    options.sockets = m_services.sockets;
    Request::send<HqWarrantDataResponse>(
        this, Request::Connection::Quote, HqRealTimeQueryWarrantsRequestMsgType, &request,
        [this](const HqWarrantDataResponse &answer, const QVariant &asked) { listCallback(answer, asked.toString()); },
        options);
}

void QZMarketRelatedWarrantLogic::listCallback(const HqWarrantDataResponse &answer, const QString &askedOffset)
{
    // A page is applied once, at the offset it was asked for.
    if (askedOffset != pbOffset || pbLastReqOffset != pbOffset)
        return;
    if (answer.data_size() == 0)
        return;
    if (pbOffset == QLatin1String("0"))
        dataArray.clear();
    for (const HqWarrantDataVO &vo : answer.data()) {
        if (vo.name().empty())
            continue;
        QZMraketSocketModel row;
        row.setValuesForKeysWithDictionary(QZMessageMapper::dictionaryFromMessage(vo));
        dataArray.append(row);
    }
    // Records without a name count toward the next offset too.
    pbOffset = QString::number(pbOffset.toLongLong() + answer.data_size());
    Q_EMIT reloadData();
    stockRefresh();
}

void QZMarketRelatedWarrantLogic::setVisibleRowRange(qint64 first, qint64 count)
{
    m_visibleFirst = std::max<qint64>(0, first);
    m_visibleCount = std::max<qint64>(0, count);
}

void QZMarketRelatedWarrantLogic::stockRefresh()
{
    if (isScrollViewing)
        return;
    if (dataArray.isEmpty()) {
        if (item)
            requestCorrelation(item);
        return;
    }
    if (m_visibleFirst + m_visibleCount > dataArray.size())
        return;
    const QList<QZMraketSocketModel> shown = dataArray.mid(m_visibleFirst, m_visibleCount);
    HqRealTimeRefreshWarrantsRequest request;
    request.set_securitycodes(securityCodesText(shown).toStdString());
    Request::Options options;
    options.channel = kRelatedRefreshChannel;
    options.sockets = m_services.sockets;
    Request::send<HqWarrantDataResponse>(
        this, Request::Connection::Quote, HqRealTimeRefreshWarrantsRequestMsgType, &request,
        [this](const HqWarrantDataResponse &answer) { refreshCallback(answer); }, options);
}

void QZMarketRelatedWarrantLogic::refreshCallback(const HqWarrantDataResponse &answer)
{
    if (isScrollViewing || answer.data_size() == 0 || dataArray.isEmpty())
        return;
    for (const HqWarrantDataVO &vo : answer.data()) {
        const QString code = QString::fromStdString(vo.securitycode());
        QZMraketSocketModel record;
        bool made = false;
        for (QZMraketSocketModel &row : dataArray) {
            if (row.securityCode() != code)
                continue;
            if (!made) {
                record.setValuesForKeysWithDictionary(QZMessageMapper::dictionaryFromMessage(vo));
                made = true;
            }
            row = record;
        }
    }
    Q_EMIT reloadData();
}

void QZMarketRelatedWarrantLogic::scrollViewScrollDidEnd(bool atEnd)
{
    isScrollViewing = false;
    if (atEnd)
        requestCorrelation(item);
}

void QZMarketRelatedWarrantLogic::sortDescriptorsDidChange(const QString &key, bool ascending)
{
    if (key.isEmpty() || key == QLatin1String("num"))
        return;
    std::stable_sort(dataArray.begin(), dataArray.end(),
                     [&key, ascending](const QZMraketSocketModel &a, const QZMraketSocketModel &b) {
                         return QZSortMethod::sortKey(key, !ascending, a, b) < 0;
                     });
    Q_EMIT reloadData();
}

bool QZMarketRelatedWarrantLogic::inWatchlist(const QString &securityCode) const
{
    const QList<QZStockItem> items = m_services.watchlist();
    return std::any_of(items.begin(), items.end(),
                       [&securityCode](const QZStockItem &i) { return i.securityCode() == securityCode; });
}

QZMarketRelatedWarrantLogic::CellValue QZMarketRelatedWarrantLogic::cellValue(const QString &identifier,
                                                                              qint64 row) const
{
    CellValue cell{QString(), QStringLiteral("kTheme_t_main")};
    if (row < 0 || row >= dataArray.size())
        return cell;
    const QZMraketSocketModel &r = dataArray.at(row);
    if (identifier == QLatin1String("securityCode")) {
        QString code = r.securityCode();
        const qsizetype suffix = code.indexOf(QLatin1String(".HK"), 0, Qt::CaseInsensitive);
        if (suffix >= 0)
            code.truncate(suffix);
        cell.text = relatedOrDash(code);
        if (!r.securityCode().isEmpty() && inWatchlist(r.securityCode()))
            cell.colorKey = QStringLiteral("kTheme_t_self_code");
    } else if (identifier == QLatin1String("lastPrice")) {
        cell.text = relatedOrDash(r.lastPrice);
        if (!r.lastPrice.isEmpty()) {
            const float change = QZSortMethod::plainNumber(r.highAndLow);
            cell.colorKey = change > 0   ? QStringLiteral("kTheme_main_rise")
                            : change < 0 ? QStringLiteral("kTheme_main_fall")
                                         : QStringLiteral("kTheme_main_stop");
        }
    } else if (!identifier.isEmpty()) {
        const QString value = QZSortMethod::getPropertyValue(r, identifier);
        cell.text = relatedOrDash(value);
    }
    return cell;
}

} // namespace qz
