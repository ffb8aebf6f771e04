#pragma once

#include "quote/ticks/QZTickRecord.h"

#include <QList>
#include <QSizeF>
#include <QString>

class QZDetailPageCell;

namespace qz {

// The full tick page without a display: every tick held (oldest first),
// the window of at most 30 rows the grid lays out, the content height that
// lets the scroll bar span the whole list, and when scrolling to the end
// asks for older ticks. Pulls bring 500 ticks each.
class QZPreDealDetailPageModel
{
public:
    static constexpr int kRows = 30;
    static constexpr double kRowHeight = 20.0;
    static constexpr double kColumnWidth = 209.0;
    static constexpr double kScrollBarWidth = 15.0;
    static constexpr double kVisibleHeight = kRows * kRowHeight;
    static constexpr int kPullSize = 500;
    static inline const QString kLimit = QStringLiteral("500");
    // The US first pull's time and trade number, which mean "the latest".
    static inline const QString kUSFirstTime = QStringLiteral("31170502155932233");
    static inline const QString kUSFirstTradeNumber = QStringLiteral("10000000");

    // 0 Hong Kong, 1 A-shares, 2 US.
    qint64 markType() const { return m_markType; }
    // A new stock: its market's grid and an empty page.
    void resetForMarket(qint64 markType, double viewHeight);
    qint64 columnCount() const { return m_columnCount; }
    QSizeF currentSize() const { return m_currentSize; }
    // Rows of 20 pt for every tick held.
    double contentHeight() const;
    // Ticks in one window: 120 on Hong Kong pages, 150 on others.
    int windowSize() const { return kRows * int(m_columnCount); }

    void clear();
    const QList<TickRecord> &dataArray() const { return m_dataArray; }
    int windowStart() const { return m_windowStart; }
    int windowCount() const { return m_windowCount; }
    // The window's tick at column c and row r, or null past its end.
    const TickRecord *tickAt(int column, int row) const;

    bool isLoadMore() const { return m_isLoadMore; }
    void setIsLoadMore(bool loadMore) { m_isLoadMore = loadMore; }
    // An answer: a first pull replaces the list and shows its newest
    // window; a load-more puts the older ticks in front and keeps the window.
    void applyAnswer(const QList<TickRecord> &ticks, qint32 offset, const QString &preClosePrice);
    const QString &oldOffSet() const { return m_oldOffSet; }
    const QString &oldTime() const { return m_oldTime; }
    const QString &oldTradeNumber() const { return m_oldTradeNumber; }
    const QString &preClosePrice() const { return m_preClosePrice; }

    // The scroll view at offset y, showing visibleHeight of the content:
    // moves the window; true when the page is at its end with every pull
    // full, so older ticks are to be asked for (Hong Kong and US pages;
    // isLoadMore is then set).
    bool scrolled(double y, double visibleHeight = kVisibleHeight);

    bool searchEqualPrice() const { return m_searchEqualPrice; }
    const QString &equalPrice() const { return m_equalPrice; }
    void setEqualPrice(const QString &price);
    void clearEqualPrice();
    bool isHighlighted(const TickRecord &tick) const;

    void configCell(QZDetailPageCell &cell, int column, int row) const;

private:
    qint64 m_markType = 0;
    qint64 m_columnCount = 4;
    QSizeF m_currentSize;
    QList<TickRecord> m_dataArray;
    int m_windowStart = 0;
    int m_windowCount = 0;
    QString m_oldOffSet;
    QString m_oldTime;
    QString m_oldTradeNumber;
    QString m_preClosePrice;
    bool m_isLoadMore = false;
    bool m_searchEqualPrice = false;
    QString m_equalPrice = QStringLiteral("");
};

} // namespace qz
