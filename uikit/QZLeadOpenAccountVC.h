#pragma once

#include <QWidget>

namespace qz {
class QZImageView;
}

// The open-account lead: one picture (a QR code that leads to account
// opening), 360 wide and 354 high.
class QZLeadOpenAccountVC : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kImageWidth = 360;
    static constexpr int kImageHeight = 354;

    explicit QZLeadOpenAccountVC(QWidget *parent = nullptr);

    qz::QZImageView *QRCodeImageView() const { return m_QRCodeImageView; }

protected:
    // The picture moves its window too, as its title bar does.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    qz::QZImageView *m_QRCodeImageView = nullptr;
    QPoint m_dragOffset;
};
