#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <memory>

class QLabel;
class QZMenuItem;

// The ordinary row of a kit menu: leading icon, title, trailing detail icon.
class QZMenuDefaultCell : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kIdentifier = QStringLiteral("QZMenuDefaultCell");
    static constexpr double kIconSize = 16;

    explicit QZMenuDefaultCell(QWidget *parent = nullptr);

    QLabel *imgView() const { return m_imgView; }
    QLabel *lblTitle() const { return m_lblTitle; }
    QLabel *subImgView() const { return m_subImgView; }
    double titleLeading() const { return m_titleLeading; }

    std::shared_ptr<QZMenuItem> dataItem() const { return m_dataItem; }
    virtual void setDataItem(const std::shared_ptr<QZMenuItem> &item);

    bool highLight() const { return m_highLight; }
    void setHighLight(bool highlighted);
    bool enable() const { return m_enable; }
    virtual void setEnable(bool enabled);
    bool showIcon() const { return m_showIcon; }
    void setShowIcon(bool show);
    bool showDetailIcon() const { return m_showDetailIcon; }
    void setShowDetailIcon(bool show);

    QColor txtColor() const { return m_txtColor; }
    void setTxtColor(const QColor &color);
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor &color);
    QColor highLightBgColor() const { return m_highLightBgColor; }
    void setHighLightBgColor(const QColor &color);
    QColor highLightTxtColor() const { return m_highLightTxtColor; }
    void setHighLightTxtColor(const QColor &color) { m_highLightTxtColor = color; }
    bool isUSETF() const { return m_isUSETF; }
    void setIsUSETF(bool flag) { m_isUSETF = flag; }
    bool isLoginAreaCode() const { return m_isLoginAreaCode; }
    void setIsLoginAreaCode(bool flag) { m_isLoginAreaCode = flag; }

    // The title colour as shown.
    QColor titleColor() const;
    // The part of the bounds the fill covers: a highlighted row leaves a
    // 0.5-point band at its top and bottom.
    static QRectF fillRect(const QRectF &bounds, bool highlighted);
    // The fill of a row's state; the defaults are white and blue.
    static QColor fillColor(bool highlighted, const QColor &bgColor, const QColor &highLightBgColor);
    static QColor lightGrey() { return QColor(0xAA, 0xAA, 0xAA); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The title colour while not highlighted.
    QColor enabledRuleColor() const;
    static void paintLabel(QLabel *label, const QColor &color);
    virtual void layOut();

private:
    QLabel *m_imgView;
    QLabel *m_lblTitle;
    QLabel *m_subImgView;
    double m_titleLeading = 8.0;
    std::shared_ptr<QZMenuItem> m_dataItem;
    QPixmap m_img;
    QPixmap m_highlightedImg;
    QPixmap m_subDetailImg;
    QPixmap m_subHighlightedImg;
    bool m_highLight = false;
    bool m_enable = false;
    bool m_showIcon = false;
    bool m_showDetailIcon = false;
    QColor m_txtColor;
    QColor m_bgColor;
    QColor m_highLightBgColor;
    QColor m_highLightTxtColor;
    bool m_isUSETF = false;
    bool m_isLoginAreaCode = false;
};
