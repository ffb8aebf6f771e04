#include "uikit/QZStaleVeil.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZStaleQuotes.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace qz {

namespace {

constexpr int kStaleVeilWashAlpha = 160;
constexpr int kStaleVeilBadgeMargin = 6;
constexpr int kStaleVeilBadgePadding = 6;

} // namespace

StaleVeil *StaleVeil::mark(QWidget *view, StaleQuotes *state)
{
    if (!view)
        return nullptr;
    if (auto *veil = view->findChild<StaleVeil *>(QString(), Qt::FindDirectChildrenOnly))
        return veil;
    if (!state)
        state = StaleQuotes::shared();
    return state ? new StaleVeil(view, state) : nullptr;
}

bool StaleVeil::isMarked(const QWidget *view)
{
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
    view->installEventFilter(this);
    connect(state, &StaleQuotes::changed, this, &StaleVeil::follow);
    follow();
}

void StaleVeil::follow()
{
    QWidget *view = parentWidget();
    if (!view || !m_state)
        return;
    setGeometry(view->rect());
    setVisible(m_state->isStale());
    if (!isHidden())
        raise();
    update();
}

bool StaleVeil::eventFilter(QObject *watched, QEvent *event)
{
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
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));

    const QString text = m_state ? m_state->badgeText() : QString();
    if (text.isEmpty())
        return;
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 2 * kStaleVeilBadgePadding,
                     metrics.height() + kStaleVeilBadgePadding);
    if (size.width() + 2 * kStaleVeilBadgeMargin > width() ||
        size.height() + 2 * kStaleVeilBadgeMargin > height())
        return;
    const QRect badge(width() - kStaleVeilBadgeMargin - size.width(), kStaleVeilBadgeMargin,
                      size.width(), size.height());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(skin->colorForName(kTheme_pop_bg));
    painter.drawRoundedRect(QRectF(badge).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setPen(edge);
    painter.drawText(badge, Qt::AlignCenter, text);
}

} // namespace qz
