/*
 * Holds the state of the market module, which is the selected tab, the page shown and the
 * right-hand panel, and passes calls on to the page concerned. A tab change runs through
 * tabViewDidSelectIndex, which shows the page and records the view for going back. A jump takes
 * the same path with recording of section pages switched off, then tells the target page which
 * sub-menu to open. Services are optional callbacks, each tested before use, and a page not set is
 * skipped, so the logic also works when only partly wired.
 */
#include "market/module/QZMarketModuleLogic.h"

#include "market/module/QZMarketPage.h"

namespace qz {

namespace {

// Serves both as key in the system group map and as group name in the stored group list, so it
// must match those texts exactly.
const QString kAllGroup = QStringLiteral("全部");

// These three keys are the ones jumpToFirstMenu reads back, so a recorded view can be opened
// again.
QVariantMap thirdMenu(const QString &code, const QString &name, const QString &type)
{
    return {{QStringLiteral("menuCode"), code}, {QStringLiteral("menuName"), name}, {QStringLiteral("menuType"), type}};
}

// The type must be exactly QVariantMap; a value that could merely be converted to one does not
// count.
bool isNonEmptyMap(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap && !value.toMap().isEmpty();
}

// A code stored as a number counts as empty here, and the caller then uses its default.
bool isNonEmptyString(const QVariant &value)
{
    return value.typeId() == QMetaType::QString && !value.toString().isEmpty();
}

} // namespace

QZMarketModuleLogic::QZMarketModuleLogic(QObject *parent) : QObject(parent) {}

// An index out of range is ignored, and page() gives null for one, so callers can pass a tab index
// unchecked and test the pointer.
void QZMarketModuleLogic::setPage(qint64 index, QZMarketPage *page)
{
    if (index >= 0 && index < kPageCount)
        m_pages[size_t(index)] = page;
}

QZMarketPage *QZMarketModuleLogic::page(qint64 index) const
{
    return index >= 0 && index < kPageCount ? m_pages[size_t(index)] : nullptr;
}

bool QZMarketModuleLogic::shrinkPreference() const
{
    const QVariant value = m_services.preference ? m_services.preference(QString::fromLatin1(kShrinkKey)) : QVariant();
    // With no service or no stored value the panel counts as open.
    return value.isValid() ? value.toBool() : true;
}

// Runs once; later calls return at once. The first page is set directly and not through
// tabViewDidSelectIndex, so loading records no view.
void QZMarketModuleLogic::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_canChangeStackArr = true;
    // The margins keep the layout's values until a page asks for the panel.
    m_shrinkBtnState = shrinkPreference() ? 1 : 0;
    m_curentIndex = 0;
    m_stripIndex = 0;
    Q_EMIT pageShown(0);
    Q_EMIT rightLayoutChanged();
    if (m_services.sendLevel2In)
        m_services.sendLevel2In();
    requsetScoktList();
    updateAStockTabMenu();
}

// Selects a tab from code, so the strip is told too. If a slot of stripSelected already leads to
// tabViewDidSelectIndex, the call below finds the index unchanged and stops.
void QZMarketModuleLogic::selectTab(qint64 index)
{
    if (index == m_stripIndex)
        return;
    m_stripIndex = index;
    Q_EMIT stripSelected(index);
    tabViewDidSelectIndex(index);
}

void QZMarketModuleLogic::tabViewDidSelectIndex(qint64 index)
{
    m_stripIndex = index;
    if (index == m_curentIndex)
        return;
    m_curentIndex = index;
    // m_curentIndex keeps the foreign index, so page(m_curentIndex) is null and refreshes do
    // nothing until a known tab is chosen.
    if (index < 0 || index >= kPageCount) {
        Q_EMIT pageShown(-1);
        return;
    }
    Q_EMIT pageShown(index);
    switch (index) {
    case 0:
        requsetScoktList();
        recordWatchlist();
        break;
    case 1:
        // The flag is off during a jump, which must not record a view of its own here.
        if (m_canChangeStackArr && page(1))
            pushRecord(QStringLiteral("1"), page(1)->curentIndex(), {});
        break;
    case 2:
        handleUSModuleSavePreference();
        break;
    case 3:
        handleHSModuleSavePreference();
        break;
    }
}

