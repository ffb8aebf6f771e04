#include "market/lists/QZListPageLogic.h"

#include "common/QZPreferenceManager.h"
#include "market/hk/QZHKMarketLogic.h"
#include "market/hot/QZHotMarketContainerLogic.h"
#include "market/list/QZMarketPageParts.h"
#include "market/lists/QZSectionListGridLogic.h"
#include "market/lists/QZStockListGridLogic.h"
#include "market/module/QZMarketModuleLogic.h"
#include "platform/QZUserDefaults.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZReferenceData.h"
#include "uikit/QZStackArea.h"

namespace {

bool listPageNonEmptyMap(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap && !value.toMap().isEmpty();
}

} // namespace

QZListPageLogic::QZListPageLogic(Params params, QObject *parent)
    : QObject(parent), m_params(std::move(params)),
      m_tabBar(m_params.titles, true, m_params.usBar, !m_params.usBar)
{
}

QZListPageLogic::~QZListPageLogic() = default;

void QZListPageLogic::setServices(Services services)
{
    const bool us = m_params.usBar;
    if (!services.makeHot)
        services.makeHot = [us] { return new QZHotMarketContainerLogic(us ? 2 : 1); };
    if (!services.makeStock)
        services.makeStock = [us] {
            return new QZStockListGridLogic(us ? QZStockListGridLogic::Market::US : QZStockListGridLogic::Market::HS);
        };
    if (!services.makeSection)
        services.makeSection = [us] {
            return new QZSectionListGridLogic(us ? QZSectionListGridLogic::Market::US
                                                 : QZSectionListGridLogic::Market::HS);
        };
    if (!services.pushPreView)
        services.pushPreView = [](const QVariantMap &r) { QZStackArea::shareStackManager()->pushPreView(r); };
    if (!services.savedView)
        services.savedView = [] {
            return QZPreferenceManager::getPreferenceValueByKey(
                QString::fromLatin1(qz::QZMarketModuleLogic::kSavedViewKey));
        };
    if (!services.blockList)
        services.blockList = [](const QString &key) {
            const QVariant live = QZClientConfig::shareClientConfig()->marketBoardDic().value(key);
            if (live.typeId() == QMetaType::QVariantList && !live.toList().isEmpty())
                return live.toList();
            return QZUserDefaults::standardUserDefaults()
                ->dictionaryForKey(QString::fromLatin1(QZReferenceData::kBlockInfoListKey))
                .value(key)
                .toList();
        };
    m_services = std::move(services);
}

QZHotMarketContainerLogic *QZListPageLogic::hotVc()
{
    if (!m_hot) {
        m_hot = qz::adoptMarketChild(this, m_services.makeHot());
        m_hot->hotBlock = [this](const QZStockItem &item) { Q_EMIT openStock(item); };
        connect(m_hot.data(), &QZHotMarketContainerLogic::refreshLayoutRightView, this,
                &QZListPageLogic::refreshLayoutRightView);
    }
    return m_hot.data();
}

QZStockListGridLogic *QZListPageLogic::stockVc()
{
    if (!m_stock) {
        m_stock = qz::adoptMarketChild(this, m_services.makeStock());
        qz::relayMarketListSignals(m_stock.data(), this);
    }
    return m_stock.data();
}

QZSectionListGridLogic *QZListPageLogic::sectionVc()
{
    if (!m_section) {
        m_section = qz::adoptMarketChild(this, m_services.makeSection());
        installSectionBlocks();
        qz::relayMarketListSignals(m_section.data(), this);
    }
    return m_section.data();
}

void QZListPageLogic::installSectionBlocks()
{
    QZSectionListGridLogic *section = m_section.data();
    const auto open = [this](const QZStockItem &item) { Q_EMIT openStock(item); };
    section->industryMarketBlock = open;
    section->conceptMarketBlock = open;
    section->industryMarketNameBlock = [this](const QZStockItem &item) { blockOpened(Industry, item); };
    section->conceptMarketNameBlock = [this](const QZStockItem &item) { blockOpened(Concept, item); };
    section->industryDoubleClickSaveItemBlock = [this](const QZStockItem &item) { blockPicked(Industry, item); };
    section->conceptDoubleClickSaveItemBlock = [this](const QZStockItem &item) { blockPicked(Concept, item); };
}

void QZListPageLogic::blockOpened(Kind kind, const QZStockItem &block)
{
    setTitle(kind == Industry ? m_params.industryTab : m_params.conceptTab, block.name());
}

