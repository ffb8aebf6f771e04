/*
 * Turns market records into the texts, colours and blinks of a grid, and ties that grid to pushes,
 * scrolling, sorting, selection and the watchlist groups. The catalogue in columnSpecs becomes
 * m_arrColumns, and columnKind caches how a column is read. A drawing starts with
 * beginDrawingPass, goes through willDrawRow, and then reads cellValue and blinkBgColor; the pass
 * number lets a row decide its blink once. Pushed rows are throttled through delayDict, whose
 * snapshot stands in for the live row until the interval is over. The number in stockListType
 * steers rights, paging and menus.
 */
#include "market/list/QZBaseMarketListLogic.h"

#include "common/CommonTools.h"
#include "common/QZKeyValueConversion.h"
#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "common/text/QZNumberText.h"
#include "common/text/QZPriceText.h"
#include "market/list/QZMarketListRules.h"
#include "market/module/QZMarketTool.h"
#include "platform/QZClock.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "protocol/Request.h"
#include "session/config/QZClientConfig.h"
#include "session/member/QZMemberWatchlist.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "session/records/QZSortMethod.h"
#include "uikit/grid/QZTableGridActionCell.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridHeaderCell.h"
#include "uikit/grid/QZTableGridImageCell.h"
#include "uikit/views/QZTextAlignment.h"
#include "uikit/web/QZCompanyProfileUrl.h"

#include "AlertCondOrderMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QLoggingCategory>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>

Q_LOGGING_CATEGORY(lcMarketList, "qz.market.list")

namespace {

using Spec = QZBaseMarketListLogic::ColumnSpec;

// The columns that take part in blinking and throttling. decideBlink compares these alone with the
// snapshot, and cellValue reads these alone from it; a column outside the set shows the live row
// at once.
const QSet<QString> &priceLikeIdentifiers()
{
    static const QSet<QString> ids{"avgPrice", "lastPrice", "highAndLow", "highAndLowLimited", "turnOver",
                                   "volume",   "highPrice", "lowPrice",   "swing",             "speed"};
    return ids;
}

// The fields shown as they are, under the record's key of the same name.
const QSet<QString> &plainKeyIdentifiers()
{
    static const QSet<QString> same{"preClosePrice", "avgTurnoverRate", "turnOverRatio", "peTtm", "entrustRatio",
                                    "totalMarketCap", "pbNew", "totShr", "relativeRatio", "floatMarketCap", "peg",
                                    "dividendRatio", "currentRatio", "quickRatio", "assetsLiabilityRatio",
                                    "mainGrossProfitRatio", "saleNetProfitRatio", "netProfitGrowthRatio", "roe",
                                    "roa", "highAndLowLimitedWeek", "highAndLowLimitedMonth",
                                    "highAndLowLimited3Month", "highAndLowLimited6Month", "highAndLowLimitedYear",
                                    "highAndLowLimitedThisYear", "beta", "upnday", "downnday", "industryName"};
    return same;
}

double leadingNumber(const QString &text) { return QZKeyValueConversion::doubleFromText(text); }

// The number a price text reads as, read once per text: a paint asks for the
// colour of every price and its reference again. A text is known by where
// its characters lie while a slot holds it (shared, they cannot change or
// go); texts without characters of their own are read each time.
double baseMarketListNumber(const QString &text)
{
    // Null texts and literals have no allocated block, so there is nothing a slot could keep alive
    // and the address alone would prove nothing.
    if (!text.data_ptr().isMutable())
        return leadingNumber(text);
    struct Slot
    {
        QString text;
        double value = 0;
    };
    constexpr size_t kSlots = 2048;
    // One table for each thread, so no lock is needed. It keeps up to 2048 texts alive until their
    // slots are taken by others or the thread ends.
    thread_local std::vector<Slot> slots(kSlots);
    const auto address = quint64(quintptr(text.constData()));
    // The multiplication spreads nearby addresses, and the shift by 53 leaves the top 11 bits, 0
    // to 2047, which is just the size of the table. Changing kSlots means changing the shift with
    // it.
    Slot &slot = slots[size_t(((address >> 4) * 0x9E3779B97F4A7C15ull) >> 53) & (kSlots - 1)];
    // The size is compared as well as the block and its start, because two texts may share one
    // block and differ in length.
    if (slot.text.data_ptr().isSharedWith(text.data_ptr()) &&
        slot.text.constData() == text.constData() && slot.text.size() == text.size())
        return slot.value;
    slot.value = leadingNumber(text);
    // Holding a copy pins the characters: a writer elsewhere has to detach first, so this address
    // cannot come to stand for other text while the slot has it. Without the copy a freed address
    // could be reused and give a stale number.
    slot.text = text;
    return slot.value;
}

QColor skinColor(const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); }

} // namespace

// The order matters: the catalogue is chosen before the columns are built from it, and one pass is
// begun so that the colours are set before the first drawing asks for them.
QZBaseMarketListLogic::QZBaseMarketListLogic(QObject *parent, qz::PushSubscriptionService *subscriptions)
    : QObject(parent), m_blinkDeadline(qz::QZMarketListBlinkDeadline::create()), m_lifetime(this, subscriptions)
{
    initDefaultColumns();
    configGridTableView();
    beginDrawingPass();
    // At sign-in the lists are built before the stock-picker right is
    // answered; a list still showing the catalogue without it takes the
    // member's own, as every list built after the answer does.
    QZNotificationCenter::defaultCenter()->addObserver(
        this, QLatin1String(UserModel::kWhiteListQueryStockPicerNotification), QVariant(),
        [this](const QZNotification &) { followStockPickerRight(); });
}

// Swaps the basic catalogue for the full one when the right arrives after the list was built. It
// acts only if the columns still match the basic catalogue one for one and in order, so a section
// list, or a list whose columns were moved, is left as it is.
void QZBaseMarketListLogic::followStockPickerRight()
{
    const UserModel *user = UserModel::currentUser();
    if (!user || !user->whiteList().supportStockpicker())
        return;
    const QList<Spec> without = normalCatalogue(false);
    const auto shown = [&] {
        if (m_arrColumns->size() != size_t(without.size()))
            return false;
        for (qsizetype i = 0; i < without.size(); ++i) {
            if ((*m_arrColumns)[size_t(i)]->identifier() != without.at(i).identifier)
                return false;
        }
        return true;
    };
    if (!shown())
        return;
    // The column the list is sorted by keeps its arrow.
    QString sortedBy;
    bool ascending = true;
    for (const auto &column : *m_arrColumns) {
        // Priority 0 marks the column that carries the sort arrow. Its identifier and direction
        // are noted now, because configGridTableView throws these column objects away.
        if (column->headerCell() && column->headerCell()->priority() == 0) {
            sortedBy = column->identifier();
            ascending = column->headerCell()->ascending();
        }
    }
    initDefaultColumns();
    configGridTableView();
    // The new catalogue may lack the sorted column: PE and PB exist in the basic one only, the
    // full one having peTtm and pbNew instead. The index is then -1 and no arrow is set.
    const qint64 sorted = sortedBy.isEmpty() ? -1 : columnIndexOf(sortedBy);
    if (sorted >= 0 && (*m_arrColumns)[size_t(sorted)]->headerCell()) {
        (*m_arrColumns)[size_t(sorted)]->headerCell()->setSortAscending(ascending, 0);
        Q_EMIT headerSortChanged();
    }
}

QZBaseMarketListLogic::~QZBaseMarketListLogic() = default;

