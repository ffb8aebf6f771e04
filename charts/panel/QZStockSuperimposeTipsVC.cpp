/*
 * Builds the legend chip's label and close button and keeps them placed as the chip moves or
 * changes size. updateWithStock stores the security and its colour, and closeAction later hands
 * that stored security to closeBlock. A move or resize runs _layoutUI, which feeds the current
 * geometry to layoutFor, a function of its arguments alone, and applies the result to both
 * children.
 */
#include "charts/panel/QZStockSuperimposeTipsVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZLabel.h"

#include <QPushButton>

#include <algorithm>
#include <cmath>

QZStockSuperimposeTipsVC::QZStockSuperimposeTipsVC(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QZStockSuperimposeTipsVC"));
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_bgColor = skin->colorForName(qz::kTheme_kline_subtitle_bg);
    m_lblName = new QZLabel(this);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    QFont font;
    font.setPixelSize(12);
    m_lblName->setFont(font);
    // Created after the label, so as the later sibling it is stacked above it and can cover the
    // name where the two overlap.
    m_btnClose = new QPushButton(this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setFlat(true);
    m_btnClose->setCursor(Qt::PointingHandCursor);
    m_btnClose->setIcon(QIcon(skin->imageForName(QStringLiteral("QZCommon_configClosed"))));
    m_btnClose->setIconSize(QSize(12, 12));
    QPalette palette = m_btnClose->palette();
    palette.setColor(QPalette::ButtonText, skin->colorForName(qz::kTheme_t_main));
    m_btnClose->setPalette(palette);
    connect(m_btnClose, &QPushButton::clicked, this, &QZStockSuperimposeTipsVC::closeAction);
}

QString QZStockSuperimposeTipsVC::nameText(const QZStockItem &stock)
{
    return stock.name().isEmpty() ? QStringLiteral("") : QStringLiteral("[%1]").arg(stock.name());
}

void QZStockSuperimposeTipsVC::updateWithStock(const QZStockItem &stock, const QColor &color)
{
    m_stockItem = stock;
    m_txtColor = color;
    m_lblName->setText(nameText(stock));
    m_lblName->setTextColor(txtColor());
}

void QZStockSuperimposeTipsVC::closeAction()
{
    // Nothing is reported before the first updateWithStock or while closeBlock is unset; calling
    // an empty std::function would throw.
    if (closeBlock && m_stockItem)
        closeBlock(*m_stockItem);
}

QZStockSuperimposeTipsVC::Layout QZStockSuperimposeTipsVC::layoutFor(double W, double H, double chipX,
                                                                      std::optional<double> superWidth)
{
    Layout layout;
    // The cast to an integer makes the halving whole: H = 25 gives 9 / 2 = 4, so the rows stay on
    // full pixels.
    const double top = double(qint64(H - 16) / 2);
    layout.name = QRectF(0, top, W - 16, 16);
    double closeX = W - 16;
    if (superWidth) {
        // With W = 100, chipX = 200 and a holder of 300, limit is 270 and 70 points show; closeX
        // becomes 270 - 200 - 14 = 56, so the 12-point button ends 2 points before the limit.
        const double limit = *superWidth - 30;
        const double visible = std::min(chipX + W, limit) - std::max(chipX, 0.0);
        if (visible < 16) {
            layout.visible = false;
        } else if (limit <= chipX + W) {
            closeX = limit - chipX - 12 - 2;
            layout.closeOnBackground = true;
        }
    }
    layout.close = QRectF(std::trunc(closeX), top + 1, 12, 12);
    return layout;
}

void QZStockSuperimposeTipsVC::_layoutUI()
{
    const std::optional<double> holder =
        parentWidget() ? std::optional<double>(parentWidget()->width()) : std::nullopt;
    const Layout layout = layoutFor(width(), height(), x(), holder);
    // Measured from the top here: the halves are symmetric.
    m_lblName->setGeometry(layout.name.toAlignedRect());
    m_btnClose->setGeometry(layout.close.toAlignedRect());
    m_lblName->setVisible(layout.visible);
    m_btnClose->setVisible(layout.visible);
    m_btnClose->setAutoFillBackground(layout.closeOnBackground);
    // Starting from the button's current palette keeps the text colour set in the constructor.
    QPalette palette = m_btnClose->palette();
    palette.setColor(QPalette::Button, layout.closeOnBackground ? m_bgColor : QColor(Qt::transparent));
    m_btnClose->setPalette(palette);
}

void QZStockSuperimposeTipsVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _layoutUI();
}

void QZStockSuperimposeTipsVC::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    _layoutUI();
}
