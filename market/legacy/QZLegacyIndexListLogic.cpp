/*
 * Runs a table that shows either a market's indexes (listType 0) or the constituents of one index,
 * with a policy object supplying what differs between markets. setListType empties the rows,
 * rebuilds the columns and asks for a list. The answer arrives whole in listAnswer or, for a paged
 * index, piece by piece in pageAnswer, and quoteAnswer later merges quotes into the same rows.
 * These paths share dataArrM, selectRow and isFirstIn: while isFirstIn is set, the first rows to
 * arrive select row 0 and fill the detail side. viewDidLoad has to run first, since it sets the
 * offset and page limit that paged requests send.
 */
#include "market/legacy/QZLegacyIndexListLogic.h"

#include "common/QZKeyValueConversion.h"
#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "market/hk/QZHKSectionListLogic.h"
#include "market/legacy/QZLegacyRowMenu.h"
#include "market/list/QZListRecordRows.h"
#include "market/list/QZMarketListRules.h"
#include "platform/QZScheduler.h"
#include "protocol/Request.h"
#include "uikit/QZStackArea.h"
#include "uikit/grid/QZTableGridActionCell.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridImageCell.h"
#include "uikit/views/QZTextAlignment.h"

#include "AlertCondOrderMessages.pb.h"
#include "BlockFundFlowMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcLegacyIndexList, "qz.market.legacy.index")

namespace {

// One column's fixed description. The tag names the column for the header menu whatever its
// position, and a column found in both sets below carries the same tag in each, although its title
// may differ (highPrice is 903 in both).
struct IndexColumn
{
    const char *identifier;
    const char *title;
    qint64 tag;
};

const QList<IndexColumn> &indexListColumns()
{
    // Built once on first use and handed out by reference. The order here is the first order on
    // screen; it does not follow the tags, as 912 stands between 902 and 903.
    static const QList<IndexColumn> set{
        {"num", "序号", 889},           {"securityCode", "代码", 890}, {"name", "名称", 891},
        {"lastPrice", "最新价", 892},   {"highAndLow", "涨跌额", 893}, {"highAndLowLimited", "涨跌幅", 894},
        {"volume", "成交量", 900},      {"turnOver", "成交额", 901},   {"openPrice", "今开", 902},
        {"preClosePrice", "昨收", 912}, {"highPrice", "最高价", 903},  {"lowPrice", "最低价", 904},
        {"PE", "市盈率", 906},          {"swing", "振幅", 908},        {"totalMarketCap", "市值", 909},
    };
    return set;
}

const QList<IndexColumn> &constituentColumns()
{
    static const QList<IndexColumn> set{
        {"num", "序号", 889},          {"securityCode", "代码", 890},       {"name", "名称", 891},
        {"lastPrice", "最新价", 892},  {"highAndLow", "涨跌额", 893},       {"highAndLowLimited", "涨跌幅", 894},
        {"bidPrice", "买一价", 895},   {"askPrice", "卖一价", 896},         {"bidVol", "买量", 898},
        {"askVol", "卖量", 899},       {"volume", "成交量", 900},           {"turnOver", "成交额", 901},
        {"openPrice", "今开", 902},    {"preClosePrice", "昨收", 912},      {"highPrice", "最高", 903},
        {"lowPrice", "最低", 904},     {"turnOverRatio", "换手率", 905},    {"avgTurnoverRate", "3日平均换手率", 941},
        {"speed", "涨速", 942},        {"PE", "市盈率", 906},               {"PB", "市净率", 943},
        {"totShr", "股本", 944},       {"swing", "振幅", 908},              {"relativeRatio", "量比", 910},
        {"entrustRatio", "委比", 911}, {"totalMarketCap", "市值", 909},     {"ssrq", "上市日期", 945},
    };
    return set;
}

QColor indexSkin(const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); }

} // namespace

// ---- Policy ----------------------------------------------------------------------------

const QZLegacyIndexListPolicy::Constituents *QZLegacyIndexListPolicy::constituentsOf(qint64 type) const
{
    // Null stands for "the index list itself", and callers branch on it. A type other than 0 that
    // matches no entry falls through to the last one, so with the hk() policy type 9 yields the
    // HSCCI.HK entry rather than null.
    if (type == 0 || constituents.isEmpty())
        return nullptr;
    for (const Constituents &c : constituents) {
        if (c.listType == type)
            return &c;
    }
    return &constituents.last();
}