// Must run before the rows of a drawing are asked for. Raising the pass number makes the marks in
// m_blinkPassOfRow out of date, so decideBlink works once more for a row; without it blinks would
// stay as the last pass left them.
void QZBaseMarketListLogic::beginDrawingPass()
{
    ++m_drawPass;
    // Colours are read from the skin once per pass, so a skin change shows at
    // the next drawing.
    m_textColor = skinColor("kTheme_t_main");
    m_selfCodeColor = skinColor("kTheme_t_self_code");
    m_riseColor = skinColor("kTheme_main_rise");
    m_fallColor = skinColor("kTheme_main_fall");
    m_stopColor = skinColor("kTheme_main_stop");
    m_asBgColor = skinColor("kTheme_rise_highlight");
    m_desBgColor = skinColor("kTheme_fall_highlight");
    m_oddColor = skinColor("kTheme_grid_item");
    m_evenColor = skinColor("kTheme_grid_item_ex");
}

// The platform sockets carry the remind sign and group sort requests made below.
void QZBaseMarketListLogic::setSockets(QZSocketManager *quote, QZSocketManager *platform)
{
    m_quoteSockets = quote;
    m_platformSockets = platform;
}

// Rows are made through the one m_blinkDeadline of this list, so rows built here and rows renewed
// by renewRow share it.
QZMarketListBlinkModel QZBaseMarketListLogic::makeRow(const QZMraketSocketModel &record) const
{
    return m_blinkDeadline->makeRow(record);
}

QZMarketListBlinkModel QZBaseMarketListLogic::makeRow(QZMraketSocketModel &&record) const
{
    return m_blinkDeadline->makeRow(std::move(record));
}

void QZBaseMarketListLogic::renewRow(QZMarketListBlinkModel &row) const
{
    m_blinkDeadline->renewRow(row);
}

// ---- List kinds ------------------------------------------------------------------

bool QZBaseMarketListLogic::judgeCurrentViewIsOptionalView() const { return quint64(stockListType) <= 4; }
// Kinds 0 to 3 are the system watchlists, and 4, which judgeCurrentViewIsOptionalView also takes
// in, is a group made by the user. The cast turns a negative kind into a huge number, so -1 fails
// this test and the other range tests as well.
bool QZBaseMarketListLogic::judgeCurrentViewIsSystemOptionalView() const { return quint64(stockListType) <= 3; }
bool QZBaseMarketListLogic::judgeCurrentViewIsHKViewExceptOptional() const
{
    return quint64(stockListType) >= 5 && quint64(stockListType) <= 14;
}
// Kind 2 is a watchlist and a US list at once, so it answers true here and in
// judgeCurrentViewIsOptionalView. Where the two lead to different results, the order of the tests
// decides.
bool QZBaseMarketListLogic::judgeCurrentViewIsUSView() const
{
    return stockListType == 2 || (quint64(stockListType) >= 15 && quint64(stockListType) <= 24);
}
// Takes in watchlist kind 3 on top of 25 to 32; judgeCurrentViewIsHSView is the same range without
// the watchlist.
bool QZBaseMarketListLogic::judgeCurrentViewIsAStockView() const
{
    return stockListType == 3 || (quint64(stockListType) >= 25 && quint64(stockListType) <= 32);
}
bool QZBaseMarketListLogic::judgeCurrentViewIsHSView() const
{
    return quint64(stockListType) >= 25 && quint64(stockListType) <= 32;
}
// Kind 9 lies in the Hong Kong range and 21 in the US range, so this overlaps with those tests and
// does not replace them.
bool QZBaseMarketListLogic::judgeCurrentViewIsETFView() const { return stockListType == 9 || stockListType == 21; }

bool QZBaseMarketListLogic::canReadLv2()
{
    const UserModel *user = UserModel::currentUser();
    return user && user->canReadLv2();
}

// ---- Columns ---------------------------------------------------------------------

QList<Spec> QZBaseMarketListLogic::normalCatalogue(bool stockPicker)
{
    // Both catalogues are built once and kept. An identifier does more than name a column:
    // cellKindOf, alignmentForIdentifier and the record's key table look it up, so a new entry
    // must be known there or its cells stay empty or show dashes.
    static const QList<Spec> full{
        {"num", 889, "序号", 60},
        {"securityCode", 890, "代码", 86},
        {"name", 891, "名称", 170},
        {"lastPrice", 892, "最新价", 86},
        {"highAndLow", 893, "涨跌额", 86},
        {"highAndLowLimited", 894, "涨跌幅", 86},
        {"bidPrice", 895, "买一价", 86},
        {"askPrice", 896, "卖一价", 86},
        {"bidVol", 898, "买量", 86},
        {"askVol", 899, "卖量", 86},
        {"volume", 900, "成交量", 86},
        {"turnOver", 901, "成交额", 86},
        {"openPrice", 902, "今开", 86},
        {"highPrice", 903, "最高", 86},
        {"lowPrice", 904, "最低", 86},
        {"preClosePrice", 912, "昨收", 86},
        {"swing", 908, "振幅", 86},
        {"speed", 942, "涨速", 86},
        {"relativeRatio", 910, "量比", 86},
        {"entrustRatio", 911, "委比", 86},
        {"turnOverRatio", 905, "换手率", 86},
        {"avgTurnoverRate", 941, "3日平均换手率", 86},
        {"totShr", 944, "股本", 86},
        {"floatMarketCap", 953, "流通市值", 86},
        {"totalMarketCap", 909, "总市值", 86},
        {"peTtm", 975, "市盈率", 86},
        {"peg", 954, "PEG", 86},
        {"pbNew", 974, "市净率", 86},
        {"dividendRatio", 955, "股息率%", 86},
        {"currentRatio", 956, "流动比率", 86},
        {"quickRatio", 957, "速动比率", 86},
        {"assetsLiabilityRatio", 958, "资产负债率", 86},
        {"mainGrossProfitRatio", 959, "主营毛利率", 86},
        {"saleNetProfitRatio", 960, "销售净利率", 86},
        {"netProfitGrowthRatio", 961, "净利润增长率", 86},
        {"roe", 962, "净资产收益率", 86},
        {"roa", 963, "总资产收益率", 86},
        {"highAndLowLimitedWeek", 964, "1周涨幅", 86},
        {"highAndLowLimitedMonth", 965, "1月涨幅", 86},
        {"highAndLowLimited3Month", 966, "3月涨幅", 86},
        {"highAndLowLimited6Month", 967, "6月涨幅", 86},
        {"highAndLowLimitedYear", 968, "1年涨幅", 86},
        {"highAndLowLimitedThisYear", 969, "今年涨幅", 86},
        {"beta", 970, "Beta值", 86},
        {"upnday", 971, "连涨天数", 86},
        {"downnday", 972, "连跌天数", 86},
        {"industryName", 973, "行业", 100},
        {"ssrq", 945, "上市日期", 100},
    };
    if (stockPicker)
        return full;
    // The basic catalogue takes its entries from the full one by identifier, so titles, tags and
    // widths are written once and only the order is given here.
    static const QList<Spec> basic = [] {
        const QStringList order{"num",          "securityCode", "name",          "lastPrice",    "highAndLow",
                                "highAndLowLimited", "bidPrice", "askPrice",     "bidVol",       "askVol",
                                "volume",       "turnOver",     "openPrice",     "preClosePrice", "highPrice",
                                "lowPrice",     "turnOverRatio", "avgTurnoverRate", "speed",     "PE",
                                "PB",           "totShr",       "swing",         "relativeRatio", "entrustRatio",
                                "totalMarketCap", "ssrq"};
        QList<Spec> out;
        for (const QString &id : order) {
            // PE and PB are not in the full catalogue, so they are written out here. Looked up
            // below, they would give the end iterator.
            if (id == QLatin1String("PE")) {
                out.append({id, 906, "市盈率", 86});
                continue;
            }
            if (id == QLatin1String("PB")) {
                out.append({id, 943, "市净率", 86});
                continue;
            }
            // The result is used without a check, so an identifier added to the order must exist
            // in the full catalogue or be handled above, as PE and PB are.
            const auto it = std::find_if(full.begin(), full.end(), [&id](const Spec &s) { return s.identifier == id; });
            out.append(*it);
        }
        return out;
    }();
    return basic;
}

