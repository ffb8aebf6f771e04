#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

class BuyOrSellFiveLevDelegate;
class QPainter;
class QZScheduledTimer;

// The row of the card order book and of the order ticket's order book,
// painted by its book in the row's rectangle. Built in code (isXib) it has
// four button columns: level badge, price, quantity and order count; from
// the ticket's layout it has a level label, price, a quantity bar on its
// track and the quantity. Colours are theme keys (empty: clear), looked up
// when painted; positions are in the cell's coordinates, y down.
class QZFiveLevelCell
{
public:
    static constexpr double kRowHeight = 20.0;
    static constexpr double kHighlightSeconds = 0.4;
    static constexpr double kRearmSeconds = 0.25;

    static std::unique_ptr<QZFiveLevelCell> initWithStyleXib(bool isXib);
    QZFiveLevelCell() = default;
    ~QZFiveLevelCell();
    QZFiveLevelCell(const QZFiveLevelCell &) = delete;
    QZFiveLevelCell &operator=(const QZFiveLevelCell &) = delete;

    bool isXib() const { return m_isXib; }
    void setIsXib(bool isXib) { m_isXib = isXib; }
    bool isBuyLev() const { return m_isBuyLev; }
    void setIsBuyLev(bool isBuyLev) { m_isBuyLev = isBuyLev; }
    // Null until the owner sets one.
    const QString &defBgColor() const { return m_defBgColor; }
    void setDefBgColor(const QString &colorKey) { m_defBgColor = colorKey; }
    void setDelegate(BuyOrSellFiveLevDelegate *delegate) { m_delegate = delegate; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    const QString &identifier() const { return m_identifier; }
    void setWidth(double width) { m_width = width; }
    double width() const { return m_width; }

    // The second colour is not applied.
    void setCountBtnBgColor(const QString &colorKey, const QString &borderColorKey = QString());
    void setVolumeTxtBgColor(const QString &colorKey, const QString &borderColorKey = QString());
    const QString &countBtnBg() const { return m_countBg; }
    const QString &volumeTxtBg() const { return m_volumeBg; }
    // Clears the change highlight 0.4 s from now, or 0.25 s from now while
    // a reset is pending.
    void changeBgLater();
    bool hasPendingReset() const;

    void mouseEntered(const QPointF &pos) { hover(pos); }
    void mouseMoved(const QPointF &pos) { hover(pos); }
    void mouseExited();
    // A press in the cell: on a code-built cell's button it reports that
    // button; elsewhere it reports as the cell.
    void mouseDown(const QPointF &pos);

    // ---- Code-built columns ----------------------------------------------------
    QString levLogoTitle;
    QString levLogoBgKey;
    QString levLogoTitleKey;
    QString priceBtnTitle;
    QString priceBtnTitleKey;
    QString countBtnTitle;
    bool countBtnHidden = false;
    QString countBtnTitleKey;
    QString volumeTxtTitle;
    QString volumeTxtTitleKey;
    // ---- Layout-resource columns -----------------------------------------------
    QString levTxt;
    QString levTxtColorKey;
    QString priceTxt;
    QString priceTxtColorKey;
    QString countTxt;
    QString countTxtColorKey;
    QString postColorKey;
    double postWidth = 0;

    // The cell's own background and the price column's hover colour now.
    const QString &cellBg() const { return m_cellBg; }
    void setCellBg(const QString &colorKey) { m_cellBg = colorKey; }
    const QString &priceBg() const { return m_priceBg; }

    QRectF levLogoRect() const;
    QRectF priceBtnRect() const;
    QRectF countBtnRect() const;
    QRectF volumeTxtRect() const;
    QRectF levTxtRect() const;
    QRectF priceTxtRect() const;
    QRectF bgViewRect() const; // the quantity bar's track
    QRectF countTxtRect() const;

    void paint(QPainter &painter, const QRectF &rect) const;

private:
    QRectF priceViewRect() const { return m_isXib ? priceBtnRect() : priceTxtRect(); }
    const QString &priceViewText() const { return m_isXib ? priceBtnTitle : priceTxt; }
    void hover(const QPointF &pos);
    void report(bool isClickprice);

    bool m_isXib = false;
    bool m_isBuyLev = false;
    QString m_defBgColor;
    BuyOrSellFiveLevDelegate *m_delegate = nullptr;
    QString m_identifier;
    double m_width = 240.0;
    QString m_countBg;
    QString m_volumeBg;
    QString m_cellBg;
    QString m_priceBg;
    std::shared_ptr<QZScheduledTimer> m_resetTimer;
};