qint64 QZLegacyIndexListPolicy::listTypeOpenedBy(const QString &securityCode, const QString &name) const
{
    for (const Constituents &c : constituents) {
        // An entry with a drillCode is matched by code alone, and the name is compared only when
        // that code is empty. The first match wins.
        if (c.drillCode.isEmpty() ? c.drillName == name : c.drillCode == securityCode)
            return c.listType;
    }
    // 0 is the index list's own type, so it can double as "this row opens no constituents";
    // jumpToDetailStock tests for it.
    return 0;
}

QStringList QZLegacyIndexListPolicy::identifiersFor(qint64 listType) const
{
    // The entries line up by position with those of titlesFor, so both must pick the same set and
    // add the blank entry under the same condition. With blankLastColumn the index list gives 16
    // entries, the last one empty, while setIdent still builds 15 grid columns.
    QStringList out;
    for (const IndexColumn &c : listType == 0 ? indexListColumns() : constituentColumns())
        out << QString::fromLatin1(c.identifier);
    if (listType == 0 && blankLastColumn)
        out << QString();
    return out;
}

QStringList QZLegacyIndexListPolicy::titlesFor(qint64 listType) const
{
    QStringList out;
    for (const IndexColumn &c : listType == 0 ? indexListColumns() : constituentColumns())
        out << QString::fromUtf8(c.title);
    if (listType == 0 && blankLastColumn)
        out << QString();
    return out;
}

QZLegacyIndexListPolicy QZLegacyIndexListPolicy::hk()
{
    // Only the constituents are set here; the page size, sort key and the rest keep the policy's
    // defaults. None of the three entries asks for paging.
    QZLegacyIndexListPolicy p;
    p.constituents = {
        {1, QStringLiteral("HSI.HK"), QStringLiteral("恒生指数")},
        {2, QStringLiteral("HSCEI.HK"), QStringLiteral("国企指数")},
        {3, QStringLiteral("HSCCI.HK"), QStringLiteral("红筹指数")},
    };
    return p;
}

QZLegacyIndexListPolicy QZLegacyIndexListPolicy::us()
{
    QZLegacyIndexListPolicy p;
    p.indexDataType = QStringLiteral("20001");
    // The two entries load differently: GSPC is paged, so it grows on scrolling and is sorted by
    // the server, while DJI comes in one answer and is sorted locally.
    p.constituents = {
        {1, QStringLiteral("DJI"), QString(), QStringLiteral("DJI"), false},
        {2, QStringLiteral("GSPC"), QString(), QStringLiteral("GSPC"), true},
    };
    p.isUSAView = true;
    // Turns off every Level-2 check in this class: no switch notice is observed, no bar is
    // signalled, and refreshIndexListData asks quotes of the visible rows for all users.
    p.basicQuoteBar = false;
    p.blankLastColumn = true;
    return p;
}

// ---- Core ------------------------------------------------------------------------------

QZLegacyIndexListLogic::QZLegacyIndexListLogic(QZLegacyIndexListPolicy policy, Services services,
                                               QObject *parent)
    : QZLegacyTableLogic(std::move(services), parent), m_policy(std::move(policy))
{
    // Gives the colours a value before the first paint, so that cellValue can be called right
    // after construction.
    beginDrawingPass();
}

QZLegacyIndexListLogic::~QZLegacyIndexListLogic() = default;

// ---- Columns ---------------------------------------------------------------------------

void QZLegacyIndexListLogic::setIdent(qint64 type)
{
    const QList<IndexColumn> &set = type == 0 ? indexListColumns() : constituentColumns();
    // The grid holds this very list, so it is refilled, not replaced.
    m_arrColumns->clear();
    // Rows go with the columns, so a list is never shown under the other list's headers; the
    // caller has to request the new rows afterwards.
    dataArrM.clear();
    for (const IndexColumn &spec : set) {
        const QString id = QString::fromLatin1(spec.identifier);
        std::shared_ptr<QZTableGridCell> dataCell;
        double width = kDefaultWidth;
        int alignment = int(qz::TextAlignment::Right);
        if (id == QLatin1String("num")) {
            width = 60;
            alignment = int(qz::TextAlignment::Center);
        } else if (id == QLatin1String("securityCode")) {
            // The special cells match what cellValue fills in: the code cell carries isRealTime,
            // and the name cell carries warningSign, which handleClickEventsCallBackColIdx acts
            // on.
            dataCell = std::make_shared<QZTableGridImageCell>();
            alignment = int(qz::TextAlignment::Left);
        } else if (id == QLatin1String("name")) {
            width = 170;
            dataCell = std::make_shared<QZTableGridActionCell>();
            alignment = int(qz::TextAlignment::Left);
        } else if (id == QLatin1String("ssrq")) {
            alignment = int(qz::TextAlignment::Center);
        }
        auto column = qz::marketlist::makeColumn(id, QString::fromUtf8(spec.title), spec.tag, width,
                                                 std::move(dataCell), alignment);
        // Both limits follow from the starting width: a default column of 86 can be dragged
        // between 66 and 186, and the name column of 170 between 150 and 270.
        column->setMaxWidth(width + 100);
        column->setMinWidth(width - 20);
        m_arrColumns->push_back(std::move(column));
    }
    Q_EMIT columnsChanged();
}