QList<Spec> QZBaseMarketListLogic::sectionCatalogue()
{
    return {{"num", 889, "序号", 60},       {"securityCode", 890, "代码", 86}, {"name", 891, "名称", 170},
            {"lastPrice", 892, "最新价", 86}, {"highAndLow", 893, "涨跌额", 86}, {"highAndLowLimited", 894, "涨跌幅", 86},
            {"volume", 900, "成交量", 86},   {"turnOver", 901, "成交额", 86},   {"openPrice", 902, "今开", 86},
            {"preClosePrice", 912, "昨收", 86}, {"highPrice", 903, "最高价", 86}, {"lowPrice", 904, "最低价", 86},
            {"PE", 906, "市盈率", 86},       {"PB", 943, "市净率", 86},         {"swing", 908, "振幅", 86},
            {"totalMarketCap", 909, "总市值", 86}};
}

// Only fills columnSpecs. The grid keeps its old columns until configGridTableView runs, which is
// why callers call the two one after the other. With no current user the basic catalogue is taken.
void QZBaseMarketListLogic::initDefaultColumns()
{
    const UserModel *user = UserModel::currentUser();
    columnSpecs = normalCatalogue(user && user->whiteList().supportStockpicker());
}

void QZBaseMarketListLogic::initDefaultSectionColumns() { columnSpecs = sectionCatalogue(); }

// Texts and codes go left, short fixed marks and dates to the centre, and whatever is in neither
// set goes right, as numbers do. An unknown identifier is therefore aligned right.
int QZBaseMarketListLogic::alignmentForIdentifier(const QString &id)
{
    static const QSet<QString> left{"name", "industryName", "conceptname", "securityCode", "industrycode", "conceptcode"};
    static const QSet<QString> centre{"num", "ssrq", "status", "warrantType", "dueDate", "issuer"};
    if (left.contains(id))
        return int(qz::TextAlignment::Left);
    if (centre.contains(id))
        return int(qz::TextAlignment::Center);
    return int(qz::TextAlignment::Right);
}

void QZBaseMarketListLogic::configGridTableView()
{
    // The grid holds this very list, so it is refilled, not replaced.
    m_arrColumns->clear();
    // as_const keeps the loop from detaching columnSpecs, a shared Qt list.
    for (const Spec &spec : std::as_const(columnSpecs)) {
        // Stays null for most columns; only the name gets a cell that can be clicked and only the
        // code a cell with an image.
        std::shared_ptr<QZTableGridCell> dataCell;
        if (spec.identifier == QLatin1String("name"))
            dataCell = std::make_shared<QZTableGridActionCell>();
        else if (spec.identifier == QLatin1String("securityCode"))
            dataCell = std::make_shared<QZTableGridImageCell>();
        m_arrColumns->push_back(qz::marketlist::makeColumn(spec.identifier, spec.title, spec.tag, spec.width,
                                                           std::move(dataCell), alignmentForIdentifier(spec.identifier)));
    }
    Q_EMIT columnsChanged();
}

void QZBaseMarketListLogic::configTableColums(bool normal)
{
    if (normal)
        initDefaultColumns();
    else
        initDefaultSectionColumns();
    configGridTableView();
}

void QZBaseMarketListLogic::updateTableColumnsPreference()
{
    // Nothing writes the layout key, so there is never a stored layout to take.
}

bool QZBaseMarketListLogic::judgeIsLastedColumns(const QVariantMap &layout)
{
    (void)layout;
    return false;
}

// Gives four lists that run in parallel: entry i of each belongs to the column now at position i,
// so the moved order and the current widths are both kept.
QVariantMap QZBaseMarketListLogic::configTableColumnsPreferenceDict() const
{
    QVariantList ids, titles, tags, widths;
    for (const auto &column : *m_arrColumns) {
        ids.append(column->identifier());
        titles.append(column->title());
        tags.append(column->colTag());
        widths.append(column->currentWidth());
    }
    return {{"identifier", ids}, {"title", titles}, {"colTag", tags}, {"width", widths}};
}

// Returns the position on screen, not the tag. It changes when a column is moved, so it should not
// be kept across a move; -1 means the column is not shown.
qint64 QZBaseMarketListLogic::columnIndexOf(const QString &identifier) const
{
    for (size_t i = 0; i < m_arrColumns->size(); ++i) {
        if ((*m_arrColumns)[i]->identifier() == identifier)
            return qint64(i);
    }
    return -1;
}

// Sorts an identifier into the way its cell is read. The answer is cached by columnKind, so the
// string comparisons here are not repeated for every cell painted.
QZBaseMarketListLogic::CellKind QZBaseMarketListLogic::cellKindOf(const QString &id)
{
    if (priceLikeIdentifiers().contains(id))
        return CellKind::PriceLike;
    if (id == QLatin1String("num"))
        return CellKind::Number;
    if (id == QLatin1String("securityCode"))
        return CellKind::Code;
    if (id == QLatin1String("name"))
        return CellKind::Name;
    if (id == QLatin1String("bidPrice") || id == QLatin1String("askPrice") || id == QLatin1String("bidVol")
        || id == QLatin1String("askVol"))
        return CellKind::Quote;
    if (id == QLatin1String("openPrice"))
        return CellKind::Open;
    if (id == QLatin1String("totalzdAmount"))
        return CellKind::TotalTurnover;
    if (id == QLatin1String("ssrq"))
        return CellKind::ListingDate;
    if (id == QLatin1String("PE"))
        return CellKind::PE;
    if (id == QLatin1String("PB"))
        return CellKind::PB;
    if (plainKeyIdentifiers().contains(id))
        return CellKind::ByKey;
    return CellKind::Unknown;
}

