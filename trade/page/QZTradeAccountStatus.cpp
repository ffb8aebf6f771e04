/*
 * Arranges the pane from a set of measures kept in members, which start at the full-size values.
 * Construction makes the children and gives them colours, fonts and pictures; positions come
 * later, at each resize, worked out from the pane's centre. In the compact form the first resize
 * also swaps the measures, after which fonts, positions and pictures are redone to match.
 */
#include "trade/page/QZTradeAccountStatus.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/views/QZImageView.h"

#include <QImageReader>
#include <QLabel>
#include <QPainter>

namespace {

QColor accountStatusColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// The bold flag is written on each call, so leaving it out also clears an earlier bold.
void accountStatusFont(QLabel *label, int size, bool bold = false)
{
    QFont font = label->font();
    font.setPixelSize(size);
    font.setBold(bold);
    label->setFont(font);
    label->adjustSize();
}

// The skin's picture drawn at the frame's size (its files scale), so the QR
// code fills its frame in either form; the skin's own pixmap when the file
// cannot be read at a size.
QPixmap accountStatusImage(const QString &name, const QSize &size, qreal dpr)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QString path = skin->imageStringForName(name);
    if (!path.isEmpty() && size.isValid()) {
        QImageReader reader(path);
        // The size is in points while the reader wants device pixels: 80 × 80 at a ratio of 2 is
        // decoded as 160 × 160, and the ratio set on the pixmap below brings it back to 80 × 80 on
        // screen.
        reader.setScaledSize(size * dpr);
        const QImage image = reader.read();
        if (!image.isNull()) {
            QPixmap pixmap = QPixmap::fromImage(image);
            pixmap.setDevicePixelRatio(dpr);
            return pixmap;
        }
    }
    return skin->imageForName(name);
}

// The separator sits this far left of the pane's centre; the rows start
// from it, the QR code is placed from the centre.
constexpr double kAccountStatusSeparatorX = -40;
constexpr double kAccountStatusQRExplainGap = 12;
constexpr double kAccountStatusExplainGap = 2;
// In row order: entry i belongs to the title and the explanation with the same index in the
// constructor.
const char *const kAccountStatusRowImages[3] = {"QZTrade_flash", "QZTrade_speed", "QZTrade_free"};

} // namespace

QZTradeAccountStatus::QZTradeAccountStatus(bool isFastTrade, QWidget *parent)
    : QWidget(parent), m_isFastTrade(isFastTrade)
{
    setObjectName(QStringLiteral("QZTradeAccountStatus"));
    m_QRCodeImageView = new qz::QZImageView(this);
    m_QRCodeImageView->setObjectName(QStringLiteral("QRCodeImageView"));
    m_QRCodeExplain = new QLabel(QStringLiteral("扫一扫二维码，手机开户"), this);
    m_QRCodeExplain->setObjectName(QStringLiteral("QRCodeExplain"));
    m_fengeIdentifier = new QWidget(this);
    m_fengeIdentifier->setObjectName(QStringLiteral("fengeIdentifier"));
    m_fengeIdentifier->setAutoFillBackground(true);
    static const char *const titles[3] = {"极速开户", "一户多市", "免费开户"};
    static const char *const explains[3] = {"手机在线办理，资料审核最快当天完成", "一个账户交易港股、美股",
                                            "开户不收取任何费用"};
    for (int i = 0; i < 3; ++i) {
        m_images[i] = new qz::QZImageView(this);
        m_images[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        m_labels[i] = new QLabel(QString::fromUtf8(titles[i]), this);
        m_labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        m_explains[i] = new QLabel(QString::fromUtf8(explains[i]), this);
        m_explains[i]->setObjectName(QStringLiteral("Label%1Explain").arg(i + 1));
    }
    // Comes last because it styles and fills the children made above and needs each of them to
    // exist.
    viewDidLoad();
}

void QZTradeAccountStatus::viewDidLoad()
{
    // Raised for both forms, but only a fast-trade pane lowers it again, so isFirst() stays true
    // on a full-size one.
    m_isFirst = true;
    const QColor text = accountStatusColor(qz::kTheme_t_main);
    for (QLabel *label : {m_QRCodeExplain, m_labels[0], m_labels[1], m_labels[2], m_explains[0],
                          m_explains[1], m_explains[2]}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, text);
        label->setPalette(palette);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    QPalette line = m_fengeIdentifier->palette();
    line.setColor(QPalette::Window, accountStatusColor(qz::kTheme_f_main));
    m_fengeIdentifier->setPalette(line);
    loadImages();
    accountStatusFont(m_QRCodeExplain, m_explainFontSize);
    for (int i = 0; i < 3; ++i) {
        accountStatusFont(m_labels[i], m_titleFontSize, true);
        accountStatusFont(m_explains[i], m_rowExplainFontSize);
    }
}

void QZTradeAccountStatus::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
    viewDidLayout();
}

