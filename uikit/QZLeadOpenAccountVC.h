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

private:
    qz::QZImageView *m_QRCodeImageView = nullptr;
};