// Returns how the column is read, working it out again only when the column at that position is a
// different one. The column must be in range, which is not checked here. The reference points into
// m_columnKinds and lasts until the number of columns changes, so cellValue may keep it while
// decideBlink calls in here again.
const QZBaseMarketListLogic::ColumnKind &QZBaseMarketListLogic::columnKind(qint64 column) const
{
    if (m_columnKinds.size() != m_arrColumns->size())
        m_columnKinds.resize(m_arrColumns->size());
    const QZGridColumn *shown = (*m_arrColumns)[size_t(column)].get();
    ColumnKind &entry = m_columnKinds[size_t(column)];
    const QString &id = shown->identifier();
    // The same text shares its characters; only a changed one is compared.
    const bool sameId = entry.identifier.constData() == id.constData() ? entry.identifier.size() == id.size()
                                                                       : entry.identifier == id;
    // The column's address alone is not enough, since a new column may be made where an old one
    // lay; the identifier is compared too. Qt holds a null and an empty string to be equal, so
    // that difference is tested apart.
    if (entry.column != shown || !sameId || entry.identifier.isNull() != id.isNull()) {
        PriceField price = PriceField::Other;
        if (id == QLatin1String("lastPrice"))
            price = PriceField::LastPrice;
        else if (id == QLatin1String("highAndLow"))
            price = PriceField::HighAndLow;
        else if (id == QLatin1String("highAndLowLimited"))
            price = PriceField::HighAndLowLimited;
        else if (id == QLatin1String("highPrice"))
            price = PriceField::HighPrice;
        else if (id == QLatin1String("lowPrice"))
            price = PriceField::LowPrice;
        // The entry keeps the place of the field in the record's key table, so fieldText needs no
        // lookup by name. For an identifier the table lacks it is null, and fieldText then gives a
        // null string, which getUnemptyString shows as dashes.
        entry = ColumnKind{shown, id, cellKindOf(id), price, QZMraketSocketModel::keyValueTable().find(id)};
    }
    return entry;
}

QString QZBaseMarketListLogic::fieldText(const QZMraketSocketModel &row, const ColumnKind &kind)
{
    return kind.field ? qzKeyValueText(*kind.field, row) : QString();
}

QString QZBaseMarketListLogic::identifierAt(qint64 column) const
{
    return column >= 0 && column < numberOfColumns() ? (*m_arrColumns)[size_t(column)]->identifier() : QString();
}

// The tag names the column to move and m_rightClickTag the one it goes in front of. The visible
// cells are asked for again only when the helper reports a move.
void QZBaseMarketListLogic::moveColumnInFrontOfRightClicked(qint64 tag)
{
    if (qz::marketlist::moveColumnInFront(*m_arrColumns, tag, m_rightClickTag))
        Q_EMIT reloadVisibleData();
}

// Shows an order that was set elsewhere, without sorting any rows. A key that is not among the
// columns leaves the arrows as they were.
void QZBaseMarketListLogic::updateHeaderCellSortLogoBySortedKey(const QString &key, const QString &order)
{
    const qint64 index = columnIndexOf(key);
    if (index < 0)
        return;
    // One arrow: the column sorted before gives its arrow up.
    for (qint64 i = 0; i < numberOfColumns(); ++i) {
        const auto &header = (*m_arrColumns)[size_t(i)]->headerCell();
        if (!header)
            continue;
        // The header's flag runs opposite to the order of the rows: "ASC" stores false and
        // anything else stores true. sortDescriptorsDidChange turns the flag round in the same
        // way, so a change to one needs a change to the other.
        if (i == index)
            header->setSortAscending(order != QLatin1String("ASC"), 0);
        else if (header->priority() == 0)
            header->setSortAscending(true, 1);
    }
    Q_EMIT headerSortChanged();
}

// ---- Cells -----------------------------------------------------------------------

QString QZBaseMarketListLogic::getUnemptyString(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("--") : value;
}

// For a row outside the list the answer is Leave and iconRect is not written, so the caller must
// not read it then.
QZBaseMarketListLogic::DelayTip QZBaseMarketListLogic::delayTip(qint64 row, const QPointF &mouse,
                                                              const QRectF &cellFrame, QRectF *iconRect) const
{
    if (row < 0 || row >= dataArrM.size())
        return DelayTip::Leave;
    return qz::marketlist::delayTip(dataArrM.at(row).isRealTime, mouse, cellFrame, iconRect);
}

// Compares the two texts as numbers: "10.50" against "10.20" gives the rise colour, "10.20"
// against "10.20" the stop colour. An empty value has no direction and keeps the plain text
// colour. A NaN on either side fails both comparisons and ends at the fall colour.
QColor QZBaseMarketListLogic::getTxtColor(const QString &value, const QString &reference) const
{
    if (value.isEmpty())
        return m_textColor;
    const double v = baseMarketListNumber(value);
    const double r = baseMarketListNumber(reference);
    if (v > r)
        return m_riseColor;
    if (v == r)
        return m_stopColor;
    return m_fallColor;
}

// The colour follows from the shown text first: a value that dayPriceText turns into dashes stays
// plain instead of being compared with the reference. The caller's colour is always written.
QString QZBaseMarketListLogic::dayPrice(const QString &value, const QString &reference,
                                        QColor *color) const
{
    const QString text = qz::QZPriceText::dayPriceText(value);
    *color = text == QLatin1String("--") ? m_textColor : getTxtColor(value, reference);
    return text;
}

QColor QZBaseMarketListLogic::backgroundColor(qint64 row) const { return (row % 2) ? m_oddColor : m_evenColor; }

// Reads the blinks of the live row, which decideBlink must have settled in this pass. A column
// without a blink gives an invalid colour, as a row out of range does. Blinks are stored under the
// column's position.
QColor QZBaseMarketListLogic::blinkBgColor(qint64 column, qint64 row) const
{
    if (row < 0 || row >= dataArrM.size())
        return QColor();
    return dataArrM.at(row).dictBlinkBgColor().value(int(column));
}

// Gives the shown text and colour of a price-like column for any record, live or snapshot;
// cellValue and decideBlink both use it. Volume, turnover, swing and the like have no direction,
// so they fall to Other and keep the plain colour.
QString QZBaseMarketListLogic::priceLikeText(const QZMraketSocketModel &r, const ColumnKind &kind, QColor *color) const
{
    const auto bySign = [this](const QString &change) {
        const double v = baseMarketListNumber(change);
        return v > 0 ? m_riseColor : (v == 0 && !change.isEmpty() ? m_stopColor : m_fallColor);
    };
    *color = m_textColor;
    switch (kind.price) {
    case PriceField::LastPrice:
        *color = getTxtColor(r.lastPrice, r.preClosePrice);
        return getUnemptyString(r.lastPrice);
    case PriceField::HighAndLow:
        *color = bySign(r.highAndLow);
        return getUnemptyString(qz::QZNumberText::unsignedZero(r.highAndLow));
    // The percentage takes its colour from the amount of the change, not from its own text, so the
    // two columns of a row agree in colour.
    case PriceField::HighAndLowLimited:
        *color = bySign(r.highAndLow);
        if (r.highAndLowLimited.isEmpty())
            return QStringLiteral("--");
        // The sign is added only where it is absent, so "1.25" and "1.25%" both show as "1.25%".
        // This is done before unsignedZero, which therefore gets the text with its percent sign.
        return qz::QZNumberText::unsignedZero(r.highAndLowLimited.endsWith(QLatin1Char('%'))
                                                  ? r.highAndLowLimited
                                                  : r.highAndLowLimited + QLatin1Char('%'));
    case PriceField::HighPrice:
        return dayPrice(r.highPrice, r.preClosePrice, color);
    case PriceField::LowPrice:
        return dayPrice(r.lowPrice, r.preClosePrice, color);
    case PriceField::Other:
        break;
    }
    return getUnemptyString(fieldText(r, kind));
}

