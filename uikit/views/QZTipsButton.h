#pragma once

#include "uikit/views/QZBaseView.h"

#include <QPointer>
#include <QSizeF>

#include <functional>
#include <memory>

class QZLabel;
class QZMobileImgView;
class QZScheduledTimer;
class TipsWindow;

// An image or a one-line caption that shows a floating tip while the pointer
// rests on it. The tip closes when the pointer leaves, on a press or release,
// and by itself 5 s after each entry.
class QZTipsButton : public QZBaseView
{
    Q_OBJECT

public:
    using ClickBlock = std::function<void(QZTipsButton *button)>;

    static constexpr qint64 kAutoCloseMs = 5000;

    // As built from a layout: image mode, everything at its default; the
    // content is built at the first resize.
    explicit QZTipsButton(QWidget *parent = nullptr);
    // Image mode.
    QZTipsButton(const QRect &frame, const QString &imageName, const QString &tipViewTxt,
                 const QSizeF &tipViewSize, QWidget *parent = nullptr);
    // Label mode when displayLabel, else image mode.
    QZTipsButton(const QRect &frame, const QString &labelTitle, double labelFontSize,
                 const QString &tipViewTxt, const QSizeF &tipViewSize, bool displayLabel,
                 const QColor &titleColor, QWidget *parent = nullptr);
    QZTipsButton(const QRect &frame, const QString &labelTitle, const QString &tipViewTxt,
                 const QSizeF &tipViewSize, bool displayLabel, const QColor &titleColor,
                 QWidget *parent = nullptr);
    ~QZTipsButton() override;

    QString imageName() const { return m_imageName; }
    // Loads the file into the image view at once when there is one.
    void setImageName(const QString &path);
    QString hoverImageName() const { return m_hoverImageName; }
    void setHoverImageName(const QString &path) { m_hoverImageName = path; }
    QString labelTitle() const { return m_labelTitle; }
    void setLabelTitle(const QString &title) { m_labelTitle = title; }
    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor &color) { m_titleColor = color; }
    double labelFontSize() const { return m_labelFontSize; }
    bool shouldDisplayLabel() const { return m_shouldDisplayLabel; }

    QString text() const { return m_text; }
    // Also changes the text of an existing tip.
    void setText(const QString &text);
    QSizeF tipViewSize() const { return m_tipViewSize; }
    // An existing tip keeps its size.
    void setTipViewSize(const QSizeF &size) { m_tipViewSize = size; }

    bool needHover() const { return m_needHover; }
    void setNeedHover(bool needHover) { m_needHover = needHover; }
    bool isPMD() const { return m_isPMD; }
    void setIsPMD(bool isPMD) { m_isPMD = isPMD; }
    qint64 state() const { return m_state; }
    void setState(qint64 state) { m_state = state; }
    void setClickBlock(ClickBlock block) { m_clickBlock = std::move(block); }

    QZLabel *displayLabel() const { return m_displayLabel; }
    QZMobileImgView *imageView() const { return m_imageView; }
    // Made on first use and kept for the button's life.
    TipsWindow *tipWindow();
    bool hasTipWindow() const { return m_tipWindow != nullptr; }
    void closeWindow();

    QSizeF currentSize() const { return m_currentSize; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateUI();
    void showTip();
    void armAutoClose();
    void closeTip();

    QString m_imageName;
    QString m_hoverImageName;
    QString m_labelTitle;
    QColor m_titleColor;
    double m_labelFontSize = 10.0;
    bool m_shouldDisplayLabel = false;
    QString m_text;
    QSizeF m_tipViewSize;
    bool m_needHover = false;
    bool m_isPMD = false;
    qint64 m_state = 0;
    ClickBlock m_clickBlock;
    QZLabel *m_displayLabel = nullptr;
    QZMobileImgView *m_imageView = nullptr;
    TipsWindow *m_tipWindow = nullptr;
    std::shared_ptr<QZScheduledTimer> m_timer;
    QSizeF m_currentSize{0, 0};
};
