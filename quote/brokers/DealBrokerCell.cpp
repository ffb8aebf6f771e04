/*
 * Lays out, fills, paints and hit-tests one row of a broker queue as four labels. layout must run
 * first, since it sets both the frames and the grid flag that fill branches on; fill then resets
 * the labels, sets their text and applies the highlight rules, and paint only reads the result. A
 * press goes from mouseDown through labelAt to the delegate as the label's full text, padding
 * included.
 */
#include "quote/brokers/DealBrokerCell.h"

#include "quote/brokers/TradeBrokerCellDelegate.h"

#include "common/QZChineseNumerals.h"

#include <QPainter>

#include <array>
#include <tuple>

QFont DealBrokerCell::regularFont(double pixelSize)
{
    QFont font;
    font.setPixelSize(int(pixelSize));
    return font;
}

QFont DealBrokerCell::boldFont(double pixelSize)
{
    QFont font = regularFont(pixelSize);
    font.setBold(true);
    return font;
}

void DealBrokerCell::layout(double width, bool grid)
{
    m_grid = grid;
    const double levWidth = 42.0;
    lblLev.frame = QRectF(4, 0, levWidth, kRowHeight);
    const double left = 4 + levWidth;
    const double rest = qMax(0.0, width - left - 2);
    // At width 198 the labels share 150: in the grid they start at 46, 96 and 146, each 46 wide
    // with a gap of 4. In the list the code takes 46 to 84 and the name 88 to 196.
    if (grid) {
        const double column = rest / 3.0;
        lblCode.frame = QRectF(left, 2, column - 4, kRowHeight - 4);
        lblName.frame = QRectF(left + column, 2, column - 4, kRowHeight - 4);
        lblCode3.frame = QRectF(left + 2 * column, 2, column - 4, kRowHeight - 4);
    } else {
        lblCode.frame = QRectF(left, 2, 38, kRowHeight - 4);
        lblName.frame = QRectF(left + 42, 2, qMax(0.0, rest - 42), kRowHeight - 4);
        // No third label in this layout: paint skips a frame without width, and a point cannot hit
        // it.
        lblCode3.frame = QRectF(width, 2, 0, kRowHeight - 4);
    }
}

void DealBrokerCell::initCellUI(const QColor &txtColor)
{
    // Cells are reused, so the previous row's highlight and tooltip have to go before the rules
    // run; a label that matches no rule shows just these values.
    for (Label *label : {&lblCode, &lblName, &lblCode3}) {
        label->textColor = txtColor;
        label->font = regularFont(13);
        label->background = QColor();
        label->borderColor = QColor();
        label->toolTip.clear();
        label->hidden = false;
    }
    lblLev.textColor = txtColor;
    lblLev.font = regularFont(12);
}

void DealBrokerCell::setTxtUI(Label &label, const qz::QZBrokerQueueModel::Style &style, const QColor &txtColor)
{
    label.font = style.bold ? boldFont(12) : regularFont(13);
    const QColor text = qz::QZBrokerQueueModel::colorOf(style.textColor);
    // An invalid text colour falls back to the cell's own, while an invalid border or background
    // stays invalid and paint leaves it out.
    label.textColor = text.isValid() ? text : txtColor;
    label.borderColor = qz::QZBrokerQueueModel::colorOf(style.borderColor);
    label.background = qz::QZBrokerQueueModel::colorOf(style.bgColor);
}

void DealBrokerCell::setUITxt(Label &label, const QVariantList &rules, const QString &code, const QString &name,
                              const QColor &txtColor)
{
    // Without a match the label keeps what it had, so initCellUI has to run first.
    if (const auto style = qz::QZBrokerQueueModel::matchStyle(rules, code, name))
        setTxtUI(label, *style, txtColor);
}

void DealBrokerCell::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    painter.translate(rect.topLeft());
    for (const Label *label : {&lblLev, &lblCode, &lblName, &lblCode3}) {
        if (label->hidden || label->frame.width() <= 0 || label->text.isEmpty())
            continue;
        painter.setFont(label->font);
        // A highlight hugs its text, whatever the column's width.
        QRectF box = label->frame;
        // The font is already set, as the metrics depend on it. Text 30 wide in a frame of 108
        // gets a box of 36.
        box.setWidth(qMin(box.width(), painter.fontMetrics().horizontalAdvance(label->text) + 6.0));
        if (label->background.isValid() && label->background.alpha() > 0)
            painter.fillRect(box, label->background);
        if (label->borderColor.isValid() && label->borderColor.alpha() > 0) {
            painter.setPen(QPen(label->borderColor, 1.0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        painter.setPen(label->textColor);
        const QString text = painter.fontMetrics().elidedText(label->text, Qt::ElideRight, int(label->frame.width()) - 2);
        painter.drawText(label->frame.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    painter.restore();
}

const DealBrokerCell::Label *DealBrokerCell::labelAt(const QPointF &local) const
{
    const Label *hit = nullptr;
    // The level label is not searched, so a press on it yields no text and reaches no delegate.
    for (const Label *label : {&lblCode, &lblName, &lblCode3})
        if (!label->hidden && label->frame.contains(local))
            hit = label;
    return hit;
}

QString DealBrokerCell::textAt(const QPointF &local) const
{
    const Label *label = labelAt(local);
    return label ? label->text : QString();
}

void DealBrokerCell::mouseDown(const QPointF &local)
{
    clickStockName(textAt(local));
}

void DealBrokerCell::clickStockName(const QString &text)
{
    if (!text.isEmpty() && m_delegate)
        m_delegate->clickTextFieldCallBack(text);
}

QString DealBrokerCell::levelCaption(bool bid, const QString &level)
{
    return (bid ? QStringLiteral("买%1") : QStringLiteral("卖%1")).arg(qz::chineseNumeral(level.toInt()));
}

void DealBrokerCell::fill(const TradingBroker &row, const Filling &filling)
{
    using qz::QZBrokerQueueModel;
    initCellUI(filling.txtColor);
    lblLev.textColor = filling.levelColor;
    lblLev.text = row.level.isEmpty() && m_grid ? QString() : levelCaption(filling.bid, row.level);
    lblLev.hidden = row.isHiddenLevel && !filling.forceLevelShown;
    const auto shown = [&filling](const QString &code) {
        return filling.padCodes ? QZBrokerQueueModel::coverageAction(code) : code;
    };
    if (!m_grid) {
        lblCode.text = shown(row.item);
        lblName.text = row.name.isEmpty() ? QString() : row.name;
        lblCode3.text.clear();
        // The code matched against the rules may differ from the one displayed: padCodes governs
        // the label, padRuleCode the match. The name label is not highlighted in this layout.
        const QString ruleCode = filling.padRuleCode ? QZBrokerQueueModel::coverageAction(row.item) : row.item;
        setUITxt(lblCode, filling.rules, ruleCode, row.name, filling.txtColor);
        return;
    }
    const std::array<std::tuple<Label *, const QString *, const QString *>, 3> places = {{
        {&lblCode, &row.firstCode, &row.firstName},
        {&lblName, &row.secondCode, &row.secondName},
        {&lblCode3, &row.threeCode, &row.threeName},
    }};
    for (const auto &[label, code, name] : places) {
        // Rules see the code as held even when the label shows it padded. The tooltip carries the
        // broker name, which the grid does not print.
        label->text = shown(*code);
        label->toolTip = code->isEmpty() ? QString() : *name;
        setUITxt(*label, filling.rules, *code, *name, filling.txtColor);
    }
}
