#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QToolButton;

// One row of the account drop-down: the account (or e-mail suggestion) and
// its delete button, filled white or, highlighted, in the hover blue.
class QZLoginAccountListCellView : public QWidget
{
    Q_OBJECT

public:
    explicit QZLoginAccountListCellView(QWidget *parent = nullptr);

    bool highlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor &color) { m_bgColor = color; update(); }
    QColor highLightBgColor() const { return m_highLightBgColor; }
    void setHighLightBgColor(const QColor &color) { m_highLightBgColor = color; update(); }

    QLabel *label() const { return m_label; }
    QToolButton *deleteBtn() const { return m_deleteBtn; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

Q_SIGNALS:
    void hovered();

private:
    bool m_highlighted = false;
    QColor m_bgColor = Qt::white;
    QColor m_highLightBgColor = QColor(0xD9, 0xE9, 0xFC);
    QLabel *m_label;
    QToolButton *m_deleteBtn;
};
