/*
 * Shows a title strip with a close button above a compact placeholder body, standing in a trade
 * card as a panel of the given class. A right click on the strip opens the panel menu, provided
 * copySlots returns a value, and the chosen item goes out through QZPanelClipboard with a
 * description of this panel. Closing is only announced by notification. Colours are looked up
 * again on each paint.
 */
#include "trade/cards/QZTradeCardPlaceholder.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZNotificationCenter.h"
#include "trade/cards/QZPanelClipboard.h"
#include "trade/cards/QZPanelMenu.h"
#include "uikit/views/ModulePlaceholderPanel.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {

constexpr int kPlaceholderStrip = 30;

} // namespace

namespace qz {

TradeCardPlaceholder::TradeCardPlaceholder(const QString &className, const QString &title,
                                           QWidget *parent)
    : QWidget(parent), m_className(className), m_titleLabel(new QLabel(title, this)),
      m_closeButton(new QToolButton(this)), m_placeholder(new ModulePlaceholderPanel(title, this))
{
    setObjectName(className);
    // Presses on the title land on this widget, whose handlers treat the strip as one area.
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = m_titleLabel->font();
    font.setPixelSize(12);
    m_titleLabel->setFont(font);
    m_closeButton->setObjectName(QStringLiteral("tradePanelClose"));
    m_closeButton->setText(QStringLiteral("×"));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setCursor(Qt::ArrowCursor);
    // Hidden until setIsShowDelBtn(true).
    m_closeButton->hide();
    connect(m_closeButton, &QToolButton::clicked, this, [this] { removeSelfAction(); });
    m_placeholder->setCompact();
    applyTheme();
}

void TradeCardPlaceholder::setIsShowDelBtn(bool show)
{
    m_showDelBtn = show;
    m_closeButton->setVisible(show);
}

void TradeCardPlaceholder::removeSelfAction()
{
    // Nothing is deleted here; the observer finds the panel by m_identifier, which must therefore
    // match its current position in the card.
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("tradeRemoveSubViewNotification"),
                                                m_identifier);
}

void TradeCardPlaceholder::lockStateChanged(bool unlocked)
{
    (void)unlocked;
    ++m_lockChanges;
}

void TradeCardPlaceholder::mousePressEvent(QMouseEvent *event)
{
    // A right press on the strip is the menu's; the rest goes to the frame.
    if (event->button() == Qt::RightButton && event->position().y() < kPlaceholderStrip && copySlots()) {
        // Accepting the press keeps the mouse grab here, so the release that opens the menu
        // arrives at this widget instead of its parent.
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TradeCardPlaceholder::mouseReleaseEvent(QMouseEvent *event)
{
    // The position is tested again, so a press on the strip released below it opens no menu.
    if (event->button() == Qt::RightButton && event->position().y() < kPlaceholderStrip && copySlots()) {
        event->accept();
        minutesKMenu()->popup(event->globalPosition().toPoint());
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

QMenu *TradeCardPlaceholder::minutesKMenu()
{
    return QZPanelMenu::refill(m_minutesKMenu, this, QZPanelClipboard::panelPasteEnabled(m_className),
                               [this](int tag) { minutesItemClick(tag); });
}

void TradeCardPlaceholder::minutesItemClick(int tag)
{
    const std::optional<CopySlots> slots = copySlots();
    if (!slots)
        return;
    // The canvas is the grandparent, as the parent is the frame around this panel. Without one, an
    // invalid size is handed on.
    const QWidget *canvas = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    QZPanelClipboard::post(tag, QZPanelClipboard::panelDescription(
                                    m_className, QSizeF(size()), canvas ? QSizeF(canvas->size()) : QSizeF(),
                                    slots->stock, slots->marketType, slots->panelStyle));
}

void TradeCardPlaceholder::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // At width 200 the title ends at 168 and the button spans 172 to 194, so the two do not
    // overlap.
    m_titleLabel->setGeometry(8, 0, width() - 40, kPlaceholderStrip);
    m_closeButton->setGeometry(width() - 28, 4, 22, 22);
    m_placeholder->setGeometry(0, kPlaceholderStrip, width(), height() - kPlaceholderStrip);
}

void TradeCardPlaceholder::paintEvent(QPaintEvent *)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), kPlaceholderStrip),
                     skin->colorForName(QStringLiteral("kTheme_entrust_tit")));
    painter.setPen(skin->colorForName(QStringLiteral("kTheme_f_main")));
    painter.drawLine(0, kPlaceholderStrip - 1, width(), kPlaceholderStrip - 1);
    applyTheme();
}

void TradeCardPlaceholder::applyTheme()
{
    QPalette p = m_titleLabel->palette();
    const QColor text = QZSkinThemeManager::shareSkinManager()->colorForName(QStringLiteral("kTheme_t_main"));
    // Setting a palette asks for a repaint and this runs inside paintEvent, so it happens only
    // when the colour changed; otherwise painting could keep triggering itself. The button is
    // updated under the label's test, which keeps both in step.
    if (p.color(QPalette::WindowText) != text) {
        p.setColor(QPalette::WindowText, text);
        m_titleLabel->setPalette(p);
        QPalette b = m_closeButton->palette();
        b.setColor(QPalette::ButtonText, text);
        m_closeButton->setPalette(b);
    }
}

} // namespace qz
