/*
 * Shows a slider from 0 to 100 and passes each new value on through alphaBlock, as a double still
 * in per cent; turning it into an opacity is left to the receiver.
 */
#include "quote/floating/QZAppMiniPellucidityVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSlider>

QZAppMiniPellucidityVC::QZAppMiniPellucidityVC(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZAppMiniPellucidityVC"));
    setFixedSize(kWidth, kHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("slider"));
    m_slider->setRange(0, 100);
    m_slider->setValue(100);
    layout->addWidget(m_slider);
    // Connected after setValue(100), so setting the starting value does not call sliderClick.
    connect(m_slider, &QSlider::valueChanged, this, [this] { sliderClick(); });
}

void QZAppMiniPellucidityVC::sliderClick()
{
    // The owner sets alphaBlock after construction, and calling an empty std::function would
    // throw.
    if (alphaBlock)
        alphaBlock(double(m_slider->value()));
}

void QZAppMiniPellucidityVC::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg));
}
