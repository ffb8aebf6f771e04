#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <limits>
#include <memory>
#include <vector>

class KlineDraw;

// One stored anchor of a drawing: the bar's date text as the chart's record
// gives it, and the price with three decimals.
struct QZKDrawSpot
{
    QString x;
    QString y;
    bool operator==(const QZKDrawSpot &) const = default;
};

// The text of a note and its font size in points as decimal text.
struct QZKDrawTag
{
    QString content;
    QString textSize;
    bool operator==(const QZKDrawTag &) const = default;
};

// One point in the drawings' own measure (y up; x is the bar offset) with
// the bar it lies on, kNotFound until known.
struct QZKDrawCoord
{
    static constexpr qsizetype kNotFound = std::numeric_limits<qsizetype>::max();
    double x = 0;
    double y = 0;
    qsizetype index = kNotFound;
};

// One drawing over a K-line chart, shared by its painter, the edit bar, the
// chart and the chart panel (hence held by shared pointer: two items are the
// same drawing only when they are the same object). The points are held
// twice: spotsArray (bar date and price, for storage) and spotsCoords (the
// drawings' measure, for the screen), at the same positions.
class QZKDrawItem
{
public:
    // Kinds, with the palette's select entry as 0.
    enum DrawType : qint64 {
        Select = 0,
        Segment = 1,
        Radial = 2,
        Line = 3,
        HorzLine = 4,
        Parallel = 5,
        Rectangle = 6,
        Cycle = 7,
        Delta = 8,
        Up = 9,
        Down = 10,
        Text = 11,
    };

    // The style preference and its keys.
    static inline const QString kDrawPreKey = QStringLiteral("QZKDrawPre");
    static inline const QString kColorKey = QStringLiteral("QZKDrawColor");
    static inline const QString kLineWidthKey = QStringLiteral("QZKDrawLineWidth");
    static inline const QString kLineTypeKey = QStringLiteral("QZKDrawLineType");
    static inline const QString kFontSizeKey = QStringLiteral("QZKDrawFontSize");

    // drawType -1, the style of the preference.
    QZKDrawItem();
    static std::shared_ptr<QZKDrawItem> make() { return std::make_shared<QZKDrawItem>(); }

    // The style dictionary: the stored one when it is a dictionary with a key,
    // else the defaults, which are then stored.
    static QVariantMap DrawInfo();
    static QVariantMap defaultDrawInfo();

    // The stored form, both ways.
    static std::shared_ptr<QZKDrawItem> kDrawItemFrom(const KlineDraw &draw);
    KlineDraw kLineDrawObj() const;

    // Kinds 2 to 5 reach the edges of the chart.
    bool isUnlimited() const { return m_drawType >= Radial && m_drawType <= Parallel; }
    static bool isUnlimitedType(qint64 type) { return type >= Radial && type <= Parallel; }

    bool selected() const { return m_selected; }
    void setSelected(bool value) { m_selected = value; }
    bool locked() const { return m_locked; }
    void setLocked(bool value) { m_locked = value; }
    qint64 pId() const { return m_pId; }
    void setPId(qint64 id) { m_pId = id; }
    QString stockCode() const { return m_stockCode; }
    void setStockCode(const QString &code) { m_stockCode = code; }
    QString dataType() const { return m_dataType; }
    void setDataType(const QString &type) { m_dataType = type; }
    qint64 chartType() const { return m_chartType; }
    void setChartType(qint64 type) { m_chartType = type; }
    qint64 techIdxType() const { return m_techIdxType; }
    void setTechIdxType(qint64 type) { m_techIdxType = type; }
    qint64 drawType() const { return m_drawType; }
    void setDrawType(qint64 type) { m_drawType = type; }
    QList<QZKDrawSpot> &spotsArray() { return m_spotsArray; }
    const QList<QZKDrawSpot> &spotsArray() const { return m_spotsArray; }
    void setSpotsArray(const QList<QZKDrawSpot> &spots) { m_spotsArray = spots; }
    QString color() const { return m_color; }
    void setColor(const QString &color) { m_color = color; }
    qint64 lineWidth() const { return m_lineWidth; }
    void setLineWidth(qint64 width) { m_lineWidth = width; }
    qint64 lineType() const { return m_lineType; }
    void setLineType(qint64 type) { m_lineType = type; }
    QList<QZKDrawTag> &tagsArray() { return m_tagsArray; }
    const QList<QZKDrawTag> &tagsArray() const { return m_tagsArray; }
    void setTagsArray(const QList<QZKDrawTag> &tags) { m_tagsArray = tags; }
    std::vector<QZKDrawCoord> &spotsCoords() { return m_spotsCoords; }
    const std::vector<QZKDrawCoord> &spotsCoords() const { return m_spotsCoords; }
    void setSpotsCoords(const std::vector<QZKDrawCoord> &coords) { m_spotsCoords = coords; }

private:
    void _initData();

    bool m_selected = false;
    bool m_locked = false;
    qint64 m_pId = 0;
    QString m_stockCode;
    QString m_dataType;
    qint64 m_chartType = 0;
    qint64 m_techIdxType = 0;
    qint64 m_drawType = -1;
    QList<QZKDrawSpot> m_spotsArray;
    QString m_color;
    qint64 m_lineWidth = 2;
    qint64 m_lineType = 0;
    QList<QZKDrawTag> m_tagsArray;
    std::vector<QZKDrawCoord> m_spotsCoords;
};

using QZKDrawItemPtr = std::shared_ptr<QZKDrawItem>;