// Decides for a whole row which price-like columns blink, at most once in a pass, and writes the
// colours into the row. The row must be in range; willDrawRow and cellValue check it first.
void QZBaseMarketListLogic::decideBlink(qint64 row)
{
    // The marks grow with the list and are never cut back. New ones start at 0, and a mark belongs
    // to a row number, not to a stock.
    if (size_t(row) >= m_blinkPassOfRow.size())
        m_blinkPassOfRow.resize(size_t(dataArrM.size()), 0);
    // cellValue calls this for each price-like cell, so without the mark a row would be compared
    // and its blinks restarted several times in one drawing.
    if (m_blinkPassOfRow[size_t(row)] == m_drawPass)
        return;
    m_blinkPassOfRow[size_t(row)] = m_drawPass;

    QZMarketListBlinkModel &live = dataArrM[row];
    QZMarketListBlinkModel *target = &live;
    const QZMarketListBlinkModel *compare = nullptr;
    if (const auto found = delayDict.find(live.securityCode()); found != delayDict.end()) {
        // With a push frequency of 3 the limit is 3000 ms. An entry dated 3500 ms ago is over it,
        // so the live row is compared with the snapshot. One dated 1000 ms ago is not: the
        // snapshot is still on screen and becomes the target, and the live row's blinks are left
        // alone.
        const qint64 elapsed = QZClock::shared()->currentMSecsSinceEpoch() - found->second->delay.date();
        const double frequencyMs = QZClientConfig::shareClientConfig()->pushFrequencyNum() * 1000.0;
        if (double(elapsed) >= frequencyMs)
            compare = &found->second->snapshot;
        else
            target = &found->second->snapshot;
    }
    // With nothing to compare, the decision only takes blinks away.
    if (!compare && std::as_const(*target).dictBlinkBgColor().isEmpty())
        return;
    for (size_t c = 0; c < m_arrColumns->size(); ++c) {
        const ColumnKind &kind = columnKind(qint64(c));
        if (kind.kind != CellKind::PriceLike)
            continue;
        // Without a snapshot to compare with there is no blink: the price is
        // not read.
        if (compare) {
            QColor unused;
            // The shown text of the row is compared with the stored text of the snapshot, both as
            // numbers, so a difference in writing such as a percent sign does not count as a
            // change where the number reads the same.
            const double now = baseMarketListNumber(priceLikeText(*target, kind, &unused));
            const double before = baseMarketListNumber(fieldText(*compare, kind));
            if (now != before || std::isnan(now)) {
                // A higher number gets the rise highlight and anything else that differs the fall
                // highlight: 10.2 after 10.1 rises, 10.0 after 10.1 falls.
                target->dictBlinkBgColor().insert(int(c), now > before ? m_asBgColor : m_desBgColor);
                target->blinkToNormalBgLatter();
                // The block may run after the list has gone, so it holds a guarded pointer and
                // does nothing once that is null. While the list lives, it asks for a redraw so
                // the end of the blink shows.
                QPointer<QZBaseMarketListLogic> self(this);
                target->setBlinkEndBlock([self] {
                    if (self)
                        Q_EMIT self->displayVisible();
                });
                continue;
            }
        }
        // Reached when the number is unchanged or there is no snapshot to compare with; an earlier
        // blink of this column must not stay.
        target->dictBlinkBgColor().remove(int(c));
    }
}

// A null code is answered here and never reaches the watchlist.
bool QZBaseMarketListLogic::inWatchlist(const QString &code)
{
    return !code.isNull() && qz::memberwatchlist::holdsCode(code);
}

// Settles the blinks before the cells of the row are drawn. The background of a cell left of the
// first price column may be asked for before any price text is, and would otherwise show the last
// pass. A list without price-like columns has nothing to decide.
void QZBaseMarketListLogic::willDrawRow(qint64 row)
{
    if (row < 0 || row >= dataArrM.size())
        return;
    for (size_t c = 0; c < m_arrColumns->size(); ++c) {
        if (columnKind(qint64(c)).kind == CellKind::PriceLike) {
            decideBlink(row);
            return;
        }
    }
}

// Gives the text, colour and marks of one cell. It is not a pure read: a price-like cell settles
// the blinks of its row first. Out of range, the cell is returned as constructed, with isNil not
// cleared.
QZBaseMarketListLogic::CellValue QZBaseMarketListLogic::cellValue(qint64 column, qint64 row)
{
    CellValue cell;
    if (row < 0 || row >= dataArrM.size() || column < 0 || column >= numberOfColumns())
        return cell;
    cell.isNil = false;
    cell.textColor = m_textColor;
    const ColumnKind &kind = columnKind(column);
    if (kind.kind == CellKind::PriceLike) {
        decideBlink(row);
        const QZMraketSocketModel *shown = &dataArrM.at(row);
        if (const auto found = delayDict.find(shown->securityCode()); found != delayDict.end()) {
            const qint64 elapsed = QZClock::shared()->currentMSecsSinceEpoch() - found->second->delay.date();
            // This must be the same test as in decideBlink, so that the text shown and the text
            // compared come from the same record. Within the limit the older snapshot is shown
            // even though the live row already holds newer prices.
            if (double(elapsed) < QZClientConfig::shareClientConfig()->pushFrequencyNum() * 1000.0)
                shown = &found->second->snapshot;
        }
        cell.text = priceLikeText(*shown, kind, &cell.textColor);
        return cell;
    }
    const QZMarketListBlinkModel &r = dataArrM.at(row);
    switch (kind.kind) {
    case CellKind::PriceLike:
        break;
    case CellKind::Number:
        // Counts from 1 by position, so the number stays with the place and not with the stock
        // when the rows are sorted.
        cell.text = QString::number(row + 1);
        break;
    case CellKind::Code:
        cell.text = getUnemptyString(r.codeShowed());
        if (inWatchlist(r.securityCode()))
            cell.textColor = m_selfCodeColor;
        cell.isRealTime = r.isRealTime;
        break;
    case CellKind::Name:
        cell.text = getUnemptyString(r.name);
        if (inWatchlist(r.securityCode()))
            cell.textColor = m_selfCodeColor;
        cell.warningSign = r.warningSign;
        break;
    case CellKind::Quote: {
        bool hidden = false;
        // A watchlist mixes markets, so the row's own data type decides: bid and ask are hidden
        // for market 0 when the user cannot read Lv2. In a list of kinds 5 to 14 the right alone
        // decides, for the whole column. Other lists show the values.
        if (judgeCurrentViewIsOptionalView()) {
            // Starts at a value other than 0, so a data type that leaves it unset does not hide
            // the quote.
            qint64 market = 3;
            CommonTools::judgeMarket(&market, nullptr, r.dataType);
            hidden = market == 0 && !canReadLv2();
        } else if (judgeCurrentViewIsHKViewExceptOptional()) {
            hidden = !canReadLv2();
        }
        cell.text = hidden ? QStringLiteral("--") : getUnemptyString(fieldText(r, kind));
        break;
    }
    case CellKind::Open:
        cell.text = dayPrice(r.openPrice, r.preClosePrice, &cell.textColor);
        break;
    case CellKind::TotalTurnover:
        cell.text = getUnemptyString(r.totalTurnover);
        break;
    case CellKind::ListingDate:
        cell.text = getUnemptyString(r.listingDate);
        break;
    case CellKind::PE:
        cell.text = getUnemptyString(r.pe);
        break;
    case CellKind::PB:
        cell.text = getUnemptyString(r.pb);
        break;
    case CellKind::ByKey:
        cell.text = getUnemptyString(fieldText(r, kind));
        break;
    case CellKind::Unknown:
        break;
    }
    return cell;
}

// ---- Data flow ---------------------------------------------------------------------

void QZBaseMarketListLogic::setVisibleRowRange(qint64 start, qint64 length)
{
    m_visibleStart = start;
    m_visibleLength = length;
}

