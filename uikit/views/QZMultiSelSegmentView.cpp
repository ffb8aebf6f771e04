#include "uikit/views/QZMultiSelSegmentView.h"

#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZDispatch.h"
#include "session/config/QZClientConfig.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZMultiSegmentViewDelegate.h"
#include "uikit/views/QZSegmentGeometry.h"
#include "uikit/views/QZTitleMeasure.h"
#include "uikit/views/QZViewTag.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>

QZMultiSelSegmentView::QZMultiSelSegmentView(const QStringList &titles, double segWidth,
                                             const std::optional<QFont> &font, const QColor &fontColor,
                                             const QColor &selectColor, const QColor &backgroundColor,
                                             const QColor &selectBackgroundColor,
                                             QZMultiSegmentViewDelegate *delegate, QWidget *parent)
    : QZBaseView(parent)
    , m_font(font.value_or(qz::QZTitleMeasure::systemFont(14)))
    , m_selectBgColor(selectBackgroundColor)
    , m_delegate(delegate)
    , m_segWidth(segWidth)
    , m_hideIdx(qz::QZSegmentGeometry::kNotFound)
{
    const QZColorConfiger &colors = QZClientConfig::shareClientConfig()->colorConfiger();
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_defaultColor = fontColor.isValid() ? fontColor : QZColorHexString::colorWithHexString(colors.txtMainColor());
    m_selectColor =
        selectColor.isValid() ? selectColor : QZColorHexString::colorWithHexString(colors.highlightColor());
    m_hoverColor = skin->colorForName(qz::kTheme_btnc_over);
    setGeometry(0, 0, 0, 0);
    setBackgroundColor(backgroundColor.isValid() ? backgroundColor : skin->colorForName(qz::kTheme_kmain_bg));

    m_btnMore = new QZButton(QStringLiteral("更多"), QPixmap(), true, this);
    m_btnMore->setObjectName(QStringLiteral("btnMore"));
    m_btnMore->addTarget(this, [this](QZButton *button) { buttonMoreClick(button); });
    setUpButton(m_btnMore, kSegmentTagBase + titles.size());
    for (qint64 i = 0; i < titles.size(); ++i) {
        auto *segment = new QZButton(titles.at(int(i)), QPixmap(), true, this);
        segment->setObjectName(QStringLiteral("segment%1").arg(i));
        segment->addTarget(this, [this](QZButton *button) { buttonDidClick(button); });
        setUpButton(segment, kSegmentTagBase + i);
        m_arrBtn.append(segment);
    }
}

void QZMultiSelSegmentView::setUpButton(QZButton *button, qint64 tag)
{
    button->setTitleColor(m_defaultColor);
    button->setTitleFont(m_font);
    button->setDelegate(this);
    button->setTag(tag);
    button->setState(0);
}

QZButton *QZMultiSelSegmentView::segmentAt(qint64 index) const
{
    if (index < 0 || index >= m_arrBtn.size())
        return nullptr;
    return qobject_cast<QZButton *>(
        qz::viewWithTag(const_cast<QZMultiSelSegmentView *>(this), kSegmentTagBase + index));
}

void QZMultiSelSegmentView::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    if (QSizeF(size()) == m_currentSize)
        return;
    m_currentSize = QSizeF(size());
    frameLayout();
}

void QZMultiSelSegmentView::frameLayout()
{
    const qz::QZSegmentGeometry::Overflow layout =
        qz::QZSegmentGeometry::overflow(int(m_arrBtn.size()), m_segWidth, QSizeF(size()));
    m_hideIdx = layout.hideIdx;
    for (qint64 i = 0; i < m_arrBtn.size(); ++i) {
        QZButton *segment = m_arrBtn.at(int(i));
        segment->setVisible(layout.shown.at(int(i)));
        setSubviewFrame(segment, layout.frames.at(int(i)));
    }
    m_btnMore->setVisible(layout.moreShown);
    if (layout.moreShown) {
        m_btnMore->raise();
        setSubviewFrame(m_btnMore, layout.moreFrame);
    }
}

