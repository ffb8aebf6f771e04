/*
 * Feeds the screener's result grid: it defines the columns, turns list rows into cell texts and
 * colours, and passes sorting between the header and the list. Rows stay in the list logic, which
 * this model reads by index and which may be null. Around each change of rows the model takes a
 * snapshot of the visible cells, compares it afterwards and signals just the cells that differ.
 * Colours and the watchlist are cached per drawing pass, so beginDrawingPass has to run before a
 * paint that should see new ones.
 */
#include "screener/results/QZStockPickerGridModel.h"

#include "common/QZSkinThemeManager.h"
#include "market/list/QZMarketListRules.h"
#include "screener/results/QZStockPickerListLogic.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "session/records/QZSortMethod.h"
#include "uikit/grid/QZTableGridActionCell.h"
#include "uikit/grid/QZTableGridHeaderCell.h"
#include "uikit/grid/QZTableGridImageCell.h"
#include "uikit/views/QZTextAlignment.h"

namespace {

QColor pickerGridColor(const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); }

} // namespace

QZStockPickerGridModel::QZStockPickerGridModel(QZStockPickerListLogic *list, QObject *parent)
    : QObject(parent), m_list(list)
{
    // Columns and colours are filled before the connections, so a signal from the list finds both
    // ready.
    configGridTableView();
    beginDrawingPass();
    if (m_list) {
        // The two slots work as a pair: the first must run while the old rows are still in place,
        // the second once the new ones are.
        connect(m_list, &QZStockPickerListLogic::rowsWillChange, this, &QZStockPickerGridModel::rememberVisibleCells);
        connect(m_list, &QZStockPickerListLogic::rowsChanged, this, &QZStockPickerGridModel::markChangedCells);
    }
}

// The identifier is more than a name: it picks the alignment, the cell class and the cell kind,
// and is the key by which a row's field is looked up. Renaming one here without those places
// changes how its column is shown.
const std::vector<QZStockPickerGridModel::ColumnSpec> &QZStockPickerGridModel::catalogue()
{
    static const std::vector<ColumnSpec> columns{
        {"num", "序号", 889, 60},
        {"securityCode", "代码", 890, 86},
        {"name", "名称", 891, 170},
        {"lastPrice", "最新价", 892, 86},
        {"highAndLow", "涨跌额", 893, 86},
        {"highAndLowLimited", "涨跌幅", 894, 86},
        {"bidPrice", "买一价", 895, 86},
        {"askPrice", "卖一价", 896, 86},
        {"bidVol", "买量", 898, 86},
        {"askVol", "卖量", 899, 86},
        {"volume", "成交量", 900, 86},
        {"turnOver", "成交额", 901, 86},
        {"openPrice", "今开", 902, 86},
        {"highPrice", "最高", 903, 86},
        {"lowPrice", "最低", 904, 86},
        {"preClosePrice", "昨收", 912, 86},
        {"swing", "振幅", 908, 86},
        {"speed", "涨速", 942, 86},
        {"relativeRatio", "量比", 910, 86},
        {"entrustRatio", "委比", 911, 86},
        {"turnOverRatio", "换手率", 905, 86},
        {"avgTurnoverRate", "3日平均换手率", 941, 86},
        {"totShr", "股本", 944, 86},
        {"floatMarketCap", "流通市值", 953, 86},
        {"totalMarketCap", "总市值", 909, 86},
        {"peTtm", "市盈率", 975, 86},
        {"peg", "PEG", 954, 86},
        {"pbNew", "市净率", 974, 86},
        {"dividendRatio", "股息率%", 955, 86},
        {"currentRatio", "流动比率", 956, 86},
        {"quickRatio", "速动比率", 957, 86},
        {"assetsLiabilityRatio", "资产负债率", 958, 86},
        {"mainGrossProfitRatio", "主营毛利率", 959, 86},
        {"saleNetProfitRatio", "销售净利率", 960, 86},
        {"revenueGrowthRatio", "营收增长率", 976, 86},
        {"netProfitGrowthRatio", "净利润增长率", 961, 86},
        {"roe", "净资产收益率", 962, 86},
        {"roa", "总资产收益率", 963, 86},
        {"highAndLowLimitedWeek", "1周涨幅", 964, 86},
        {"highAndLowLimitedMonth", "1月涨幅", 965, 86},
        {"highAndLowLimited3Month", "3月涨幅", 966, 86},
        {"highAndLowLimited6Month", "6月涨幅", 967, 86},
        {"highAndLowLimitedYear", "1年涨幅", 968, 86},
        {"highAndLowLimitedThisYear", "今年涨幅", 969, 86},
        {"beta", "Beta值", 970, 86},
        {"upnday", "连涨天数", 971, 86},
        {"downnday", "连跌天数", 972, 86},
        {"industryName", "行业", 973, 100},
        {"ssrq", "上市日期", 945, 100},
    };
    return columns;
}

