/*
 * Shows a stock's capital-flow chart under a header strip with a legend, and fetches its data.
 * setStockItem prepares an entity for the stock but sends nothing; reloadData sends the request at
 * once if the view is shown, or leaves it waiting for the appear handler. The answer goes through
 * capitalDataCallback and applyAnswer into m_chartEntity, and _updateChartView then hands that
 * entity to the chart. The stock code travels with the request, so an answer for a stock since
 * replaced is dropped.
 */
#include "charts/timeshare/QZTodayCapitalChartVC.h"

#include "charts/data/KLineCommon.h"
#include "charts/timeshare/QZTodayCapitalChart.h"
#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "protocol/Request.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZBaseView.h"

#include "BlockFundFlowMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QColor capitalVCColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

QZLabel *capitalVCLabel(QWidget *parent, const char *name, const QString &text, int pixelSize)
{
    auto *label = new QZLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setText(text);
    return label;
}

QZBaseView *capitalVCLegendBar(QWidget *parent, const char *name)
{
    auto *bar = new QZBaseView(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setFixedSize(16, 2);
    return bar;
}

} // namespace

QZTodayCapitalChartVC::QZTodayCapitalChartVC(const QZStockItem &stockItem, QWidget *parent, QZSocketManager *sockets)
    : QWidget(parent), m_sockets(sockets)
{
    setObjectName(QStringLiteral("QZTodayCapitalChartVC"));
    // Comes before _setupView, so there is no chart yet and setStockItem skips the redraw.
    setStockItem(stockItem);
    _setupView();
    // Sends the reload that came in while the view was not shown. An appearance with nothing
    // waiting sends no request.
    m_lifetime.setAppearHandler([this] {
        if (m_reloadWaiting)
            reqTodayCapitalData();
    });
}

QZTodayCapitalChartVC::~QZTodayCapitalChartVC() = default;

