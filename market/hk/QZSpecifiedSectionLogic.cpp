/*
 * Keeps the blocks of one stock as rows and turns them into cell texts, colours and a handle that
 * can be opened. A request stores the stock, empties the rows and sends the query; takeAnswer
 * later refills dataArrM and emits reloadData, at which a listener reads the cells again. The
 * stored stock ties the steps together: it decides whether an answer still counts, and its market
 * joins a row's type to form the data type of the block opened.
 */
#include "market/hk/QZSpecifiedSectionLogic.h"

#include "common/QZSkinThemeManager.h"

#include "common/CommonTools.h"
#include "protocol/Request.h"

#include "BlockFundFlowMessages.pb.h"
#include "PBEnvelope.pb.h"

QZSpecifiedSectionLogic::QZSpecifiedSectionLogic(QObject *parent) : QObject(parent) {}

QStringList QZSpecifiedSectionLogic::columnIdentifiers()
{
    return {QStringLiteral("sectionName"), QStringLiteral("zf"), QStringLiteral("stockCount"), QStringLiteral("type")};
}

QString QZSpecifiedSectionLogic::windowTitle(const QZStockItem &stock)
{
    return QStringLiteral("所属板块(") + stock.securityCode() + QLatin1Char(' ') + stock.name() + QLatin1Char(')');
}

void QZSpecifiedSectionLogic::clearDataAction()
{
    dataArrM.clear();
    Q_EMIT reloadData();
}

bool QZSpecifiedSectionLogic::requestSpecifiedSectionWithItem(const QZStockItem &stock)
{
    // Stocks are compared by code alone. With no rows, because the answer is still awaited or was
    // empty, the same stock is asked for again.
    if (m_item && m_item->securityCode() == stock.securityCode() && !dataArrM.isEmpty())
        return false;
    // Stored before the signals and the send: listeners may read item(), and the answer is checked
    // against it.
    m_item = stock;
    clearDataAction();
    Q_EMIT titleChanged(windowTitle(stock));
    HqPublicQueryBelongBlockRequest request;
    request.set_securitycode(stock.securityCode().toStdString());
    request.set_datatype(stock.dataType().toStdString());
    request.set_infotype("1");
    request.set_offset("0");
    request.set_limit("100");
    qz::Request::Options options;
    options.sockets = m_sockets;
    // A quick change of stock supersedes the earlier stock's request.
    options.channel = QStringLiteral("belong");
    // The code travels with the request and comes back as the callback's second argument.
    options.context = stock.securityCode();
    qz::Request::send<HqBelongBlockBySecurityCodesResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqPublicQueryBelongBlockRequestMsgType, &request,
        [this](const HqBelongBlockBySecurityCodesResponse &answer, const QVariant &code) {
            // If the user moves from 00700 to 00005 before the first answer arrives, that answer
            // carries "00700", differs from m_item and is dropped.
            if (m_item && code.toString() == m_item->securityCode())
                takeAnswer(answer);
        },
        options);
    return true;
}

void QZSpecifiedSectionLogic::takeAnswer(const HqBelongBlockBySecurityCodesResponse &answer)
{
    if (answer.data_size() == 0) {
        // This emits reloadData itself, so the early return avoids a second signal.
        clearDataAction();
        return;
    }
    dataArrM.clear();
    // The values follow the order in which Row declares its members. All five are QString, so a
    // swapped pair would still compile and show up in the wrong column.
    for (const HqBelongBlockBySecurityCodesVO &vo : answer.data())
        dataArrM.append({QString::fromStdString(vo.industryname()), QString::fromStdString(vo.rise()),
                         QString::fromStdString(vo.total()), QString::fromStdString(vo.type()),
                         QString::fromStdString(vo.industrycode())});
    Q_EMIT reloadData();
}

QColor QZSpecifiedSectionLogic::plainTextColor()
{
    // Black on the white skin; on the dark skin's table black would not be
    // seen, so the skin's main text colour.
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    return skin->skinID() == 0 ? QColor(Qt::black) : skin->colorForName(QStringLiteral("kTheme_t_main"));
}

// A row out of range gives an empty text in the plain colour, and so does an unknown identifier,
// so a caller need not check either first.
QZSpecifiedSectionLogic::Cell QZSpecifiedSectionLogic::cellFor(const QString &identifier, qint64 row) const
{
    Cell cell;
    cell.color = plainTextColor();
    if (row < 0 || row >= dataArrM.size())
        return cell;
    const Row &r = dataArrM.at(row);
    const auto orDash = [](const QString &text) { return text.isEmpty() ? QStringLiteral("--") : text; };
    if (identifier == QLatin1String("sectionName")) {
        cell.text = orDash(r.industryName);
    } else if (identifier == QLatin1String("zf")) {
        cell.alignment = Qt::AlignRight;
        // An absent change shows dashes, while a text that is not a number parses as 0 and shows
        // "0.00".
        if (r.rise.isEmpty()) {
            cell.text = QStringLiteral("--");
        } else {
            const float v = r.rise.toFloat();
            // The sign is tested before rounding: "1.234" gives "+1.23%", "-0.5" gives "-0.50%",
            // and "0.004" gives "+0.00%" in the rise colour. The plus is written by hand because
            // the format adds only a minus.
            if (v > 0) {
                cell.color = riseColor();
                cell.text = QString::asprintf("+%.2f", double(v)) + QLatin1Char('%');
            } else if (v < 0) {
                cell.color = fallColor();
                cell.text = QString::asprintf("%.2f", double(v)) + QLatin1Char('%');
            } else {
                cell.text = QString::asprintf("%.2f", double(v));
            }
        }
    } else if (identifier == QLatin1String("stockCount")) {
        cell.alignment = Qt::AlignRight;
        cell.text = orDash(r.total);
    } else if (identifier == QLatin1String("type")) {
        cell.alignment = Qt::AlignHCenter;
        if (r.type.isEmpty())
            cell.text = QStringLiteral("--");
        else if (r.type == QLatin1String("1"))
            cell.text = QStringLiteral("行业");
        else if (r.type == QLatin1String("2"))
            cell.text = QStringLiteral("概念");
        else if (r.type == QLatin1String("3"))
            cell.text = QStringLiteral("指数");
    }
    return cell;
}

std::optional<QZStockItem> QZSpecifiedSectionLogic::blockOfRow(qint64 row) const
{
    if (!m_item || row < 0 || row >= dataArrM.size())
        return std::nullopt;
    // No branch below matches -1, so a market still at that value yields no code.
    qint64 market = -1;
    CommonTools::judgeMarket(&market, nullptr, m_item->dataType());
    const Row &r = dataArrM.at(row);
    // Kind 0 stands for a type other than "1", "2" or "3" and fails every test below.
    const int kind = r.type == QLatin1String("1") ? 1 : r.type == QLatin1String("2") ? 2 : r.type == QLatin1String("3") ? 3 : 0;
    QString code;
    // Market 0 with type "2" gives "hk2". Market 1 has no third kind, so type "3" leaves the code
    // empty and the row opens nothing.
    if (market == 0 && kind)
        code = QStringLiteral("hk%1").arg(kind);
    else if (market == 1 && (kind == 1 || kind == 2))
        code = QStringLiteral("hs%1").arg(kind);
    else if (market == 2 && kind)
        code = QStringLiteral("us%1").arg(kind);
    if (code.isEmpty())
        return std::nullopt;
    const QZStockItem handle = QZStockItem::itemWithCode(r.industryCode, r.industryName, code);
    if (!QZStockItem::isValid(handle))
        return std::nullopt;
    return handle;
}
