#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

namespace qz {

// The second-level market tab bar without its widgets: where each tab, fold
// button and divider sits (bar coordinates, y up from the bar's bottom), which
// tabs are hidden, the selection and what hovering does.
class QZMarketTabLayout
{
public:
    // "sBtn" read big-endian: tab i has tag kTagBase + i.
    static constexpr qint64 kTagBase = (qint64('s') << 24) | (qint64('B') << 16) | (qint64('t') << 8) | qint64('n');
    static constexpr double kTabHeight = 20.0;
    static constexpr double kFoldSize = 20.0;

    enum class Variant { Plain, HongKong, US, AShare };
    // Which chooser a fold button opens.
    enum class Fold { None, IndexList, Industry, Concept, USAETF, USAIndexList, USAIndustry, USAConcept,
                      HSIndustry, HSConcept };
    // What hovering does to a tab's background.
    enum class Hover { Leave, BorderColor, Clear };

    QZMarketTabLayout(const QStringList &titles, bool isHaveIndustry, bool isUSAIndustry, bool isHSIndustry);

    Variant variant() const { return m_variant; }
    qint64 count() const { return m_titles.size(); }
    bool hasTab(qint64 index) const { return index >= 0 && index < count(); }
    // The tab of a tag; -1 for none.
    qint64 indexOfTag(qint64 tag) const;
    QString title(qint64 index) const;
    void updateTitle(const QString &title, qint64 index);

    double tabX(qint64 index) const;
    double tabWidth(qint64 index) const;
    QRectF tabRect(qint64 index, double barHeight) const;
    // Bordered, 80 wide.
    bool isDropDownTab(qint64 index) const;
    Fold foldOf(qint64 index) const;
    QRectF foldRect(qint64 index, double barHeight) const;
    QRectF dividerRect(qint64 index, double barHeight) const;

    bool isTabHidden(qint64 index) const;
    bool areFoldButtonsHidden() const { return m_foldsHidden; }
    void hiddenTabViewWithIndexArr(const QList<qint64> &indexes, bool hidden);
    // Hiding tab k moves tab 7 into its place.
    void updateAHTabViewDisplayStatus(qint64 k, bool hidden);

    qint64 currentIndex() const { return m_currentIndex; }
    qint64 preIndex() const { return m_preIndex; }
    // A click or selectSeg: false when nothing changed (same tab, no such
    // tab, or refused by shouldSelect).
    bool select(qint64 index, const std::function<bool(qint64)> &shouldSelect = {});

    bool inDropDownRange(qint64 index) const;
    Hover mouseEntered(qint64 index, qint64 state) const;
    Hover mouseExited(qint64 index) const;

private:
    double computeX(qint64 index) const;
    qint64 firstDropDown() const;

    QStringList m_titles;
    bool m_isHaveIndustry;
    bool m_isUSAIndustry;
    Variant m_variant;
    QList<bool> m_hidden;
    bool m_foldsHidden = false;
    // The tab that gave tab 7 its place, or -1.
    qint64 m_collapsedBefore7 = -1;
    qint64 m_currentIndex = 0;
    qint64 m_preIndex = 0;
};

} // namespace qz
