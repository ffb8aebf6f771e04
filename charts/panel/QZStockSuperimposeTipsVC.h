#pragma once

#include "session/records/QZStockItem.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

class QZLabel;
class QPushButton;

// The legend chip of one superimposed security on the tool bar: its name in
// brackets in its line colour and a close button. Near the tool bar's right
// end (30 points kept free) the button moves inside the visible part on the
// chip's background; a chip almost wholly cut off shows nothing.
class QZStockSuperimposeTipsVC : public QWidget
{
    Q_OBJECT

public:
    explicit QZStockSuperimposeTipsVC(QWidget *parent = nullptr);

    void updateWithStock(const QZStockItem &stock, const QColor &color);
    const std::optional<QZStockItem> &stockItem() const { return m_stockItem; }
    QColor txtColor() const { return m_txtColor.isValid() ? m_txtColor : QColor(Qt::black); }
    std::function<void(const QZStockItem &stock)> closeBlock;
    void closeAction();

    QZLabel *lblName() const { return m_lblName; }
    QPushButton *btnClose() const { return m_btnClose; }

    // The chip's parts for a chip of W x H at chipX (chipWidth wide) in a
    // holder superWidth wide (none: no holder).
    struct Layout
    {
        QRectF name;
        QRectF close;
        bool visible = true;
        bool closeOnBackground = false;
    };
    static Layout layoutFor(double W, double H, double chipX, std::optional<double> superWidth);
    // "[name]", or "" without a name.
    static QString nameText(const QZStockItem &stock);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void _layoutUI();

    QColor m_bgColor;
    QZLabel *m_lblName = nullptr;
    QPushButton *m_btnClose = nullptr;
    std::optional<QZStockItem> m_stockItem;
    QColor m_txtColor;
};
