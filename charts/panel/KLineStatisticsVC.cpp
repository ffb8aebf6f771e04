#include "charts/panel/KLineStatisticsVC.h"

#include "charts/panel/ChartVIewDataRequestHandel.h"
#include "charts/panel/KLineStatisticsModel.h"
#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZLabel.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZAlertWindow.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

QColor statisticsColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

QFont statisticsFont(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

const char *const kStatisticsCaptions[] = {"起始日期", "结束日期", "周期数", "成交量",
                                           "成交额",   "换手率",   "涨跌幅", "振幅"};
const char *const kStatisticsCaptionNames[] = {"beginDateTextField", "endDateTextField",  "periodTextField",
                                               "volTextField",       "volAmountTextField", "handoverTextField",
                                               "zdAmountTextField",  "zhenfuTextField"};
const char *const kStatisticsValueNames[] = {"lblStartDate", "lblEndDate",  "lblPeriodCount", "lblVolume",
                                             "lblAmout",     "lblTurnOver", "lblZdf",         "lblZf"};

} // namespace

KLineStatisticsVC::KLineStatisticsVC(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("KLineStatisticsVC"));
    m_reqHandel = std::make_unique<ChartVIewDataRequestHandel>(this, [this] { return m_lifetime.owner(); });
    for (int i = 0; i < 8; ++i) {
        auto *caption = new QZLabel(this);
        caption->setObjectName(QString::fromLatin1(kStatisticsCaptionNames[i]));
        caption->setText(QString::fromUtf8(kStatisticsCaptions[i]));
        caption->setFont(statisticsFont(12));
        caption->setTextColor(statisticsColor(qz::kTheme_t_kinterval_item_title));
        m_captions.append(caption);
        auto *value = new QZLabel(this);
        value->setObjectName(QString::fromLatin1(kStatisticsValueNames[i]));
        value->setFont(statisticsFont(12));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setTextColor(statisticsColor(qz::kTheme_t_kinterval_item_value));
        value->setText(QStringLiteral("--"));
        m_values.append(value);
    }
    m_lblWinTitle = new QZLabel;
    m_lblWinTitle->setObjectName(QStringLiteral("lblWinTitle"));
    m_lblWinTitle->setFont(statisticsFont(12));
    m_lblWinTitle->setTextColor(statisticsColor(qz::kTheme_t_kinterval_item_value));
    resize(210, 230 - 24);
}

KLineStatisticsVC::~KLineStatisticsVC()
{
    if (m_myWinCtr) {
        m_myWinCtr->removeEventFilter(this);
        QZStackArea::shareStackManager()->popWindow(m_myWinCtr);
        // The window holds this view as its content: leave it before it goes.
        setParent(nullptr);
        delete m_myWinCtr.data();
    }
}

void KLineStatisticsVC::setSockets(QZSocketManager *sockets)
{
    m_reqHandel->setSockets(sockets);
}

QZAlertWindow *KLineStatisticsVC::myWinCtr()
{
    if (!m_myWinCtr) {
        auto *window = new QZAlertWindow;
        window->setObjectName(QStringLiteral("statisticsWindow"));
        window->setWindowFlag(Qt::Tool, true);
        window->setTitleBarHeight(24);
        window->setWindowFrame(QRect(0, 0, 210, 230));
        window->setAlertLabel(m_lblWinTitle);
        window->setAlertContentView(this);
        window->installEventFilter(this);
        m_myWinCtr = window;
    }
    return m_myWinCtr;
}

bool KLineStatisticsVC::isShown() const
{
    return m_myWinCtr && m_myWinCtr->isVisible();
}

void KLineStatisticsVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutRows();
}

void KLineStatisticsVC::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter p(this);
    p.fillRect(rect(), statisticsColor(qz::kTheme_pop_bg));
}

void KLineStatisticsVC::layoutRows()
{
    const int rowHeight = 22;
    const int top = (height() - rowHeight * 8) / 2;
    for (int i = 0; i < m_captions.size(); ++i) {
        const int y = top + i * rowHeight;
        m_captions.at(i)->setGeometry(14, y, 70, rowHeight);
        m_values.at(i)->setGeometry(84, y, width() - 84 - 14, rowHeight);
    }
}

void KLineStatisticsVC::refreshData(const KLineStatisticsItem &item)
{
    m_dataItem = item;
    const qz::KLineStatisticsModel::Texts t = qz::KLineStatisticsModel::texts(item);
    m_lblWinTitle->setText(t.title);
    myWinCtr()->setAlertLabel(m_lblWinTitle);
    lblStartDate()->setText(t.startDate);
    lblEndDate()->setText(t.endDate);
    lblPeriodCount()->setText(t.periodCount);
    lblVolume()->setText(t.volume);
    lblAmout()->setText(t.amount);
    lblZdf()->setText(t.zdf);
    lblZf()->setText(t.zf);
    lblZdf()->setTextColor(statisticsColor(t.zdfColorKey));
    lblZf()->setTextColor(statisticsColor(t.zfColorKey));
    // The share count goes with the window's lifetime.
    if (!m_lifetime.isShown())
        m_lifetime.appear();
    m_reqHandel->reqQueryFlowStockIssues(item.stockCode, item.dataType, item.endDate);
}

void KLineStatisticsVC::chartDataHandlerDidRecvFlowStockIssue(ChartVIewDataRequestHandel *handler,
                                                              const QString &totShr,
                                                              const qz::ChartDataRequestContext &context)
{
    (void)handler;
    // An answer for a span shown before is not this one's.
    if (context.securityCode != m_dataItem.stockCode)
        return;
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, m_dataItem.dataType);
    lblTurnOver()->setText(qz::KLineStatisticsModel::turnOverText(m_dataItem.volume, totShr, market));
}

void KLineStatisticsVC::showStatisticsView(QWidget *over)
{
    QZAlertWindow *window = myWinCtr();
    QZStackArea::shareStackManager()->pushWindow(window);
    if (!over)
        over = QApplication::activeWindow();
    // Above the main window without belonging to it: the pop-up owns its window.
    window->winId();
    if (over && over->window()->windowHandle() && window->windowHandle())
        window->windowHandle()->setTransientParent(over->window()->windowHandle());
    if (!window->isVisible()) {
        const QRect area = over ? over->frameGeometry()
                                : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                                    : QRect(0, 0, 800, 600));
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }
    window->show();
    window->raise();
}

void KLineStatisticsVC::closeStatisticsView()
{
    if (isShown())
        m_myWinCtr->close();
}

void KLineStatisticsVC::closeWinAction()
{
    closeStatisticsView();
}

bool KLineStatisticsVC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::Close, m_myWinCtr))
        windowWillClose();
    return QWidget::eventFilter(watched, event);
}

void KLineStatisticsVC::windowWillClose()
{
    QZStackArea::shareStackManager()->popWindow(m_myWinCtr);
    m_lifetime.disappear();
    if (m_closeActionCallback)
        m_closeActionCallback();
}