void QZMarketModuleLogic::updateAStockTabMenu()
{
    // Without the service the tab counts as not supported. The signal goes out on a change alone,
    // so this can be called repeatedly.
    const bool shown = m_services.supportAStock && m_services.supportAStock();
    // The A-share page stays when shown; only the tab goes.
    if (shown == m_aStockTabShown)
        return;
    m_aStockTabShown = shown;
    Q_EMIT aStockTabChanged(shown);
}

void QZMarketModuleLogic::refreshStock()
{
    if (QZMarketPage *shown = page(m_curentIndex))
        shown->refresh();
}

void QZMarketModuleLogic::requsetScoktList()
{
    if (m_services.requestZXStockList)
        m_services.requestZXStockList();
}

// With stocks present the watchlist page updates its count, otherwise the stored ones are cleared.
// In both cases the page shown then makes its request, even if it is not the watchlist.
void QZMarketModuleLogic::queryZXStockCallBack()
{
    const qint64 count = m_services.optionalStockCount ? m_services.optionalStockCount() : 0;
    if (count > 0) {
        if (page(0))
            page(0)->optionalTabViewCount();
    } else if (m_services.clearOptionalStocks) {
        m_services.clearOptionalStocks();
    }
    if (QZMarketPage *shown = page(m_curentIndex))
        shown->request();
}

QString QZMarketModuleLogic::shrinkImageName() const
{
    return m_shrinkBtnState == 1 ? QStringLiteral("QZStock_rightShrink") : QStringLiteral("QZStock_leftShrink");
}

QString QZMarketModuleLogic::shrinkTipText() const
{
    return m_shrinkBtnState == 1 ? QStringLiteral("收起右侧行情图") : QStringLiteral("展开右侧行情图");
}

void QZMarketModuleLogic::switchRightViewDisplay(bool show)
{
    // Set before the signal so that a slot reading the margin gets the new width.
    m_rightMargin = show ? kRightViewWidth : 0.0;
    Q_EMIT rightLayoutChanged();
}

// A page that wants no panel hides the button and sets the margin to 0, but the stored preference
// is untouched. The next page that wants the panel gets it back as the user left it.
void QZMarketModuleLogic::refreshLayoutRightView(bool wants)
{
    m_shrinkBtnHidden = !wants;
    switchRightViewDisplay(wants ? shrinkPreference() : false);
}

void QZMarketModuleLogic::shrinkBtnClick()
{
    const qint64 newState = m_shrinkBtnState == 1 ? 0 : 1;
    m_shrinkBtnState = newState;
    switchRightViewDisplay(newState == 1);
    // Stored as 0 or 1 and read back with toBool. A click in state 1 sets the margin to 0 and
    // stores 0, so shrinkPreference then gives false.
    if (m_services.setPreference)
        m_services.setPreference(QVariant(int(newState)), QString::fromLatin1(kShrinkKey));
}

QString QZMarketModuleLogic::allGroupId() const
{
    const QVariantMap system = m_services.systemGroupDict ? m_services.systemGroupDict() : QVariantMap();
    return system.value(kAllGroup).toString();
}

