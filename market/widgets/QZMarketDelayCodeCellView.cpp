/*
 * Draws a table cell with a security code on the left and a delay mark on the right. A table makes
 * the cells through the maker set by registerWith, and setCode then fills each one and decides
 * whether the mark shows.
 */
#include "market/widgets/QZMarketDelayCodeCellView.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZImageView.h"
#include "uikit/views/QZMarketFiledView.h"
#include "uikit/views/QZTableView.h"

#include <QRegularExpression>

QZMarketDelayCodeCellView::QZMarketDelayCodeCellView(QWidget *parent)
    : QWidget(parent), m_marketText(new QZLabel(this)), m_rightBgView(new QWidget(this)),
      m_delayImgView(new qz::QZImageView(m_rightBgView))
{
    setObjectName(QLatin1String(kIdentifier));
    m_marketText->setObjectName(QStringLiteral("marketText"));
    m_marketText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Mouse events pass through the label to the cell beneath it.
    m_marketText->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_rightBgView->setObjectName(QStringLiteral("rightBgView"));
    m_delayImgView->setObjectName(QStringLiteral("delayImgView"));
    m_delayImgView->setImage(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZMarket_delayImage")));
    m_rightBgView->hide();
}

void QZMarketDelayCodeCellView::registerWith(QZTableView *table)
{
    table->registerViewMaker(QLatin1String(kIdentifier), [] { return new QZMarketDelayCodeCellView; });
}

// Only a closing ".HK" or ".hk" is cut: "00123.HK" becomes "00123", while "ABC.US" stays whole.
QString QZMarketDelayCodeCellView::shownCode(const QString &securityCode)
{
    static const QRegularExpression suffix(QStringLiteral("\\.(HK|hk)$"));
    return QString(securityCode).remove(suffix);
}

void QZMarketDelayCodeCellView::setCode(const QString &securityCode, const QString &isRealTime)
{
    m_marketText->setText(shownCode(securityCode));
    // The mark shows for a value such as "0"; both "1" and an empty string hide it. The image is a
    // child of m_rightBgView and follows it.
    m_rightBgView->setVisible(!isRealTime.isEmpty() && isRealTime != QLatin1String("1"));
}

void QZMarketDelayCodeCellView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int inset = QZMarketFiledView::kTextInset;
    m_rightBgView->setGeometry(width() - kMarkSize, (height() - kMarkSize) / 2, kMarkSize, kMarkSize);
    m_delayImgView->setGeometry(0, 0, kMarkSize, kMarkSize);
    // Room for the mark is kept even while it is hidden, so the code does not shift when it
    // appears. In a very narrow cell the text width stops at 0.
    m_marketText->setGeometry(inset, 0, std::max(0, width() - kMarkSize - 2 * inset), height());
}