int QZStockPickerGridModel::alignmentForIdentifier(const QString &identifier)
{
    if (identifier == QLatin1String("name") || identifier == QLatin1String("securityCode")
        || identifier == QLatin1String("industryName"))
        return int(qz::TextAlignment::Left);
    if (identifier == QLatin1String("num") || identifier == QLatin1String("ssrq"))
        return int(qz::TextAlignment::Center);
    // Everything not named above, numbers above all, is right-aligned.
    return int(qz::TextAlignment::Right);
}

void QZStockPickerGridModel::configGridTableView()
{
    // The grid holds this very list, so it is refilled, not replaced.
    m_arrColumns->clear();
    for (const ColumnSpec &spec : catalogue()) {
        const QString identifier = QString::fromLatin1(spec.identifier);
        // Stays null for columns other than the name and the code; makeColumn then gets no special
        // data cell.
        std::shared_ptr<QZTableGridCell> dataCell;
        if (identifier == QLatin1String("name"))
            dataCell = std::make_shared<QZTableGridActionCell>();
        else if (identifier == QLatin1String("securityCode"))
            dataCell = std::make_shared<QZTableGridImageCell>();
        // The starting width is not clamped: num starts under its minimum.
        m_arrColumns->push_back(qz::marketlist::makeColumn(identifier, QString::fromUtf8(spec.title), spec.tag,
                                                           spec.width, std::move(dataCell),
                                                           alignmentForIdentifier(identifier)));
    }
}

qint64 QZStockPickerGridModel::numberOfRows() const { return m_list ? m_list->dataArrM.size() : 0; }

// Searches the current order, since columns can be moved; a position from before a move must not
// be kept. Gives -1 when no column has the identifier.
qint64 QZStockPickerGridModel::columnIndexOf(const QString &identifier) const
{
    for (size_t i = 0; i < m_arrColumns->size(); ++i) {
        if ((*m_arrColumns)[i]->identifier() == identifier)
            return qint64(i);
    }
    return -1;
}

void QZStockPickerGridModel::beginDrawingPass()
{
    // Only forgets the set; the next inWatchlist call reads it again. A code added to the
    // watchlist thus shows its colour from the next pass on.
    m_watchlistCodes.reset();
    m_txtColor = pickerGridColor("kTheme_t_main");
    m_yellowColor = pickerGridColor("kTheme_t_self_code");
    m_ascendColor = pickerGridColor("kTheme_main_rise");
    m_descendColor = pickerGridColor("kTheme_main_fall");
    m_sameColor = pickerGridColor("kTheme_main_stop");
    m_oddColor = pickerGridColor("kTheme_grid_item");
    m_evenColor = pickerGridColor("kTheme_grid_item_ex");
}

// Loads the codes on the first question of a pass and answers the rest from the set, so drawing
// many rows queries the watchlist once.
bool QZStockPickerGridModel::inWatchlist(const QString &code)
{
    if (!m_watchlistCodes) {
        QSet<QString> codes;
        const UserModel *user = UserModel::currentUser();
        if (const QZOptionalStocksManager *manager = user ? user->optionalStocksManager() : nullptr) {
            for (const QZStockItem &item : manager->itemQueryOptional())
                codes.insert(item.securityCode());
        }
        // Stored even when there is no user or manager: an empty set counts as loaded, an empty
        // optional does not.
        m_watchlistCodes = std::move(codes);
    }
    return m_watchlistCodes->contains(code);
}