// The group comes from the page, else from the system group map, else from the stored groups. The
// last is asked only if the map is empty; a filled map without the group ends with no id, and then
// nothing is recorded.
void QZMarketModuleLogic::recordWatchlist()
{
    QString group = page(0) ? page(0)->currentIdentifierTag() : QString();
    if (group.isEmpty()) {
        const QVariantMap system = m_services.systemGroupDict ? m_services.systemGroupDict() : QVariantMap();
        if (!system.isEmpty()) {
            group = system.value(kAllGroup).toString();
        } else if (m_services.queryGroupStocks) {
            const QVariantList groups =
                m_services.queryGroupStocks().value(QStringLiteral("OptionalStock_System")).toList();
            for (const QVariant &entry : groups) {
                const QVariantMap map = entry.toMap();
                if (map.value(QStringLiteral("OptionalStock_GroupName")).toString() == kAllGroup) {
                    group = map.value(QStringLiteral("OptionalStock_GroupId")).toString();
                    break;
                }
            }
        }
    }
    if (group.isEmpty())
        return;
    if (m_services.pushPreView)
        m_services.pushPreView({{QStringLiteral("module"), QStringLiteral("market")},
                                {QStringLiteral("firstMenu"), QStringLiteral("0")},
                                {QStringLiteral("secondMenu"), group},
                                {QStringLiteral("thirdMenuDic"), QVariantMap()}});
}

void QZMarketModuleLogic::pushRecord(const QString &first, qint64 second, const QVariantMap &third)
{
    if (m_services.pushPreView)
        m_services.pushPreView({{QStringLiteral("module"), QStringLiteral("market")},
                                {QStringLiteral("firstMenu"), first},
                                {QStringLiteral("secondMenu"), QString::number(second)},
                                {QStringLiteral("thirdMenuDic"), third}});
}

// A missing value, one of another type and an empty map all give nullopt, so callers have one case
// to test.
std::optional<QVariantMap> QZMarketModuleLogic::savedView() const
{
    const QVariant saved = m_services.preference ? m_services.preference(QString::fromLatin1(kSavedViewKey)) : QVariant();
    if (!isNonEmptyMap(saved))
        return std::nullopt;
    return saved.toMap();
}

// The last argument allows the ETF and index cases for tabs 6 and 7. On the A-share page those
// numbers are the industry and concept tabs, so it passes false.
void QZMarketModuleLogic::handleUSModuleSavePreference()
{
    saveSectionPreference(2, QStringLiteral("2"), 8, 9, true);
}

void QZMarketModuleLogic::handleHSModuleSavePreference()
{
    saveSectionPreference(3, QStringLiteral("3"), 6, 7, false);
}

// Picks the third menu to record: first what is selected on the page, then the saved view if it
// belongs to the same page, then a default. If the saved view is of another page, the ETF and
// block cases record nothing, while the index case takes its default. Tabs outside these cases are
// recorded with an empty map.
void QZMarketModuleLogic::saveSectionPreference(qint64 index, const QString &first, qint64 industryTab,
                                                qint64 conceptTab, bool hasEtfAndIndex)
{
    QZMarketPage *shown = page(index);
    if (!m_canChangeStackArr || !shown)
        return;
    const qint64 t = shown->curentIndex();
    const std::optional<QVariantMap> saved = savedView();
    const bool savedHere = saved && saved->value(QStringLiteral("firstMenu")).toString() == first;
    const QVariant savedThird = saved ? saved->value(QStringLiteral("thirdMenuDic")) : QVariant();
    QVariantMap d;

    if (hasEtfAndIndex && t == 6) {
        const QVariantMap etfDefault = thirdMenu(QString(), QStringLiteral("全部"), QStringLiteral("0"));
        if (!shown->etfSelectedItemDic().isEmpty()) {
            d = shown->etfSelectedItemDic();
        } else if (saved) {
            if (!savedHere)
                return;
            // Index and block entries built here have menuType -1, so a saved entry with that type
            // is no ETF choice. A saved 全部指数 entry, for example, gives the ETF default.
            d = isNonEmptyMap(savedThird) && savedThird.toMap().value(QStringLiteral("menuType")).toString() != "-1"
                    ? savedThird.toMap()
                    : etfDefault;
        } else {
            d = etfDefault;
        }
    } else if (hasEtfAndIndex && t == 7) {
        const QVariantMap indexDefault = thirdMenu(QStringLiteral("0"), QStringLiteral("全部指数"), QStringLiteral("-1"));
        if (!shown->indexListSelectedDic().isEmpty())
            d = shown->indexListSelectedDic();
        else if (savedHere && isNonEmptyMap(savedThird)
                 && savedThird.toMap().value(QStringLiteral("menuCode")).toString() != "-1")
            d = savedThird.toMap();
        else
            d = indexDefault;
    } else if (t == industryTab || t == conceptTab) {
        const QString defaultName = t == industryTab ? QStringLiteral("行业") : QStringLiteral("概念");
        const QVariantMap blockDefault = thirdMenu(QStringLiteral("-1"), defaultName, QStringLiteral("-1"));
        // A selected block may lack code or name; each gap is filled separately, so the record has
        // no empty field.
        if (const auto item = shown->showViewSelectedItem()) {
            d = thirdMenu(item->securityCode.isEmpty() ? QStringLiteral("-1") : item->securityCode,
                          item->name.isEmpty() ? defaultName : item->name, QStringLiteral("-1"));
        } else if (saved) {
            if (!savedHere)
                return;
            // The saved tab must match as well. With industry tab 8 saved and concept tab 9 shown,
            // the saved block would be of the wrong kind, so the 概念 default is used.
            if (isNonEmptyMap(savedThird) && saved->value(QStringLiteral("secondMenu")).toLongLong() == t) {
                const QVariantMap third = savedThird.toMap();
                const QVariant code = third.value(QStringLiteral("menuCode"));
                const QVariant name = third.value(QStringLiteral("menuName"));
                d = thirdMenu(isNonEmptyString(code) ? code.toString() : QStringLiteral("-1"),
                              isNonEmptyString(name) ? name.toString() : defaultName, QStringLiteral("-1"));
            } else {
                d = blockDefault;
            }
        } else {
            d = blockDefault;
        }
    }
    pushRecord(first, t, d);
}

