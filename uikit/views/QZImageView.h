#pragma once

#include <QPixmap>
#include <QWidget>

namespace qz {

// Shows one image scaled down to fit its frame, keeping its proportions,
// centred. Clicks pass through to the view below.
class QZImageView : public QWidget
{
    Q_OBJECT

public:
    explicit QZImageView(QWidget *parent = nullptr);

    const QPixmap &image() const { return m_image; }
    void setImage(const QPixmap &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
};

} // namespace qz