// Colours a value by its side of the base: 10.5 against 10.2 gets the rise colour, 10.2 against
// 10.2 the unchanged one. An empty value keeps the main text colour.
QColor QZStockPickerGridModel::getTxtColor(const QString &value, const QString &base) const
{
    if (value.isEmpty())
        return m_txtColor;
    const float v = QZSortMethod::plainNumber(value);
    const float b = QZSortMethod::plainNumber(base);
    if (v > b)
        return m_ascendColor;
    if (v == b)
        return m_sameColor;
    return m_descendColor;
}

// Writes `color` only where a rule applies, so the caller must put the default colour there first.
QString QZStockPickerGridModel::priceLikeText(const QZMraketSocketModel &r, const ColumnKind &kind, QColor *color) const
{
    const QString &id = kind.identifier;
    const auto bySign = [this](const QString &change) {
        const float v = QZSortMethod::plainNumber(change);
        return v > 0 ? m_ascendColor : v < 0 ? m_descendColor : m_sameColor;
    };
    if (id == QLatin1String("highAndLow")) {
        *color = bySign(r.highAndLow);
        return getUnemptyString(r.highAndLow);
    }
    // The percentage takes its colour from the sign of the change amount, so both columns of a row
    // agree: a change of 0.35 with a ratio of 1.20 shows "1.20%" in the rise colour.
    if (id == QLatin1String("highAndLowLimited")) {
        *color = bySign(r.highAndLow);
        return r.highAndLowLimited.isEmpty() ? QStringLiteral("--") : r.highAndLowLimited + QLatin1Char('%');
    }
    // A column without an entry in the key table has no field and reads as empty.
    const QString value = kind.field ? qzKeyValueText(*kind.field, r) : QString();
    const bool bidAsk = id == QLatin1String("bidPrice") || id == QLatin1String("askPrice");
    if (bidAsk || id == QLatin1String("bidVol") || id == QLatin1String("askVol")) {
        // Hong Kong depth is a Level-2 right; US quotes always carry it.
        const bool shown = !m_list || m_list->marketType != 0 || QZStockPickerListLogic::canReadLv2();
        const QString text = shown ? getUnemptyString(value) : QStringLiteral("--");
        // Volumes keep the default colour, and so does a price shown as "--", which has no number
        // to compare with the previous close.
        if (bidAsk && text != QLatin1String("--"))
            *color = getTxtColor(text, r.preClosePrice);
        return text;
    }
    *color = getTxtColor(value, r.preClosePrice);
    return getUnemptyString(value);
}

// Keeps the string comparisons and the table lookup out of the per-cell path by caching the result
// per column position. The reference points into the vector, so it must not be held across a
// change in the number of columns.
const QZStockPickerGridModel::ColumnKind &QZStockPickerGridModel::columnKind(qint64 column)
{
    if (m_columnKinds.size() != m_arrColumns->size())
        m_columnKinds.resize(m_arrColumns->size());
    const QZGridColumn *shown = (*m_arrColumns)[size_t(column)].get();
    // After a move this position holds another column; the pointer check below then fails and the
    // entry is rebuilt.
    ColumnKind &entry = m_columnKinds[size_t(column)];
    const QString &id = shown->identifier();
    // The same text shares its characters; only another one is compared.
    if (entry.column == shown && entry.identifier.constData() == id.constData() && entry.identifier.size() == id.size())
        return entry;
    static const QSet<QString> priceLike{"lastPrice", "openPrice", "highPrice", "lowPrice", "highAndLow",
                                         "highAndLowLimited", "bidPrice", "askPrice", "bidVol", "askVol"};
    // Holds every catalogue identifier, including those with a kind of their own, so it must be
    // tested last in the chain below.
    static const QSet<QString> plain = [] {
        QSet<QString> ids;
        for (const ColumnSpec &spec : catalogue())
            ids.insert(QString::fromLatin1(spec.identifier));
        return ids;
    }();
    entry = ColumnKind{shown, id, CellKind::None, QZMraketSocketModel::keyValueTable().find(id)};
    if (id == QLatin1String("num"))
        entry.kind = CellKind::Num;
    else if (id == QLatin1String("securityCode"))
        entry.kind = CellKind::Code;
    else if (id == QLatin1String("name"))
        entry.kind = CellKind::Name;
    else if (priceLike.contains(id))
        entry.kind = CellKind::PriceLike;
    else if (id == QLatin1String("ssrq"))
        entry.kind = CellKind::ListingDate;
    else if (plain.contains(id))
        entry.kind = CellKind::Plain;
    return entry;
}