// A first menu out of range, such as 7, opens the watchlist. There a second value of 42 opens
// group 42, and 0 opens the group of all stocks. On the other pages a third menu with code -1, or
// none, sends -1 for code, name and type alike.
void QZMarketModuleLogic::jumpToFirstMenu(qint64 first, qint64 second, const std::optional<QVariantMap> &third)
{
    QString code = QStringLiteral("-1");
    QString name = code;
    QString type = code;
    if (third && !third->isEmpty()) {
        code = third->value(QStringLiteral("menuCode")).toString();
        name = third->value(QStringLiteral("menuName")).toString();
        type = third->value(QStringLiteral("menuType")).toString();
    }
    // Must be off before selectTab, which would otherwise record the tab the page had before the
    // jump. Any return added between here and the reset would leave recording off.
    m_canChangeStackArr = false;
    if (first < 0 || first >= kPageCount)
        first = 0;
    selectTab(first);
    if (QZMarketPage *target = page(first)) {
        if (first == 0)
            target->jumpToGroup(second != 0 ? QString::number(second) : allGroupId());
        else if (code == QLatin1String("-1"))
            target->jumpSecondMenu(second, code, code, code, true);
        else
            target->jumpSecondMenu(second, code, name, type, true);
    }
    m_canChangeStackArr = true;
}

// The watchlist, page 0, is left out, and the tab itself is not changed here.
void QZMarketModuleLogic::escBackToFirstMenu(qint64 first, qint64 second)
{
    if (first >= 1 && first <= 3 && page(first))
        page(first)->escBack(second);
}

void QZMarketModuleLogic::reloadTableData(qint64 listCode, const QString &sortKey, qint64 direction)
{
    // A code outside the three ranges leaves -1, for which page() gives null, so the jump is
    // dropped. The page also has to accept sort-jumps, and the tab shown stays as it is.
    qint64 index = -1;
    if (listCode >= 0 && listCode <= 9)
        index = 1;
    else if (listCode >= kUSSortFirst && listCode <= kUSSortLast)
        index = 2;
    else if (listCode >= kHSSortFirst && listCode <= kHSSortLast)
        index = 3;
    QZMarketPage *target = page(index);
    if (target && target->takesSortJumps())
        target->reloadTableBySort(listCode, sortKey, direction);
}

} // namespace qz
