#pragma once

#include <QAbstractButton>
#include <QColor>

namespace qz {

// A borderless button that is only its title: left-aligned, in one colour,
// underlined on demand. Reports the pointer entering and leaving.
class StatusBarTextButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit StatusBarTextButton(QWidget *parent = nullptr);

    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor &color);
    bool underlined() const { return m_underlined; }
    void setUnderlined(bool underlined);

    // The title's width and the font's height, with a little room.
    QSize sizeHint() const override;

Q_SIGNALS:
    void hoverChanged(bool inside);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QColor m_titleColor;
    bool m_underlined = false;
};

} // namespace qz
