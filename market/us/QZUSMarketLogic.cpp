#include "market/us/QZUSMarketLogic.h"

#include "market/lists/QZSectionListGridLogic.h"
#include "market/lists/QZStockListGridLogic.h"
#include "market/module/QZMarketModuleLogic.h"
#include "market/us/QZUSETFMenuTable.h"

QZListPageLogic::Params QZUSMarketLogic::usParams()
{
    Params p;
    p.firstMenu = QStringLiteral("2");
    p.titles = {QStringLiteral("热门"),   QStringLiteral("全部美股"), QStringLiteral("纽交所"),
                QStringLiteral("美交所"), QStringLiteral("纳斯达克"), QStringLiteral("中概股"),
                QStringLiteral("ETF"),    QStringLiteral("全部指数"), QStringLiteral("行业"),
                QStringLiteral("概念")};
    p.lastStockTab = 6;
    p.firstSectionTab = 7;
    p.industryTab = 8;
    p.conceptTab = 9;
    p.firstStockListType = 16;
    p.industryListType = 23;
    p.conceptListType = 24;
    p.sortFirst = qz::QZMarketModuleLogic::kUSSortFirst;
    p.industryListKey = QStringLiteral("USIndustryBlockList");
    p.conceptListKey = QStringLiteral("USConceptBlockList");
    p.industryData = QStringLiteral("20006");
    p.conceptData = QStringLiteral("20007");
    p.industryViewType = 0;
    p.conceptViewType = 1;
    p.firstLoadOnce = true;
    p.hotOnFirstLoad = true;
    p.refreshHotOnEnter = true;
    p.bellsBeforePanel = true;
    p.usBar = true;
    return p;
}

QZUSMarketLogic::QZUSMarketLogic(QObject *parent) : QZListPageLogic(usParams(), parent)
{
    setServices({});
}

// ---- Tabs -----------------------------------------------------------------------------------

void QZUSMarketLogic::enterStockTab(qint64 n)
{
    if (n != kETFTab) {
        QZListPageLogic::enterStockTab(n);
        return;
    }
    stockVc()->enterList(21);
    if (!m_fromFirstLogin)
        record(kETFTab, etfThirdMenu());
}

void QZUSMarketLogic::enterSectionTab(qint64 n)
{
    if (n != kIndexTab) {
        QZListPageLogic::enterSectionTab(n);
        return;
    }
    // The index menu's list is set before it is asked for.
    const qint64 tag = m_tmpMenuTag.value_or(0);
    sectionVc()->enterIndexTab(tag == 1 || tag == 2 ? tag : 0);
    if (!m_fromFirstLogin)
        record(kIndexTab, indexThirdMenu());
}

QVariantMap QZUSMarketLogic::etfThirdMenu() const
{
    if (!m_etfSelectedItemDic.isEmpty())
        return m_etfSelectedItemDic;
    return savedThirdMenu(QStringLiteral("menuType"),
                          thirdMenu(QStringLiteral(""), QStringLiteral("全部"), QStringLiteral("0")));
}

QVariantMap QZUSMarketLogic::indexThirdMenu() const
{
    if (!m_indexListSelectedDic.isEmpty())
        return m_indexListSelectedDic;
    return savedThirdMenu(QStringLiteral("menuCode"), indexRecord(0));
}

QVariantMap QZUSMarketLogic::savedThirdMenu(const QString &setKey, const QVariantMap &otherwise) const
{
    const auto saved = usableSavedView();
    if (!saved)
        return {};
    const QVariant third = saved->value(QStringLiteral("thirdMenuDic"));
    if (saved->value(QStringLiteral("firstMenu")).toString() == QLatin1String("2")
        && third.typeId() == QMetaType::QVariantMap && !third.toMap().isEmpty()
        && third.toMap().value(setKey).toString() != QLatin1String("-1"))
        return third.toMap();
    return otherwise;
}

void QZUSMarketLogic::installSectionBlocks()
{
    QZListPageLogic::installSectionBlocks();
    QZSectionListGridLogic *section = sectionVc();
    section->usMarketIndexListBlock = [this](const QZStockItem &item) { Q_EMIT openStock(item); };
    section->usMarketIndexListNameBlock = [this](const QZStockItem &item) { indexListOpened(item); };
    section->doubleClickBlock = [this](const QZStockItem &item) { indexListDoubleClicked(item); };
}

void QZUSMarketLogic::indexListOpened(const QZStockItem &index)
{
    setTitle(kIndexTab, QStringLiteral("%1成分股").arg(index.name()));
}

void QZUSMarketLogic::indexListDoubleClicked(const QZStockItem &index)
{
    const QString code = index.securityCode();
    const qint64 tag = code == QLatin1String("DJI") ? 1 : code == QLatin1String("GSPC") ? 2 : 0;
    if (tag == 0) {
        m_tmpMenuTag.reset();
        return;
    }
    m_tmpMenuTag = tag;
    m_indexListSelectedDic = indexRecord(tag);
    record(kIndexTab, m_indexListSelectedDic);
}

// ---- Restore ----------------------------------------------------------------------------------

