/*
 * Adds a context menu and, in one variant, a check box to the base header. A context menu event
 * gets its menu from menuForPoint(), which finds the column and lets the delegate adjust the menu,
 * and then opens it. The check box is made during construction and centred again on each resize.
 */
#include "uikit/views/QZCustomTableHeaderView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/views/QZCustomTableHeaderViewDelegate.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

constexpr int kZheDieLeft = 12;
constexpr int kZheDieSide = 14;

} // namespace

QZCustomTableHeaderView::QZCustomTableHeaderView(QWidget *parent)
    : QZCustomTableHeaderView(false, parent)
{
}

QZCustomTableHeaderView::QZCustomTableHeaderView(bool isWarningType, QWidget *parent)
    : qz::QZHeaderViewBase(parent)
    , m_isWarningType(isWarningType)
{
    setObjectName(QStringLiteral("customTableHeaderView"));
    setup();
}

void QZCustomTableHeaderView::setup()
{
    if (!m_isWarningType)
        return;
    m_zheDieBtn = getZheDieBtn();
    placeZheDieBtn();
}

QCheckBox *QZCustomTableHeaderView::getZheDieBtn()
{
    // No action: its state changes only its own look.
    auto *button = new QCheckBox(this);
    button->setObjectName(QStringLiteral("zheDieBtn"));
    button->setFixedSize(kZheDieSide, kZheDieSide);
    // A child widget does not fill itself with its Window colour by default, so the palette colour
    // set below needs this to show.
    button->setAutoFillBackground(true);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Window,
                     QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg));
    button->setPalette(palette);
    return button;
}

void QZCustomTableHeaderView::placeZheDieBtn()
{
    // The box exists only in the warning variant, hence the check. In a header 30 high it sits at
    // y 8.
    if (m_zheDieBtn)
        m_zheDieBtn->move(kZheDieLeft, (height() - kZheDieSide) / 2);
}

void QZCustomTableHeaderView::resizeEvent(QResizeEvent *event)
{
    qz::QZHeaderViewBase::resizeEvent(event);
    placeZheDieBtn();
}

void QZCustomTableHeaderView::setMenuExec(MenuExec exec)
{
    // Setting an empty function brings QMenu::exec() back.
    m_menuExec = std::move(exec);
}

QMenu *QZCustomTableHeaderView::menuForPoint(const QPointF &point)
{
    if (!m_rightClickMenu || !m_delegate)
        return m_rightClickMenu;
    // A copy, so the delegate may change the columns while it validates.
    const qint64 index = columnAtPoint(point);
    // Beyond the last column the index is negative: the list is not read, an empty column fills
    // the variable and the delegate gets null.
    const qz::QZHeaderColumn column = index >= 0 ? columns()[index] : qz::QZHeaderColumn();
    m_delegate->validateMenuForTableColumn(m_rightClickMenu, index >= 0 ? &column : nullptr);
    return m_rightClickMenu;
}

void QZCustomTableHeaderView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    // Guarded: the delegate may drop the menu while validating it.
    QPointer<QMenu> menu = menuForPoint(event->pos());
    if (!menu)
        return;
    if (m_menuExec)
        m_menuExec(menu, event->globalPos());
    else
        menu->exec(event->globalPos());
}
