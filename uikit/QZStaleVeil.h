#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <optional>

namespace qz {

class StaleQuotes;

// The one mark of figures that are not live: over a view that shows prices,
// while its state is stale, a wash of the skin's background, a dashed edge
// and a small "数据未更新" badge in the skin's error colour. Clicks and keys
// pass through to the view below, and the badge sits in the first corner
// where it hides none of the view's controls. A screen opts in once, with
// mark().
class StaleVeil : public QWidget
{
    Q_OBJECT

public:
    // Veils view (once; a second call hands back the first veil) while the
    // state, the program's when null, is stale.
    static StaleVeil *mark(QWidget *view, StaleQuotes *state = nullptr);
    // Whether the view, or a view it lies in, is veiled now.
    static bool isMarked(const QWidget *view);

    StaleVeil(QWidget *view, StaleQuotes *state);

    // Where the badge is drawn in the veil; empty when it has no text or
    // does not fit.
    QRect badgeRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    // Filters widget and all it holds, so that a control put in, moved,
    // shown or hidden places the badge again.
    void watch(QWidget *widget);
    QRect placeBadge() const;

    QPointer<StaleQuotes> m_state;
    // Placed at the first paint or call after the view's size, its controls
    // or the state changed.
    mutable std::optional<QRect> m_badge;
};

} // namespace qz
