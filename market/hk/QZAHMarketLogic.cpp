/*
 * Runs the A+H premium list and tells its widget through signals what to redraw. A request goes
 * out through sendList; its answer comes back to pageAnswer, which appends rows and moves pbOffset
 * on, or to refreshAnswer, which updates rows already held. The two offsets, pbOffset and
 * pbLastReqOffset, decide whether an answer still fits the list. A selection sets selectRow at
 * once, and after a short wait the row is copied to currentSelectedStockItem and handed to the
 * right panel. Alert signs come by a separate request for the visible rows and are written into
 * the same rows.
 */
#include "market/hk/QZAHMarketLogic.h"

#include "session/member/QZMemberWatchlist.h"
#include "common/CommonTools.h"
#include "common/QZKeyValueConversion.h"
#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "market/list/QZMarketListRules.h"
#include "market/module/QZMarketTool.h"
#include "platform/QZScheduler.h"
#include "protocol/Request.h"
#include "session/config/QZClientConfig.h"
#include "uikit/QZStackArea.h"
#include "uikit/grid/QZTableGridActionCell.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridHeaderCell.h"
#include "uikit/grid/QZTableGridImageCell.h"
#include "uikit/views/QZTextAlignment.h"
#include "uikit/web/QZCompanyProfileUrl.h"

#include "AlertCondOrderMessages.pb.h"
#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAHMarket, "qz.market.hk.ah")

namespace {

QColor ahColor(const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); }

// The row number is centred and the H code and name are left-aligned. Every other column, the A
// code and name included, is right-aligned.
int ahAlignment(const QString &id)
{
    if (id == QLatin1String("num"))
        return int(qz::TextAlignment::Center);
    if (id == QLatin1String("hkSecurityCode") || id == QLatin1String("hkSecurityName"))
        return int(qz::TextAlignment::Left);
    return int(qz::TextAlignment::Right);
}

} // namespace

QZAHMarketLogic::QZAHMarketLogic(QObject *parent) : QObject(parent), m_lifetime(this)
{
    // The columnsChanged signal sent from here reaches nobody, as nothing can be connected during
    // construction. A widget has to read arrColumns() itself the first time.
    readColors();
    configGridTableView();
}

QZAHMarketLogic::~QZAHMarketLogic() = default;

// The pointers are kept, not owned. They are read when a request is sent, so a change here affects
// the next request. The platform one serves the alert sign request alone.
void QZAHMarketLogic::setSockets(QZSocketManager *quote, QZSocketManager *platform)
{
    m_quoteSockets = quote;
    m_platformSockets = platform;
}

// ---- Columns ------------------------------------------------------------------------

const std::vector<QZAHMarketLogic::ColumnSpec> &QZAHMarketLogic::columnSet()
{
    // An identifier has several uses: it picks the alignment and cell type, selects the branch in
    // cellValue and, where no branch matches, is the key looked up in the row. Renaming one means
    // changing all of these. Tags tell columns apart in the header menu, so they must stay unique,
    // but they need not ascend: 991 stands between 984 and 985.
    static const std::vector<ColumnSpec> set{
        {"num", "序号", 889, 60},
        {"hkSecurityCode", "H代码", 977, 86},
        {"hkSecurityName", "H名称", 978, 170},
        {"premiumLimited", "溢价率H/A%", 979, 86},
        {"hkLastPrice", "H最新价", 980, 86},
        {"hkHighAndLowLimited", "H涨跌幅%", 981, 86},
        {"hkHighAndLow", "H涨跌额", 982, 86},
        {"hkTurnOverRatio", "H换手率%", 983, 86},
        {"totalMarketCap", "总市值", 984, 86},
        {"ashareSecurityCode", "A代码", 991, 170},
        {"ashareSecurityName", "A名称", 985, 86},
        {"ashareLastPrice", "A最新价", 986, 86},
        {"ashareHighAndLowLimited", "A涨跌幅", 987, 86},
        {"ashareHighAndLow", "A涨跌额", 988, 86},
        {"ashareTurnOverRatio", "A换手率%", 989, 86},
    };
    return set;
}