void QZUSMarketLogic::restoreOtherTab(qint64 i, const QString &code, const QString &name, const QString &type)
{
    if (i == kETFTab) {
        if (code == QLatin1String("-1")) {
            selectSeg(kETFTab);
            return;
        }
        setTitle(kETFTab, name == u"全部" ? QStringLiteral("ETF") : name);
        stockVc()->ETFcode = code;
        stockVc()->ETFType = type;
        selectSeg(kETFTab);
        return;
    }
    if (i != kIndexTab)
        return;
    if (m_tabBar.currentIndex() != kIndexTab)
        selectSeg(kIndexTab);
    const bool specified = type == QLatin1String("specifiedSection");
    qint64 tag = -1;
    if (name == u"全部指数")
        tag = 0;
    else if (name == indexMenuTitle(1) || (specified && code == QLatin1String("DJI")))
        tag = 1;
    else if (name == indexMenuTitle(2) || (specified && code == QLatin1String("GSPC")))
        tag = 2;
    if (tag < 0)
        return;
    setTitle(kIndexTab, indexMenuTitle(tag));
    m_tmpMenuTag = tag;
    sectionVc()->setListType(tag);
}

// ---- The index menu ---------------------------------------------------------------------------

QString QZUSMarketLogic::indexMenuTitle(qint64 tag)
{
    switch (tag) {
    case 1:
        return QStringLiteral("道琼斯成分股");
    case 2:
        return QStringLiteral("标普500成分股");
    default:
        return QStringLiteral("全部指数");
    }
}

QVariantMap QZUSMarketLogic::indexRecord(qint64 tag)
{
    return thirdMenu(QString::number(tag), indexMenuTitle(tag), QStringLiteral("-1"));
}

void QZUSMarketLogic::indexListClick(qint64 tag, const QString &title)
{
    if (m_tmpMenuTag && *m_tmpMenuTag == tag && m_tabBar.currentIndex() == kIndexTab)
        return;
    m_tmpMenuTag = tag;
    setTitle(kIndexTab, title);
    sectionVc()->changeIndexListType(tag);
    m_indexListSelectedDic = indexRecord(tag);
    record(kIndexTab, m_indexListSelectedDic);
    if (m_tabBar.currentIndex() != kIndexTab)
        selectSeg(kIndexTab);
    else
        sectionVc()->requestUSIndexListData();
}

// ---- The ETF menu -----------------------------------------------------------------------------

void QZUSMarketLogic::reloadETFTab()
{
    if (m_curentIndex != kETFTab) {
        selectSeg(kETFTab);
        return;
    }
    stockVc()->enterList(21);
}

void QZUSMarketLogic::etfMenuDidClickItem(qint64 tag, const QString &title)
{
    QZStockListGridLogic *stock = stockVc();
    stock->ETFcode = qz::usetf::codeOfTag(tag);
    stock->ETFType = qz::usetf::typeOfTag(tag);
    setTitle(kETFTab, title == u"全部" ? QStringLiteral("ETF") : title);
    m_regionOpen = false;
    Q_EMIT etfWindowsClosed();
    reloadETFTab();
    m_etfSelectedItemDic = thirdMenu(stock->ETFcode, title, stock->ETFType);
    record(kETFTab, m_etfSelectedItemDic);
}

void QZUSMarketLogic::etfRegionDidSelect(const QString &code, const QString &name)
{
    setTitle(kETFTab, name);
    m_regionOpen = false;
    Q_EMIT etfWindowsClosed();
    QZStockListGridLogic *stock = stockVc();
    stock->ETFcode = code;
    stock->ETFType = QStringLiteral("2");
    reloadETFTab();
    m_etfSelectedItemDic = thirdMenu(code, name, QStringLiteral("2"));
    record(kETFTab, m_etfSelectedItemDic);
}

void QZUSMarketLogic::etfMenuMoveIn(bool etfMenu, const QString &title)
{
    if (!etfMenu || title != u"区域ETF")
        return;
    m_regionOpen = true;
    Q_EMIT regionWindowRequested();
}

void QZUSMarketLogic::etfMenuMoveOut(bool etfMenu, const QString &title)
{
    if (!m_regionOpen || !etfMenu || title == u"区域ETF")
        return;
    m_regionOpen = false;
    Q_EMIT regionWindowClosed();
}

QRectF QZUSMarketLogic::regionWindowFrame(const QRectF &button, qint64 regions)
{
    // 114 right and 61 down of the button's origin; the window's bottom left
    // 20 left of that and its height less 37 below it.
    const QPointF point = button.topLeft() + QPointF(114.0, -61.0);
    const double h = qz::usetf::kRegionHeight;
    return {point.x() - 20.0, point.y() - (h - 37.0), qz::usetf::regionWindowWidth(regions), h};
}

void QZUSMarketLogic::showViewDidSelectItem(const QString &securityCode, const QString &name,
                                            const QString &dataType)
{
    // The region grid gives its items no data type.
    if (dataType.isEmpty()) {
        etfRegionDidSelect(securityCode, name);
        return;
    }
    QZListPageLogic::showViewDidSelectItem(securityCode, name, dataType);
}
