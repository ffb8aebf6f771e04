#pragma once

#include "charts/data/TimeChartRecordEntity.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

#include <array>

namespace qz {

// What the time-share tips box shows: seven titled rows for one minute, their
// colours and which rows are shown. Frames are measured from the box's bottom
// left, as the box itself is; the view maps them once when placing.
class QZTimeChartTipsModel
{
public:
    enum RowIndex { Time, Price, AvgPrice, ZdAmount, ZdPercent, Volume, TradeAmount, RowCount };

    struct Row
    {
        QString title;
        QString value;
        // Theme key of the value's colour, asked of the skin when shown.
        const char *colorKey = "kTheme_t_main";
        bool visible = true;
    };

    static constexpr double kFontSize = 11.0;
    static constexpr double kBoxWidth = 120.0;
    // An index box is shorter: its last row is hidden.
    static constexpr double kIndexBoxHeight = 126.0;
    static constexpr double kBoxHeight = 146.0;
    static constexpr double kValueLeft = 44.0;

    // Titles follow the types given here; later type changes only change the
    // formatting, as the charts set both once when they create the box.
    explicit QZTimeChartTipsModel(qint64 marketType = 0, qint64 stockType = 0);

    qint64 marketType() const { return m_marketType; }
    void setMarketType(qint64 marketType) { m_marketType = marketType; }
    qint64 stockType() const { return m_stockType; }
    void setStockType(qint64 stockType) { m_stockType = stockType; }

    // Rewrites every value and colour from the minute against the previous close.
    void update(const TimeChartRecordEntity &record, double yClose);
    bool hasData() const { return m_hasData; }

    const Row &row(int index) const { return m_rows.at(index); }
    QColor valueColor(int index) const;

    // Decimals of the change: 1 from 100000; 2 for an index or an A-share;
    // for US 4 below 1.0, else 2; else 3.
    static int changeDecimals(double price, qint64 marketType, bool isIndex);
    static QSizeF boxSize(bool isIndex);

    // Row frames in a box of that size: titles from x 8, 50 wide; values from
    // x 44 (past the titles' text) to 8 short of the right edge; rows 15 high,
    // 19 apart, from 6 below the top.
    static QRectF titleFrame(int index, const QSizeF &boxSize);
    static QRectF valueFrame(int index, const QSizeF &boxSize);

private:
    qint64 m_marketType;
    qint64 m_stockType;
    bool m_hasData = false;
    std::array<Row, RowCount> m_rows;
};

} // namespace qz