// Rebuilds the columns in the order of columnSet(), which undoes any moves made from the header
// menu.
void QZAHMarketLogic::configGridTableView()
{
    // The grid holds this very list, so it is refilled, not replaced.
    m_arrColumns->clear();
    for (const ColumnSpec &spec : columnSet()) {
        const QString id = QString::fromLatin1(spec.identifier);
        // Only the H code and H name get a cell class of their own, as cellValue gives these two
        // the real-time flag and the alert sign. For the rest the pointer stays null.
        std::shared_ptr<QZTableGridCell> dataCell;
        if (id == QLatin1String("hkSecurityCode"))
            dataCell = std::make_shared<QZTableGridImageCell>();
        else if (id == QLatin1String("hkSecurityName"))
            dataCell = std::make_shared<QZTableGridActionCell>();
        m_arrColumns->push_back(qz::marketlist::makeColumn(id, QString::fromUtf8(spec.title), spec.tag, spec.width,
                                                           std::move(dataCell), ahAlignment(id)));
    }
    Q_EMIT columnsChanged();
}

// Gives an empty string for a column out of range. The position is the current one, after any
// moves, so callers must not assume the order of columnSet().
QString QZAHMarketLogic::identifierAt(qint64 column) const
{
    return column >= 0 && column < numberOfColumns() ? (*m_arrColumns)[size_t(column)]->identifier() : QString();
}

// The move is made in the list the grid also holds, so a redraw is enough to show it. Nothing is
// signalled when no column moved.
void QZAHMarketLogic::moveColumnInFrontOfRightClicked(qint64 tag)
{
    if (qz::marketlist::moveColumnInFront(*m_arrColumns, tag, m_rightClickTag))
        Q_EMIT reloadVisibleData();
}

// ---- Requests -----------------------------------------------------------------------

void QZAHMarketLogic::sendList(const QString &offset, bool refresh)
{
    HqQueryAhkListRequest request;
    // Key and order stay null until sortDescriptorsDidChange sets both, so requests before the
    // first header click use the defaults.
    request.set_order((sortAsc.isNull() ? QString::fromLatin1(kDefaultOrder) : sortAsc).toStdString());
    request.set_key((sortKey.isNull() ? QString::fromLatin1(kDefaultKey) : sortKey).toStdString());
    request.set_offset(offset.toStdString());
    request.set_limit(pbLimit.toStdString());
    // Stores the list's position, not the offset sent. A refresh asks from "0" while pbOffset may
    // be "200"; storing "0" would make refreshAnswer drop its answer.
    pbLastReqOffset = pbOffset;
    qz::Request::Options options;
    options.channel = refresh ? QStringLiteral("refresh") : QStringLiteral("page");
    options.sockets = m_quoteSockets;
    if (refresh) {
        qz::Request::send<HqQueryAhkListResponse>(
            m_lifetime.owner(), qz::Request::Connection::Quote, HqQueryAhkListRequestMsgType, &request,
            [this](const HqQueryAhkListResponse &answer) { refreshAnswer(answer); }, options);
    } else {
        qz::Request::send<HqQueryAhkListResponse>(
            m_lifetime.owner(), qz::Request::Connection::Quote, HqQueryAhkListRequestMsgType, &request,
            [this](const HqQueryAhkListResponse &answer) { pageAnswer(answer); }, options);
    }
}

// Asks for the rows after those already held. To reload from the top, set pbOffset to "0" first,
// as needSwitchBMP and bmpRefresh do.
void QZAHMarketLogic::requestAHList() { sendList(pbOffset, false); }

void QZAHMarketLogic::refreshAHList()
{
    // No refresh is sent while the user scrolls. The next call after scrollEnded() goes through.
    if (isScrollViewing)
        return;
    // A refresh answer never adds rows, so an empty list needs a page request to get its first
    // ones.
    if (dataArrM.isEmpty()) {
        requestAHList();
        return;
    }
    sendList(QStringLiteral("0"), true);
}

void QZAHMarketLogic::reqRefshStockDetail() { Q_EMIT threeSecondsRefresh(); }

// Sends nothing itself. The old rows stay on show until a page answer arrives with pbOffset at
// "0", and isFirstIn then makes that answer select the first row.
void QZAHMarketLogic::startOver()
{
    selectRow = -1;
    isFirstIn = true;
    pbOffset = QStringLiteral("0");
}

