#include "market/list/QZMarketListRules.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "market/list/QZListRecordRows.h"
#include "market/module/QZMarketTool.h"
#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "protocol/Request.h"
#include "session/records/QZStockItem.h"
#include "uikit/QZStackArea.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridHeaderCell.h"
#include "session/config/QZClientConfig.h"
#include "uikit/web/QZCompanyProfileUrl.h"

#include "AlertCondOrderMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QHash>
#include <QUrl>

#include <algorithm>

namespace qz::marketlist {

std::shared_ptr<QZGridColumn> makeColumn(const QString &identifier, const QString &title, qint64 tag, double width,
                                         std::shared_ptr<QZTableGridCell> dataCell, int alignment)
{
    auto column = std::make_shared<QZGridColumn>(identifier);
    column->setTitle(title);
    column->setColTag(tag);
    column->setCurrentWidth(width);
    if (dataCell)
        column->setDataCell(std::move(dataCell));
    if (column->dataCell())
        column->dataCell()->setAlignment(alignment);
    if (column->headerCell())
        column->headerCell()->setAlignment(alignment);
    column->setMaxWidth(QZBaseMarketListLogic::kColumnMaxWidth);
    column->setMinWidth(QZBaseMarketListLogic::kColumnMinWidth);
    column->setSortDescriptor(QZSortDescriptor{identifier, true, QStringLiteral("compare:")});
    return column;
}

bool takeSharedSort(QString &key, QString &asc)
{
    const QZMarketTool *tool = QZMarketTool::shareTool();
    if (tool->sortKey().isEmpty() || tool->sortAsc().isEmpty())
        return false;
    if (tool->sortKey() == key && tool->sortAsc() == asc)
        return false;
    key = tool->sortKey();
    asc = tool->sortAsc();
    return true;
}

bool moveColumnInFront(QZGridColumnArray &columns, qint64 tag, qint64 targetTag)
{
    const auto indexOfTag = [&columns](qint64 t) -> qint64 {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i]->colTag() == t)
                return qint64(i);
        }
        return -1;
    };
    const qint64 from = indexOfTag(tag);
    const qint64 target = indexOfTag(targetTag);
    if (from < 0 || target < 0 || from == target)
        return false;
    auto moved = columns[size_t(from)];
    columns.erase(columns.begin() + from);
    columns.insert(columns.begin() + (from < target ? target - 1 : target), moved);
    return true;
}

void setSortArrows(const QZGridColumnArray &columns, qint64 column, const std::vector<QZSortDescriptor> &descriptors)
{
    for (size_t i = 0; i < columns.size(); ++i) {
        const auto &header = columns[i]->headerCell();
        if (!header)
            continue;
        if (qint64(i) == column) {
            const auto descriptor = columns[i]->sortDescriptor();
            bool ascending = descriptor ? descriptor->ascending : true;
            if (!descriptors.empty() && descriptor && descriptors.front().key == descriptor->key)
                ascending = descriptors.front().ascending;
            header->setSortAscending(ascending, 0);
        } else {
            header->setSortAscending(true, 1);
        }
    }
}

QZBaseMarketListLogic::DelayTip delayTip(const QString &isRealTime, const QPointF &mouse, const QRectF &cellFrame,
                                         QRectF *iconRect)
{
    if (isRealTime != QLatin1String("0"))
        return QZBaseMarketListLogic::DelayTip::Leave;
    const QRectF icon(cellFrame.x() + cellFrame.width() - 23, cellFrame.y() + 3, 20, 20);
    if (iconRect)
        *iconRect = icon;
    return icon.contains(mouse) ? QZBaseMarketListLogic::DelayTip::Show : QZBaseMarketListLogic::DelayTip::Hide;
}

void appendAlertAndTradeItems(QList<QZBaseMarketListLogic::MenuTag> &items, const QString &dataType,
                              qint64 stockListType)
{
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, dataType);
    if (stockType != 6 && stockType != 7)
        items << QZBaseMarketListLogic::Warning;
    if (stockType != 1 && stockType != 8 && market != 1 && stockListType != 3)
        items << QZBaseMarketListLogic::Trade;
}