// The stored range may be older than the rows, so it is fitted to the present size of the list
// first. The result is a copy; changing it does not change the list.
QList<QZMarketListBlinkModel> QZBaseMarketListLogic::getCurrentScreenVisibleDataArr() const
{
    const auto [first, count] = qz::marketlist::visibleRows(m_visibleStart, m_visibleLength, dataArrM.size());
    return count > 0 ? dataArrM.mid(first, count) : QList<QZMarketListBlinkModel>();
}

void QZBaseMarketListLogic::reqRefshStockDetail() { Q_EMIT threeSecondsRefresh(); }

// Asks for the signs of the rows on screen only. While the user scrolls nothing is sent, since the
// visible rows are about to be others.
void QZBaseMarketListLogic::refreshStockWarningSign()
{
    if (isScrollViewing || dataArrM.isEmpty())
        return;
    StockRemindSignGetRequest request;
    for (const auto &row : getCurrentScreenVisibleDataArr())
        request.add_stockcode(row.securityCode().toStdString());
    qz::Request::Options options;
    options.channel = QStringLiteral("remindSigns");
    options.sockets = m_platformSockets;
    qz::Request::send<StockRemindSignMapResponse>(
        m_lifetime.owner(), qz::Request::Connection::Platform, StockRemindSignRequestMsgType, &request,
        [this](const StockRemindSignMapResponse &answer) { applyRemindSigns(answer); }, options);
}

void QZBaseMarketListLogic::applyRemindSigns(const StockRemindSignMapResponse &answer)
{
    qz::marketlist::applyRemindSigns(dataArrM, qz::marketlist::remindSigns(answer));
}

// Drops the subscriptions for the length of the scroll; scrollEnded takes them up again for the
// rows then on screen. The two must come in pairs, or the list stays without pushes and without
// warning sign refreshes.
void QZBaseMarketListLogic::scrollBegan()
{
    isScrollViewing = true;
    cancelAllSubscribes();
}

// Tells whether the end of a scroll should fetch more rows. A negative or NaN distance never does.
bool QZBaseMarketListLogic::nextPageDue(double d) const
{
    if (std::isnan(d) || d < 0)
        return false;
    // US lists page without Lv2, except watchlist kind 2. This comes before the Lv2 test because
    // the rule there would otherwise be applied to them.
    if (judgeCurrentViewIsUSView())
        return stockListType != 2;
    if (quint64(stockListType) >= 25 && quint64(stockListType) <= 32)
        return true;
    // With Lv2, kinds from 5 up page and the watchlists do not. Without it only 9, 13 and 14 do:
    // kind 5 at distance 0 fetches for one user and not for the other.
    if (canReadLv2())
        return stockListType >= 5;
    return stockListType == 9 || stockListType == 13 || stockListType == 14;
}

// The flag is cleared first, so the warning signs may be refreshed again. The subscription is
// renewed whether or not a page was asked for, because scrollBegan cancelled it.
void QZBaseMarketListLogic::scrollEnded(double d)
{
    isScrollViewing = false;
    if (nextPageDue(d))
        requestStockList();
    resubscribeDatas();
}

void QZBaseMarketListLogic::resubscribeDatas()
{
    if (implementsSubscriptions())
        subscribeStocksList(getCurrentScreenVisibleDataArr());
}

// Cancels what subscribeDatas holds, not what is on screen now; after a scroll the two may differ.
void QZBaseMarketListLogic::cancelAllSubscribes()
{
    if (!subscribeDatas.isEmpty() && implementsSubscriptions())
        cancelSubscribeOptionalListInfo(subscribeDatas);
}

// Sorts the rows held here by the first descriptor; further ones are not used. Rows that compare
// equal keep their order, as the sort is stable.
void QZBaseMarketListLogic::sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors)
{
    if (descriptors.empty())
        return;
    const qz::QZSortDescriptor &first = descriptors.front();
    const bool ascend = !first.ascending;
    // The key is taken by reference from the caller's descriptors, which must stay unchanged while
    // the sort runs. Below zero means that a goes before b.
    std::stable_sort(dataArrM.begin(), dataArrM.end(), [&first, ascend](const auto &a, const auto &b) {
        return QZSortMethod::sortKey(first.key, ascend, a, b) < 0;
    });
    // The rows have moved, so the old row number means another stock. The selection goes to the
    // top, and the side view follows it to the new first row.
    selectRow = 0;
    Q_EMIT reloadVisibleData();
    if (!dataArrM.isEmpty()) {
        if (const auto item = stockItemAt(0))
            refreshRightViewData(*item);
    }
}

// Sets the arrows and asks for a reload; the rows are not sorted here. The arrows go first, so
// that the header is right by the time the reload is asked for.
void QZBaseMarketListLogic::didClickGridColumn(qint64 column, const std::vector<qz::QZSortDescriptor> &descriptors)
{
    qz::marketlist::setSortArrows(*m_arrColumns, column, descriptors);
    Q_EMIT headerSortChanged();
    Q_EMIT reloadData();
}

// Notes the row at once but passes it on after kSelectionDebounceMs, unless immediate is set.
// selectionSettled reads selectRow only when it runs, so when the selection runs down the list
// with the arrow keys, it is the latest row that counts.
void QZBaseMarketListLogic::selectionChanged(qint64 firstSelectedRow, bool immediate)
{
    if (firstSelectedRow < 0 || firstSelectedRow > dataArrM.size())
        return;
    selectRow = firstSelectedRow;
    if (immediate) {
        selectionSettled();
        return;
    }
    qz::marketlist::settleAfter(m_lifetime, m_tableSelTimer, kSelectionDebounceMs, [this] { selectionSettled(); });
}

void QZBaseMarketListLogic::selectionSettled()
{
    m_tableSelTimer.reset();
    // Checked again, because the list may have become shorter during the wait.
    if (selectRow >= 0 && selectRow < dataArrM.size()) {
        if (const auto item = stockItemAt(selectRow)) {
            currentSelectedStockItem = *item;
            refreshRightViewData(*item);
        }
    }
}

// The side view is refreshed before the grid is told to select, so it is already on this stock
// when the grid reports the selection. An invalid first item leaves the old selection in place.
void QZBaseMarketListLogic::selectFirstRow()
{
    if (dataArrM.isEmpty())
        return;
    const auto item = stockItemAt(0);
    if (!item || !QZStockItem::isValid(*item))
        return;
    refreshRightViewData(*item);
    selectRow = 0;
    Q_EMIT selectGridRow(0);
}

// The one place that sends a stock to the views beside the list; selection, sorting and manual
// refresh all end here. An invalid item changes nothing, so the stock chosen before stays.
void QZBaseMarketListLogic::refreshRightViewData(const QZStockItem &item)
{
    if (!QZStockItem::isValid(item))
        return;
    currentSelectedStockItem = item;
    // The hook is given the address of the copy held by this list, not of the parameter, which is
    // only the caller's for the length of the call. The copy must therefore be set on the line
    // before.
    QZMainWindowHook::setCurrentSelectedStockItem(&*currentSelectedStockItem);
    // isUSAView is also 1 for A-share lists, so a receiver cannot take it to mean the US market
    // alone.
    QVariantMap selection{{"item", QVariant::fromValue(item)},
                          {"isUSAView", (judgeCurrentViewIsUSView() || judgeCurrentViewIsAStockView()) ? 1 : 0},
                          {"isETF", judgeCurrentViewIsETFView() ? 1 : 0}};
    Q_EMIT sendData(selection);
}

