#pragma once

#include <QWidget>

class QLabel;

namespace qz {
class QZImageView;
}

// What the trading screens show a member without a trading account: a QR
// code with its explanation, a separator, and three rows of picture, title
// and explanation that invite the member to open one. Static: no actions,
// no data. The trading page shows it at full size; the fast-trade screens
// pass isFastTrade for the compact form, applied once at the first layout.
class QZTradeAccountStatus : public QWidget
{
    Q_OBJECT

public:
    explicit QZTradeAccountStatus(bool isFastTrade, QWidget *parent = nullptr);

    bool isFastTrade() const { return m_isFastTrade; }
    // The compact sizes are still to be applied.
    bool isFirst() const { return m_isFirst; }

    qz::QZImageView *QRCodeImageView() const { return m_QRCodeImageView; }
    QLabel *QRCodeExplain() const { return m_QRCodeExplain; }
    QWidget *fengeIdentifier() const { return m_fengeIdentifier; }
    qz::QZImageView *Image1() const { return m_images[0]; }
    qz::QZImageView *Image2() const { return m_images[1]; }
    qz::QZImageView *Image3() const { return m_images[2]; }
    QLabel *Label1() const { return m_labels[0]; }
    QLabel *Label2() const { return m_labels[1]; }
    QLabel *Label3() const { return m_labels[2]; }
    QLabel *Label1Explain() const { return m_explains[0]; }
    QLabel *Label2Explain() const { return m_explains[1]; }
    QLabel *Label3Explain() const { return m_explains[2]; }

    // The layout's measures (points): the QR code's size and the offsets of
    // its centre from the pane's, the separator's height, the row pictures'
    // sizes, the first row's leading offsets and the title tops.
    double QRCodeImageWidth() const { return m_QRCodeImageWidth; }
    double QRCodeImageHeight() const { return m_QRCodeImageHeight; }
    double QRCodeImageCenterX() const { return m_QRCodeImageCenterX; }
    double QRCodeImageCenterY() const { return m_QRCodeImageCenterY; }
    double fengeLineHeight() const { return m_fengeLineHeight; }
    double Image1Width() const { return m_imageWidth[0]; }
    double Image1Hight() const { return m_imageHeight[0]; }
    double Image2Width() const { return m_imageWidth[1]; }
    double Image2Hight() const { return m_imageHeight[1]; }
    double Image3Width() const { return m_imageWidth[2]; }
    double Image3Height() const { return m_imageHeight[2]; }
    double Image1Leading() const { return m_Image1Leading; }
    double Label1Leading() const { return m_Label1Leading; }
    double Label1Top() const { return m_labelTop[0]; }
    double Label2Top() const { return m_labelTop[1]; }
    double Label3Top() const { return m_labelTop[2]; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void viewDidLoad();
    void viewDidLayout();
    void applyCompactForm();
    void layoutParts();
    void loadImages();

    bool m_isFastTrade = false;
    bool m_isFirst = false;
    qz::QZImageView *m_QRCodeImageView = nullptr;
    QLabel *m_QRCodeExplain = nullptr;
    QWidget *m_fengeIdentifier = nullptr;
    qz::QZImageView *m_images[3] = {};
    QLabel *m_labels[3] = {};
    QLabel *m_explains[3] = {};

    // The full-size form.
    double m_QRCodeImageWidth = 150;
    double m_QRCodeImageHeight = 150;
    double m_QRCodeImageCenterX = -210;
    double m_QRCodeImageCenterY = -40;
    double m_fengeLineHeight = 210;
    double m_imageWidth[3] = {44, 44, 44};
    double m_imageHeight[3] = {44, 44, 44};
    double m_Image1Leading = 48;
    double m_Label1Leading = 16;
    double m_labelTop[3] = {2, 2, 2};
    int m_explainFontSize = 14;
    int m_titleFontSize = 16;
    int m_rowExplainFontSize = 13;
};
