#pragma once

#include "quote/brokers/QZBrokerQueueModel.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariantList>

class QPainter;
class TradeBrokerCellDelegate;

// The painted cell of a broker queue row: the level label and up to three
// code or name labels. In the by-level layout lblName holds the broker's
// name; in the grid it is the second seat and lblCode3 the third.
class DealBrokerCell
{
public:
    struct Label
    {
        QString text;
        QColor textColor;
        QFont font;
        QColor borderColor; // invalid: no border
        QColor background;  // invalid: clear
        QString toolTip;
        bool hidden = false;
        QRectF frame;
    };

    static constexpr double kRowHeight = 20.0;

    Label lblLev;
    Label lblCode;
    Label lblName;
    Label lblCode3;

    TradeBrokerCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(TradeBrokerCellDelegate *delegate) { m_delegate = delegate; }

    // The label frames for a cell of this width in either layout.
    void layout(double width, bool grid);
    bool isGrid() const { return m_grid; }

    // The code, name and third labels back to plain: the text colour, the
    // regular font of 13, clear, no border and no tooltip.
    void initCellUI(const QColor &txtColor);
    // The highlight rules on one label: the last matching rule's style.
    static void setUITxt(Label &label, const QVariantList &rules, const QString &code, const QString &name,
                         const QColor &txtColor);
    static void setTxtUI(Label &label, const qz::QZBrokerQueueModel::Style &style, const QColor &txtColor);

    // How a queue fills its cells.
    struct Filling
    {
        bool bid = true;
        // The panel shows seats with four digits; the card as held.
        bool padCodes = true;
        // The panel's bid side matches rules on the padded seat.
        bool padRuleCode = false;
        bool forceLevelShown = false;
        QColor txtColor;
        QColor levelColor;
        QVariantList rules;
    };
    // Resets the cell and shows the row in the layout given to layout().
    void fill(const TradingBroker &row, const Filling &filling);
    // "买一", "卖十二": the side's caption of a level.
    static QString levelCaption(bool bid, const QString &level);

    void paint(QPainter &painter, const QRectF &rect) const;
    // The text of the label under the point (lblCode, then lblName, then
    // lblCode3; a later hit replaces an earlier one); null with none.
    QString textAt(const QPointF &local) const;
    const Label *labelAt(const QPointF &local) const;
    // Press at a point of the cell: the label's text to the delegate.
    void mouseDown(const QPointF &local);
    void clickStockName(const QString &text);

    static QFont regularFont(double pixelSize);
    static QFont boldFont(double pixelSize);

private:
    TradeBrokerCellDelegate *m_delegate = nullptr;
    bool m_grid = false;
};
