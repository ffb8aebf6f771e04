/*
 * Builds the chart's right-click menu as plain data and turns the tag of a chosen item into an
 * action and a number for the caller to carry out. The small tags 3 and up are reused with
 * different meanings by the two chart families, so a click must be decoded with the chart type the
 * menu was built for. Axis and style choices come from contiguous tag ranges; decoding one updates
 * the member, writes the preference and returns the new value, and the next build takes its check
 * marks from those members. A second, window-style menu has its own numbering and its own click
 * decoder.
 */
#include "charts/panel/KlineRightMenuModel.h"

#include "common/CommonTools.h"
#include "session/member/QZMemberWatchlist.h"
#include "charts/panel/PanelPreferences.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"

namespace qz {

// Works on a copy, so a caller can replace a single service, say the preference reader, and still
// get the program's own for the rest. Calling an empty std::function throws, which is why the
// model calls services only through the resolved copy.
KlineRightMenuServices KlineRightMenuServices::resolved() const
{
    KlineRightMenuServices s = *this;
    if (!s.preference)
        s.preference = panelPreferenceReader();
    if (!s.setPreference)
        s.setPreference = panelPreferenceWriter();
    if (!s.codeIsExist)
        s.codeIsExist = qz::memberwatchlist::codeIsExist;
    // The manager is looked up at each call, so the answer follows the current user; without a
    // manager the code counts as not in the watchlist.
    if (!s.isExist)
        s.isExist = [](const QString &code) {
            const QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
            return manager && manager->isExist(code);
        };
    if (!s.addStock)
        s.addStock = qz::memberwatchlist::addStock;
    if (!s.removeStock)
        s.removeStock = qz::memberwatchlist::removeStock;
    return s;
}

namespace {

const QString kFullCoordinateKey = QStringLiteral("QZTimeChartFullCoordinate");
const QString kCoordsTypeKey = QStringLiteral("QZKLineCoordsType");
const QString kScaleTypeKey = QStringLiteral("QZKLineCoordsScaleType");
const QString kDrawTypeKey = QStringLiteral("QZKLineDrawType");

// These two titles are shared because validateMenuItem recognises items by their text. If the menu
// used a different wording, the rule would no longer match and the item would stay enabled.
const QString kTradeTitle = QStringLiteral("交易");
const QString kWarningTitle = QStringLiteral("股票预警");

KlineRightMenuItem rightMenuItem(const QString &title, qint64 tag)
{
    KlineRightMenuItem item;
    item.title = title;
    item.tag = tag;
    return item;
}

KlineRightMenuItem rightMenuCheckItem(const QString &title, qint64 tag, bool checked, int exclusiveGroup = 0)
{
    KlineRightMenuItem item = rightMenuItem(title, tag);
    item.checkable = true;
    item.checked = checked;
    item.exclusiveGroup = exclusiveGroup;
    return item;
}

KlineRightMenuItem rightMenuSeparator()
{
    KlineRightMenuItem item;
    item.separator = true;
    return item;
}

// A missing or non-numeric preference becomes 0, the first choice of each submenu. A number
// outside the known choices, such as 7, is kept as it is, and then no item of that group is
// checked.
qint64 storedInteger(const QVariant &value)
{
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? number : 0;
}

} // namespace

// The stored state is read once, here. Later changes to the preferences from elsewhere are not
// picked up by this object.
KlineRightMenuModel::KlineRightMenuModel(KlineRightMenuServices services) : m_services(services.resolved())
{
    m_isFsFullCoordinate = m_services.preference(kFullCoordinateKey).toBool();
    m_kLineCoordsType = storedInteger(m_services.preference(kCoordsTypeKey));
    m_kLinescaleTagsType = storedInteger(m_services.preference(kScaleTypeKey));
    m_kLineDrawType = storedInteger(m_services.preference(kDrawTypeKey));
}

// Titles without a rule are enabled. With stock type 6, for example, the warning item is disabled,
// while the trade item still depends on the market type and the index test.
bool KlineRightMenuModel::validateMenuItem(const QString &title, const KlineRightMenuContext &context)
{
    if (title == kWarningTitle)
        return context.stockType != 6 && context.stockType != 7;
    if (title == kTradeTitle)
        return context.marketType != 1 && context.stockType != 8 && !CommonTools::isIndexType(context.stockType);
    return true;
}

QList<KlineRightMenuItem> KlineRightMenuModel::items(const KlineRightMenuContext &context) const
{
    const bool kline = isKLineType(context.chartViewType);
    const bool inWatchlist = m_services.codeIsExist(context.securityCode);
    QList<KlineRightMenuItem> menu;
    menu.append(rightMenuItem(inWatchlist ? QStringLiteral("删除自选") : QStringLiteral("添加自选"), 0));
    // The group item exists only for a watchlist member, yet tag 1 stays reserved for it, so the
    // tags after it do not shift when it is absent.
    if (inWatchlist)
        menu.append(rightMenuItem(QStringLiteral("添加分组"), 1));
    menu.append(rightMenuItem(kTradeTitle, 2));
    if (kline) {
        menu.append(rightMenuItem(QStringLiteral("区间放大"), 3));
        menu.append(rightMenuItem(QStringLiteral("区间统计"), 4));
    }
    // The two interval items take tags 3 and 4 on a K-line chart, pushing these items to 5 and 6;
    // otherwise they get 3 and 4. rightMenuClick repeats this numbering and must change with it.
    menu.append(rightMenuItem(QStringLiteral("所属板块"), kline ? 5 : 3));
    menu.append(rightMenuItem(kWarningTitle, kline ? 6 : 4));
    // Runs before the submenu entries are appended, so those keep the default enabled state.
    for (KlineRightMenuItem &item : menu)
        item.enabled = validateMenuItem(item.title, context);

    // The tags of submenu parents repeat those of real actions (0 or 4), so they must not be sent
    // to rightMenuClick as choices.
    KlineRightMenuItem coords = rightMenuItem(QStringLiteral("坐标转换"), kline ? 0 : 4);
    if (kline) {
        coords.submenu = _addKLineCoordsChangeMenuItem();
        KlineRightMenuItem drawing = rightMenuItem(QStringLiteral("K线类型"), 0);
        drawing.submenu = _addKLineDrawingTypeMenuItem();
        menu.append(coords);
        menu.append(drawing);
    } else {
        coords.submenu = _addFsCoordsChangeMenuItem();
        KlineRightMenuItem superimpose = rightMenuItem(QStringLiteral("品种叠加"), 4);
        superimpose.submenu = _addStockSuperimposeMenuItem(context);
        menu.append(coords);
        menu.append(superimpose);
    }
    return menu;
}

QList<KlineRightMenuItem> KlineRightMenuModel::_addFsCoordsChangeMenuItem() const
{
    return {rightMenuCheckItem(QStringLiteral("普通坐标"), kCoor, !m_isFsFullCoordinate, 1),
            rightMenuCheckItem(QStringLiteral("满占坐标"), kCoos, m_isFsFullCoordinate, 1)};
}

// Groups 1 and 2 are independent: one coordinate type and one scale type are checked at the same
// time. The tags run without a gap from kCork to kCoro, because the last letters k and o are four
// apart.
QList<KlineRightMenuItem> KlineRightMenuModel::_addKLineCoordsChangeMenuItem() const
{
    return {rightMenuCheckItem(QStringLiteral("普通坐标"), kCork, m_kLineCoordsType == 0, 1),
            rightMenuCheckItem(QStringLiteral("对数坐标"), kCork + 1, m_kLineCoordsType == 1, 1),
            rightMenuSeparator(),
            rightMenuCheckItem(QStringLiteral("等差坐标"), kCork + 2, m_kLinescaleTagsType == 0, 2),
            rightMenuCheckItem(QStringLiteral("等比坐标"), kCork + 3, m_kLinescaleTagsType == 1, 2),
            rightMenuCheckItem(QStringLiteral("百分比坐标"), kCoro, m_kLinescaleTagsType == 2, 2)};
}

QList<KlineRightMenuItem> KlineRightMenuModel::_addKLineDrawingTypeMenuItem() const
{
    const QStringList titles = {QStringLiteral("蜡烛图(空心阳线)"), QStringLiteral("蜡烛图(实心阳线)"),
                                QStringLiteral("美国线"), QStringLiteral("收盘线")};
    QList<KlineRightMenuItem> items;
    for (int n = 0; n < titles.size(); ++n) {
        // Separates the two candle styles from the other two; the separator uses no tag, so the
        // tag offset still equals the stored style number.
        if (n == 2)
            items.append(rightMenuSeparator());
        items.append(rightMenuCheckItem(titles.at(n), kKTyp + n, m_kLineDrawType == n, 1));
    }
    return items;
}

QList<KlineRightMenuItem> KlineRightMenuModel::_addStockSuperimposeMenuItem(const KlineRightMenuContext &context)
{
    QList<KlineRightMenuItem> items = {
        rightMenuItem(QStringLiteral("指定品种叠加"), kFsdj),
        rightMenuSeparator(),
        rightMenuCheckItem(QStringLiteral("自动叠加对应大盘指数"), kFsdj + 1, context.indexSuperimposeState),
        rightMenuCheckItem(QStringLiteral("自动叠加对应行业指数"), kFsdj + 2, context.industrySuperimposeState),
        rightMenuCheckItem(QStringLiteral("自动叠加对应标的品种"), kFsdj + 3, context.relatedStockSuperimposeState),
        rightMenuSeparator(),
        rightMenuItem(QStringLiteral("删除叠加品种"), kFsdj + 4)};
    for (KlineRightMenuItem &item : items)
        item.enabled = !context.isGreyMarket;
    return items;
}

// The order of the tests matters. Tags 0 to 2 and the superimpose range mean the same for both
// families and go first; 3 and 4 can be read only after the chart type is known.
KlineRightMenuModel::Dispatch KlineRightMenuModel::rightMenuClick(qint64 tag, const KlineRightMenuContext &context)
{
    if (tag == 2)
        return {Action::Trade, 0};
    if (tag == 1)
        return {Action::AddOptionalGroup, 0};
    // Membership is asked again at the click, so the action follows the watchlist as it is now and
    // not the title that was shown.
    if (tag == 0)
        return {m_services.isExist(context.securityCode) ? Action::RemoveZxStock : Action::AddZxStock, 0};
    if (tag >= kFsdj && tag <= kFsdj + 4)
        return {Action::StockSuperimpose, tag - kFsdj};
    if (isKLineType(context.chartViewType))
        return _klineRightMemuActTag(tag);
    if (tag == 3)
        return {Action::SpecifiedSection, 0};
    if (tag == 4)
        return {Action::StockWarning, 0};
    if (tag == kCoor || tag == kCoos) {
        // kCoos is the full-coordinate choice, so the comparison yields the new flag directly; it
        // is stored before the answer is returned.
        m_isFsFullCoordinate = tag == kCoos;
        store(kFullCoordinateKey, m_isFsFullCoordinate);
        return {Action::FullCoordinate, m_isFsFullCoordinate ? 1 : 0};
    }
    return {};
}

KlineRightMenuModel::Dispatch KlineRightMenuModel::_klineRightMemuActTag(qint64 tag)
{
    if (tag >= kCork && tag <= kCork + 1) {
        m_kLineCoordsType = tag - kCork;
        store(kCoordsTypeKey, QVariant::fromValue<qint64>(m_kLineCoordsType));
        return {Action::KLineCoordsType, m_kLineCoordsType};
    }
    // The offset skips the two coordinate types: kCork + 3 gives 1, and kCoro, equal to kCork + 4,
    // gives 2.
    if (tag >= kCork + 2 && tag <= kCoro) {
        m_kLinescaleTagsType = tag - kCork - 2;
        store(kScaleTypeKey, QVariant::fromValue<qint64>(m_kLinescaleTagsType));
        return {Action::KLineScaleTagsType, m_kLinescaleTagsType};
    }
    if (tag >= kKTyp && tag <= kKTyp + 3) {
        m_kLineDrawType = tag - kKTyp;
        store(kDrawTypeKey, QVariant::fromValue<qint64>(m_kLineDrawType));
        return {Action::KLineDrawType, m_kLineDrawType};
    }
    // Tags 3 and 4 share one action and differ by value: 1 zooms into the interval, 2 shows its
    // statistics.
    switch (tag) {
    case 3:
        return {Action::IntervalSelection, 1};
    case 4:
        return {Action::IntervalSelection, 2};
    case 5:
        return {Action::SpecifiedSection, 0};
    case 6:
        return {Action::StockWarning, 0};
    default:
        return {};
    }
}

} // namespace qz

