#include "market/widgets/QZMarketStockNameCellView.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZImageView.h"
#include "uikit/views/QZMarketFiledView.h"
#include "uikit/views/QZTableView.h"

#include <QMouseEvent>

QZMarketStockNameCellView::QZMarketStockNameCellView(QWidget *parent)
    : QWidget(parent), m_label(new QZLabel(this)), m_imgView(new qz::QZImageView(this))
{
    setObjectName(QLatin1String(kIdentifier));
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_imgView->setObjectName(QStringLiteral("imgView"));
    m_imgView->setImage(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZCommon_icon_bellset")));
    m_imgView->hide();
}

void QZMarketStockNameCellView::registerWith(QZTableView *table)
{
    table->registerViewMaker(QLatin1String(kIdentifier), [] { return new QZMarketStockNameCellView; });
}

void QZMarketStockNameCellView::clickImg()
{
    if (clickImgBlock)
        clickImgBlock();
}

void QZMarketStockNameCellView::setName(const QString &name, const QString &warningSign)
{
    m_label->setText(name);
    m_imgView->setVisible(!warningSign.isEmpty() && warningSign != QLatin1String("0"));
}

void QZMarketStockNameCellView::mousePressEvent(QMouseEvent *event)
{
    // A press on the bell is the bell's; anywhere else it selects the row.
    if (event->button() == Qt::LeftButton && m_imgView->isVisible()
        && m_imgView->geometry().contains(event->position().toPoint())) {
        event->accept();
        clickImg();
        return;
    }
    event->ignore();
}

void QZMarketStockNameCellView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int inset = QZMarketFiledView::kTextInset;
    m_imgView->setGeometry(width() - kBellSize - inset, (height() - kBellSize) / 2, kBellSize, kBellSize);
    m_label->setGeometry(inset, 0, std::max(0, width() - kBellSize - 3 * inset), height());
}
