#include "uikit/views/QZMarketFiledView.h"

#include "uikit/QZLabel.h"
#include "uikit/views/QZTableView.h"

QZMarketFiledView::QZMarketFiledView(QWidget *parent)
    : QWidget(parent)
    , m_marketText(new QZLabel(this))
{
    setObjectName(QLatin1String(kIdentifier));
    m_marketText->setObjectName(QStringLiteral("marketText"));
    m_marketText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_marketText->setElideMode(Qt::ElideRight);
    // Clicks go to the table, which selects and reports the row.
    m_marketText->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_marketText->setGeometry(rect().adjusted(kTextInset, 0, -kTextInset, 0));
}

void QZMarketFiledView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_marketText->setGeometry(rect().adjusted(kTextInset, 0, -kTextInset, 0));
}

void QZMarketFiledView::registerWith(QZTableView *table)
{
    table->registerViewMaker(QLatin1String(kIdentifier), [] { return new QZMarketFiledView; });
}