void QZAHMarketLogic::pageAnswer(const HqQueryAhkListResponse &answer)
{
    // The position has moved since the last request, so these rows no longer follow the ones held.
    // For example, a page asked for at "200" is dropped if startOver() has since set pbOffset to
    // "0".
    if (pbLastReqOffset != pbOffset)
        return;
    qCInfo(lcAHMarket, "AH拉取列表回调：count = %ld", long(answer.data_size()));
    // The old rows go only now that their replacements are here, so the grid isn't blank during
    // the request.
    if (pbOffset == QLatin1String("0"))
        dataArrM.clear();
    for (const HqAhkListDataVO &record : answer.data())
        dataArrM.append(QZMarketAHListModel::fromRecord(record));
    // Moves on by the number of rows received, not by pbLimit: 150 rows at offset "0" make it
    // "150". An empty answer leaves it unchanged.
    pbOffset = QString::number(pbOffset.toLongLong() + answer.data_size());
    // The grid takes the rows before the first of them is selected.
    Q_EMIT reloadData();
    if (isFirstIn) {
        selectRowAndUpdateRightView();
        isFirstIn = false;
    }
}

void QZAHMarketLogic::refreshAnswer(const HqQueryAhkListResponse &answer)
{
    // Also drops a refresh overtaken by a page. If both were sent at "200" and the page brings 150
    // rows first, pbOffset is "350" while pbLastReqOffset is still "200".
    if (pbLastReqOffset != pbOffset)
        return;
    for (const HqAhkListDataVO &record : answer.data()) {
        if (dataArrM.isEmpty())
            return;
        QZMarketAHListModel fresh = QZMarketAHListModel::fromRecord(record);
        for (QZMarketAHListModel &row : dataArrM) {
            // Rows are matched by H code and replaced where they stand. The order on screen stays
            // as it was, and a code not in the list is ignored.
            if (row.hkSecurityCode() == fresh.hkSecurityCode()) {
                // The whole row is about to be overwritten, so the sign set by
                // refreshStockWarningSign has to be carried over.
                fresh.warningSign = row.warningSign;
                row = fresh;
                break;
            }
        }
    }
    if (dataArrM.isEmpty())
        return;
    Q_EMIT reloadVisibleData();
    if (selectRow >= 0 && selectRow < dataArrM.size())
        Q_EMIT selectGridRow(selectRow);
}

void QZAHMarketLogic::setVisibleRowRange(qint64 start, qint64 length)
{
    m_visibleStart = start;
    m_visibleLength = length;
}

// Asks for the signs of the rows on screen only, so the widget must keep setVisibleRowRange up to
// date. Sends nothing during a scroll or when the start lies outside the list, such as the initial
// -1.
void QZAHMarketLogic::refreshStockWarningSign()
{
    if (isScrollViewing || dataArrM.isEmpty() || m_visibleStart < 0 || m_visibleStart >= dataArrM.size())
        return;
    StockRemindSignGetRequest request;
    // Cuts the range at the end of the list: with 200 rows, start 190 and length 30, rows 190 to
    // 199 are asked for.
    const qint64 end = std::min<qint64>(dataArrM.size(), m_visibleStart + m_visibleLength);
    for (qint64 i = m_visibleStart; i < end; ++i)
        request.add_stockcode(dataArrM.at(i).hkSecurityCode().toStdString());
    qz::Request::Options options;
    options.channel = QStringLiteral("remindSigns");
    options.sockets = m_platformSockets;
    qz::Request::send<StockRemindSignMapResponse>(
        m_lifetime.owner(), qz::Request::Connection::Platform, StockRemindSignRequestMsgType, &request,
        [this](const StockRemindSignMapResponse &answer) {
            // The sign shows at the next redraw.
            for (const StockRemindSign &sign : answer.stockremindsign()) {
                // Rows are found again by code, since the list may have been reloaded or sorted
                // while the request was under way.
                const QString code = QString::fromStdString(sign.stockcode());
                for (auto &row : dataArrM) {
                    if (row.hkSecurityCode() == code)
                        row.warningSign = QString::fromStdString(sign.sign());
                }
            }
        },
        options);
}

// ---- Sorting --------------------------------------------------------------------------

