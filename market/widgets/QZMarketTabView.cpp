#include "market/widgets/QZMarketTabView.h"

#include "common/QZSkinThemeManager.h"
#include "market/widgets/QZMarketTabViewDelegate.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/views/QZButton.h"

#include <QEvent>
#include <QToolButton>

namespace {

QColor tabViewColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

QIcon tabViewMoreIcon()
{
    return QIcon(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZMarket_more")));
}

} // namespace

QZMarketTabView::QZMarketTabView(const QStringList &titles, const QFont &font, const char *fontColorKey,
                                 const char *selectColorKey, const char *backgroundKey, const char *borderKey,
                                 QZMarketTabViewDelegate *delegate, bool isHaveIndustry, bool isUSAIndustry,
                                 bool isHSIndustry, QWidget *parent)
    : QZBaseView(parent), m_layout(titles, isHaveIndustry, isUSAIndustry, isHSIndustry), m_font(font),
      m_fontColorKey(fontColorKey), m_selectColorKey(selectColorKey), m_backgroundKey(backgroundKey),
      m_borderKey(borderKey), m_delegate(delegate)
{
    for (qint64 i = 0; i < titles.size(); ++i) {
        auto *tab = new QZButton(titles.at(i), QPixmap(), true, this);
        tab->setTag(qz::QZMarketTabLayout::kTagBase + i);
        tab->setTitleFont(m_font);
        tab->setDelegate(this);
        tab->setState(i == 0 ? 1 : 0);
        tab->addTarget(this, [this](QZButton *button) { buttonDidClick(button); });
        m_tabs.append(tab);
        if (m_layout.isDropDownTab(i)) {
            auto *frame = new QWidget(this);
            frame->setAttribute(Qt::WA_TransparentForMouseEvents);
            frame->setAttribute(Qt::WA_StyledBackground);
            m_frames[i] = frame;
        }
        if (m_layout.foldOf(i) == Fold::None)
            continue;
        auto *fold = new QToolButton(this);
        fold->setObjectName(QStringLiteral("marketTabFold%1").arg(i));
        fold->setAutoRaise(true);
        fold->setFocusPolicy(Qt::NoFocus);
        fold->setIcon(tabViewMoreIcon());
        const Fold kind = m_layout.foldOf(i);
        connect(fold, &QToolButton::clicked, this, [this, kind, fold] {
            const auto it = m_foldBlocks.find(kind);
            if (it != m_foldBlocks.end() && it->second)
                it->second(fold);
        });
        m_folds[i] = fold;
        auto *divider = new QWidget(this);
        divider->setAttribute(Qt::WA_StyledBackground);
        m_dividers[i] = divider;
    }
    applyColors();
    place();
}

QZMarketTabView::~QZMarketTabView() = default;

QZButton *QZMarketTabView::tabAt(qint64 index) const
{
    return m_layout.hasTab(index) ? m_tabs.at(index) : nullptr;
}

QAbstractButton *QZMarketTabView::foldButton(Fold fold) const
{
    for (const auto &[index, button] : m_folds)
        if (m_layout.foldOf(index) == fold)
            return button;
    return nullptr;
}

void QZMarketTabView::resetFoldImages()
{
    for (const auto &[index, button] : m_folds)
        button->setIcon(tabViewMoreIcon());
}

void QZMarketTabView::applyColors()
{
    setBackgroundColor(tabViewColor(m_backgroundKey));
    const QColor border = tabViewColor(m_borderKey);
    for (qint64 i = 0; i < m_tabs.size(); ++i) {
        QZButton *tab = m_tabs.at(i);
        tab->setTitleColor(tabViewColor(i == m_layout.currentIndex() ? m_selectColorKey : m_fontColorKey));
    }
    const QString style = QStringLiteral("QToolButton{border:1px solid %1;background:%2;border-radius:1px;}")
                              .arg(border.name(), tabViewColor("kTheme_kmain_bg").name());
    for (const auto &[index, button] : m_folds)
        button->setStyleSheet(style);
    for (const auto &[index, divider] : m_dividers)
        divider->setStyleSheet(QStringLiteral("background:%1;").arg(border.name()));
    for (const auto &[index, frame] : m_frames)
        frame->setStyleSheet(QStringLiteral("border:1px solid %1;background:transparent;").arg(border.name()));
}

void QZMarketTabView::place()
{
    const double h = height();
    for (qint64 i = 0; i < m_tabs.size(); ++i) {
        QZButton *tab = m_tabs.at(i);
        tab->setVisible(!m_layout.isTabHidden(i));
        tab->setGeometry(QZFlipGeometry::toQt(m_layout.tabRect(i, h), h, false).toRect());
    }
    for (const auto &[index, frame] : m_frames) {
        frame->setVisible(!m_layout.isTabHidden(index));
        frame->setGeometry(m_tabs.at(index)->geometry());
        frame->raise();
    }
    for (const auto &[index, fold] : m_folds) {
        fold->setVisible(!m_layout.areFoldButtonsHidden());
        fold->setGeometry(QZFlipGeometry::toQt(m_layout.foldRect(index, h), h, false).toRect());
        fold->raise();
    }
    for (const auto &[index, divider] : m_dividers) {
        divider->setGeometry(QZFlipGeometry::toQt(m_layout.dividerRect(index, h), h, false).toRect());
        divider->raise();
    }
}

void QZMarketTabView::selectSeg(qint64 index, bool trigger)
{
    if (QZButton *tab = tabAt(index))
        buttonDidClick(tab, trigger);
}

void QZMarketTabView::buttonDidClick(QZButton *tab, bool trigger)
{
    const qint64 index = m_layout.indexOfTag(tab->tag());
    const qint64 before = m_layout.currentIndex();
    const bool changed = m_layout.select(index, [this](qint64 i) {
        return !m_delegate || m_delegate->marketTabViewShouldSelectIndex(this, i);
    });
    if (!changed)
        return;
    tab->setTitleColor(tabViewColor(m_selectColorKey));
    if (QZButton *previous = tabAt(before)) {
        previous->setTitleColor(tabViewColor(m_fontColorKey));
        previous->setBackgroundColor(tabViewColor(m_backgroundKey));
        previous->setState(0);
    }
    if (trigger && m_delegate)
        m_delegate->marketTabViewDidSelectIndex(this, index);
}

void QZMarketTabView::updateTitle(const QString &title, qint64 index)
{
    m_layout.updateTitle(title, index);
    if (QZButton *tab = tabAt(index))
        tab->setTitle(title);
}

void QZMarketTabView::hiddenTabViewWithIndexArr(const QList<qint64> &indexes, bool hidden)
{
    m_layout.hiddenTabViewWithIndexArr(indexes, hidden);
    place();
}

void QZMarketTabView::updateAHTabViewDisplayStatus(qint64 k, bool hidden)
{
    m_layout.updateAHTabViewDisplayStatus(k, hidden);
    place();
}

void QZMarketTabView::qzButtonMouseEntered(QZButton *button, QEvent *event)
{
    (void)event;
    const qint64 index = m_layout.indexOfTag(button->tag());
    if (m_layout.mouseEntered(index, button->state()) == qz::QZMarketTabLayout::Hover::BorderColor)
        button->setBackgroundColor(tabViewColor(m_borderKey));
}

void QZMarketTabView::qzButtonMouseExited(QZButton *button, QEvent *event)
{
    (void)event;
    const qint64 index = m_layout.indexOfTag(button->tag());
    if (m_layout.mouseExited(index) != qz::QZMarketTabLayout::Hover::Clear)
        return;
    if (index != m_layout.currentIndex() && button->state() == 1)
        button->setTitleColor(tabViewColor(m_selectColorKey));
    button->setBackgroundColor(Qt::transparent);
}

void QZMarketTabView::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    place();
}

void QZMarketTabView::changeEvent(QEvent *event)
{
    QZBaseView::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyColors();
}