QString QZLegacyIndexListLogic::identifierAt(qint64 column) const
{
    // The position is the current one, after any column moves. cellValue goes through this lookup
    // too, so a moved column takes its content with it.
    return column >= 0 && column < numberOfColumns() ? (*m_arrColumns)[size_t(column)]->identifier() : QString();
}

double QZLegacyIndexListLogic::widthForColumn(qint64 column) const
{
    return column >= 0 && column < numberOfColumns() ? (*m_arrColumns)[size_t(column)]->currentWidth()
                                                     : kDefaultWidth;
}

void QZLegacyIndexListLogic::moveColumnInFrontOfRightClicked(qint64 tag)
{
    // Both columns are given by tag, as positions change with each move. The right-click tag
    // starts at -1, which no column of either set carries.
    if (qz::marketlist::moveColumnInFront(*m_arrColumns, tag, m_rightClickTag))
        Q_EMIT reloadVisibleData();
}

bool QZLegacyIndexListLogic::moveRows(const qz::QZIndexSet &rows, qint64 toIndex)
{
    const std::vector<qint64> indexes = rows.indexes();
    QList<QZMraketSocketModel> moved;
    // Counts the moved rows that lie above the drop point. Removing them shifts that point up by
    // the same number.
    qint64 before = 0;
    for (const qint64 row : indexes) {
        if (row < 0 || row >= dataArrM.size())
            continue;
        moved.append(dataArrM.at(row));
        if (row < toIndex)
            ++before;
    }
    if (moved.isEmpty())
        return true;
    // Removal runs from the highest index down, so that the indexes still to be removed stay
    // valid.
    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it) {
        if (*it >= 0 && *it < dataArrM.size())
            dataArrM.removeAt(*it);
    }
    // Example: in A B C D E, rows 0 and 1 are dropped at 4. Both lie before it, so before is 2;
    // removal leaves C D E, and inserting at 4 - 2 = 2 gives C D A B E, in front of the old row 4.
    // The clamp keeps a drop past either end inside the list.
    const qint64 at = std::clamp<qint64>(toIndex - before, 0, dataArrM.size());
    for (qint64 i = 0; i < moved.size(); ++i)
        dataArrM.insert(at + i, moved.at(i));
    Q_EMIT reloadData();
    return true;
}

// ---- Life cycle ------------------------------------------------------------------------

void QZLegacyIndexListLogic::viewDidLoad()
{
    // No row is selected until the first rows arrive; -1 fails the range checks in quoteAnswer and
    // selectionSettled.
    selectRow = -1;
    isFirstIn = true;
    listType = 0;
    pbOffset = QStringLiteral("0");
    pbLastReqOffset = QStringLiteral("0");
    pbLimit = QString::number(m_policy.pageSize);
    if (m_policy.basicQuoteBar)
        m_lifetime.observe(QStringLiteral("KQZNotificaitonLev2Switch"), [this](const QZNotification &) { switchBMP(); });
    initMarketVc(0);
    // With forbidRequest set, the table and its columns still exist but stay empty until
    // setListType or a refresh asks for rows.
    if (!forbidRequest)
        requestIndexListData();
}

void QZLegacyIndexListLogic::initMarketVc(qint64 type)
{
    // The columns are in place before tableRebuilt goes out, so a receiver can lay out the new
    // table from arrColumns at once. The sort mark is cleared because it belonged to the list
    // being left.
    setIdent(type);
    clearSort();
    Q_EMIT tableRebuilt(type);
    if (m_policy.basicQuoteBar)
        Q_EMIT bmpBarWanted(!canReadLv2());
}