void QZBaseMarketListLogic::bmpRefresh()
{
    // A refresh before any selection takes the first row as the chosen one. With no rows either,
    // the method ends here and stockListBmpManualRefresh is not called.
    if (!currentSelectedStockItem) {
        if (dataArrM.isEmpty())
            return;
        currentSelectedStockItem = stockItemAt(0);
    }
    if (currentSelectedStockItem)
        refreshRightViewData(*currentSelectedStockItem);
    stockListBmpManualRefresh();
}

// Gives each row an entry whose snapshot is the row as it is now. Only codes with an entry are
// throttled and can blink. An entry already there for a code is replaced.
void QZBaseMarketListLogic::addThrottleEntries(const QList<QZMarketListBlinkModel> &rows)
{
    for (const auto &row : rows) {
        // Held by pointer, so that the entry keeps its address when the map changes; the block in
        // rowPushed refers to it by that address.
        auto entry = std::make_unique<ThrottleEntry>();
        entry->snapshot = QZMarketListBlinkModel::marketListModel(row);
        delayDict[row.securityCode()] = std::move(entry);
    }
}

// Called when a push has changed the row of this code. The delay decides when the block runs;
// until then the row in dataArrM may be newer than what is on screen. A code without an entry is
// ignored.
void QZBaseMarketListLogic::rowPushed(const QString &code)
{
    const auto found = delayDict.find(code);
    if (found == delayDict.end())
        return;
    const double interval = DelayTimeModel::pushInterval(QZClientConfig::shareClientConfig()->pushFrequencyNum(),
                                                        DelayTimeModel::ScreenKind::QuoteView);
    QPointer<QZBaseMarketListLogic> self(this);
    ThrottleEntry *entry = found->second.get();
    entry->delay.pushArrived(interval, [self, entry, code](const QVariant &) {
        if (!self)
            return;
        // Draw first: the drawing compares the row with the old snapshot.
        Q_EMIT self->displayVisible();
        // The row is looked up by code when the block runs, since a sort or a move during the
        // delay may have changed its place. If the code has left the list, the snapshot stays as
        // it was.
        for (const auto &row : std::as_const(self->dataArrM)) {
            if (row.securityCode() == code) {
                entry->snapshot = QZMarketListBlinkModel::marketListModel(row);
                break;
            }
        }
        // Starts the next quiet time: until pushFrequencyNum seconds have passed from here,
        // cellValue shows the new snapshot. Setting the date before the drawing would make
        // decideBlink skip the comparison, and nothing would blink.
        entry->delay.setDate(QZClock::shared()->currentMSecsSinceEpoch());
    });
}

// ---- Row actions -------------------------------------------------------------------

std::optional<QZStockItem> QZBaseMarketListLogic::stockItemAt(qint64 row) const
{
    if (row < 0 || row >= dataArrM.size())
        return std::nullopt;
    const auto &r = dataArrM.at(row);
    return QZStockItem::itemWithCode(r.securityCode(), r.name, r.dataType);
}

// Opens the stock and then saves the whole list, in the order shown, together with the stock that
// was opened.
void QZBaseMarketListLogic::jumpToDetailStock(qint64 row)
{
    const auto item = stockItemAt(row);
    if (!item)
        return;
    qz::marketlist::openDetail(*item);
    QList<QZStockItem> rows;
    rows.reserve(dataArrM.size());
    for (const auto &r : std::as_const(dataArrM))
        rows.append(QZStockItem::itemWithCode(r.securityCode(), r.name, r.dataType));
    QZMarketTool::saveMarketListArrM(rows, *item);
}

std::optional<QUrl> QZBaseMarketListLogic::f10Url() const
{
    return qz::marketlist::f10Url(currentSelectedStockItem);
}

// Gives the menu in the order it is shown. inWatchlist matters only outside the watchlists; a row
// in one of them gets its delete item in any case.
QList<QZBaseMarketListLogic::MenuTag> QZBaseMarketListLogic::rightClickMenuItems(bool inWatchlist, qint64 row) const
{
    QList<MenuTag> items;
    if (row < 0 || row >= dataArrM.size())
        return items;
    const auto &r = dataArrM.at(row);
    const bool hasUserGroups = !userGroups().isEmpty();
    if (judgeCurrentViewIsOptionalView()) {
        items << Warning;
        if (stockListType != 3)
            items << Trade;
        items << DeleteOptional;
        // From a system watchlist a stock can only be copied, and only if the user has groups to
        // copy it to. From a group of the user's own, kind 4, copying and moving are both offered
        // without that test.
        if (stockListType < 4) {
            if (hasUserGroups)
                items << CopyToOther;
        } else {
            items << CopyToOther << MoveToOther;
        }
        return items;
    }
    qz::marketlist::appendAlertAndTradeItems(items, r.dataType, stockListType);
    if (inWatchlist)
        items << DeleteOptional << CopyToOther;
    else
        items << AddOptional;
    return items;
}

QString QZBaseMarketListLogic::menuTitle(MenuTag tag)
{
    switch (tag) {
    case AddOptional:
        return QStringLiteral("添加自选");
    case DeleteOptional:
        return QStringLiteral("删除自选");
    case Trade:
        return QStringLiteral("交易");
    case Warning:
        return QStringLiteral("股票预警");
    case CopyToOther:
        return QStringLiteral("复制至其他分组");
    case MoveOutFromCurrent:
        return QStringLiteral("移出分组");
    case MoveToOther:
        return QStringLiteral("移动至其他分组");
    }
    return QString();
}

// Acts on the row last selected and does nothing if that row no longer exists.
void QZBaseMarketListLogic::menuAction(MenuTag tag)
{
    if (const auto item = stockItemAt(selectRow))
        menuAction(tag, *item);
}

void QZBaseMarketListLogic::menuAction(MenuTag tag, const QZStockItem &item)
{
    // The type numbers are shared with configGroupData: 0 adds, 1 deletes, 2 moves and 4 copies.
    // The signal is sent for all of them, before the window is opened.
    const auto dialog = [this, &item](qint64 type) {
        const QList<GroupRow> rows = configGroupData(type, item);
        Q_EMIT groupDialogRequested(type, item, rows);
        // Add and delete are the manager's own dialogs; move and copy take
        // this list's rows and its group as the source.
        if (type == 0 || type == 1) {
            QZMainWindowHook::popOptionalGroupWindowWithStock(item, type);
        } else {
            // A group made from the open dialog shows among its rows.
            QPointer<QZBaseMarketListLogic> self(this);
            QZMainWindowHook::popOptionalGroupWindowWithRows(
                item, type, rows, optionalTag, [self, type] {
                    // Called later, when the list may have gone, hence the guarded pointer and the
                    // empty answer. No stock is passed, as only types 2 and 4 come here and
                    // neither looks at it.
                    return self ? self->configGroupData(type, std::nullopt) : QList<GroupRow>();
                });
        }
    };
    switch (tag) {
    case AddOptional:
        dialog(0);
        break;
    case DeleteOptional:
        dialog(1);
        break;
    case MoveToOther:
        dialog(2);
        break;
    case CopyToOther:
        dialog(4);
        break;
    case Warning:
        QZMainWindowHook::stockWarning(item);
        break;
    case Trade:
        qz::marketlist::openTrade(item);
        break;
    case MoveOutFromCurrent:
        break;
    }
}

