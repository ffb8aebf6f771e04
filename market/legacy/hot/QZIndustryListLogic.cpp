/*
 * Fetches the industry list of one market, keeps its rows and turns them into cell text and sort
 * order. reloadIndustryListWithType resets the offsets and sends the request; the answer becomes
 * rows, goes through takeAnswer and ends in rowsChanged, on which a view redraws. Sorting works on
 * the rows held and asks for nothing.
 */
#include "market/legacy/hot/QZIndustryListLogic.h"

#include "market/hot/QZHotMarketCellText.h"
#include "protocol/Request.h"
#include "protocol/wire/QZMessageMapper.h"

#include "BlockFundFlowMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <algorithm>

using namespace qz::hotcell;

QZIndustryListLogic::QZIndustryListLogic(QZSocketManager *sockets, QObject *parent)
    : QObject(parent), m_sockets(sockets)
{
}

QString QZIndustryListLogic::dataTypeFor(qint64 marketType)
{
    return marketType == 0 ? QStringLiteral("10000") : QStringLiteral("20000");
}

bool QZIndustryListLogic::reloadIndustryListWithType(qint64 type)
{
    // Compared with the market of the rows held, not the host's field: a host
    // that sets the new market first would otherwise keep the old rows.
    if (!m_rows.isEmpty() && dataTypeFor(type) == dataTypeFor(m_rowsMarket))
        return false;
    // Both offsets must be back at 0 before the request: takeAnswer accepts an answer only when
    // they are equal, and clears the old rows only at offset 0. Until it arrives the old rows stay
    // readable.
    m_offset = 0;
    m_lastReqOffset = 0;
    reqIndustryList(type);
    return true;
}

void QZIndustryListLogic::reqIndustryList(qint64 type)
{
    HqPublicQueryIndustrListRequest m;
    m.set_order("DESC");
    m.set_key("highAndLowLimited");
    m.set_offset(std::to_string(m_offset));
    m.set_limit(std::to_string(m_limit));
    m.set_datatype(dataTypeFor(type).toStdString());
    qz::Request::Options options;
    options.sockets = m_sockets;
    // One channel: the answer of a market left behind never arrives here.
    options.channel = QStringLiteral("industry");
    // The market travels with the request and returns with its answer, so the rows are labelled
    // with the market they were asked for even if marketType has changed meanwhile.
    options.context = type;
    qz::Request::send<HqPublicQueryIndustrListResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqPublicQueryIndustrListRequestMsgType, &m,
        [this](const HqPublicQueryIndustrListResponse &answer, const QVariant &context) {
            QList<QZMraketSocketModel> rows;
            for (const HqIndustryBlockVO &vo : answer.data()) {
                QZMraketSocketModel row;
                row.setValuesForKeysWithDictionary(QZMessageMapper::dictionaryFromMessage(vo));
                rows.append(row);
            }
            takeAnswer(rows, context.toLongLong());
        },
        options);
}

void QZIndustryListLogic::takeAnswer(const QList<QZMraketSocketModel> &rows, qint64 type)
{
    // A page of 20 rows moves m_offset to 20 while m_lastReqOffset stays 0, so a further answer is
    // dropped until a reload resets both. An empty page leaves both at 0, and the next answer is
    // still taken.
    if (m_lastReqOffset != m_offset)
        return;
    if (m_offset == 0)
        m_rows.clear();
    m_rows.append(rows);
    m_offset += rows.size();
    m_rowsMarket = type;
    Q_EMIT rowsChanged();
}

QZIndustryListLogic::Cell QZIndustryListLogic::cell(const QZMraketSocketModel &row, const QString &identifier)
{
    if (identifier == QLatin1String("industryName"))
        return {row.industryName.isEmpty() ? QString::fromLatin1(kNoData) : row.industryName, kMainText};
    if (identifier == QLatin1String("stockName"))
        return {row.name.isEmpty() ? QString::fromLatin1(kNoData) : row.name, kMainText};
    // A missing change reads as a flat "0%", not as kNoData. A rise gets no plus sign here: "1.5"
    // shows "1.5%", and the colour alone tells the direction.
    if (identifier == QLatin1String("percent")) {
        if (row.highAndLowLimited.isEmpty())
            return {QStringLiteral("0%"), kStop};
        return {row.highAndLowLimited + QLatin1Char('%'), colorKeyBySign(row.highAndLowLimited)};
    }
    return {QString::fromLatin1(kNoData), kMainText};
}

QZIndustryListLogic::Cell QZIndustryListLogic::cellAt(qint64 row, const QString &identifier) const
{
    if (row < 0 || row >= m_rows.size())
        return {QString(), kMainText};
    return cell(m_rows.at(row), identifier);
}

// Returns the raw field, not the cell text, so a missing name sorts as an empty string instead of
// as the kNoData text.
QString QZIndustryListLogic::sortValue(const QZMraketSocketModel &row, const QString &identifier)
{
    if (identifier == QLatin1String("industryName"))
        return row.industryName;
    if (identifier == QLatin1String("stockName") || identifier == QLatin1String("name"))
        return row.name;
    if (identifier == QLatin1String("percent"))
        return row.highAndLowLimited;
    return QString();
}

void QZIndustryListLogic::sortBy(const QString &key, bool ascending)
{
    // The change has to be compared as a number: as text "10.5" would come before "9.8".
    const bool numeric = key == QLatin1String("percent");
    // A stable sort keeps rows with equal values in their present order. A key sortValue does not
    // know makes all rows equal, so the order stays, though rowsChanged is still emitted.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const QZMraketSocketModel &a, const QZMraketSocketModel &b) {
        int c;
        if (numeric) {
            const double x = valueOf(a.highAndLowLimited), y = valueOf(b.highAndLowLimited);
            c = x < y ? -1 : (x > y ? 1 : 0);
        } else {
            c = QString::compare(sortValue(a, key), sortValue(b, key));
        }
        return ascending ? c > 0 : c < 0;
    });
    Q_EMIT rowsChanged();
}