// Builds one cell for both painting and the change check. A row or column out of range, or a
// missing list, gives the default cell with isNil untouched.
QZStockPickerGridModel::CellValue QZStockPickerGridModel::cellValue(qint64 column, qint64 row)
{
    CellValue cell;
    if (!m_list || row < 0 || row >= m_list->dataArrM.size() || column < 0 || column >= numberOfColumns())
        return cell;
    cell.isNil = false;
    cell.textColor = m_txtColor;
    const QZMraketSocketModel &r = m_list->dataArrM.at(row);
    const ColumnKind &kind = columnKind(column);
    switch (kind.kind) {
    case CellKind::Num:
        // The number is the row's position, not part of the stock's data: after a new sort the top
        // row is still 1.
        cell.text = QString::number(row + 1);
        break;
    case CellKind::Code:
        cell.text = getUnemptyString(r.codeShowed());
        cell.isRealTime = r.isRealTime;
        // The watchlist is matched by securityCode, not by the text from codeShowed().
        if (inWatchlist(r.securityCode()))
            cell.textColor = m_yellowColor;
        break;
    case CellKind::Name:
        cell.text = getUnemptyString(r.name);
        cell.warningSign = r.warningSign;
        if (inWatchlist(r.securityCode()))
            cell.textColor = m_yellowColor;
        break;
    case CellKind::PriceLike:
        cell.text = priceLikeText(r, kind, &cell.textColor);
        break;
    case CellKind::ListingDate:
        cell.text = getUnemptyString(r.listingDate);
        break;
    case CellKind::Plain:
        cell.text = getUnemptyString(kind.field ? qzKeyValueText(*kind.field, r) : QString());
        break;
    // An unknown identifier gives an empty cell that is still not nil, as its row exists.
    case CellKind::None:
        break;
    }
    return cell;
}

// Takes the snapshot row by row, all columns of the first visible row, then the next. Only visible
// rows are kept, which bounds the work however long the list is.
void QZStockPickerGridModel::rememberVisibleCells()
{
    m_remembered.clear();
    if (!m_list)
        return;
    const qint64 first = std::max<qint64>(0, m_list->visibleFirst());
    // Cut to the rows that exist: with 35 rows, first 20 and count 30, rows 20 to 34 are
    // remembered.
    const qint64 last = std::min<qint64>(m_list->dataArrM.size(), m_list->visibleFirst() + m_list->visibleCount());
    const qint64 columns = numberOfColumns();
    m_rememberedFirst = first;
    // Copied before beginDrawingPass drops the set, as this is the watchlist the cells on screen
    // were last coloured with.
    m_shownWatchlist = m_watchlistCodes;
    if (m_list->visibleFirst() < 0 || last <= first)
        return;
    // Starts a fresh pass that markChangedCells goes on using, so old and new cells are coloured
    // by the same theme and watchlist, and a difference between them comes from the row data.
    beginDrawingPass();
    m_remembered.reserve(size_t((last - first) * columns));
    for (qint64 row = first; row < last; ++row)
        for (qint64 column = 0; column < columns; ++column)
            m_remembered.push_back(cellValue(column, row));
}

