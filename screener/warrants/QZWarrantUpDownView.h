#pragma once

#include "screener/warrants/QZWarrantFilter.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

// One of the screener's two ratio bars (call/put, bull/bear): two
// rectangles as wide as the shares, each share as a whole percentage at
// its end; an even split reading "0%" and "0%" without both shares.
class QZWarrantUpDownView : public QWidget
{
    Q_OBJECT

public:
    struct Layout
    {
        QRectF up;
        QRectF down;
        QString upText;
        QString downText;
    };
    // Where the parts go for the shares in a bar of the size.
    static Layout layoutFor(const qz::QZWarrantFilter::Shares &shares, const QSizeF &size);
    // "%.0lf%%" of the share times 100; "0%" for an empty one.
    static QString percentText(const QString &share);

    explicit QZWarrantUpDownView(QWidget *parent = nullptr);

    void setModel(const qz::QZWarrantFilter::Shares &shares);
    const qz::QZWarrantFilter::Shares &model() const { return m_shares; }
    Layout currentLayout() const { return layoutFor(m_shares, size()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qz::QZWarrantFilter::Shares m_shares;
    // Read once: a later skin change does not reach a bar already made.
    QColor m_upColor;
    QColor m_downColor;
};