void QZLegacyIndexListLogic::viewDidAppear()
{
    m_lifetime.appear();
    if (m_policy.basicQuoteBar)
        m_lifetime.observe(QStringLiteral("KQZNotificaitonLev2Switch"), [this](const QZNotification &) { switchBMP(); });
    Q_EMIT refreshLayoutRightView(true);
    if (!m_policy.basicQuoteBar) {
        // The rows shown are asked on the host's tick.
    } else if (canReadLv2()) {
        Q_EMIT bmpBarWanted(false);
    } else {
        Q_EMIT bmpBarWanted(true);
        // Arms one quote request for all rows: listAnswer sees the flag after the next non-empty
        // list, and manualRefreshStockListDetail clears it once the request is sent.
        bmpFirstRef = true;
        refreshIndexListData();
    }
    // Rows that came before the view appeared get their first selection here. If there are none
    // yet, isFirstIn stays set and listAnswer or pageAnswer makes that selection later.
    if (!dataArrM.isEmpty() && isFirstIn) {
        refreshRightViewData(dataArrM.first());
        selectRow = 0;
        Q_EMIT reloadData();
        isFirstIn = false;
        return;
    }
    if (!isFirstIn) {
        const QVariantMap last = m_services.lastViewState ? m_services.lastViewState() : QVariantMap();
        const QVariant module = last.value(QStringLiteral("module"));
        // A missing, non-string or empty module counts as this market view, so the detail is sent
        // again; only a different, named module prevents it.
        const bool elsewhere = module.typeId() == QMetaType::QString && !module.toString().isEmpty() &&
                               module.toString() != QLatin1String("market");
        if (!elsewhere) {
            QPointer<QZLegacyIndexListLogic> self(this);
            // The selected item is read when the delay ends, not when it is scheduled, so a
            // selection made within those 200 ms is the one sent. The QPointer covers this object
            // being destroyed in the meantime.
            m_lifetime.after(kHandOffMs, [self] {
                if (self && self->currentSelectedStockItem)
                    self->refreshRightViewData(*self->currentSelectedStockItem);
            });
        }
        if (m_services.setLastViewState)
            m_services.setLastViewState(QZStackArea::shareStackManager()->getPreViewInstance().value_or(QVariantMap()));
    }
}

void QZLegacyIndexListLogic::setListType(qint64 type)
{
    // The type must be set first, as requestIndexListData and the menus read it. The rows are
    // emptied before initMarketVc signals the new table.
    listType = type;
    dataArrM.clear();
    selectRow = 0;
    isFirstIn = true;
    bmpFirstRef = true;
    initMarketVc(type);
    const QZLegacyIndexListPolicy::Constituents *of = m_policy.constituentsOf(type);
    if (of && of->paged) {
        pbOffset = QStringLiteral("0");
        // A null key and order make requestIndexListData fall back to the policy's defaults, so a
        // sort chosen in an earlier visit to a paged list does not carry over.
        sortKey = QString();
        sortAsc = QString();
    }
    requestIndexListData();
}

// ---- Requests --------------------------------------------------------------------------

void QZLegacyIndexListLogic::requestIndexListData()
{
    // Serves both the block list and the relation answer, whose record types differ; the converter
    // is picked at compile time. All rows are gathered before listAnswer replaces the list in one
    // step.
    const auto take = [this](const auto &answer) {
        QList<QZMraketSocketModel> rows;
        rows.reserve(answer.data_size());
        for (const auto &record : answer.data()) {
            if constexpr (std::is_same_v<std::decay_t<decltype(record)>, HqBlockListDataVO>)
                rows.append(QZHKSectionListLogic::rowFromBlockRecord(record));
            else
                rows.append(QZListRecordRows::rowFromRecord(record));
        }
        listAnswer(rows);
    };
    const QZLegacyIndexListPolicy::Constituents *of = m_policy.constituentsOf(listType);
    if (!of) {
        sendBlockList(m_policy.indexDataType, m_policy.key, m_policy.order, take);
        return;
    }
    if (of->paged) {
        // The test is for null, not empty: after a header click on a paged list both strings are
        // set, and later pages keep asking in that order.
        sendPage(sortKey.isNull() ? m_policy.key : sortKey, sortAsc.isNull() ? m_policy.order : sortAsc, pbOffset,
                 pbLimit);
        return;
    }
    sendRelation(of->securityCode, m_policy.indexDataType, m_policy.key, m_policy.order,
                 QStringLiteral("0"), QString::number(m_policy.pageSize), take);
}