void QZMultiSelSegmentView::selectOne(qint64 index, bool trigger)
{
    QZButton *segment = segmentAt(index);
    if (!segment || m_selectedIndexes.count(index))
        return;
    segment->setTitleColor(m_selectColor);
    segment->setBackgroundColor(m_selectBgColor);
    segment->setState(1);
    m_selectedIndexes.insert(index);
    if (trigger && m_delegate)
        m_delegate->multiSegViewDidSelectedIndex(this, index);
}

void QZMultiSelSegmentView::deselectOne(qint64 index, bool trigger)
{
    QZButton *segment = segmentAt(index);
    if (!segment || !m_selectedIndexes.count(index))
        return;
    segment->setTitleColor(m_defaultColor);
    segment->setBackgroundColor(backgroundColor());
    segment->setState(0);
    m_selectedIndexes.erase(index);
    if (trigger && m_delegate)
        m_delegate->multiSegViewDidDeselectedIndex(this, index);
}

void QZMultiSelSegmentView::selectSegs(const IndexSet &indexes, bool trigger)
{
    for (qint64 index : indexes) {
        if (!segmentAt(index) || m_selectedIndexes.count(index))
            continue;
        // After the current event, and not at all once the row is gone.
        QPointer<QZMultiSelSegmentView> self(this);
        QZDispatch::mainAsync([self, index, trigger] {
            if (self)
                self->selectOne(index, trigger);
        });
    }
}

void QZMultiSelSegmentView::deselectSegs(const IndexSet &indexes, bool trigger)
{
    QPointer<QZMultiSelSegmentView> alive(this);
    for (qint64 index : indexes) {
        if (!alive)
            return;
        deselectOne(index, trigger);
    }
}

void QZMultiSelSegmentView::deselectAll(bool trigger)
{
    // A copy: the set shrinks while we walk it.
    deselectSegs(IndexSet(m_selectedIndexes), trigger);
}

void QZMultiSelSegmentView::buttonDidClick(QZButton *button)
{
    if (!button)
        return;
    const qint64 index = button->tag() - kSegmentTagBase;
    if (!segmentAt(index))
        return;
    QPointer<QZMultiSelSegmentView> alive(this);
    QPointer<QZButton> segment(button);
    if (m_selectedIndexes.count(index))
        deselectOne(index, true);
    else
        selectOne(index, true);
    if (!alive || !segment)
        return;
    // The pointer still rests on the segment it pressed.
    if (m_hoverColor.isValid() && segment->isVisible() &&
        segment->rect().contains(segment->mapFromGlobal(QCursor::pos())))
        segment->setBackgroundColor(m_hoverColor);
}

void QZMultiSelSegmentView::buttonMoreClick(QZButton *button)
{
    (void)button;
    if (m_hideIdx == qz::QZSegmentGeometry::kNotFound)
        return;
    if (QWidget *top = window())
        top->activateWindow();
    setFocus(Qt::PopupFocusReason);
    if (!m_menuMore) {
        m_menuMore = new QMenu(this);
        m_menuMore->setObjectName(QStringLiteral("menuMore"));
        connect(m_menuMore, &QMenu::triggered, this,
                [this](QAction *action) { menuClick(action->data().toLongLong()); });
    }
    m_menuMore->clear();
    for (qint64 i = m_hideIdx; i < m_arrBtn.size(); ++i) {
        QAction *item = m_menuMore->addAction(m_arrBtn.at(int(i))->title());
        item->setCheckable(true);
        item->setChecked(m_selectedIndexes.count(i) > 0);
        item->setData(i);
    }
    m_menuMore->popup(QCursor::pos());
}

void QZMultiSelSegmentView::menuClick(qint64 index)
{
    if (QZButton *segment = segmentAt(index))
        buttonDidClick(segment);
}

void QZMultiSelSegmentView::qzButtonMouseEntered(QZButton *button, QEvent *event)
{
    (void)event;
    if (button && m_hoverColor.isValid())
        button->setBackgroundColor(m_hoverColor);
}

void QZMultiSelSegmentView::qzButtonMouseExited(QZButton *button, QEvent *event)
{
    (void)event;
    if (!button)
        return;
    const qint64 index = button->tag() - kSegmentTagBase;
    button->setBackgroundColor(m_selectedIndexes.count(index) ? m_selectBgColor : backgroundColor());
}