void QZAHMarketLogic::sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors)
{
    // With no sort given, the current key, order and rows are kept.
    if (descriptors.empty())
        return;
    const qz::QZSortDescriptor &first = descriptors.front();
    sortKey = first.key;
    sortAsc = first.ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    if (selectRow != -1)
        Q_EMIT selectGridRow(selectRow);
    // With pbOffset at "0" the answer replaces the rows rather than adding to them, and isFirstIn
    // makes it select the first row of the new order.
    isFirstIn = true;
    pbOffset = QStringLiteral("0");
    requestAHList();
}

// Changes only the arrows and redraws the rows held. The request for newly sorted rows comes from
// sortDescriptorsDidChange.
void QZAHMarketLogic::didClickGridColumn(qint64 column, const std::vector<qz::QZSortDescriptor> &descriptors)
{
    qz::marketlist::setSortArrows(*m_arrColumns, column, descriptors);
    Q_EMIT headerSortChanged();
    Q_EMIT reloadData();
}

// ---- Cells ----------------------------------------------------------------------------

void QZAHMarketLogic::readColors()
{
    m_textColor = ahColor("kTheme_t_main");
    m_selfCodeColor = ahColor("kTheme_t_self_code");
    m_riseColor = ahColor("kTheme_main_rise");
    m_fallColor = ahColor("kTheme_main_fall");
    m_stopColor = ahColor("kTheme_main_stop");
    m_oddColor = ahColor("kTheme_grid_item");
    m_evenColor = ahColor("kTheme_grid_item_ex");
}

bool QZAHMarketLogic::inWatchlist(const QString &code)
{
    return !code.isEmpty() && qz::memberwatchlist::holdsCode(code);
}

// Works out text, colour and marks of one cell. Out of range it returns the default cell, which
// the widget treats as having no value, so the grid may ask for rows that have just gone.
QZAHMarketLogic::CellValue QZAHMarketLogic::cellValue(qint64 column, qint64 row) const
{
    CellValue cell;
    if (row < 0 || row >= dataArrM.size() || column < 0 || column >= numberOfColumns())
        return cell;
    cell.isNil = false;
    cell.textColor = m_textColor;
    const QString id = identifierAt(column);
    const QZMarketAHListModel &r = dataArrM.at(row);
    // Colours by the sign of the text given: "0.35" rises, "0" is unchanged, "-0.35" falls. Price
    // and percent cells pass the change amount, so the three related cells of a share have the
    // same colour.
    const auto bySign = [this](const QString &change) {
        const double v = QZKeyValueConversion::doubleFromText(change);
        return v > 0 ? m_riseColor : (v == 0 ? m_stopColor : m_fallColor);
    };
    const auto shown = [](const QString &value) { return QZBaseMarketListLogic::getUnemptyString(value); };
    // Adds the sign to the value: "2.5" becomes "2.5%", and an empty value becomes "--" rather
    // than a lone "%".
    const auto percent = [](const QString &value) {
        return value.isEmpty() ? QStringLiteral("--") : value + QLatin1Char('%');
    };
    if (id == QLatin1String("num")) {
        cell.text = QString::number(row + 1);
    } else if (id == QLatin1String("hkSecurityCode")) {
        cell.text = shown(r.hkCodeShowed());
        if (inWatchlist(r.hkSecurityCode()))
            cell.textColor = m_selfCodeColor;
        cell.isRealTime = r.isRealTime;
    } else if (id == QLatin1String("hkSecurityName")) {
        cell.text = shown(r.hkSecurityName);
        if (inWatchlist(r.hkSecurityCode()))
            cell.textColor = m_selfCodeColor;
        cell.warningSign = r.warningSign;
    } else if (id == QLatin1String("hkLastPrice")) {
        cell.text = shown(r.hkLastPrice);
        cell.textColor = bySign(r.hkHighAndLow);
    } else if (id == QLatin1String("hkHighAndLowLimited")) {
        cell.text = percent(r.hkHighAndLowLimited);
        cell.textColor = bySign(r.hkHighAndLow);
    } else if (id == QLatin1String("hkHighAndLow")) {
        cell.text = shown(r.hkHighAndLow);
        cell.textColor = bySign(r.hkHighAndLow);
    } else if (id == QLatin1String("ashareSecurityCode")) {
        cell.text = shown(r.ashareCodeShowed());
    } else if (id == QLatin1String("ashareLastPrice")) {
        cell.text = shown(r.ashareLastPrice);
        cell.textColor = bySign(r.ashareHighAndLow);
    } else if (id == QLatin1String("ashareHighAndLowLimited")) {
        cell.text = percent(r.ashareHighAndLowLimited);
        cell.textColor = bySign(r.ashareHighAndLow);
    } else if (id == QLatin1String("ashareHighAndLow")) {
        cell.text = shown(r.ashareHighAndLow);
        cell.textColor = bySign(r.ashareHighAndLow);
    } else {
        // Columns without a rule of their own, such as premium, turnover, market value and the A
        // name, read the row by identifier and keep the main text colour.
        cell.text = shown(r.valueForKey(id).toString());
    }
    return cell;
}