void QZListPageLogic::blockPicked(Kind kind, const QZStockItem &block)
{
    m_selectedItem = Block{block.securityCode(), block.name()};
    (kind == Industry ? m_industrySelCode : m_conceptSelCode) = block.securityCode();
    Q_EMIT showViewSelectedItemChanged(kind, block.securityCode(), block.name());
}

QZListPageLogic::Child QZListPageLogic::childOf(qint64 tab) const
{
    if (tab == 0)
        return Child::Hot;
    if (tab >= 1 && tab <= m_params.lastStockTab)
        return Child::Stock;
    if (tab >= m_params.firstSectionTab && tab <= lastTab())
        return Child::Section;
    return Child::None;
}

std::optional<QZListPageLogic::Block> QZListPageLogic::showViewSelectedItem() const
{
    return m_selectedItem;
}

void QZListPageLogic::setTitle(qint64 index, const QString &title)
{
    m_tabBar.updateTitle(title, index);
    Q_EMIT tabTitleChanged(index);
}

void QZListPageLogic::record(qint64 second, const QVariantMap &third)
{
    m_services.pushPreView({{QStringLiteral("module"), QStringLiteral("market")},
                            {QStringLiteral("firstMenu"), m_params.firstMenu},
                            {QStringLiteral("secondMenu"), QString::number(second)},
                            {QStringLiteral("thirdMenuDic"), third}});
}

QVariantMap QZListPageLogic::thirdMenu(const QString &code, const QString &name, const QString &type)
{
    return {{QStringLiteral("menuCode"), code}, {QStringLiteral("menuName"), name}, {QStringLiteral("menuType"), type}};
}

QString QZListPageLogic::defaultBlockTitle(qint64 tab) const
{
    return tab == m_params.industryTab ? QStringLiteral("行业") : QStringLiteral("概念");
}

QVariantMap QZListPageLogic::blockThird(const QString &code, const QString &name, qint64 tab) const
{
    return thirdMenu(code.isEmpty() ? QStringLiteral("-1") : code, name.isEmpty() ? defaultBlockTitle(tab) : name,
                     QStringLiteral("-1"));
}

std::optional<QVariantMap> QZListPageLogic::usableSavedView() const
{
    const QVariant saved = m_services.savedView ? m_services.savedView() : QVariant();
    if (!listPageNonEmptyMap(saved))
        return std::nullopt;
    return saved.toMap();
}

void QZListPageLogic::setGridBlockCode(Kind kind, const QString &code)
{
    // The "all" entry names no block: the empty string, not a null one.
    const QString c = code.isNull() ? QStringLiteral("") : code;
    if (kind == Industry)
        sectionVc()->setIndustryCode(c);
    else
        sectionVc()->setConceptCode(c);
}

QString QZListPageLogic::gridBlockCode(Kind kind)
{
    return kind == Industry ? sectionVc()->industryCode() : sectionVc()->conceptCode();
}

// ---- Tabs --------------------------------------------------------------------------------

void QZListPageLogic::selectSeg(qint64 index, bool trigger)
{
    if (!m_tabBar.select(index))
        return;
    Q_EMIT tabSelected(index);
    if (trigger)
        marketTabViewDidSelectIndex(index);
}

void QZListPageLogic::marketTabViewDidSelectIndex(qint64 n)
{
    if (n == m_curentIndex)
        return;
    const Child before = childOf(m_curentIndex);
    const Child after = childOf(n);
    // Within the stock tabs and within the section tabs the view stays.
    const bool swap = before != after || after == Child::Hot;
    m_curentIndex = n;
    if (after == Child::Hot) {
        hotVc();
        Q_EMIT contentShown(Child::Hot, false);
        if (m_params.refreshHotOnEnter)
            hotVc()->threeSecondsRefresh();
        record(0, {});
    } else if (after == Child::Stock) {
        stockVc();
        if (swap)
            Q_EMIT contentShown(Child::Stock, true);
        enterStockTab(n);
    } else if (after == Child::Section) {
        sectionVc();
        if (swap)
            Q_EMIT contentShown(Child::Section, true);
        QZSectionListGridLogic *section = sectionVc();
        section->pbLimit = QStringLiteral("100");
        section->pbOffset = QStringLiteral("0");
        section->isFirstIn = true;
        enterSectionTab(n);
    } else {
        Q_EMIT contentShown(Child::None, false);
    }
}

void QZListPageLogic::enterStockTab(qint64 n)
{
    // Page size, offset, first-in, list type, the emptied array and the load.
    stockVc()->enterList(m_params.firstStockListType + n - 1);
    record(n, {});
}