void QZTodayCapitalChartVC::_setupView()
{
    m_topBgView = new QZBaseView(this);
    m_topBgView->setObjectName(QStringLiteral("topBgView"));
    m_topBgView->setFixedHeight(24);
    m_lblTipsHeader = capitalVCLabel(m_topBgView, "lblTipsHeader", QStringLiteral("当日资金走势"), 12);
    m_capticalLine = capitalVCLegendBar(m_topBgView, "capticalLine");
    m_lblTips1 = capitalVCLabel(m_topBgView, "lblTips1", QStringLiteral("主力净流入"), 11);
    m_stockPriceLine = capitalVCLegendBar(m_topBgView, "stockPriceLine");
    m_lblTips2 = capitalVCLabel(m_topBgView, "lblTips2", QStringLiteral("股价"), 11);
    auto *strip = new QHBoxLayout(m_topBgView);
    strip->setContentsMargins(10, 0, 10, 0);
    strip->setSpacing(4);
    strip->addWidget(m_lblTipsHeader);
    strip->addStretch(1);
    strip->addWidget(m_capticalLine, 0, Qt::AlignVCenter);
    strip->addWidget(m_lblTips1);
    strip->addSpacing(10);
    strip->addWidget(m_stockPriceLine, 0, Qt::AlignVCenter);
    strip->addWidget(m_lblTips2);

    m_contentBgView = new QWidget(this);
    m_contentBgView->setObjectName(QStringLiteral("contentBgView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_topBgView);
    column->addWidget(m_contentBgView, 1);

    m_lblTipsHeader->setTextColor(capitalVCColor(qz::kTheme_t_main));
    m_lblTips1->setTextColor(capitalVCColor(qz::kTheme_t_explain));
    m_lblTips2->setTextColor(capitalVCColor(qz::kTheme_t_explain));
    m_topBgView->setBackgroundColor(capitalVCColor(qz::kTheme_kmain_bg));
    // These are the keys the chart falls back on for its two lines. The bars take them once here
    // and do not follow the chart's colour setters.
    m_capticalLine->setBackgroundColor(capitalVCColor(qz::kTheme_l_capitalLine));
    m_stockPriceLine->setBackgroundColor(capitalVCColor(qz::kTheme_l_curline));
    if (!m_capitalChart) {
        m_capitalChart = new QZTodayCapitalChart(m_contentBgView);
        auto *pin = new QVBoxLayout(m_contentBgView);
        pin->setContentsMargins(0, 0, 0, 0);
        pin->addWidget(m_capitalChart);
    }
}

void QZTodayCapitalChartVC::setStockItem(const QZStockItem &stockItem)
{
    const QZStockItem copy =
        QZStockItem::itemWithCode(stockItem.securityCode(), stockItem.name(), stockItem.dataType());
    // Only the code is compared: the same stock under another name or data type changes nothing,
    // and the current entity stays.
    if (m_stockItem && m_stockItem->securityCode() == copy.securityCode())
        return;
    m_stockItem = copy;
    CommonTools::judgeMarket(&m_marketType, &m_stockType, copy.dataType());
    m_chartEntity = KLineChartEntity::kEntityWithSotck(copy);
    if (m_capitalChart)
        _updateChartView();
}

void QZTodayCapitalChartVC::reloadData()
{
    if (!m_stockItem)
        return;
    // The flag is a single bool, so several calls while the view is not shown end in one request.
    m_reloadWaiting = true;
    if (m_lifetime.isShown())
        reqTodayCapitalData();
}

void QZTodayCapitalChartVC::reqTodayCapitalData()
{
    // Cleared here so that the next appearance does not ask again. m_stockItem has to be set by
    // now, since it is read below without a test; reloadData tests it first.
    m_reloadWaiting = false;
    HqPublicQueryFundFlowMinuteRequest message;
    message.set_securitycode(m_stockItem->securityCode().toStdString());
    message.set_datatype(m_stockItem->dataType().toStdString());
    qz::Request::Options options;
    options.channel = QLatin1String(kCapitalChannel);
    // The code comes back with the answer as asked, and capitalDataCallback compares it with the
    // current stock.
    options.context = m_stockItem->securityCode();
    options.sockets = m_sockets;
    qz::Request::send<HqPublicQueryFundFlowMinuteResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqPublicFundFlowMinuteTimeRequestMsgType, &message,
        [this](const HqPublicQueryFundFlowMinuteResponse &answer, const QVariant &asked) {
            capitalDataCallback(answer, asked.toString());
        },
        std::move(options));
}

void QZTodayCapitalChartVC::capitalDataCallback(const HqPublicQueryFundFlowMinuteResponse &answer,
                                                const QString &askedCode)
{
    // Only the channel's latest answer comes; it must still be for this stock.
    if (!m_stockItem || askedCode != m_stockItem->securityCode() || !m_chartEntity)
        return;
    applyAnswer(answer, &*m_chartEntity, m_marketType, m_stockType);
    _updateChartView();
}

// Fills the entity in a fixed order: previous close, then the minutes, then the capital figures.
// The last step writes into minute records that must already be there, so it cannot come before
// the minutes are parsed.
void QZTodayCapitalChartVC::applyAnswer(const HqPublicQueryFundFlowMinuteResponse &answer, KLineChartEntity *entity,
                                        qint64 marketType, qint64 stockType)
{
    const QString yClose = QString::fromStdString(answer.precloseprice());
    entity->setYClose(yClose);
    const bool isHKIndex = marketType == 0 && CommonTools::isIndexType(stockType);
    KLineCommon::_parseTimeChartTradeData(answer.data(), entity, isHKIndex, yClose);
    _parseCapitalChartData(answer.flowdata(), entity);
}

// Pairs flows with minutes by position, not by time, up to the end of the shorter list. With 100
// minutes and 98 flows the last two minutes keep the capital they had; with 98 minutes and 100
// flows the last two flows are left out.
void QZTodayCapitalChartVC::_parseCapitalChartData(
    const google::protobuf::RepeatedPtrField<HqFundFlowMinuteLineDataVO> &flows, KLineChartEntity *toEntity)
{
    QList<TimeChartRecordEntity> *minutes = toEntity ? toEntity->recordsOf<TimeChartRecordEntity>() : nullptr;
    if (!minutes)
        return;
    const qsizetype paired = std::min<qsizetype>(minutes->size(), flows.size());
    for (qsizetype i = 0; i < paired; ++i)
        (*minutes)[i].capital = QString::fromStdString(flows.Get(int(i)).fundflow());
}

void QZTodayCapitalChartVC::_updateChartView()
{
    // Does nothing until both the chart and an entity exist.
    if (m_capitalChart && m_chartEntity)
        m_capitalChart->drawTimeChart(*m_chartEntity);
}
