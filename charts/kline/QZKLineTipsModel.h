#pragma once

#include "charts/data/KLineChartEntity.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

#include <array>

namespace qz {

// What the K-line tips box shows for one bar: the date and nine titled rows
// (open, high, low, close, change, change percent, volume, turnover,
// turnover rate) with their colours. Every update rewrites every row; the
// box keeps nothing of the bar. Frames are measured from the box's bottom
// left; the view maps them once when placing.
class QZKLineTipsModel
{
public:
    enum RowIndex { Time, Open, High, Low, Close, ZdAmount, ZdPercent, Volume, TradeAmount, TurnoverRate, RowCount };

    struct Row
    {
        QString title; // empty for the date row
        QString value;
        // Theme key of the value's colour, asked of the skin when shown.
        const char *colorKey = "kTheme_t_main";
    };

    static constexpr double kFontSize = 11.0;
    static constexpr double kBoxWidth = 130.0;
    // An index box is too short for the last two rows: they lie below its
    // bottom edge.
    static constexpr double kIndexBoxHeight = 144.0;
    static constexpr double kBoxHeight = 182.0;
    static constexpr double kRowStep = 17.0;
    static constexpr double kRowHeight = 15.0;

    QZKLineTipsModel();

    // Market 0 Hong Kong, 1 A-shares, 2 US.
    void update(const KLineChartRecordEntity &record, qint64 marketType, qint64 stockType);

    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    const Row &row(int index) const { return m_rows.at(size_t(index)); }
    QColor valueColor(int index) const;

    // Decimals of the change, chosen from the close.
    static int changeDecimals(double price, qint64 marketType, bool isIndex);
    static QSizeF boxSize(bool isIndex);
    // The date spans row 0; rows 1 to 9 step down by 17 from it, titles 40
    // wide from x 6, values from just past the title to 6 short of the edge.
    static QRectF titleFrame(int index, const QSizeF &boxSize);
    static QRectF valueFrame(int index, const QSizeF &boxSize);

private:
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    std::array<Row, RowCount> m_rows;
};

} // namespace qz