void QZLegacyIndexListLogic::sendPage(const QString &key, const QString &order, const QString &offset,
                                      const QString &limit)
{
    const QZLegacyIndexListPolicy::Constituents *of = m_policy.constituentsOf(listType);
    if (!of)
        return;
    // Noted before sending, since pageAnswer compares it with pbOffset to tell whether the answer
    // still continues the list.
    pbLastReqOffset = offset;
    // Pages and re-sorts share the list channel: only the latest is taken,
    // and the offset test stays as the second check.
    sendRelation(of->securityCode, m_policy.indexDataType, key, order, offset, limit,
                 [this](const HqPublicQueryBlockRelationResponse &answer) {
                     QList<QZMraketSocketModel> rows;
                     rows.reserve(answer.data_size());
                     for (const auto &record : answer.data())
                         rows.append(QZListRecordRows::rowFromRecord(record));
                     pageAnswer(rows);
                 });
}

void QZLegacyIndexListLogic::pageAnswer(const QList<QZMraketSocketModel> &rows)
{
    // pbOffset is the next row to load. Say page "50" was asked twice and the first answer brought
    // 50 rows: pbOffset is now "100" while the last request was "50", so the second answer is
    // dropped instead of doubling the rows.
    if (pbLastReqOffset != pbOffset)
        return;
    // Offset 0 means a first page or a re-sort, so it replaces the rows. Unlike in listAnswer, an
    // empty answer here does empty the list.
    if (pbOffset == QLatin1String("0"))
        dataArrM.clear();
    const qint64 first = dataArrM.size();
    dataArrM.append(rows);
    // Advances by the rows received, not by the limit asked, so a short page leaves no gap. An
    // empty page leaves the offset as it was.
    pbOffset = QString::number(pbOffset.toLongLong() + rows.size());
    qCInfo(lcLegacyIndexList) << "index page" << listType << "at" << first << "rows" << rows.size();
    if (isFirstIn && !dataArrM.isEmpty()) {
        refreshRightViewData(dataArrM.first());
        selectRow = 0;
        isFirstIn = false;
    }
    // A list starting from nothing is reloaded whole. A later page reports only its own range: 50
    // rows added to 50 give rowsInserted(50, 50), leaving the earlier rows alone.
    if (first == 0)
        Q_EMIT reloadData();
    else if (!rows.isEmpty())
        Q_EMIT rowsInserted(first, rows.size());
}

void QZLegacyIndexListLogic::listAnswer(const QList<QZMraketSocketModel> &rows)
{
    // An empty answer keeps the rows shown.
    if (rows.isEmpty())
        return;
    dataArrM = rows;
    qCInfo(lcLegacyIndexList) << "index list" << listType << "rows" << rows.size();
    if (isFirstIn) {
        refreshRightViewData(dataArrM.first());
        selectRow = 0;
        isFirstIn = false;
    }
    Q_EMIT reloadData();
    // The list is in place by now, so the quote request covers every row. The flag is cleared
    // there, so later list answers do not repeat it.
    if (bmpFirstRef && m_policy.basicQuoteBar)
        manualRefreshStockListDetail();
}

void QZLegacyIndexListLogic::refreshIndexListData()
{
    // Nothing is asked while the user scrolls, and quoteAnswer likewise drops answers that arrive
    // then, so the rows do not change under a moving view.
    if (isScrollViewing)
        return;
    if (dataArrM.isEmpty()) {
        requestIndexListData();
        return;
    }
    // Where the basic-quote bar applies, users without Level-2 get nothing from this call once
    // rows exist; their quotes come from manualRefreshStockListDetail, which asks for all rows.
    if (!m_policy.basicQuoteBar || canReadLv2())
        sendQuotes(getCurrentScreenVisibleDataArr(), false);
}

void QZLegacyIndexListLogic::manualRefreshStockListDetail()
{
    if (isScrollViewing)
        return;
    if (dataArrM.isEmpty()) {
        requestIndexListData();
        return;
    }
    sendQuotes(dataArrM, false);
    bmpFirstRef = false;
}

void QZLegacyIndexListLogic::quoteAnswer(const HqDetailBySecurityCodesResponse &answer)
{
    if (isScrollViewing || answer.data_size() == 0)
        return;
    // Of two records of one code the later wins, as taking them in order does.
    qz::marketlist::mergeQuotesKeepingSigns(dataArrM, answer, m_policy.dropEmptyName);
    Q_EMIT reloadVisibleData();
    // The selection is signalled again after the reload, but only if it still points into the
    // list, as the merge may drop rows under dropEmptyName.
    if (selectRow >= 0 && selectRow < dataArrM.size())
        Q_EMIT selectGridRow(selectRow);
}