QZAHMarketLogic::DelayTip QZAHMarketLogic::delayTip(qint64 row, const QPointF &mouse, const QRectF &cellFrame,
                                                    QRectF *iconRect) const
{
    if (row < 0 || row >= dataArrM.size())
        return DelayTip::Leave;
    return qz::marketlist::delayTip(dataArrM.at(row).isRealTime, mouse, cellFrame, iconRect);
}

// ---- Selection --------------------------------------------------------------------------

void QZAHMarketLogic::selectionChanged(qint64 firstSelectedRow, bool immediate)
{
    if (firstSelectedRow < 0 || firstSelectedRow >= dataArrM.size())
        return;
    // Set before the wait, so the row menu and a sort in the meantime already see the new row.
    // Only the hand-over to the right panel is delayed.
    selectRow = firstSelectedRow;
    if (immediate) {
        selectionSettled();
        return;
    }
    qz::marketlist::settleAfter(m_lifetime, m_tableSelTimer, kSelectionDebounceMs, [this] { selectionSettled(); });
}

void QZAHMarketLogic::selectionSettled()
{
    m_tableSelTimer.reset();
    // The range is tested again because the list may have been replaced by a shorter one during
    // the wait.
    if (selectRow >= 0 && selectRow < dataArrM.size()) {
        currentSelectedStockItem = dataArrM.at(selectRow);
        refreshRightViewData(dataArrM.at(selectRow));
    }
}

// Describes the H share only. The panel, detail page, alerts and trading are therefore opened for
// the H share, never for the A share in the same row.
QZStockItem QZAHMarketLogic::stockItemOf(const QZMarketAHListModel &row)
{
    return QZStockItem::itemWithCode(row.hkSecurityCode(), row.hkSecurityName, row.hkDataType);
}

std::optional<QZStockItem> QZAHMarketLogic::stockItemAt(qint64 row) const
{
    if (row < 0 || row >= dataArrM.size())
        return std::nullopt;
    return stockItemOf(dataArrM.at(row));
}

void QZAHMarketLogic::refreshRightViewData(const QZMarketAHListModel &row)
{
    const QZStockItem item = stockItemOf(row);
    // A row that gives no valid item leaves the panel and the main window's current stock as they
    // were.
    if (!QZStockItem::isValid(item))
        return;
    // The row may be currentSelectedStockItem itself, as when viewDidAppear calls; the assignment
    // then copies it onto itself.
    currentSelectedStockItem = row;
    QZMainWindowHook::setCurrentSelectedStockItem(&item);
    Q_EMIT sendData({{"isUSAView", 0}, {"item", QVariant::fromValue(item)}, {"isETF", 0}});
}

void QZAHMarketLogic::selectRowAndUpdateRightView()
{
    if (dataArrM.isEmpty() || !QZStockItem::isValid(stockItemOf(dataArrM.first())))
        return;
    // A list out of sight (the page's first load) keeps the panel on the
    // list shown; it hands its row over when it appears.
    if (m_lifetime.isShown())
        refreshRightViewData(dataArrM.first());
    else
        currentSelectedStockItem = dataArrM.first();
    selectRow = 0;
    Q_EMIT selectGridRow(0);
}

// Besides opening the stock, saves the whole list in its current order together with the chosen
// item. A row out of range, as when nothing is selected, does nothing.
void QZAHMarketLogic::jumpToDetailStock(qint64 row)
{
    const auto item = stockItemAt(row);
    if (!item)
        return;
    qz::marketlist::openDetail(*item);
    QList<QZStockItem> rows;
    rows.reserve(dataArrM.size());
    for (const auto &r : std::as_const(dataArrM))
        rows.append(stockItemOf(r));
    QZMarketTool::saveMarketListArrM(rows, *item);
}

