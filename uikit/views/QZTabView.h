#pragma once

#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButtonProtocol.h"

#include <QFont>
#include <QList>
#include <QStringList>

#include <optional>

class QZButton;
class QZTabViewDelegate;

// The kit's tab strip: a row (or column) of QZButton tabs with exactly one
// selected, 1-pt separators, and a delegate that may refuse a selection and
// is told of each one. Tab i carries the view tag kTabTagBase + i; the strip
// finds its tabs only by that tag.
class QZTabView : public QZBaseView, public QZButtonProtocol
{
    Q_OBJECT

public:
    // "bton" read as a big-endian integer.
    static constexpr qint64 kTabTagBase = 0x62746f6e;

    // Equal tabs sharing the strip (64-pt rows when vertical), midGapMargin
    // points apart. Invalid colours and an unset font take the defaults: 14-px
    // application font, white, yellow, rgb(41, 41, 49), and the background
    // again for the selected one. images and selectedImages are file paths.
    QZTabView(const QStringList &titles, const std::optional<QFont> &font, const QColor &fontColor,
              const QColor &selectColor, const QColor &backgroundColor, const QColor &selectBgColor,
              const QStringList &images, const QStringList &selectedImages, bool vertical = false,
              QZTabViewDelegate *delegate = nullptr, double midGapMargin = 0, QWidget *parent = nullptr);

    // Each tab as wide as its title (plus 30 and its image), superViewHeight
    // high (32 when 0), in a row from the left.
    static QZTabView *initWidthSelfFitTabWithTitle(
        const QStringList &titles, const std::optional<QFont> &font, const QColor &fontColor,
        const QColor &selectColor, const QColor &backgroundColor, const QColor &selectBgColor,
        const QStringList &images, const QStringList &selectedImages, bool vertical,
        QZTabViewDelegate *delegate, double superViewHeight, QWidget *parent = nullptr);

    qint64 currentIndex() const { return m_currentIndex; }
    qint64 preIndex() const { return m_preIndex; }
    QZTabViewDelegate *delegate() const { return m_delegate; }
    // The delegate is not owned; it must outlive the strip or be cleared first.
    void setDelegate(QZTabViewDelegate *delegate) { m_delegate = delegate; }

    // As a click does: the delegate is asked and told.
    void selectTab(qint64 index);
    // The delegate is asked in any case and told only when trigger is true.
    void selectTab(qint64 index, bool trigger);
    // Leaves no tab selected (currentIndex -1) without telling the delegate.
    void deselectAll();
    void updateTitle(const QString &title, qint64 atIndex);
    // true shows the listed tabs, false hides them; a hidden tab keeps its slot.
    void hiddenTabViewWithIndexArr(const QList<qint64> &indexes, bool isHidden);
    void setHoverBgColor(const QColor &color);
    // Also becomes the selected title colour from the next selection on.
    void setHoverFontColor(const QColor &color);

    // The action of every tab.
    void buttonDidClick(QZButton *button);
    void buttonDidClick(QZButton *button, bool trigger);

    // The tab of an index, found by its tag; null when there is none.
    QZButton *tabAt(qint64 index) const;
    int count() const { return int(m_titleCount); }
    // The right-edge separator of every tab, in tab order.
    const QList<QZBaseView *> &lineViewArrM() const { return m_lineViewArrM; }

    void qzButtonMouseEntered(QZButton *button, QEvent *event) override;
    void qzButtonMouseExited(QZButton *button, QEvent *event) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Layout { Equal, Fitted };
    QZTabView(Layout layout, const QStringList &titles, const std::optional<QFont> &font,
              const QColor &fontColor, const QColor &selectColor, const QColor &backgroundColor,
              const QColor &selectBgColor, const QStringList &images, const QStringList &selectedImages,
              bool vertical, QZTabViewDelegate *delegate, double gapOrHeight, QWidget *parent);

    QList<QRectF> tabFrames() const;
    void placeChildren();
    void applySelectedLook(QZButton *tab);
    void applyNormalLook(QZButton *tab);
    QZBaseView *addSeparator(const QColor &color);

    Layout m_layout;
    bool m_isVertical = false;
    qint64 m_preIndex = 0;
    qint64 m_currentIndex = 0;
    QFont m_font;
    QColor m_defaultColor;
    QColor m_selectColor;
    QColor m_selectBgColor;
    QColor m_bgColor;
    QStringList m_images;
    QStringList m_selImgs;
    double m_midGapMargin = 0;
    double m_superViewHeight = 0;
    qint64 m_titleCount = 0;
    QList<double> m_fittedWidths;
    QList<QZBaseView *> m_lineViewArrM;
    QList<QZBaseView *> m_leftLines;
    QList<QZBaseView *> m_topLines;
    // One more right-edge line per tab, made on the first show or hide of
    // that tab and only shown or hidden after that.
    QList<QZBaseView *> m_visibilityLines;
    QZTabViewDelegate *m_delegate = nullptr;
};