void QZLegacyIndexListLogic::switchBMP()
{
    if (canReadLv2()) {
        Q_EMIT bmpBarWanted(false);
    } else {
        Q_EMIT bmpBarWanted(true);
        bmpFirstRef = true;
        refreshIndexListData();
    }
    if (currentSelectedStockItem)
        refreshRightViewData(*currentSelectedStockItem);
}

void QZLegacyIndexListLogic::bmpRefresh()
{
    if (!currentSelectedStockItem) {
        if (dataArrM.isEmpty())
            return;
        // With nothing selected yet, the first row stands in, so the detail side has something to
        // show. selectRow is left unchanged.
        currentSelectedStockItem = dataArrM.first();
    }
    refreshRightViewData(*currentSelectedStockItem);
    manualRefreshStockListDetail();
}

// ---- Grid ------------------------------------------------------------------------------

void QZLegacyIndexListLogic::beginDrawingPass()
{
    // Only drops the cache; inWatchlist fills it again on the first lookup. A change to the
    // watchlist therefore shows from the next paint on.
    m_watchlistCodes.reset();
    m_textColor = indexSkin("kTheme_t_main");
    m_selfCodeColor = indexSkin("kTheme_t_self_code");
    m_riseColor = indexSkin("kTheme_main_rise");
    m_fallColor = indexSkin("kTheme_main_fall");
    m_stopColor = indexSkin("kTheme_main_stop");
    m_oddColor = indexSkin("kTheme_grid_item");
    m_evenColor = indexSkin("kTheme_grid_item_ex");
}

QColor QZLegacyIndexListLogic::backgroundColor(qint64 row) const { return row % 2 ? m_oddColor : m_evenColor; }

bool QZLegacyIndexListLogic::inWatchlist(const QString &code) const
{
    if (code.isEmpty())
        return false;
    // The watchlist is read once per pass and kept as a set, since cellValue asks for the code and
    // the name cell of each row drawn. rightClick uses the same cache.
    if (!m_watchlistCodes) {
        m_watchlistCodes.emplace();
        const QList<QZStockItem> all = m_services.watchlistNow();
        for (const QZStockItem &item : all)
            m_watchlistCodes->insert(item.securityCode());
    }
    return m_watchlistCodes->contains(code);
}

QZLegacyIndexListLogic::CellValue QZLegacyIndexListLogic::cellValue(qint64 column, qint64 row) const
{
    CellValue cell;
    if (row < 0 || row >= dataArrM.size() || column < 0 || column >= numberOfColumns())
        return cell;
    cell.isNil = false;
    cell.textColor = m_textColor;
    const QString id = identifierAt(column);
    const QZMraketSocketModel &r = dataArrM.at(row);
    const auto number = [](const QString &text) { return QZKeyValueConversion::doubleFromText(text); };
    const auto bySign = [this](double v) { return v > 0 ? m_riseColor : (v < 0 ? m_fallColor : m_stopColor); };
    // Prices are coloured against the row's own previous close: 10.2 with a close of 10.0 takes
    // the rise colour, 9.8 the fall colour and 10.0 the stop colour.
    const auto against = [this, &number, &r](const QString &value) {
        const double v = number(value);
        const double reference = number(r.preClosePrice);
        return v > reference ? m_riseColor : (v < reference ? m_fallColor : m_stopColor);
    };
    if (id == QLatin1String("num")) {
        // The number is the row's position, not part of the record, so it still counts from 1
        // after a sort or a drag.
        cell.text = QString::asprintf("%ld", long(row + 1));
    } else if (id == QLatin1String("securityCode")) {
        // The text shown is codeShowed, but the watchlist is looked up by securityCode, the form
        // its set is filled with.
        cell.text = QZBaseMarketListLogic::getUnemptyString(r.codeShowed());
        if (inWatchlist(r.securityCode()))
            cell.textColor = m_selfCodeColor;
        cell.isRealTime = r.isRealTime;
    } else if (id == QLatin1String("name")) {
        cell.text = QZBaseMarketListLogic::getUnemptyString(r.name);
        if (inWatchlist(r.securityCode()))
            cell.textColor = m_selfCodeColor;
        cell.warningSign = r.warningSign;
    } else if (id == QLatin1String("highAndLowLimited")) {
        // An empty value stays "--" without a percent sign. The colour comes from the sign of
        // highAndLow, so both change columns of a row agree.
        cell.text = r.highAndLowLimited.isEmpty() ? QStringLiteral("--") : r.highAndLowLimited + QLatin1Char('%');
        cell.textColor = bySign(number(r.highAndLow));
    } else if (const QString *field = qz::legacylist::field(r, id)) {
        cell.text = QZBaseMarketListLogic::getUnemptyString(*field);
        if (id == QLatin1String("highAndLow"))
            cell.textColor = bySign(number(r.highAndLow));
        else if (id == QLatin1String("lastPrice") || id == QLatin1String("bidPrice") ||
                 id == QLatin1String("askPrice") || id == QLatin1String("openPrice") ||
                 id == QLatin1String("highPrice") || id == QLatin1String("lowPrice"))
            cell.textColor = against(*field);
    } else {
        // An identifier with no matching field gives a nil cell, the same mark an out-of-range
        // position returns.
        cell.isNil = true;
    }
    return cell;
}

