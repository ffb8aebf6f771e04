#pragma once

#include "uikit/views/QZBaseView.h"

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QSizeF>

#include <functional>
#include <optional>

class QZButtonProtocol;
class QZLabel;
namespace qz {
class QZImageView;
}

// The kit's own button: a title label and an optional square image laid out
// by the button itself (measured from the bottom left), hover colours and
// image, and a free 0/1 `state` that flips on every accepted press. The
// action fires on press, after the delegate's mouse-down and the flip.
class QZButton : public QZBaseView
{
    Q_OBJECT

public:
    using Action = std::function<void(QZButton *button)>;

    // Starts with a zero frame; the owner gives it one.
    explicit QZButton(const QString &title = QString(), const QPixmap &image = QPixmap(),
                      bool supportHover = false, QWidget *parent = nullptr);
    ~QZButton() override;

    // The action run on an accepted press. With a target, it runs only while
    // the target lives.
    void addTarget(Action action);
    void addTarget(QObject *target, Action action);

    QString title() const { return m_title; }
    // Also lays the title out at once, at the width of the last layout pass.
    void setTitle(const QString &title);

    // Unset (invalid) until given; invalid values are ignored.
    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor &color);
    QColor hoverTitleColor() const { return m_hoverTitleColor; }
    void setHoverTitleColor(const QColor &color) { m_hoverTitleColor = color; }
    QColor defaultBgColor() const { return m_defaultBgColor; }
    void setDefaultBgColor(const QColor &color) { m_defaultBgColor = color; }
    QColor hoverBgColor() const { return m_hoverBgColor; }
    void setHoverBgColor(const QColor &color) { m_hoverBgColor = color; }

    // Unset until given; the label starts with the application font at 13 px.
    // Nothing moves until the size or the title changes.
    std::optional<QFont> titleFont() const { return m_font; }
    void setTitleFont(const std::optional<QFont> &font);

    // A null image is ignored. The first one creates the image view; the view
    // moves to its place at the next layout.
    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image);
    QPixmap hoverImage() const { return m_hoverImage; }
    void setHoverImage(const QPixmap &image) { m_hoverImage = image; }

    // The screens' alignment number (0 left, 1 right, 2 centre...).
    unsigned alignMent() const { return m_alignMent; }
    void setAlignMent(unsigned alignment);

    // Off: presses are ignored (releases still reach the delegate).
    bool enable() const { return m_enable; }
    void setEnable(bool enable) { m_enable = enable; }
    // These two show at the next layout.
    bool isVertical() const { return m_isVertical; }
    void setIsVertical(bool vertical) { m_isVertical = vertical; }
    bool customMargin() const { return m_customMargin; }
    void setCustomMargin(bool customMargin) { m_customMargin = customMargin; }
    // Hover looks, the pointing-hand cursor and the entered/exited callbacks.
    bool supportHover() const { return m_supportHover; }
    void setSupportHover(bool supportHover);

    qint64 state() const { return m_state; }
    void setState(qint64 state) { m_state = state; }

    QZButtonProtocol *delegate() const { return m_delegate; }
    void setDelegate(QZButtonProtocol *delegate) { m_delegate = delegate; }

    QZLabel *lblTitle() const { return m_lblTitle; }
    // Null until the button has an image.
    qz::QZImageView *imgView() const { return m_imgView; }

    // The size at the last layout pass.
    QSizeF currentSize() const { return m_currentSize; }
    // The layout pass: lays out again when the size changed since the last
    // one. Runs on every resize; call it to lay out a hidden button at once.
    void layoutIfNeeded();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void frameLayout();
    void createImageView();
    void applyTitleColor(const QColor &color);

    std::optional<QFont> m_font;
    QSizeF m_currentSize{0, 0};
    bool m_customMargin = false;
    bool m_enable = true;
    bool m_isVertical = false;
    bool m_supportHover = false;
    QString m_title;
    QColor m_titleColor;
    QColor m_hoverTitleColor;
    QColor m_defaultBgColor;
    QColor m_hoverBgColor;
    QPixmap m_image;
    QPixmap m_hoverImage;
    qint64 m_state = 0;
    unsigned m_alignMent = 0;
    QZLabel *m_lblTitle = nullptr;
    qz::QZImageView *m_imgView = nullptr;
    QZButtonProtocol *m_delegate = nullptr;
    Action m_action;
    QPointer<QObject> m_target;
    bool m_hasTarget = false;
};
