#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

class QZScheduledTimer;

// A table cell that can flash a horizontal gradient behind its children and
// fall back to its plain colour a second after the last flash.
class QZTableCellView : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 kFallBackMs = 1000;

    explicit QZTableCellView(QWidget *parent = nullptr);
    ~QZTableCellView() override;

    QColor defBgColor() const { return m_defBgColor; }
    void setDefBgColor(const QColor &color) { m_defBgColor = color; }
    QColor gradientBeginColor() const { return m_gradientBeginColor; }
    void setGradientBeginColor(const QColor &color) { m_gradientBeginColor = color; }

    // Shows the gradient from gradientBeginColor to the colour, replacing any
    // earlier one; without a begin colour it shows nothing.
    void setBackGroundColor(const QColor &color);
    // Falls back to defBgColor 1.0 s from now; a pending fall-back moves.
    void changeBgLater();

    bool hasGradient() const { return m_hasGradient; }
    // The colours the gradient shows, empty when it shows nothing.
    QList<QColor> gradientColors() const;
    // The plain colour behind the gradient; invalid until the first fall-back.
    QColor layerBackgroundColor() const { return m_layerBgColor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fallBack();

    QColor m_defBgColor;
    QColor m_gradientBeginColor;
    QColor m_layerBgColor;
    bool m_hasGradient = false;
    QColor m_gradientFrom;
    QColor m_gradientTo;
    std::shared_ptr<QZScheduledTimer> m_fallBackTimer;
};
