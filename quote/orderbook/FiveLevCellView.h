#pragma once

#include "quote/orderbook/FiveLevModel.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class BuyOrSellFiveLevDelegate;
class QPainter;
class QZScheduledTimer;

// One row of the order book panel's bid or ask table, painted by the panel
// in the row's rectangle: level number box, price, quantity and order count.
// Colours are held as theme keys (empty: clear) and looked up when painted.
// Mouse positions are in the cell's own coordinates, y down.
class FiveLevCellView
{
public:
    // Which of the panel's three row layouts the cell has.
    enum class Layout { HongKong, Us, Simple };

    static constexpr double kRowHeight = 20.0;
    static constexpr double kResetSeconds = 1.0;

    FiveLevCellView() = default;
    ~FiveLevCellView();
    FiveLevCellView(const FiveLevCellView &) = delete;
    FiveLevCellView &operator=(const FiveLevCellView &) = delete;

    void refreshData(const FiveLevModel *level, qint64 marketType, qint64 stockType,
                     bool isSimpleStyle);

    // -1 rise, 1 fall, 0 back to the default colour; nothing while hovered.
    void setQuantityUpDown(qint64 upDown);
    void setNumberUpDown(qint64 upDown);
    void setQuantityBgColor(const QString &colorKey);
    void setNumberBgColor(const QString &colorKey);
    void setDefBgColor(const QString &colorKey) { m_defBgColor = colorKey; }
    const QString &defBgColor() const { return m_defBgColor; }
    // Both boxes back to the default colour one second after the latest call.
    void changeBgLater();

    void setIsBuyLev(bool isBuyLev) { m_isBuyLev = isBuyLev; }
    bool isBuyLev() const { return m_isBuyLev; }
    void setIsSimpleStyle(bool isSimpleStyle) { m_isSimpleStyle = isSimpleStyle; }
    bool isSimpleStyle() const { return m_isSimpleStyle; }
    bool isMoving() const { return m_isMoving; }
    void setDelegate(BuyOrSellFiveLevDelegate *delegate) { m_delegate = delegate; }
    void setLayout(Layout layout) { m_layout = layout; }
    Layout layout() const { return m_layout; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    const QString &identifier() const { return m_identifier; }
    void setWidth(double width) { m_width = width; }

    void mouseEntered(const QPointF &pos) { hover(pos); }
    void mouseMoved(const QPointF &pos) { hover(pos); }
    void mouseExited();
    void mouseDown(const QPointF &pos);

    // ---- Labels as the panel and refreshData set them ----------------------
    QString tagText;
    QString priceText;
    QString countText;  // the quantity
    QString volumeText; // the order count
    bool labelsHidden = false;
    QString tagBgKey;
    QString tagTxtKey;
    QString priceColorKey;
    QString countColorKey;
    QString volumeColorKey;
    QString rowBgKey;
    bool volumeRightAligned = true;

    // Box and hover colours now (theme keys; empty is clear).
    const QString &quantityBg() const { return m_quantityBg; }
    const QString &numberBg() const { return m_numberBg; }
    const QString &cellBg() const { return m_cellBg; }
    const QString &priceBg() const { return m_priceBg; }
    const QString &volumeBg() const { return m_volumeBg; }
    bool hasPendingReset() const;

    // The columns, in the cell's coordinates.
    QRectF tagRect() const;
    QRectF priceRect() const;
    QRectF countRect() const;
    QRectF volumeRect() const;

    void paint(QPainter &painter, const QRectF &rect) const;

    // Everything paint() draws from; two equal looks paint the same pixels,
    // so a row whose look did not change need not be painted again.
    struct Look
    {
        QString tagText, priceText, countText, volumeText;
        QString tagBgKey, tagTxtKey, priceColorKey, countColorKey, volumeColorKey, rowBgKey;
        QString quantityBg, numberBg, cellBg, priceBg, volumeBg;
        bool labelsHidden = false;
        bool volumeRightAligned = true;
        bool isSimpleStyle = false;
        Layout layout = Layout::HongKong;
        double width = 0;
        bool operator==(const Look &) const = default;
    };
    Look look() const;
    // Called when the cell changes its own colours (the highlight reset), so
    // its panel repaints the row.
    void setLookChanged(std::function<void()> changed) { m_lookChanged = std::move(changed); }

private:
    QString upDownColor(qint64 upDown) const;
    // The hot column (order count in the simple style, else the price).
    QRectF hotRect() const;
    bool showsPlaceholder() const;
    void hover(const QPointF &pos);

    BuyOrSellFiveLevDelegate *m_delegate = nullptr;
    Layout m_layout = Layout::HongKong;
    QString m_identifier;
    double m_width = 200.0;
    bool m_isBuyLev = false;
    bool m_isSimpleStyle = false;
    bool m_isMoving = false;
    QString m_defBgColor;
    QString m_quantityBg;
    QString m_numberBg;
    QString m_cellBg;
    QString m_priceBg;
    QString m_volumeBg;
    std::shared_ptr<QZScheduledTimer> m_resetTimer;
    std::function<void()> m_lookChanged;
};
