// The chart panel's info mines: the request after each day, week or month
// answer, the marks' pop-over with its delayed close, and the bulletin window.

#include "charts/panel/KlineTimeChartSwitchView.h"

#include "charts/panel/ChartVIewDataRequestHandel.h"
#include "charts/panel/QZKInfoMinesDetailWC.h"
#include "charts/panel/QZKInfoMinesPopModel.h"
#include "charts/panel/QZKInfoMinesVC.h"
#include "uikit/popups/QZPopWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

void KlineTimeChartSwitchView::reqKInfoMines(const QString &code, const QString &dataType, qint64 chartType,
                                             const QString &startTime, const QString &endTime)
{
    reqHandle()->reqKInfoMines(code, dataType, chartType, startTime, endTime);
}

void KlineTimeChartSwitchView::chartDataHandlerDidRecvInfoMines(ChartVIewDataRequestHandel *handler,
                                                                const InfoMineQueryListResponse *data,
                                                                const qz::ChartDataRequestContext &context)
{
    (void)handler;
    m_model->didRecvInfoMines(data, context);
}

QZKInfoMinesVC *KlineTimeChartSwitchView::infoMinesVc()
{
    if (!m_infoMinesVc) {
        // The panel's until the pop-over takes it as its content.
        m_infoMinesVc = new QZKInfoMinesVC(this);
        m_infoMinesVc->hide();
        QPointer<KlineTimeChartSwitchView> self = this;
        m_infoMinesVc->setSelectedBlock([self](const KLineChartRecordEntity &record, qint64 type, qint64 row) {
            if (self)
                self->_showInfoMinesNews(record, type, row);
        });
    }
    return m_infoMinesVc;
}

QZPopWindow *KlineTimeChartSwitchView::infoMinesPopWin()
{
    if (!m_infoMinesPopWin) {
        m_infoMinesPopWin = new QZPopWindow(QRectF(0, 0, 296, 122), this);
        m_infoMinesPopWin->setObjectName(QStringLiteral("infoMinesPopWin"));
        m_infoMinesPopWin->setNeedCornerRadius(true);
        m_infoMinesPopWin->setNeedBorderLine(true);
        m_infoMinesPopWin->setContentView(infoMinesVc());
    }
    return m_infoMinesPopWin;
}

qz::QZKInfoMinesPopModel &KlineTimeChartSwitchView::infoMinesPop()
{
    if (!m_infoMinesPop) {
        qz::QZKInfoMinesPopModel::Window window;
        window.isOpen = [this] { return m_infoMinesPopWin && m_infoMinesPopWin->isOpen(); };
        window.fill = [this](const KLineChartRecordEntity &record, qint64 type) {
            infoMinesVc()->infoMinesTips(record, type);
            return QSizeF(infoMinesVc()->size());
        };
        window.popUp = [this](const QRectF &frame) {
            QZPopWindow *pop = infoMinesPopWin();
            // The content's own size, at the nearest whole point, kept on
            // the screen of the mark when the mark is near its edge.
            QRect placed(frame.topLeft().toPoint(), frame.size().toSize());
            if (const QScreen *screen = QGuiApplication::screenAt(frame.center().toPoint())) {
                const QRect area = screen->availableGeometry();
                placed.moveLeft(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() + 1 - placed.width())));
            }
            pop->setGeometry(placed);
            pop->popUpWindow();
        };
        window.popDown = [this] {
            if (m_infoMinesPopWin)
                m_infoMinesPopWin->popDownWindow();
        };
        m_infoMinesPop = std::make_unique<qz::QZKInfoMinesPopModel>(std::move(window));
    }
    return *m_infoMinesPop;
}

void KlineTimeChartSwitchView::closeInfoMinesPopOver()
{
    // Its chart is going or no longer shown: no hover-out will come.
    if (m_infoMinesPopWin && m_infoMinesPopWin->isOpen())
        m_infoMinesPopWin->popDownWindow();
}

QZKInfoMinesDetailWC *KlineTimeChartSwitchView::infoMinesDetailWc()
{
    if (!m_infoMinesDetailWc)
        m_infoMinesDetailWc = std::make_unique<QZKInfoMinesDetailWC>();
    return m_infoMinesDetailWc.get();
}

void KlineTimeChartSwitchView::klineChartDidHoverIntoInfoMines(const KLineChartRecordEntity &record, qint64 type,
                                                               QPointF screenPoint)
{
    infoMinesPop().showInfoMines(record, type, screenPoint);
}

void KlineTimeChartSwitchView::klineChartDidHoverOutInfoMines()
{
    infoMinesPop().closeInfoMines();
}

void KlineTimeChartSwitchView::klineChartClickInfoMines(const KLineChartRecordEntity &record, qint64 type)
{
    _showInfoMinesNews(record, type, 0);
}

void KlineTimeChartSwitchView::_showInfoMinesNews(const KLineChartRecordEntity &record, qint64 type, qint64 index)
{
    QZKInfoMinesDetailWC *window = infoMinesDetailWc();
    window->showWindow();
    window->infoMinesDetai(record, type, index);
}