// Switches to the compact form once. The flag drops before the work starts, so later resizes find
// nothing to do here and simply lay out with the compact measures already in place.
void QZTradeAccountStatus::viewDidLayout()
{
    if (!m_isFastTrade || !m_isFirst)
        return;
    m_isFirst = false;
    applyCompactForm();
    QPalette line = m_fengeIdentifier->palette();
    line.setColor(QPalette::Window, accountStatusColor(qz::kTheme_f_main));
    m_fengeIdentifier->setPalette(line);
    layoutParts();
    // The pictures were decoded for the full-size frames, 150 and 44 points, when the pane was
    // made; they are read again for frames of 80 and 30.
    loadImages();
}

void QZTradeAccountStatus::loadImages()
{
    const qreal dpr = devicePixelRatioF();
    m_QRCodeImageView->setImage(accountStatusImage(
        QStringLiteral("QZTrade_QrCode"), QSizeF(m_QRCodeImageWidth, m_QRCodeImageHeight).toSize(), dpr));
    for (int i = 0; i < 3; ++i)
        m_images[i]->setImage(accountStatusImage(QString::fromLatin1(kAccountStatusRowImages[i]),
                                                 QSizeF(m_imageWidth[i], m_imageHeight[i]).toSize(), dpr));
}

// Replaces each measure of the full-size form; the separator's x offset and the two explanation
// gaps are constants shared by both forms. The fonts are set again here because layoutParts()
// takes its text sizes from the labels' size hints.
void QZTradeAccountStatus::applyCompactForm()
{
    m_QRCodeImageWidth = 80;
    m_QRCodeImageHeight = 80;
    m_QRCodeImageCenterX = -120;
    m_QRCodeImageCenterY = -30;
    m_explainFontSize = 12;
    m_fengeLineHeight = 130;
    for (int i = 0; i < 3; ++i) {
        m_imageWidth[i] = 30;
        m_imageHeight[i] = 30;
        m_labelTop[i] = 0;
    }
    m_Image1Leading = 25;
    m_Label1Leading = 13;
    m_titleFontSize = 14;
    m_rowExplainFontSize = 12;
    accountStatusFont(m_QRCodeExplain, m_explainFontSize);
    for (int i = 0; i < 3; ++i) {
        accountStatusFont(m_labels[i], m_titleFontSize, true);
        accountStatusFont(m_explains[i], m_rowExplainFontSize);
    }
}

void QZTradeAccountStatus::layoutParts()
{
    const double cx = width() / 2.0;
    // The height of the QR code's centre, which is also the separator's middle, so that the code
    // and the rows stay level. In a full-size pane 400 high it is 200 - 40 = 160.
    const double cy = height() / 2.0 + m_QRCodeImageCenterY;
    // With a width of 800 the full-size code is centred on 400 - 210 = 190 and spans 115 to 265.
    const QRectF qr(cx + m_QRCodeImageCenterX - m_QRCodeImageWidth / 2, cy - m_QRCodeImageHeight / 2,
                    m_QRCodeImageWidth, m_QRCodeImageHeight);
    m_QRCodeImageView->setGeometry(qr.toRect());
    const QSize explain = m_QRCodeExplain->sizeHint();
    m_QRCodeExplain->setGeometry(QRectF(qr.center().x() - explain.width() / 2.0,
                                        qr.bottom() + kAccountStatusQRExplainGap, explain.width(),
                                        explain.height())
                                     .toRect());
    const double lineX = cx + kAccountStatusSeparatorX;
    const double lineTop = cy - m_fengeLineHeight / 2;
    m_fengeIdentifier->setGeometry(QRectF(lineX, lineTop, 1, m_fengeLineHeight).toRect());
    // The rows share the separator's height, each picture in the middle of its third.
    const double pitch = m_fengeLineHeight / 3;
    // Continuing with a width of 800: the separator stands at 360, the pictures start at 360 + 1 +
    // 48 = 409 and the titles at 409 + 44 + 16 = 469.
    const double imageX = lineX + 1 + m_Image1Leading;
    for (int i = 0; i < 3; ++i) {
        // Full size, a third is 210 / 3 = 70 and a 44-point picture leaves (70 - 44) / 2 = 13
        // above it, so the rows start 13, 83 and 153 below the separator's top.
        const double rowTop = lineTop + pitch * i + (pitch - m_imageHeight[i]) / 2;
        m_images[i]->setGeometry(QRectF(imageX, rowTop, m_imageWidth[i], m_imageHeight[i]).toRect());
        // The first picture's width serves each row, which keeps the titles in one column even if
        // the pictures differ in width.
        const double labelX = imageX + m_imageWidth[0] + m_Label1Leading;
        const QSize title = m_labels[i]->sizeHint();
        const double titleTop = rowTop + m_labelTop[i];
        m_labels[i]->setGeometry(QRectF(labelX, titleTop, title.width(), title.height()).toRect());
        const QSize line = m_explains[i]->sizeHint();
        m_explains[i]->setGeometry(QRectF(labelX, titleTop + title.height() + kAccountStatusExplainGap,
                                          line.width(), line.height())
                                       .toRect());
    }
}

void QZTradeAccountStatus::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The colour is fetched at each paint, so a repaint is enough for the background to follow the
    // skin.
    painter.fillRect(rect(), accountStatusColor(qz::kTheme_kmain_bg));
}