QList<QZAHMarketLogic::MenuTag> QZAHMarketLogic::rightClickMenuItems(qint64 row) const
{
    QList<MenuTag> items;
    const auto item = stockItemAt(row);
    if (!item)
        return items;
    qz::marketlist::appendAlertAndTradeItems(items, item->dataType(), stockListType);
    return items;
}

// Acts on selectRow, not on a row passed in, so the widget has to set selectRow to the clicked row
// before the menu opens.
void QZAHMarketLogic::menuAction(MenuTag tag)
{
    const auto item = stockItemAt(selectRow);
    if (!item)
        return;
    if (tag == QZBaseMarketListLogic::Warning) {
        QZMainWindowHook::stockWarning(*item);
    } else if (tag == QZBaseMarketListLogic::Trade) {
        qz::marketlist::openTrade(*item);
    }
}

void QZAHMarketLogic::handleClickEventsCallBackColIdx(qint64 column, qint64 row)
{
    (void)column;
    if (row < 0 || row >= dataArrM.size())
        return;
    // The range test above is the same one stockItemAt makes, so its result holds a value here.
    qz::marketlist::openAlertsIfSigned(dataArrM.at(row).warningSign, *stockItemAt(row));
}

bool QZAHMarketLogic::f10Allowed() const
{
    if (!currentSelectedStockItem)
        return false;
    qint64 market = 3;
    // Starts at -1 so that F10 stays closed unless judgeMarket sets the type to 0.
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, currentSelectedStockItem->hkDataType);
    return stockType == 0;
}

std::optional<QUrl> QZAHMarketLogic::f10Url() const
{
    if (!f10Allowed())
        return std::nullopt;
    // f10Allowed() has already made sure that a stock is selected, so it can be dereferenced here.
    return qz::companyProfileUrl(QZClientConfig::shareClientConfig()->urls().companyProfile,
                                 currentSelectedStockItem->hkSecurityCode(), currentSelectedStockItem->hkDataType);
}

// ---- Level-2 and the view -----------------------------------------------------------------

bool QZAHMarketLogic::showsBmpBar() { return !QZBaseMarketListLogic::canReadLv2(); }

QRectF QZAHMarketLogic::gridFrame(const QSizeF &view, bool barShown)
{
    if (!barShown)
        return QRectF(QPointF(0, 0), view);
    // The bar takes the top 50: a 600 by 400 view leaves the grid 600 by 350 at y 50. A view lower
    // than the bar gives height 0, not a negative one.
    return QRectF(0, kBmpBarHeight, view.width(), std::max(0.0, view.height() - kBmpBarHeight));
}

void QZAHMarketLogic::viewDidAppear()
{
    m_lifetime.appear();
    // With the bar on show no row counts as selected, yet currentSelectedStockItem is kept and
    // still handed to the panel below.
    if (showsBmpBar())
        selectRow = -1;
    Q_EMIT bmpBarWanted(showsBmpBar());
    Q_EMIT refreshLayoutRightView(true);
    if (currentSelectedStockItem)
        refreshRightViewData(*currentSelectedStockItem);
    // The name must match the posted one letter for letter, its odd spelling included.
    m_lifetime.observe(QStringLiteral("KQZNotificaitonLev2Switch"), [this](const QZNotification &) { needSwitchBMP(); });
}

void QZAHMarketLogic::viewDidDisappear(QObject *view)
{
    m_lifetime.disappear();
    qz::QZStackEntry entry{view, QStringLiteral("2")};
    QZStackArea::shareStackManager()->push(entry);
}

// Reloads the list from the top. With the bar shown, the selection is dropped and the first row
// chosen when the answer comes; without it, selectRow stays as it is.
void QZAHMarketLogic::needSwitchBMP()
{
    pbOffset = QStringLiteral("0");
    if (showsBmpBar()) {
        selectRow = -1;
        isFirstIn = true;
    }
    Q_EMIT bmpBarWanted(showsBmpBar());
    requestAHList();
}

// Reloads from the top but leaves isFirstIn alone, so the answer doesn't by itself move the
// selection to the first row.
void QZAHMarketLogic::bmpRefresh()
{
    pbOffset = QStringLiteral("0");
    requestAHList();
}
