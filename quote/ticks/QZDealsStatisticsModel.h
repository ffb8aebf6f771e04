#pragma once

#include <QList>
#include <QString>

#include <optional>

class HqTradeStaticsResponse;

namespace qz {

// One price of the day's deal statistics, texts as received.
struct TradeStaticsRow
{
    QString price;
    QString volume;
    QString rate; // share of the day's volume in per cent

    // The row the table makes for the answer's average price.
    bool isAverage() const;
    static TradeStaticsRow average(const QString &avgPrice);
    bool operator==(const TradeStaticsRow &) const = default;
};

// The rows of the deal statistics tables without a display: the answer's
// prices with the average-price row, the sorts by header, the share bars
// and the texts. The full table (QZDealsStatisticsVC) and the compact block
// (QZSimpleDealsStatisticsVC) lay out and paint from it.
class QZDealsStatisticsModel
{
public:
    static constexpr double kScaleTrack = 72.0;
    static constexpr double kSimpleTrack = 67.0;
    static const QString kAverageVolume; // "均价"

    // What the share column of a row shows.
    enum class ScaleCell {
        Bar,
        AverageByPrice,  // twenty dashes in "#DADADA"
        AverageOnTop,    // sixteen dashes in "#242e3d"
    };

    // The full table: rows with the average row, by price from high to low.
    void setAnswer(const HqTradeStaticsResponse &answer);
    // The compact block: rows by share from high to low, no average row.
    void setSimpleAnswer(const HqTradeStaticsResponse &answer);
    void clear();

    const QList<TradeStaticsRow> &rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    const QString &prePrice() const { return m_prePrice; }
    double maxRate() const { return m_maxRate; }
    bool sortByPrice() const { return m_sortByPrice; }

    // A header click: the first click on a column orders it from large to
    // small, the next from small to large. "price" places the average row
    // by its price; "vol" and "scale" keep it first.
    void clickColumn(const QString &key);
    // The column whose arrow shows and its direction (true: small to large).
    const QString &sortKey() const { return m_sortKey; }
    bool sortAscending() const { return m_currentAscend; }

    ScaleCell scaleCell(int row) const;
    // The bar of the full table's share cell, of the 72-pt track.
    double scaleBarWidth(int row) const;
    // Rise, fall or the title colour against the previous close.
    const char *priceColorKey(int row) const;

    // A share's part of the largest, at least 0; 0 when it is no number.
    static double shareRatio(double rate, double maxRate);
    // "%.2f%%" of a share.
    static QString rateText(const QString &rate);
    // Volumes above 1,000 in K, above 1,000,000 in M, one decimal.
    static QString changeFormatWithString(const QString &volume);

    // The highlighted row, -1 for none.
    int selectedRow() const { return m_selectedRow; }
    // The price to pass on when row becomes the highlighted row; nothing
    // when it is out of range or already highlighted.
    std::optional<QString> select(int row);
    void deselect() { m_selectedRow = -1; }

private:
    void sortRows(const QString &key, bool currentAscend);
    static float rateOf(const TradeStaticsRow &row);

    QList<TradeStaticsRow> m_rows;
    QString m_prePrice;
    double m_maxRate = 0;
    bool m_sortByPrice = true;
    QString m_sortKey = QStringLiteral("price");
    bool m_currentAscend = false;
    QString m_lastClicked;
    int m_selectedRow = -1;
};

} // namespace qz
