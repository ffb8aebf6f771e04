/*
 * Paints a translucent wash, a dashed edge and a text badge over a view while a StaleQuotes state
 * is stale. mark() finds or makes the veil as a direct child of the view. The constructor filters
 * events of the view and its descendants and listens to the state's changed signal. Either source
 * drops the cached badge place, which badgeRect() works out again when next asked, and painting
 * takes the rectangle from there and the text from the state.
 */
#include "uikit/QZStaleVeil.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZStaleQuotes.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTipsButton.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QTabBar>

#include <algorithm>
#include <array>

namespace qz {

namespace {

// Out of 255, so about 37 percent of the view below still shows through.
constexpr int kStaleVeilWashAlpha = 160;
constexpr int kStaleVeilBadgeMargin = 6;
constexpr int kStaleVeilBadgePadding = 6;

// Measuring in placeBadge() and drawing in paintEvent() both take their font from here; if they
// differed, the text would no longer fit its box.
QFont staleVeilBadgeFont(QFont font)
{
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

bool staleVeilIsControl(const QWidget *w)
{
    // A widget of another kind, a plain label for instance, may be covered by the badge.
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QZButton *>(w) ||
           qobject_cast<const QZTipsButton *>(w) ||
           qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTabBar *>(w);
}

} // namespace

StaleVeil *StaleVeil::mark(QWidget *view, StaleQuotes *state)
{
    if (!view)
        return nullptr;
    // Searching direct children only keeps a veil on a nested view from being taken for this
    // view's. When one is found, the state passed in is ignored.
    if (auto *veil = view->findChild<StaleVeil *>(QString(), Qt::FindDirectChildrenOnly))
        return veil;
    if (!state)
        state = StaleQuotes::shared();
    return state ? new StaleVeil(view, state) : nullptr;
}

bool StaleVeil::isMarked(const QWidget *view)
{
    // isHidden() reads the veil's own flag, so a marked view in a window that is not on screen yet
    // still counts.
    for (const QWidget *w = view; w; w = w->parentWidget()) {
        const auto *veil = w->findChild<const StaleVeil *>(QString(), Qt::FindDirectChildrenOnly);
        if (veil && !veil->isHidden())
            return true;
    }
    return false;
}

StaleVeil::StaleVeil(QWidget *view, StaleQuotes *state) : QWidget(view), m_state(state)
{
    setObjectName(QStringLiteral("staleVeil"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    watch(view);
    connect(state, &StaleQuotes::changed, this, &StaleVeil::follow);
    follow();
}

void StaleVeil::follow()
{
    QWidget *view = parentWidget();
    if (!view || !m_state)
        return;
    // The text may have changed with the state, and with it the badge's width.
    m_badge.reset();
    setGeometry(view->rect());
    setVisible(m_state->isStale());
    // Children added while the veil was hidden were stacked above it, so it is raised again on
    // showing.
    if (!isHidden())
        raise();
    update();
}

void StaleVeil::watch(QWidget *widget)
{
    // Otherwise the veil's own show and resize events would come back through its filter.
    if (widget == this)
        return;
    // Qt does not install the same filter twice, so a widget that is taken out and put back can be
    // watched again.
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>())
        if (child != this)
            child->installEventFilter(this);
}

void StaleVeil::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_badge.reset();
    QWidget::changeEvent(event);
}

bool StaleVeil::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // The child may still be under construction, so only its QWidget part is relied on.
        // Children it gains later are reported by its own ChildAdded.
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
            watch(static_cast<QWidget *>(child));
        m_badge.reset();
        break;
    case QEvent::ChildRemoved:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        m_badge.reset();
        break;
    default:
        break;
    }
    // Events of deeper widgets arrive here too, but only the view itself sets the veil's size and
    // stacking.
    if (watched == parentWidget()) {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(parentWidget()->rect());
            break;
        case QEvent::ChildAdded:
            // A page put into the view later still lies below the veil.
            if (!isHidden())
                raise();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StaleVeil::paintEvent(QPaintEvent *)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QPainter painter(this);
    QColor wash = skin->colorForName(kTheme_kmain_bg2);
    wash.setAlpha(kStaleVeilWashAlpha);
    painter.fillRect(rect(), wash);
    const QColor edge = skin->colorForName(kTheme_t_err);
    painter.setPen(QPen(edge, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // A one pixel pen is centred on its path, so the half pixel inset keeps the line inside: for a
    // width of 100 it runs from 0.5 to 99.5.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));

    const QRect badge = badgeRect();
    if (badge.isEmpty())
        return;
    painter.setFont(staleVeilBadgeFont(painter.font()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(skin->colorForName(kTheme_pop_bg));
    painter.drawRoundedRect(QRectF(badge).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setPen(edge);
    painter.drawText(badge, Qt::AlignCenter, m_state->badgeText());
}

QRect StaleVeil::badgeRect() const
{
    // Out of sight, a control may move without telling (its move waits
    // for its show): placed afresh.
    if (!isVisible())
        return placeBadge();
    // An empty rectangle is cached as well, so a badge that does not fit is not measured again at
    // each paint.
    if (!m_badge)
        m_badge = placeBadge();
    return *m_badge;
}

QRect StaleVeil::placeBadge() const
{
    const QString text = m_state ? m_state->badgeText() : QString();
    QWidget *view = parentWidget();
    if (text.isEmpty() || !view)
        return {};
    const QFontMetrics metrics(staleVeilBadgeFont(font()));
    // Text 90 wide and 15 high gives a badge of 102 by 21, which needs a veil of at least 114 by
    // 33.
    const QSize size(metrics.horizontalAdvance(text) + 2 * kStaleVeilBadgePadding,
                     metrics.height() + kStaleVeilBadgePadding);
    if (size.width() + 2 * kStaleVeilBadgeMargin > width() ||
        size.height() + 2 * kStaleVeilBadgeMargin > height())
        return {};
    const int left = kStaleVeilBadgeMargin;
    const int right = width() - kStaleVeilBadgeMargin - size.width();
    const int top = kStaleVeilBadgeMargin;
    const int bottom = height() - kStaleVeilBadgeMargin - size.height();
    // In order of preference. With that badge in a veil of 300 by 200, right is 192 and bottom is
    // 173.
    const std::array<QRect, 4> corners = {QRect(QPoint(right, top), size),
                                          QRect(QPoint(right, bottom), size),
                                          QRect(QPoint(left, bottom), size),
                                          QRect(QPoint(left, top), size)};
    // Clicks pass through the veil, so a covered control still works, but
    // the member could not see it.
    const QList<QWidget *> below = view->findChildren<QWidget *>();
    for (const QRect &corner : corners) {
        const bool hides = std::any_of(below.begin(), below.end(), [&](QWidget *w) {
            // isVisibleTo() leaves out controls on hidden pages even before the view is on screen.
            // mapTo() gives view coordinates, which are also the veil's because it fills the view
            // from (0, 0).
            return w != this && staleVeilIsControl(w) && w->isVisibleTo(view) &&
                   QRect(w->mapTo(view, QPoint(0, 0)), w->size()).intersects(corner);
        });
        if (!hides)
            return corner;
    }
    // Every corner covers a control, so the top right one is used.
    return corners.front();
}

} // namespace qz
