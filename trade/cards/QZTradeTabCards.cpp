/*
 * Draws one tab of the card strip and reports what the user does with it. UpDataUI makes the child
 * widgets once, and setTxtFiledFrame places them again whenever the size or the title changes.
 * Hover, selection and the identifier together decide whether the close button shows. Clicks,
 * closing and renaming go to the delegate with the position read from the identifier at that
 * moment, so the strip must renumber its tabs after a removal. A rename runs from the context menu
 * through the rename window and back into renameCardCallBack.
 */
#include "trade/cards/QZTradeTabCards.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "trade/cards/QZTradeCardRenameWC.h"
#include "trade/cards/QZTradeTabCardDelegate.h"
#include "trade/cards/QZTradeTabLogic.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTitleMeasure.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

QZTradeTabCards::QZTradeTabCards(const QRect &frame, bool isNeedHover, const QColor &defBgColor,
                                 const QColor &hovBgColor, const QString &titName, const QColor &txtColor,
                                 const QColor &hovTxtColor, const QFont &txtFont,
                                 const QColor &selectTxtColor, qint64 currentIndex, qint64 defaultCardsNum,
                                 QWidget *parent)
    : QWidget(parent),
      m_needHover(isNeedHover),
      m_defColor(defBgColor),
      m_hovColor(hovBgColor),
      m_bgColor(defBgColor),
      m_txtColor(txtColor),
      m_hovTxtColor(hovTxtColor),
      m_selectTxtColor(selectTxtColor),
      m_font(txtFont),
      m_title(titName),
      m_defCards(defaultCardsNum)
{
    setObjectName(QStringLiteral("QZTradeTabCards"));
    // A widget that has not been shown gets its resize event later, so resizeEvent does not run
    // before UpDataUI has made the children it places.
    setGeometry(frame);
    // Painted whole each time: nothing behind it shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    UpDataUI(currentIndex);
}

// The window keeps this tab as its delegate and so must not outlive it. If it was destroyed
// earlier, the QPointer is null and the delete does nothing.
QZTradeTabCards::~QZTradeTabCards()
{
    // The rename window hangs from the main window, not from the tab.
    delete m_cardRenameWc.data();
}

QZTradeCardRenameWC *QZTradeTabCards::cardRenameWc() const
{
    return m_cardRenameWc;
}

void QZTradeTabCards::UpDataUI(qint64 currentIndex)
{
    const QColor line = QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_f_main);
    m_trailingLine = new DrawViewBgColor(QRect(), line, this);
    m_trailingLine->setObjectName(QStringLiteral("trailingLine"));
    // Lets presses on the 1-pt lines reach the tab beneath.
    m_trailingLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bottomLine = new DrawViewBgColor(QRect(), line, this);
    m_bottomLine->setObjectName(QStringLiteral("bottomLine"));
    m_bottomLine->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_delBtn = new QZButton(QString(), QZSkinThemeManager::shareSkinManager()->imageForName(
                                           QStringLiteral("QZPanel_closed")),
                            false, this);
    m_delBtn->setObjectName(QStringLiteral("delBtn"));
    m_delBtn->setToolTip(QStringLiteral("关闭"));
    m_delBtn->addTarget(this, [this](QZButton *) { perInfoAction(); });
    m_delBtn->hide();
    // The position lives only in this text. Text that is not a number reads as 0, which is a fixed
    // card whenever the fixed count is above 0.
    m_identifier = QString::number(currentIndex);
    setTxtFiledFrame();
}

