/*
 * Decides which parts the detail page's right column holds and where each one lies, without
 * touching widgets itself. Refreshes store and decode the security, then setupRightInfoView runs
 * the base step and either the index or the stock step; these create, drop and refresh parts
 * through m_children. m_parts records what exists and keeps the steps repeatable, and the stored
 * heights feed frame(). After a change of parts or heights the children get layoutChanged and can
 * ask frame() for each rectangle. Calls that need a security return early while none is set.
 */
#include "quote/detail/QZStockDetailModel.h"

#include "common/CommonTools.h"

#include <cmath>

namespace qz {

namespace {

// The parts that depend on market, security type and quote right. The header, the field table and
// the two counterpart boxes are left out, so removeMarketParts keeps them.
constexpr DetailPart kDetailMarketParts[] = {
    DetailPart::EachTrade, DetailPart::FiveLev, DetailPart::OneLev, DetailPart::IndexStockList,
    DetailPart::IndexZdDis, DetailPart::BmpSwitch, DetailPart::BeforeAfterChart, DetailPart::FundInflow,
};

} // namespace

QZStockDetailModel::QZStockDetailModel(QZStockDetailChildren *children, Services services)
    : m_children(children), m_services(std::move(services))
{
}

// Ten fields take four rows: 4 * 16 + 19 = 83. The 16 has to match the table's kRowHeight, and the
// 19 covers its top inset of 9 with 10 left below; no fields still give 19.
double QZStockDetailModel::fieldTableHeight(int fieldCount)
{
    return std::ceil(fieldCount / 3.0) * 16 + 19;
}

double QZStockDetailModel::headerHeight(qint64 stockType)
{
    return stockType == 2 || stockType == 3 ? kHeaderTall : kHeaderShort;
}

void QZStockDetailModel::decode(const QZStockItem &stock)
{
    CommonTools::judgeMarket(&m_marketType, &m_stockType, stock.dataType());
}

// Stores and decodes without telling the children; build() then creates the parts.
void QZStockDetailModel::setInitialStock(const QZStockItem &stock)
{
    m_stock = stock;
    decode(stock);
}

int QZStockDetailModel::fieldCount() const
{
    return m_stock && m_services.fieldCount ? m_services.fieldCount(m_stock->dataType()) : 0;
}

bool QZStockDetailModel::isBasicQuoteCase() const
{
    return !m_services.canReadLv2() && !m_isPreIpo && m_marketType == 0 && !isIndexType(m_stockType);
}

void QZStockDetailModel::build()
{
    setupRightInfoView(true, true, false);
}

void QZStockDetailModel::refreshDataWithStock(const std::optional<QZStockItem> &stock, bool sameHandle,
                                              bool shouldRefresh)
{
    if (!stock && !m_stock)
        return;
    bool dataTypeChanged = false;
    bool codeChanged = false;
    if (stock && !sameHandle) {
        // Both comparisons need the old security, so they stand before m_stock is overwritten. A
        // first security counts as a change of both.
        dataTypeChanged = !m_stock || m_stock->dataType() != stock->dataType();
        codeChanged = !m_stock || m_stock->securityCode() != stock->securityCode();
        m_stock = *stock;
        m_isPreIpo = m_services.isGreyMarketStock(stock->securityCode());
        decode(*stock);
        m_children->stockItemChanged(*stock);
    }
    // Taken after decode() and the grey-market check, so it describes the new security.
    const bool basicQuote = isBasicQuoteCase();
    if (stock)
        m_children->watchlistManualRefresh();
    else
        m_children->watchlistRefreshAll();
    // A tick, which brings no security, refreshes the bar regardless of shouldRefresh.
    m_children->infoBarRefresh(*m_stock, stock ? shouldRefresh : true);
    const bool isAutoRefresh = !stock;
    setupRightInfoView(dataTypeChanged, codeChanged, isAutoRefresh);
    // On a basic-quote tick the field table and chart are left alone; the boxes were already asked
    // in the base step.
    if (isAutoRefresh && basicQuote)
        return;
    m_children->fieldTableRefresh(*m_stock, isAutoRefresh);
    if (basicQuote)
        m_children->chartChangeKlineType();
    m_children->chartShow(*m_stock);
}

void QZStockDetailModel::switchLevel2()
{
    if (!m_stock)
        return;
    m_isPreIpo = m_services.isGreyMarketStock(m_stock->securityCode());
    // The security is the same but the quote right may not be, and the market parts depend on it.
    // Reporting both changes clears them, so that BmpSwitch, for one, does not stay beside the
    // parts that replace it.
    setupRightInfoView(true, true, false);
    forceReloadData();
}

void QZStockDetailModel::fetchBaseInfo()
{
    if (!m_stock)
        return;
    // With no change reported the existing parts stay, and the market parts are only refreshed.
    setupRightInfoView(false, false, false);
    forceReloadData();
}

void QZStockDetailModel::forceReloadData()
{
    // Dereferences m_stock without a test; both callers have checked it.
    m_children->fieldTableRefresh(*m_stock, false);
    m_children->chartChangeKlineType();
    m_children->chartShow(*m_stock);
    m_children->infoBarRefresh(*m_stock, false);
}

void QZStockDetailModel::addPart(DetailPart part)
{
    if (m_parts.contains(part))
        return;
    // Recorded only after creation, so a frame() call made from within createPart still gets an
    // empty rectangle for this part.
    m_children->createPart(part);
    m_parts.append(part);
}

void QZStockDetailModel::dropPart(DetailPart part)
{
    // The record goes first, so frame() already leaves the part out while removePart runs.
    if (!m_parts.removeOne(part))
        return;
    m_children->removePart(part);
}

void QZStockDetailModel::ensurePart(DetailPart part)
{
    addPart(part);
    m_children->layoutChanged();
}

void QZStockDetailModel::removeMarketParts()
{
    for (DetailPart part : kDetailMarketParts)
        dropPart(part);
}

void QZStockDetailModel::setupRightInfoView(bool dataTypeChanged, bool codeChanged, bool isAutoRefresh)
{
    if (!m_stock)
        return;
    // A new code of the same data type reuses the parts and merely refreshes them; a grey-market
    // security gets fresh ones.
    if (dataTypeChanged || (codeChanged && m_isPreIpo))
        removeMarketParts();
    baseStep(dataTypeChanged, codeChanged, isAutoRefresh);
    const bool lv2 = m_services.canReadLv2();
    if (!lv2 && !m_isPreIpo && m_marketType == 0 && isAutoRefresh && !isIndexType(m_stockType)) {
        m_children->layoutChanged();
        return;
    }
    if (isIndexType(m_stockType))
        indexPart();
    else
        stockPart(codeChanged);
    m_children->layoutChanged();
}

void QZStockDetailModel::baseStep(bool dataTypeChanged, bool codeChanged, bool isAutoRefresh)
{
    addPart(DetailPart::Header);
    if (codeChanged) {
        // Set before blankHeader, so the child finds the new height if it asks for the header's
        // frame.
        m_headerHeight = headerHeight(m_stockType);
        m_children->blankHeader(*m_stock);
    }
    const double height = fieldTableHeight(fieldCount());
    if (!m_parts.contains(DetailPart::FieldTable)) {
        addPart(DetailPart::FieldTable);
        m_fieldHeight = height;
    }
    // A new code of the same type keeps the height; fieldsConfigured and the two box setters also
    // recompute it.
    if (dataTypeChanged)
        m_fieldHeight = height;
    // A missing permission service counts as no permission.
    const bool withAH = m_services.aSharePermission && m_services.aSharePermission();
    m_children->requestBoxes(*m_stock, isAutoRefresh, withAH);
}

void QZStockDetailModel::indexPart()
{
    addPart(DetailPart::IndexZdDis);
    m_children->refreshPart(DetailPart::IndexZdDis, *m_stock, false, m_isPreIpo);
    // Without Level-2 a Hong Kong index gets the switch in place of the stock list, below the same
    // IndexZdDis part.
    if (m_marketType == 0 && !m_services.canReadLv2()) {
        addPart(DetailPart::BmpSwitch);
        return;
    }
    addPart(DetailPart::IndexStockList);
    m_children->refreshPart(DetailPart::IndexStockList, *m_stock, false, m_isPreIpo);
}

void QZStockDetailModel::fundsContainer()
{
    addPart(DetailPart::FundInflow);
    m_children->refreshPart(DetailPart::FundInflow, *m_stock, false, m_isPreIpo);
}

void QZStockDetailModel::stockPart(bool codeChanged)
{
    if (m_marketType == 1 || m_marketType == 2) {
        fundsContainer();
        return;
    }
    // Markets other than 0, 1 and 2 get no market part.
    if (m_marketType != 0)
        return;
    if (!m_services.canReadLv2() && !m_isPreIpo) {
        // A grey-market security's container gives way, so the column never
        // holds two market parts.
        dropPart(DetailPart::FundInflow);
        addPart(DetailPart::BmpSwitch);
        return;
    }
    if (m_stockType == 8) {
        addPart(DetailPart::FiveLev);
        // Sized before the refresh and the layout that follows; without a preference service the
        // tall height applies.
        m_fiveLevHeight = m_services.fiveLevPreference && m_services.fiveLevPreference() ? kFiveLevShort
                                                                                         : kFiveLevTall;
        m_children->refreshPart(DetailPart::FiveLev, *m_stock, codeChanged, m_isPreIpo);
        addPart(DetailPart::EachTrade);
        m_children->refreshPart(DetailPart::EachTrade, *m_stock, codeChanged, m_isPreIpo);
        return;
    }
    fundsContainer();
}

void QZStockDetailModel::setHasAH(bool hasAH)
{
    m_hasAH = hasAH;
    if (hasAH)
        addPart(DetailPart::AHBox);
    else
        dropPart(DetailPart::AHBox);
    // The ADR layout without removal.
    if (m_hasADR) {
        m_ahLineHidden = true;
        addPart(DetailPart::ADRBox);
    }
    m_fieldHeight = fieldTableHeight(fieldCount());
    m_children->layoutChanged();
}

void QZStockDetailModel::setHasADR(bool hasADR)
{
    m_hasADR = hasADR;
    if (hasADR) {
        m_ahLineHidden = true;
        addPart(DetailPart::ADRBox);
    } else if (m_parts.contains(DetailPart::ADRBox)) {
        // The line is shown again only when a box was really there; a repeated false changes
        // neither the flag nor the parts.
        m_ahLineHidden = false;
        dropPart(DetailPart::ADRBox);
    }
    m_fieldHeight = fieldTableHeight(fieldCount());
    m_children->layoutChanged();
}

void QZStockDetailModel::fiveLevDidSelectType(qint64 type)
{
    // Type 0 gives the short height, as a true preference does in stockPart.
    m_fiveLevHeight = type == 0 ? kFiveLevShort : kFiveLevTall;
    m_children->layoutChanged();
}

void QZStockDetailModel::fieldsConfigured()
{
    m_fieldHeight = fieldTableHeight(fieldCount());
    m_children->layoutChanged();
}

QRectF QZStockDetailModel::frame(DetailPart part, double width, double height) const
{
    if (!m_parts.contains(part))
        return {};
    auto row = [width](double top, double h) { return QRectF(0, top, width, h); };
    const double headerBottom = m_headerHeight;
    const bool ah = m_parts.contains(DetailPart::AHBox);
    const double ahBottom = ah ? headerBottom + kBoxHeight : headerBottom;
    const bool adr = m_parts.contains(DetailPart::ADRBox);
    const double adrTop = ah ? ahBottom : headerBottom;
    // The field table starts under whichever boxes exist: two push it down by twice kBoxHeight,
    // none leaves it right under the header.
    const double anchor = adr ? adrTop + kBoxHeight : ahBottom;
    const double fieldBottom = anchor + m_fieldHeight;
    // FiveLev is anchored to the bottom and EachTrade takes what is left above it. With a height
    // of 600, a FiveLev of 200 and fieldBottom at 300, EachTrade runs from 300 to 400; at a height
    // of 400 the space would be -100 and is clamped to 0.
    const double fiveLevTop = height - m_fiveLevHeight;
    const double zdDisBottom = fieldBottom + kIndexZdDisHeight;
    switch (part) {
    case DetailPart::Header:
        return row(0, m_headerHeight);
    case DetailPart::AHBox:
        return row(headerBottom, kBoxHeight);
    case DetailPart::ADRBox:
        return row(adrTop, kBoxHeight);
    case DetailPart::FieldTable:
        return row(anchor, m_fieldHeight);
    case DetailPart::FundInflow:
        return row(fieldBottom, std::max(0.0, height - fieldBottom));
    case DetailPart::BmpSwitch: {
        // On an index page the switch sits under IndexZdDis, on a stock page directly under the
        // field table.
        const double top = m_parts.contains(DetailPart::IndexZdDis) ? zdDisBottom : fieldBottom;
        return row(top, std::max(0.0, height - top));
    }
    case DetailPart::FiveLev:
        return row(fiveLevTop, m_fiveLevHeight);
    case DetailPart::EachTrade:
        return row(fieldBottom, std::max(0.0, fiveLevTop - fieldBottom));
    case DetailPart::IndexZdDis:
        return row(fieldBottom, kIndexZdDisHeight);
    case DetailPart::IndexStockList:
        return row(zdDisBottom, std::max(0.0, height - zdDisBottom));
    case DetailPart::OneLev:
        return row(fieldBottom, kOneLevHeight);
    case DetailPart::BeforeAfterChart:
        return row(fiveLevTop + m_fiveLevHeight, 206);
    }
    return {};
}

// Collapsing saves the height that the next expansion returns. Collapsed at 250 without
// shouldUpdate, it later expands to 250; with shouldUpdate, kBottomSavedCollapsed is saved
// instead. Expanding changes nothing stored.
double QZStockDetailModel::expandBottom(bool expand, bool shouldUpdate, double currentPosition)
{
    if (expand)
        return m_bottomHeight;
    m_bottomHeight = shouldUpdate ? kBottomSavedCollapsed : currentPosition;
    return kBottomCollapsed;
}

} // namespace qz