void QZListPageLogic::enterSectionTab(qint64 n)
{
    if (!isBlockTab(n))
        return;
    QZSectionListGridLogic *section = sectionVc();
    const Kind kind = kindOfTab(n);
    section->stockListType = kind == Industry ? m_params.industryListType : m_params.conceptListType;
    (kind == Industry ? section->industryDataArrM() : section->conceptDataArrM()).clear();
    // A block opened earlier stays open.
    setGridBlockCode(kind, gridBlockCode(kind));
    if (kind == Industry)
        section->refreshIndustryData();
    else
        section->refreshConceptData();
    saveBlockViewPreference(n);
}

void QZListPageLogic::saveBlockViewPreference(qint64 tab)
{
    if (m_fromFirstLogin)
        return;
    const Kind kind = kindOfTab(tab);
    const QString &selCode = kind == Industry ? m_industrySelCode : m_conceptSelCode;
    QVariantMap third;
    if (!selCode.isEmpty() && m_selectedItem) {
        third = blockThird(m_selectedItem->securityCode, m_selectedItem->name, tab);
    } else if (const auto saved = usableSavedView()) {
        const QVariant savedThird = saved->value(QStringLiteral("thirdMenuDic"));
        if (saved->value(QStringLiteral("firstMenu")).toString() == m_params.firstMenu
            && saved->value(QStringLiteral("secondMenu")).toString().toLongLong() == m_curentIndex
            && listPageNonEmptyMap(savedThird)
            && savedThird.toMap().value(QStringLiteral("menuType")).toString() == QLatin1String("-1"))
            third = savedThird.toMap();
    }
    record(tab, third);
}

// ---- First load and tick -------------------------------------------------------------------

void QZListPageLogic::request()
{
    if (m_params.firstLoadOnce && m_firstRequest)
        return;
    const Child shown = childOf(m_curentIndex);
    if (shown == Child::Hot) {
        if (m_params.hotOnFirstLoad)
            hotVc()->threeSecondsRefresh();
    } else if (shown == Child::Stock) {
        stockVc()->requestStockList();
    } else if (shown == Child::Section) {
        sectionVc()->requestAllTypesList();
    }
    m_firstRequest = true;
}

void QZListPageLogic::hqInitSuccess()
{
    m_firstRequest = false;
    request();
}

void QZListPageLogic::refresh()
{
    const Child shown = childOf(m_curentIndex);
    if (shown == Child::Hot) {
        hotVc()->threeSecondsRefresh();
    } else if (shown == Child::Stock) {
        QZStockListGridLogic *stock = stockVc();
        stock->refreshStockListDetail();
        stock->reqRefshStockDetail();
        stock->refreshStockWarningSign();
    } else if (shown == Child::Section) {
        QZSectionListGridLogic *section = sectionVc();
        section->refreshStocksDetailList();
        if (m_params.bellsBeforePanel) {
            section->refreshStockWarningSign();
            section->reqRefshStockDetail();
        } else {
            section->reqRefshStockDetail();
            section->refreshStockWarningSign();
        }
    }
}

// ---- Restore, Esc-back, sort-jumps -----------------------------------------------------------

void QZListPageLogic::jumpSecondMenu(qint64 second, const QString &code, const QString &name, const QString &type,
                                     bool flag)
{
    m_fromFirstLogin = flag;
    // Any index outside the tabs, a negative one too, is the dashboard.
    const qint64 i = second < 0 || second > lastTab() ? 0 : second;
    if (i <= m_params.plainRestoreLast)
        selectSeg(i);
    else if (isBlockTab(i))
        restoreBlock(i, code, name);
    else
        restoreOtherTab(i, code, name, type);
    m_fromFirstLogin = false;
}

void QZListPageLogic::restoreBlock(qint64 tab, const QString &code, const QString &name)
{
    if (code == QLatin1String("-1")) {
        selectSeg(tab);
        return;
    }
    const Kind kind = kindOfTab(tab);
    QZSectionListGridLogic *section = sectionVc();
    if (gridBlockCode(kind) == code && m_curentIndex == tab)
        return;
    setGridBlockCode(kind, code);
    if (m_curentIndex != tab) {
        selectSeg(tab);
    } else {
        section->stockListType = kind == Industry ? m_params.industryListType : m_params.conceptListType;
        if (kind == Industry)
            section->refreshIndustryData();
        else
            section->refreshConceptData();
        saveBlockViewPreference(tab);
    }
    setTitle(tab, code.isEmpty() ? defaultBlockTitle(tab) : name);
    (kind == Industry ? m_industrySelCode : m_conceptSelCode) = code;
    m_selectedItem = Block{code, name};
    Q_EMIT showViewSelectedItemChanged(kind, code, name);
    record(tab, blockThird(code, name, tab));
}