// Needs the lines and the button to exist. Frames are given from the bottom left, so y 0 is the
// bottom edge, and QZFlipGeometry turns them into Qt's top-left measure.
void QZTradeTabCards::setTxtFiledFrame()
{
    const double w = width(), h = height();
    const bool flipped = false;
    QZFlipGeometry::setFrame(m_trailingLine, QRectF(w - 1, 0, 1, h), flipped);
    QZFlipGeometry::setFrame(m_bottomLine, QRectF(0, 0, w, 1), flipped);
    QZFlipGeometry::setFrame(m_delBtn, QZTradeTabLogic::closeButtonFrame(size()), flipped);
    const double tw = QFontMetricsF(m_font).size(Qt::TextSingleLine, m_title).width();
    const double th = qz::QZTitleMeasure::titleSize(m_font, m_title).height();
    m_labelRect = QZFlipGeometry::toQt(QZTradeTabLogic::labelFrame(size(), QSizeF(tw, th)), h, flipped);
    update();
}

void QZTradeTabCards::setTitle(const QString &title)
{
    m_title = title;
    setTxtFiledFrame();
}

// Changes the text colour and the close button but not the background, which is left to
// setBgColor. Deselecting hides the button even under the pointer, until the pointer enters again.
void QZTradeTabCards::setIsSelectCard(bool selected)
{
    m_isSelectCard = selected;
    if (isCustomCard())
        m_delBtn->setVisible(selected);
    update();
}

void QZTradeTabCards::setBgColor(const QColor &color)
{
    m_bgColor = color;
    update();
}

void QZTradeTabCards::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(), m_bgColor);
    painter.setFont(m_font);
    painter.setPen(txtColor());
    painter.drawText(m_labelRect, Qt::AlignCenter | Qt::TextSingleLine, m_title);
}

void QZTradeTabCards::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    setTxtFiledFrame();
}

void QZTradeTabCards::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // A selected tab ignores hover, so the background set by the strip stays and the close button
    // is not hidden when the pointer leaves.
    if (m_isSelectCard)
        return;
    if (isCustomCard())
        m_delBtn->show();
    if (m_needHover)
        setBgColor(m_hovColor);
}

void QZTradeTabCards::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_isSelectCard)
        return;
    if (isCustomCard())
        m_delBtn->hide();
    if (m_needHover)
        setBgColor(m_defColor);
}

// Reports on the press, not the release. A fixed card gets no menu.
void QZTradeTabCards::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        if (m_delegate)
            m_delegate->clickTradeTabCardAction(position());
    } else if (event->button() == Qt::RightButton && isCustomCard()) {
        // popup returns at once, so the menu has to live on after this call and look after its own
        // deletion.
        cardMenu()->popup(event->globalPosition().toPoint());
    }
}

void QZTradeTabCards::perInfoAction()
{
    // Nothing in the tab is touched after this call, in which the strip may drop the card.
    if (m_delegate)
        m_delegate->delTradeTabCardAction(position());
}

QMenu *QZTradeTabCards::cardMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("cardMenu"));
    // Each call makes a new menu that goes away when closed; one that is never shown stays until
    // the tab, its parent, is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *item = menu->addAction(kRenameTitle);
    connect(item, &QAction::triggered, this, [this, item] { reNameAction(item->text()); });
    return menu;
}

void QZTradeTabCards::reNameAction(const QString &itemTitle)
{
    // Checked again because the method is public and the tab may have been renumbered since the
    // menu opened.
    if (itemTitle != kRenameTitle || !isCustomCard())
        return;
    // Also makes a new window if the earlier one was destroyed in the meantime.
    if (!m_cardRenameWc) {
        m_cardRenameWc = new QZTradeCardRenameWC(m_title, window());
        m_cardRenameWc->setDelegate(this);
    }
    // A window kept from an earlier rename would otherwise start with the old name.
    m_cardRenameWc->setTitle(m_title);
    m_cardRenameWc->showModal();
}

void QZTradeTabCards::renameCardCallBack(const QString &name)
{
    // An empty name keeps the present title and reports nothing.
    if (name.isEmpty())
        return;
    // The title changes before the report, because the delegate counts on the tab showing the new
    // name already.
    setTitle(name);
    if (m_delegate)
        m_delegate->reNameTabCardAction(position(), name);
}
