#pragma once

#include <QColor>
#include <QScrollBar>

#include <memory>

class QAbstractScrollArea;
class QVariantAnimation;
class QZScheduledTimer;

// How a scroll view shows its scrollers: legacy ones take room beside the
// content and stay; overlay ones lie over its edge and fade when idle.
enum class QZScrollerStyle
{
    Legacy,
    Overlay,
};

// The themed scroller a QZScrollView's owner installs: a rounded knob of
// fixed thickness, with its slot filled only in the legacy style. In the
// overlay style it shows while the value moves or the pointer is over it, and
// fades 1.5 s after the last move.
class QZScroller : public QScrollBar
{
    Q_OBJECT

public:
    static constexpr qint64 kFadeOutDelayMs = 1500;
    static constexpr int kFadeInMs = 100;
    static constexpr int kFadeOutMs = 300;

    explicit QZScroller(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~QZScroller() override;

    // Gives a plain scroll area the kit's bars both ways, which wear the
    // skin where the platform's stay light in the dark one. Called before
    // anything holds or connects its bars; a QZScrollView installs its own.
    static void install(QAbstractScrollArea *area);

    // Invalid (the default) uses the theme's scroller colour.
    QColor barColor() const { return m_barColor; }
    void setBarColor(const QColor &color);
    // Invalid (the default) uses the theme's slot colour.
    QColor slotColor() const { return m_slotColor; }
    void setSlotColor(const QColor &color);
    // Knob thickness of a vertical scroller; 0 (the default) means 9.
    double scrollerWidthInVertical() const { return m_scrollerWidthInVertical; }
    void setScrollerWidthInVertical(double width);

    QColor effectiveBarColor() const;
    QColor effectiveSlotColor() const;

    // The slot is drawn when the enclosing scroll view uses the legacy style
    // (or there is none).
    bool shouldShowSlop() const;
    bool isOverlay() const { return !shouldShowSlop(); }

    // The opacity the knob is painted with, and where a running fade takes it.
    double alphaValue() const { return m_alpha; }
    double targetAlpha() const { return m_targetAlpha; }
    // Length of the fade in progress or last run; 0 when the alpha was set at once.
    int fadeDuration() const { return m_fadeDuration; }
    bool isFadeOutPending() const;

    // The knob's rectangle in widget coordinates.
    QRectF knobRect() const;

    // Animates the alpha to 0, in the overlay style only.
    void fadeOut();

    // Told by the scroll view when its scroller style changes.
    void scrollerStyleDidChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void sliderChange(SliderChange change) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void setAlphaNow(double alpha);
    void animateAlpha(double alpha, int durationMs);
    void cancelFadeOut();
    void scheduleFadeOut();

    QColor m_barColor;
    QColor m_slotColor;
    double m_scrollerWidthInVertical = 0;
    double m_alpha = 1;
    double m_targetAlpha = 1;
    int m_fadeDuration = 0;
    QVariantAnimation *m_fade = nullptr;
    std::shared_ptr<QZScheduledTimer> m_fadeOutTimer;
};