QZLegacyIndexListLogic::DelayTip QZLegacyIndexListLogic::delayTip(qint64 row, const QPointF &mouse,
                                                                  const QRectF &cellFrame, QRectF *iconRect) const
{
    if (row < 0 || row >= dataArrM.size())
        return DelayTip::Leave;
    return qz::marketlist::delayTip(dataArrM.at(row).isRealTime, mouse, cellFrame, iconRect);
}

void QZLegacyIndexListLogic::sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors)
{
    if (descriptors.empty() || dataArrM.isEmpty())
        return;
    const QString key = descriptors.front().key;
    const bool ascending = descriptors.front().ascending;
    // Only the first descriptor counts. The rows are sorted in place, so row numbers held from
    // before point to other stocks; that is why the selection goes back to row 0 and the detail
    // follows it.
    qz::legacylist::sortRows(dataArrM, key, ascending);
    selectRow = 0;
    Q_EMIT reloadVisibleData();
    refreshRightViewData(dataArrM.first());
}

void QZLegacyIndexListLogic::didClickGridColumn(qint64 column, const std::vector<qz::QZSortDescriptor> &descriptors)
{
    qz::marketlist::setSortArrows(*m_arrColumns, column, descriptors);
    Q_EMIT headerSortChanged();
    Q_EMIT reloadData();
}

// ---- Selection and actions ---------------------------------------------------------------

void QZLegacyIndexListLogic::selectionChanged(qint64 firstSelectedRow)
{
    if (firstSelectedRow < 0 || firstSelectedRow > dataArrM.size())
        return;
    selectRow = firstSelectedRow;
    // The detail waits for kSettleMs, and selectionSettled reads selectRow only then, so it shows
    // the row selected at that moment.
    qz::marketlist::settleAfter(m_lifetime, m_settleTimer, kSettleMs, [this] { selectionSettled(); });
}

void QZLegacyIndexListLogic::selectionChanged(qint64 row, bool immediate)
{
    // An immediate call accepts the row already selected but needs it in range. Otherwise only an
    // unchanged row is ignored; an out-of-range one is stored, and selectionSettled then sends
    // nothing for it.
    if (immediate ? (row < 0 || row >= dataArrM.size()) : row == selectRow)
        return;
    selectRow = row;
    Q_EMIT selectGridRow(row);
    if (immediate) {
        selectionSettled();
        return;
    }
    qz::marketlist::settleAfter(m_lifetime, m_settleTimer, kSettleMs, [this] { selectionSettled(); });
}

void QZLegacyIndexListLogic::headerClicked(const QString &identifier)
{
    const std::optional<bool> clicked = headerClick(identifier);
    if (!clicked)
        return;
    const bool ascending = *clicked;
    markSorted(identifier, ascending);
    const QZLegacyIndexListPolicy::Constituents *of = m_policy.constituentsOf(listType);
    // The index list and unpaged constituents are fully loaded and can be sorted here. A paged
    // list holds only part of its rows, so sorting those alone would give a wrong order.
    if (!of || !of->paged) {
        if (dataArrM.isEmpty())
            return;
        sortDescriptorsDidChange({qz::QZSortDescriptor{identifier, ascending}});
        Q_EMIT reloadData();
        return;
    }
    // Largest first on the first click, as many rows as are loaded in the
    // new order; an empty list asks a whole page, not none.
    const QString order = ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // Lets the re-sorted answer select its first row and refresh the detail, as a newly opened
    // list does.
    isFirstIn = true;
    pbOffset = QStringLiteral("0");
    sortKey = identifier;
    sortAsc = order;
    // With 120 rows loaded, the re-sort asks for 120 from offset 0, and pageAnswer then sets the
    // next offset to 120, so paging goes on from the same depth.
    const QString limit = dataArrM.isEmpty() ? QString::number(m_policy.pageSize) : QString::number(dataArrM.size());
    sendPage(identifier, order, pbOffset, limit);
}

