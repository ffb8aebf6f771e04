#pragma once

#include <QColor>
#include <QWidget>

class QZLineTypeView;

// The line-sample row of the drawing tools' width and line-type menus.
class QZMenuEditLineCell : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kIdentifier = QStringLiteral("QZMenuEditLineCell");

    explicit QZMenuEditLineCell(QWidget *parent = nullptr);

    QZLineTypeView *editLineView() const { return m_editLineView; }

    bool highLight() const { return m_highLight; }
    void setHighLight(bool highlighted);
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor &color);
    QColor highLightBgColor() const { return m_highLightBgColor; }
    void setHighLightBgColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QZLineTypeView *m_editLineView;
    bool m_highLight = false;
    QColor m_bgColor;
    QColor m_highLightBgColor;
};