namespace qz {

// Rows are numbered apart from items(): trade is 1 here and 2 there, so these tags belong to
// customMenuClick only.
QList<KlineCustomMenuRow> KlineRightMenuModel::customMenuRows(const KlineRightMenuContext &context) const
{
    QList<KlineCustomMenuRow> rows;
    if (m_services.isExist(context.securityCode))
        rows.append({QStringLiteral("删除自选"), 0, QStringLiteral("QZ_Single_zxDelNorm"),
                     QStringLiteral("QZ_Single_zxDelHov")});
    else
        rows.append({QStringLiteral("加入自选"), 0, QStringLiteral("QZ_Single_zxAddNorm"),
                     QStringLiteral("QZ_Single_zxAddHov")});
    rows.append({QStringLiteral("交易"), 1, QStringLiteral("QZ_Single_tradeNorm"), QStringLiteral("QZ_Single_tradeHov")});
    if (isKLineType(context.chartViewType)) {
        rows.append({QStringLiteral("区间放大"), 2, QString(), QString()});
        rows.append({QStringLiteral("区间统计"), 3, QString(), QString()});
    }
    return rows;
}

KlineRightMenuModel::Dispatch KlineRightMenuModel::customMenuClick(qint64 tag,
                                                                   const KlineRightMenuContext &context) const
{
    switch (tag) {
    case 0:
        return {m_services.isExist(context.securityCode) ? Action::RemoveStock : Action::AddStock, 0};
    case 1:
        return {Action::Trade, 0};
    // Subtracting 1 gives the same interval values as the right-click menu, 1 for tag 2 and 2 for
    // tag 3. On other chart types these rows are not built, and the tags answer no action.
    case 2:
    case 3:
        if (isKLineType(context.chartViewType))
            return {Action::IntervalSelection, tag - 1};
        return {};
    default:
        return {};
    }
}

} // namespace qz
