#pragma once

#include <QWidget>

#include <functional>

class QSlider;

// The transparency pop-up: a slider of the mini window's background
// opacity in per cent (100 fully opaque).
class QZAppMiniPellucidityVC : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 24;

    explicit QZAppMiniPellucidityVC(QWidget *parent = nullptr);

    QSlider *slider() const { return m_slider; }
    std::function<void(double)> alphaBlock;
    void sliderClick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSlider *m_slider;
};