void QZLegacyIndexListLogic::scrollViewScrollDidEnd(bool atBottom)
{
    isScrollViewing = false;
    const QZLegacyIndexListPolicy::Constituents *of = m_policy.constituentsOf(listType);
    // Asks for the page at pbOffset. Other lists are complete after one answer and need nothing at
    // the bottom.
    if (atBottom && of && of->paged)
        requestIndexListData();
}

const QZLegacyListLogic::CellRules &QZLegacyIndexListLogic::cellRules() const
{
    // Built once and shared by all instances: a copy of the section lists' rules with only pbSame
    // changed.
    static const QZLegacyListLogic::CellRules rules = [] {
        QZLegacyListLogic::CellRules r = QZLegacyListLogic::sectionCellRules();
        r.pbSame = true;
        return r;
    }();
    return rules;
}

QZLegacyListPolicy::ColumnMenu QZLegacyIndexListLogic::columnMenu() const
{
    return listType == 0 ? m_policy.indexColumnMenu : m_policy.constituentColumnMenu;
}

void QZLegacyIndexListLogic::selectionSettled()
{
    m_settleTimer.reset();
    // Checked again here because the rows may have been replaced or cleared while the delay ran.
    if (selectRow >= 0 && selectRow < dataArrM.size())
        refreshRightViewData(dataArrM.at(selectRow));
}

void QZLegacyIndexListLogic::refreshRightViewData(const QZMraketSocketModel &row)
{
    // switchBMP and bmpRefresh pass the stored item itself, in which case this assigns it to
    // itself. Every change of the detail side goes through this method, which keeps the stored
    // item, the main window's item and the signal in step.
    currentSelectedStockItem = row;
    const QZStockItem item = qz::legacylist::itemOf(row);
    QZMainWindowHook::setCurrentSelectedStockItem(&item);
    Q_EMIT sendData({{"isUSAView", m_policy.isUSAView}, {"item", QVariant::fromValue(item)}, {"isETF", false}});
}

void QZLegacyIndexListLogic::jumpToDetailStock(qint64 row)
{
    const auto item = stockItemAt(row);
    if (!item)
        return;
    if (listType != 0) {
        if (hkMarketIndexListBlock)
            openStock(hkMarketIndexListBlock, *item);
        return;
    }
    // Runs while the index list is still in place. doubleClickBlock comes after the switch, so
    // when the index opens constituents it finds the new listType and the old rows already
    // cleared.
    if (hkMarketIndexListNameBlock)
        hkMarketIndexListNameBlock(*item);
    if (const qint64 type = m_policy.listTypeOpenedBy(item->securityCode(), item->name()))
        setListType(type);
    if (doubleClickBlock)
        doubleClickBlock(*item);
}

QZLegacyListPolicy::RowMenu QZLegacyIndexListLogic::rowMenu() const
{
    return listType == 0 ? QZLegacyListPolicy::RowMenu::IndexList : QZLegacyListPolicy::RowMenu::IndexConstituents;
}

QList<QZLegacyIndexListLogic::RowMenuItem> QZLegacyIndexListLogic::rightClick(qint64 row)
{
    if (row < 0 || row >= dataArrM.size())
        return {};
    // The grid's selection notice already moved selectRow; a click on the
    // selected row changes nothing of it.
    selectRow = row;
    return QZLegacyRowMenu::items(rowMenu(), inWatchlist(dataArrM.at(row).securityCode()));
}

void QZLegacyIndexListLogic::handleClickEventsCallBackColIdx(qint64, qint64 row)
{
    // dataArrM.at makes no range check of its own, so this relies on stockItemAt giving nothing
    // for a row outside the list. The column plays no part.
    if (const auto item = stockItemAt(row))
        qz::marketlist::openAlertsIfSigned(dataArrM.at(row).warningSign, *item);
}
