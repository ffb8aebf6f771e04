/*
 * Keeps three edit bars in one frameless tool window, shows the one that fits the selected
 * drawing, and relays what the user picks to the chart. setDrawItem chooses the bar, hands it the
 * item and fits the window to it. A style message is first merged into the saved style and then
 * sent to the delegate, if there is one. Nothing here writes to the item itself.
 */
#include "charts/drawing/QZDrawEditWC.h"

#include "charts/drawing/QZDrawEditWCDelegate.h"
#include "common/QZColorHexString.h"
#include "common/QZPreferenceManager.h"

#include <QMouseEvent>

// The bars are children of the window, so Qt deletes them with it. The flags and the attribute
// together let the window appear without taking the focus.
QZDrawEditWC::QZDrawEditWC(QWidget *parentWindow)
    : QWidget(parentWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("QZDrawEditWC"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_lineEditView = new QZDrawEditView(QZDrawEditView::Kind::Line, this);
    m_txtEditView = new QZDrawEditView(QZDrawEditView::Kind::Text, this);
    m_upDownEditView = new QZDrawEditView(QZDrawEditView::Kind::UpDown, this);
    // Children not hidden explicitly would all appear with the window, one on top of the other.
    for (QZDrawEditView *bar : {m_lineEditView, m_txtEditView, m_upDownEditView}) {
        bar->setDelegate(this);
        bar->hide();
    }
}

QZDrawEditWC::~QZDrawEditWC() = default;

QZDrawEditView *QZDrawEditWC::content() const
{
    const qint64 kind = m_drawItem ? m_drawItem->drawType() : -1;
    if (kind == QZKDrawItem::Up || kind == QZKDrawItem::Down)
        return m_upDownEditView;
    if (kind == QZKDrawItem::Text)
        return m_txtEditView;
    return m_lineEditView;
}

void QZDrawEditWC::setDrawItem(const QZKDrawItemPtr &item)
{
    // Must come before content(), which reads the stored item.
    m_drawItem = item;
    QZDrawEditView *bar = content();
    bar->updateViewWith(item);
    // A bar also counts as not visible while the window is hidden, so the window is fitted again
    // after closeWindow.
    if (!bar->isVisible() || bar->isHidden()) {
        for (QZDrawEditView *other : {m_lineEditView, m_txtEditView, m_upDownEditView})
            if (other != bar)
                other->hide();
        bar->move(0, 0);
        bar->show();
        // The window takes the bar's size and keeps its place.
        resize(bar->size());
    }
}

void QZDrawEditWC::closeAllMenu()
{
    // setDrawItem swaps bars without closing menus, so the bar on show need not be the one with an
    // open menu.
    for (QZDrawEditView *bar : {m_lineEditView, m_txtEditView, m_upDownEditView})
        bar->closeAllMenu();
}

void QZDrawEditWC::showWindow()
{
    show();
    raise();
}

void QZDrawEditWC::closeWindow()
{
    closeAllMenu();
    hide();
}

void QZDrawEditWC::storeStyle(const QString &key, const QVariant &value)
{
    // The preference is written as a whole map, so the change starts from the current style;
    // storing a new width thus keeps the colour.
    QVariantMap style = QZKDrawItem::DrawInfo();
    style.insert(key, value);
    QZPreferenceManager::setPreferenceValue(style, QZKDrawItem::kDrawPreKey);
}

void QZDrawEditWC::editViewClickColor(QZDrawEditView *view, const QColor &color)
{
    (void)view;
    storeStyle(QZKDrawItem::kColorKey, QZColorHexString::colorToHexString(color));
    // The delegate is not owned and must stay alive for as long as it is set.
    if (m_delegate)
        m_delegate->kDrawEditWcClickColor(this, color);
}

void QZDrawEditWC::editViewClickLineWidth(QZDrawEditView *view, double width)
{
    (void)view;
    storeStyle(QZKDrawItem::kLineWidthKey, width);
    if (m_delegate)
        m_delegate->kDrawEditWcClickLineWidth(this, width);
}

void QZDrawEditWC::editViewClickLineType(QZDrawEditView *view, qint64 type)
{
    (void)view;
    storeStyle(QZKDrawItem::kLineTypeKey, type);
    if (m_delegate)
        m_delegate->kDrawEditWcClickLineType(this, type);
}

void QZDrawEditWC::editViewClickFontSize(QZDrawEditView *view, double size)
{
    (void)view;
    storeStyle(QZKDrawItem::kFontSizeKey, size);
    if (m_delegate)
        m_delegate->kDrawEditWcClickFontSize(this, size);
}

void QZDrawEditWC::editViewClickEdit(QZDrawEditView *view)
{
    (void)view;
    if (m_delegate)
        m_delegate->kDrawEditWcClickEdit(this);
}

bool QZDrawEditWC::editViewClickDelete(QZDrawEditView *view)
{
    (void)view;
    // The window goes first, then the chart removes the drawing.
    closeWindow();
    if (m_delegate)
        m_delegate->kDrawEditClickedDelete(this);
    // True even without a delegate, because the window is already closed.
    return true;
}

void QZDrawEditWC::mousePressEvent(QMouseEvent *event)
{
    // For a window at (100, 50) pressed at (130, 60) this keeps (30, 10); moving the cursor to
    // (200, 90) then puts the window at (170, 80).
    m_dragFrom = event->globalPosition().toPoint() - frameGeometry().topLeft();
    event->accept();
}

void QZDrawEditWC::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    closeAllMenu();
    move(event->globalPosition().toPoint() - m_dragFrom);
    event->accept();
}