void openDetail(const QZStockItem &item)
{
    QZMainWindowHook::swithToModuleWithStock(QZMainWindowHook::kStockTab, &item);
    rememberDetail(item);
}

void rememberDetail(const QZStockItem &item)
{
    QZStackArea::shareStackManager()->pushPreView(
        {{"module", "stock"},
         {"bottomFastViewSelTab", "0"},
         {"mainStockChartSelTab", "0"},
         {"optionalListSelModel",
          QVariantMap{{"code", item.securityCode()}, {"name", item.name()}, {"dataType", item.dataType()}}}});
}

void openTrade(const QZStockItem &item)
{
    QZMainWindowHook::swithToModuleWithStock(5, &item);
    QZStackArea::shareStackManager()->pushPreView({{"module", "trade"}});
}

void openAlertsIfSigned(const QString &warningSign, const QZStockItem &item)
{
    if (warningSign.isEmpty() || warningSign == QLatin1String("0"))
        return;
    QZMainWindowHook::myWarningListRequest(QVariant::fromValue(item));
}

void settleAfter(ScreenLifetime &lifetime, std::shared_ptr<QZScheduledTimer> &timer, qint64 delayMs,
                 std::function<void()> settled)
{
    const qint64 due = QZClock::shared()->currentMSecsSinceEpoch() + delayMs;
    if (timer && timer->isValid()) {
        timer->setFireDate(due);
        return;
    }
    timer = lifetime.after(delayMs, std::move(settled));
}

std::pair<qint64, qint64> visibleRows(qint64 start, qint64 length, qint64 count)
{
    if (start < 0 || start >= count || length <= 0)
        return {0, 0};
    return {start, std::min<qint64>(length, count - start)};
}

QString detailCodesJson(const QList<QPair<QString, QString>> &codesAndTypes)
{
    QStringList objects;
    objects.reserve(codesAndTypes.size());
    for (const auto &pair : codesAndTypes)
        objects.append(QStringLiteral("{\"securityCode\":\"%1\",\"dataType\":\"%2\"}").arg(pair.first, pair.second));
    return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
}

QList<QPair<QString, QString>> remindSigns(const StockRemindSignMapResponse &answer)
{
    QList<QPair<QString, QString>> signs;
    signs.reserve(answer.stockremindsign_size());
    for (const StockRemindSign &sign : answer.stockremindsign())
        signs.append({QString::fromStdString(sign.stockcode()), QString::fromStdString(sign.sign())});
    return signs;
}

void askRemindSigns(QObject *owner, QZSocketManager *sockets, const QStringList &codes,
                    std::function<void(const QList<QPair<QString, QString>> &)> apply)
{
    StockRemindSignGetRequest request;
    for (const QString &code : codes)
        request.add_stockcode(code.toStdString());
    qz::Request::Options options;
    options.channel = QStringLiteral("signs");
    options.sockets = sockets;
    qz::Request::send<StockRemindSignMapResponse>(
        owner, qz::Request::Connection::Platform, StockRemindSignRequestMsgType, &request,
        [apply = std::move(apply)](const StockRemindSignMapResponse &answer) { apply(remindSigns(answer)); },
        options);
}

bool mergeQuotesKeepingSigns(QList<QZMraketSocketModel> &rows, const HqDetailBySecurityCodesResponse &answer,
                             bool dropEmptyName)
{
    return QZListRecordRows::mergeAllMatchesKeepingSigns(rows, answer, [dropEmptyName](const HqDetailBySecurityCodesVO &record) {
        return !dropEmptyName || !record.name().empty();
    });
}

std::optional<QUrl> f10Url(const std::optional<QZStockItem> &stock)
{
    if (!stock)
        return std::nullopt;
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, stock->dataType());
    if (stockType != 0)
        return std::nullopt;
    return qz::companyProfileUrl(QZClientConfig::shareClientConfig()->urls().companyProfile, stock->securityCode(),
                                 stock->dataType());
}

} // namespace qz::marketlist
