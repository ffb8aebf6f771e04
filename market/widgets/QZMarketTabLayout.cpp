#include "market/widgets/QZMarketTabLayout.h"

namespace qz {

namespace {
constexpr double kFirstX = 8.0;
constexpr double kPlainWidth = 65.0;
constexpr double kDropDownWidth = 80.0;
constexpr double kGap = 10.0;
constexpr double kDropDownGap = 30.0;
} // namespace

QZMarketTabLayout::QZMarketTabLayout(const QStringList &titles, bool isHaveIndustry, bool isUSAIndustry,
                                     bool isHSIndustry)
    : m_titles(titles), m_isHaveIndustry(isHaveIndustry), m_isUSAIndustry(isUSAIndustry)
{
    if (!isHaveIndustry)
        m_variant = Variant::Plain;
    else if (isUSAIndustry)
        m_variant = Variant::US;
    else if (isHSIndustry)
        m_variant = Variant::AShare;
    else
        m_variant = Variant::HongKong;
    m_hidden.fill(false, titles.size());
}

qint64 QZMarketTabLayout::indexOfTag(qint64 tag) const
{
    const qint64 index = tag - kTagBase;
    return hasTab(index) ? index : -1;
}

QString QZMarketTabLayout::title(qint64 index) const
{
    return hasTab(index) ? m_titles.at(index) : QString();
}

void QZMarketTabLayout::updateTitle(const QString &title, qint64 index)
{
    if (hasTab(index))
        m_titles[index] = title;
}

qint64 QZMarketTabLayout::firstDropDown() const
{
    switch (m_variant) {
    case Variant::HongKong:
        return 7;
    case Variant::US:
    case Variant::AShare:
        return 6;
    case Variant::Plain:
        break;
    }
    return -1;
}

bool QZMarketTabLayout::isDropDownTab(qint64 index) const
{
    return hasTab(index) && firstDropDown() >= 0 && index >= firstDropDown();
}

double QZMarketTabLayout::tabWidth(qint64 index) const
{
    return isDropDownTab(index) ? kDropDownWidth : kPlainWidth;
}

double QZMarketTabLayout::computeX(qint64 index) const
{
    if (index <= 0)
        return kFirstX;
    const double previousRight = computeX(index - 1) + tabWidth(index - 1);
    if (index == 7 && m_collapsedBefore7 >= 0)
        return computeX(m_collapsedBefore7) + tabWidth(m_collapsedBefore7) - kPlainWidth;
    if (isDropDownTab(index) && index > firstDropDown())
        return previousRight + kDropDownGap;
    return previousRight + kGap;
}

double QZMarketTabLayout::tabX(qint64 index) const
{
    return hasTab(index) ? computeX(index) : 0.0;
}

QRectF QZMarketTabLayout::tabRect(qint64 index, double barHeight) const
{
    if (!hasTab(index))
        return {};
    return {tabX(index), (barHeight - kTabHeight) / 2.0, tabWidth(index), kTabHeight};
}

QZMarketTabLayout::Fold QZMarketTabLayout::foldOf(qint64 index) const
{
    switch (m_variant) {
    case Variant::HongKong:
        switch (index) {
        case 7:
            return Fold::IndexList;
        case 8:
            return Fold::Industry;
        case 9:
            return Fold::Concept;
        }
        break;
    case Variant::US:
        switch (index) {
        case 6:
            return Fold::USAETF;
        case 7:
            return Fold::USAIndexList;
        case 8:
            return Fold::USAIndustry;
        case 9:
            return Fold::USAConcept;
        }
        break;
    case Variant::AShare:
        if (index == 6)
            return Fold::HSIndustry;
        if (index == 7)
            return Fold::HSConcept;
        break;
    case Variant::Plain:
        break;
    }
    return Fold::None;
}

QRectF QZMarketTabLayout::foldRect(qint64 index, double barHeight) const
{
    if (!hasTab(index) || foldOf(index) == Fold::None)
        return {};
    const QRectF tab = tabRect(index, barHeight);
    return {tab.right() - 1.0, tab.center().y() - kFoldSize / 2.0, kFoldSize, kFoldSize};
}

QRectF QZMarketTabLayout::dividerRect(qint64 index, double barHeight) const
{
    if (!hasTab(index) || foldOf(index) == Fold::None)
        return {};
    const QRectF tab = tabRect(index, barHeight);
    return {tab.right() - 1.0, tab.top() + 1.0, 1.0, tab.height() - 2.0};
}

bool QZMarketTabLayout::isTabHidden(qint64 index) const
{
    return hasTab(index) && m_hidden.at(index);
}

void QZMarketTabLayout::hiddenTabViewWithIndexArr(const QList<qint64> &indexes, bool hidden)
{
    for (qint64 n : indexes) {
        if (!hasTab(n))
            continue;
        m_hidden[n] = hidden;
        // The three Hong Kong fold buttons follow every listed tab.
        if (m_variant == Variant::HongKong)
            m_foldsHidden = hidden;
    }
}

void QZMarketTabLayout::updateAHTabViewDisplayStatus(qint64 k, bool hidden)
{
    if (!hasTab(k) || !hasTab(7))
        return;
    m_hidden[k] = hidden;
    m_collapsedBefore7 = hidden ? k : -1;
}

bool QZMarketTabLayout::select(qint64 index, const std::function<bool(qint64)> &shouldSelect)
{
    if (!hasTab(index) || index == m_currentIndex)
        return false;
    if (shouldSelect && !shouldSelect(index))
        return false;
    m_preIndex = m_currentIndex;
    m_currentIndex = index;
    return true;
}

bool QZMarketTabLayout::inDropDownRange(qint64 index) const
{
    if (!m_isHaveIndustry)
        return false;
    const qint64 first = m_isUSAIndustry ? 6 : 7;
    return index >= first && index <= 9;
}

QZMarketTabLayout::Hover QZMarketTabLayout::mouseEntered(qint64 index, qint64 state) const
{
    if (state != 1 && index == m_currentIndex)
        return Hover::Leave;
    if (inDropDownRange(index))
        return Hover::Leave;
    return Hover::BorderColor;
}

QZMarketTabLayout::Hover QZMarketTabLayout::mouseExited(qint64 index) const
{
    if (index == m_currentIndex)
        return Hover::Clear;
    if (inDropDownRange(index))
        return Hover::Leave;
    return Hover::Clear;
}

} // namespace qz