void QZListPageLogic::escBack(qint64 second)
{
    if (!isBlockTab(second))
        return;
    const Kind kind = kindOfTab(second);
    setGridBlockCode(kind, QStringLiteral(""));
    setTitle(second, defaultBlockTitle(second));
    QZSectionListGridLogic *section = sectionVc();
    section->pbOffset = QStringLiteral("0");
    if (kind == Industry)
        section->requestIndustryData();
    else
        section->requestConceptData();
}

void QZListPageLogic::reloadTableBySort(qint64 listCode, const QString &key, qint64 direction)
{
    const qint64 tab = listCode - m_params.sortFirst;
    if (tab >= 1 && tab <= m_params.lastStockTab)
        stockVc()->reloadDataSortedBy(key, direction, listCode);
    else if (isBlockTab(tab))
        sectionVc()->reloadDataSortedBy(key, direction, listCode);
}

// ---- Drop-downs ------------------------------------------------------------------------------

qint64 QZListPageLogic::viewTypeOf(Kind kind) const
{
    return kind == Industry ? m_params.industryViewType : m_params.conceptViewType;
}

bool QZListPageLogic::toggleShowView(Kind kind)
{
    bool &open = kind == Industry ? m_industryOpen : m_conceptOpen;
    if (open) {
        open = false;
        Q_EMIT popDownWindow();
        return false;
    }
    open = true;
    m_showViewType = viewTypeOf(kind);
    return true;
}

QVariantList QZListPageLogic::showViewData(Kind kind) const
{
    return m_services.blockList(kind == Industry ? m_params.industryListKey : m_params.conceptListKey);
}

QSizeF QZListPageLogic::showViewSize(Kind kind, qint64 entries) const
{
    if (kind == Concept && !m_params.conceptFixedSize.isEmpty())
        return m_params.conceptFixedSize;
    return QZHKMarketLogic::showViewFrame({}, entries, rowsOf(kind), QRectF(0, 0, 1e9, 1e9)).size();
}

QRectF QZListPageLogic::showViewFrame(Kind kind, const QRectF &button, qint64 entries, const QRectF &screen) const
{
    return QZHKMarketLogic::placeShowView(button, showViewSize(kind, entries), screen);
}

bool QZListPageLogic::dropDownGridStale(Kind kind, const QVariantList &data)
{
    std::optional<QVariantList> &madeWith = m_gridData[kind == Industry ? 0 : 1];
    if (madeWith && *madeWith == data)
        return false;
    madeWith = data;
    return true;
}

void QZListPageLogic::popWindowWillClose(bool mouseOnFoldButton)
{
    // Over the fold button the flag stays, so its click only closes.
    if (mouseOnFoldButton)
        return;
    if (m_showViewType == m_params.industryViewType)
        m_industryOpen = false;
    else if (m_showViewType == m_params.conceptViewType)
        m_conceptOpen = false;
}

void QZListPageLogic::showViewDidSelectItem(const QString &securityCode, const QString &name,
                                            const QString &dataType)
{
    Kind kind;
    if (dataType == m_params.industryData)
        kind = Industry;
    else if (dataType == m_params.conceptData)
        kind = Concept;
    else
        return;
    const qint64 tab = kind == Industry ? m_params.industryTab : m_params.conceptTab;
    setTitle(tab, securityCode.isEmpty() ? defaultBlockTitle(tab) : name);
    setGridBlockCode(kind, securityCode);
    if (m_curentIndex != tab) {
        selectSeg(tab);
    } else {
        QZSectionListGridLogic *section = sectionVc();
        section->pbOffset = QStringLiteral("0");
        if (kind == Industry)
            section->requestIndustryData();
        else
            section->requestConceptData();
    }
    (kind == Industry ? m_industryOpen : m_conceptOpen) = false;
    Q_EMIT popDownWindow();
    (kind == Industry ? m_industrySelCode : m_conceptSelCode) = securityCode;
    m_selectedItem = Block{securityCode, name};
    Q_EMIT showViewSelectedItemChanged(kind, securityCode, name);
    record(tab, blockThird(securityCode, name, tab));
}
