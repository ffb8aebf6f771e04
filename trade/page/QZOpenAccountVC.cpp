/*
 * Builds the whole pane once, in the constructor, from children at fixed coordinates, and fixes
 * its size at the end. Colours and the picture are taken from the skin at that moment and kept in
 * the widgets.
 */
#include "trade/page/QZOpenAccountVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/views/QZImageView.h"

#include <QLabel>

namespace {

// The frame is in the parent's coordinates, and the parent owns the label.
QLabel *openAccountLine(const QString &text, QWidget *parent, const QRect &frame)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_t_main));
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(frame);
    return label;
}

} // namespace

QZOpenAccountVC::QZOpenAccountVC(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZOpenAccountVC"));
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_topView = new QWidget(this);
    m_topView->setGeometry(0, 0, kWidth, 44);
    m_topTitleLabel = openAccountLine(QStringLiteral("开通证券账户"), m_topView, QRect(0, 0, kWidth, 44));
    m_fengeView = new QWidget(this);
    m_fengeView->setGeometry(0, 44, kWidth, 1);
    m_fengeView->setAutoFillBackground(true);
    QPalette line = m_fengeView->palette();
    line.setColor(QPalette::Window, skin->colorForName(qz::kTheme_f_main));
    m_fengeView->setPalette(line);
    m_middleImgView = new qz::QZImageView(this);
    // Centred across the pane: (360 - 200) / 2 leaves 80 on each side. The picture ends at y 270,
    // 20 above the bottom view.
    m_middleImgView->setGeometry((kWidth - 200) / 2, 70, 200, 200);
    m_middleImgView->setImage(skin->imageForName(QStringLiteral("QZTrade_QrCode")));
    m_bottomView = new QWidget(this);
    m_bottomView->setGeometry(0, 290, kWidth, kHeight - 290);
    // These frames count from the bottom view's top at 290, so the first line starts at y 300 of
    // the pane and the third ends at 400, inside the height of 440.
    m_firstLabel = openAccountLine(QStringLiteral("扫一扫二维码，手机开户"), m_bottomView, QRect(0, 10, kWidth, 20));
    m_secondLabel = openAccountLine(QStringLiteral("一个账户交易港股、美股"), m_bottomView, QRect(0, 50, kWidth, 20));
    m_thirdLabel = openAccountLine(QStringLiteral("开户不收取任何费用"), m_bottomView, QRect(0, 90, kWidth, 20));
    setupUI();
}

void QZOpenAccountVC::setupUI()
{
    // A plain child widget leaves its background unpainted, so without this the palette's window
    // colour would not show.
    m_topView->setAutoFillBackground(true);
    QPalette top = m_topView->palette();
    top.setColor(QPalette::Window, QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg));
    m_topView->setPalette(top);
    setFixedSize(kWidth, kHeight);
}