// Copies the user's own groups, with the codes they hold, out of the manager. Without a manager
// the answer is empty, which the menu takes as having no groups.
QList<QZBaseMarketListLogic::UserGroup> QZBaseMarketListLogic::userGroups() const
{
    QList<UserGroup> groups;
    const QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    if (!manager)
        return groups;
    for (const qz::OptionalGroup &group : manager->queryGroupStocks().custom) {
        QStringList codes;
        codes.reserve(group.stocks.size());
        for (const QZStockItem &stock : group.stocks)
            codes.append(stock.securityCode());
        groups.append({group.groupName, group.groupId, group.groupOrderNum, codes});
    }
    return groups;
}

// Builds the rows of the group dialog. For a list showing group "7", type 2 leaves "7" out, since
// moving a stock to where it is has no meaning. Type 4 leaves it out too, but from a system
// watchlist it offers every group.
QList<QZBaseMarketListLogic::GroupRow> QZBaseMarketListLogic::configGroupData(
    qint64 type, const std::optional<QZStockItem> &stock) const
{
    QList<GroupRow> rows;
    if (type > 4 || type == 3 || type < 0)
        return rows;
    const QList<UserGroup> groups = userGroups();
    for (const UserGroup &g : groups) {
        const GroupRow row{g.name, g.groupId, g.orderNum, false};
        switch (type) {
        case 0:
            rows.append(row);
            break;
        case 1:
            // Only groups that hold the stock are listed for deletion, and they come already
            // ticked. Without a stock no group qualifies and the leading row stands alone.
            if (stock && g.securityCodes.contains(stock->securityCode()))
                rows.append({g.name, g.groupId, g.orderNum, true});
            break;
        case 2:
            if (g.groupId != optionalTag)
                rows.append(row);
            break;
        case 4:
            if (judgeCurrentViewIsSystemOptionalView() || g.groupId != optionalTag)
                rows.append(row);
            break;
        }
    }
    // Adding and deleting also concern the watchlist itself, which is not among the user's groups.
    // It goes in front, ticked, under the id "-1".
    if (type == 0)
        rows.prepend({QStringLiteral("添加自选"), QStringLiteral("-1"), QString(), true});
    else if (type == 1)
        rows.prepend({QStringLiteral("删除自选"), QStringLiteral("-1"), QString(), true});
    return rows;
}

void QZBaseMarketListLogic::handleClickEventsCallBackColIdx(qint64 column, qint64 row)
{
    (void)column;
    if (row < 0 || row >= dataArrM.size())
        return;
    // The range check above guarantees that stockItemAt returns an item here, so it may be
    // dereferenced.
    qz::marketlist::openAlertsIfSigned(dataArrM.at(row).warningSign, *stockItemAt(row));
}

// Moves a row within a watchlist and sends the new order; other lists refuse with false. The order
// is also sent when the numbers call for no move.
bool QZBaseMarketListLogic::moveRows(qint64 from, qint64 to)
{
    if (!judgeCurrentViewIsOptionalView())
        return false;
    if (from >= 0 && from < dataArrM.size() && to >= 0 && from != to) {
        auto row = dataArrM.takeAt(from);
        // The target is counted before the row is taken out, so moving down needs one less. In A B
        // C D, moving 0 to 3 takes A out and inserts it at 2, giving B C A D; moving 3 to 1
        // inserts D at 1, giving A D B C.
        const qint64 at = from > to ? to : to - 1;
        dataArrM.insert(std::min<qint64>(at, dataArrM.size()), row);
    }
    requestGroupStocksSort();
    return true;
}

// Writes code, data type and place for each row, counted from 1. Rows A of type x and B of type y
// give "A|x|1;B|y|2;", and an empty list gives an empty text.
QString QZBaseMarketListLogic::groupStocksSortText() const
{
    QString text;
    qint64 position = 1;
    for (const auto &row : dataArrM)
        text += QStringLiteral("%1|%2|%3;").arg(row.securityCode(), row.dataType).arg(position++);
    return text;
}

void QZBaseMarketListLogic::requestGroupStocksSort()
{
    OptStockGroupStocksSortRequest request;
    request.set_allstocks(groupStocksSortText().toStdString());
    request.set_issystem(judgeCurrentViewIsSystemOptionalView() ? "1" : "0");
    request.set_groupid(optionalTag.toStdString());
    qz::Request::Options options;
    options.channel = QStringLiteral("groupSort");
    options.sockets = m_platformSockets;
    // The list keeps its order whatever the answer; the one taken is the
    // watchlist's held order, which a later whole-list save starts from,
    // also when the page has gone in the meantime.
    QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    QObject *owner = manager ? static_cast<QObject *>(manager) : m_lifetime.owner();
    qz::Request::send<CommonBoolResponse>(
        owner, qz::Request::Connection::Platform, OptStockGroupStocksSortRequestMsgType, &request,
        [manager = QPointer<QZOptionalStocksManager>(manager),
         request](const CommonBoolResponse &answer) {
            if (answer.success() && manager)
                manager->stocksSortTaken(request);
        },
        options);
}

void QZBaseMarketListLogic::stockWarningRightClick()
{
    if (const auto item = stockItemAt(selectRow))
        QZMainWindowHook::stockWarning(*item);
}

// Saves the rows as the watchlist's new order, first as items with the manager and then as text.
// An empty list is not sent, so this cannot be used to clear the watchlist.
void QZBaseMarketListLogic::updateZXListToServerWithDataArr(const QList<QZMarketListBlinkModel> &rows)
{
    // On the main thread: the watchlist cache is not guarded for other threads.
    if (rows.isEmpty())
        return;
    QList<QZStockItem> items;
    const QList<QZStockItem> watchlist = qz::memberwatchlist::allStocks();
    for (const auto &row : rows) {
        if (!row.dataType.isEmpty()) {
            items.append(QZStockItem::itemWithCode(row.securityCode(), row.name, row.dataType));
        } else {
            // A row without a data type cannot make a full item, so the watchlist's own item for
            // that code is used. If there is none, the row is left out of the items.
            const auto found = std::find_if(watchlist.begin(), watchlist.end(),
                                            [&row](const QZStockItem &i) { return i.securityCode() == row.securityCode(); });
            if (found != watchlist.end())
                items.append(*found);
        }
    }
    const QString text = qz::marketlist::watchlistOrderText(rows);
    if (QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager()) {
        manager->saveDataArray(items);
        manager->updataScoktList(text);
    }
    qCInfo(lcMarketList) << "watchlist order" << text.size() << "characters";
}

QString QZBaseMarketListLogic::detailCodesJson(const QList<QZMarketListBlinkModel> &rows)
{
    QList<QPair<QString, QString>> pairs;
    pairs.reserve(rows.size());
    for (const auto &row : rows)
        pairs.append({row.securityCode(), row.dataType});
    return qz::marketlist::detailCodesJson(pairs);
}

// Rebuilds the rows whose code is found in fresh; the order of the list is kept.
void QZBaseMarketListLogic::replaceRowsByCode(const QHash<QString, QZMraketSocketModel> &fresh)
{
    forEachRowOfCode(dataArrM, fresh, [this](QZMarketListBlinkModel &row, const QZMraketSocketModel &record) {
        QZMarketListBlinkModel replaced = makeRow(record);
        // The warning sign comes from the remind sign answers, so the rebuilt row takes it over
        // from the old one. Otherwise it would be lost until the next sign refresh.
        replaced.warningSign = row.warningSign;
        row = std::move(replaced);
    });
}