void QZStockPickerGridModel::markChangedCells()
{
    const qint64 columns = numberOfColumns();
    std::vector<CellIndex> changed;
    // The test on columns comes first and guards the division below.
    for (size_t i = 0; columns > 0 && i < m_remembered.size(); ++i) {
        // Undoes the row-by-row order: with 49 columns and first row 20, index 100 is row 20 + 2 =
        // 22, column 2. This needs the same columns as when the snapshot was taken.
        const qint64 row = m_rememberedFirst + qint64(i) / columns;
        const qint64 column = qint64(i) % columns;
        // A row that has gone since gives a nil cell, which differs from the remembered one and so
        // is reported.
        const CellValue now = cellValue(column, row);
        const CellValue &was = m_remembered[i];
        if (now.isNil != was.isNil || now.text != was.text || now.textColor != was.textColor
            || now.isRealTime != was.isRealTime || now.warningSign != was.warningSign)
            changed.push_back({column, row});
    }
    m_remembered.clear();
    // A stock added to or removed from the watchlist since the last paint
    // recolours codes and names of rows whose values did not change.
    inWatchlist(QString());
    // False when no watchlist had been loaded before the snapshot, as there is nothing to compare
    // with.
    const bool watchlistMoved = m_shownWatchlist && *m_shownWatchlist != *m_watchlistCodes;
    // The snapshot serves once: a second rowsChanged without a rowsWillChange before it signals
    // nothing.
    m_shownWatchlist.reset();
    if (watchlistMoved)
        Q_EMIT reloadVisibleData();
    else if (!changed.empty())
        Q_EMIT cellsChanged(changed);
}

QZStockPickerGridModel::DelayTip QZStockPickerGridModel::delayTip(qint64 row, const QPointF &mouse,
                                                                const QRectF &cellFrame, QRectF *iconRect) const
{
    // A row that no longer exists ends the tip, and iconRect is left as it was.
    if (!m_list || row < 0 || row >= m_list->dataArrM.size())
        return DelayTip::Leave;
    return qz::marketlist::delayTip(m_list->dataArrM.at(row).isRealTime, mouse, cellFrame, iconRect);
}

// The server uses other names for the four bid and ask columns; the rest go out under their own
// identifier.
QString QZStockPickerGridModel::serverKeyOf(const QString &identifier)
{
    if (identifier == QLatin1String("bidPrice"))
        return QStringLiteral("buyPrice");
    if (identifier == QLatin1String("askPrice"))
        return QStringLiteral("sellPrice");
    if (identifier == QLatin1String("bidVol"))
        return QStringLiteral("buyVolume");
    if (identifier == QLatin1String("askVol"))
        return QStringLiteral("sellVolume");
    return identifier;
}

std::optional<std::pair<QString, QString>>
QZStockPickerGridModel::serverSort(const std::vector<qz::QZSortDescriptor> &descriptors)
{
    if (descriptors.empty())
        return std::nullopt;
    // Only the first descriptor counts, so the server sorts by one key.
    const qz::QZSortDescriptor &first = descriptors.front();
    // The first click asks for the largest values first.
    return std::make_pair(serverKeyOf(first.key), first.ascending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
}

void QZStockPickerGridModel::sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors)
{
    const auto sort = serverSort(descriptors);
    // Without a descriptor the list keeps its present sort.
    if (sort && m_list)
        m_list->sortChanged(sort->first, sort->second);
}

// Only redraws the arrows; the new sort itself is requested through sortDescriptorsDidChange.
void QZStockPickerGridModel::didClickGridColumn(qint64 column, const std::vector<qz::QZSortDescriptor> &descriptors)
{
    qz::marketlist::setSortArrows(*m_arrColumns, column, descriptors);
    Q_EMIT headerSortChanged();
}

void QZStockPickerGridModel::updateHeaderCellSortLogoBySortedKey(const QString &key, const QString &order)
{
    // The key must be a column identifier such as "bidPrice"; a server name such as "buyPrice"
    // finds no column, and nothing happens.
    const qint64 index = columnIndexOf(key);
    if (index < 0)
        return;
    if (const auto &header = (*m_arrColumns)[size_t(index)]->headerCell())
        header->setSortAscending(order != QLatin1String("ASC"), 0);
    Q_EMIT headerSortChanged();
}

void QZStockPickerGridModel::moveColumnInFrontOfRightClicked(qint64 tag)
{
    // Reloads only when a column really moved; m_rightClickTag must already hold the tag of the
    // column that was right-clicked.
    if (qz::marketlist::moveColumnInFront(*m_arrColumns, tag, m_rightClickTag))
        Q_EMIT reloadVisibleData();
}

void QZStockPickerGridModel::handleClickEventsCallBackColIdx(qint64 column, qint64 row)
{
    if (m_list)
        m_list->handleClickEventsCallBackColIdx(column, row);
}
