#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QVariantList>

#include <optional>

namespace qz {

// The block drop-down grid without its widgets: one entry per clickable name
// ("全部" first when there is a top row), the group letters, which name is
// highlighted and where each cell sits (grid coordinates, y up).
class QZShowViewModel
{
public:
    static constexpr double kColumnWidth = 130.0;
    static constexpr double kRowHeight = 24.0;
    static constexpr qint64 kScrollingColumns = 6;

    struct Entry
    {
        QString letters;
        QString securityCode;
        QString dataType;
        QString name;
        bool hasCode = false;
        bool letterShown = false;
        bool letterCentred = false;
        bool highlighted = false;
        // Column and row of a name (not "全部").
        qint64 column = 0;
        qint64 row = 0;
    };

    // The fixed grid: count names per column.
    static QZShowViewModel fixedGrid(const QVariantList &data, qint64 count, bool needTopRow,
                                     const QString &selectedItemCode, qint64 type);
    // The scrolling grid of six columns, always with "全部".
    static QZShowViewModel scrollingGrid(const QVariantList &data, const QString &selectedItemCode);

    // "全部"'s data type for a grid type; nothing for an unknown type.
    static std::optional<QString> allDataType(qint64 type);
    static bool judgeStringContainsOnlyLetters(const QString &text);

    bool hasTopRow() const { return m_hasTopRow; }
    bool isScrolling() const { return m_scrolling; }
    qint64 rowsPerColumn() const { return m_rowsPerColumn; }
    // In tag order: the entry of button tag i is dataArray()[i].
    const QList<Entry> &dataArray() const { return m_dataArray; }
    // The entry a click on button tag reports.
    const Entry *entryForTag(qint64 tag) const;
    // The names (without "全部"), in entry order.
    QList<const Entry *> names() const;
    qint64 nameCount() const { return m_dataArray.size() - (m_hasTopRow ? 1 : 0); }

    // The grid's (or the scrolling document's) size.
    QSizeF size() const { return m_size; }
    // A name's cell, y up from the grid's (document's) bottom.
    QRectF cellRect(const Entry &entry) const;

    // Re-colours by the selected item's name (the "全部" entry clears it);
    // returns the index into names() now highlighted by it, or -1.
    qint64 updateSelectedItemColor(const QString &selectedCode, const QString &selectedName);

private:
    void addNames(const QVariantList &data, qint64 count, const QString &selectedItemCode, qint64 type);

    QList<Entry> m_dataArray;
    bool m_hasTopRow = false;
    bool m_scrolling = false;
    qint64 m_rowsPerColumn = 0;
    QSizeF m_size;
    qint64 m_selName = -1;
};

} // namespace qz
