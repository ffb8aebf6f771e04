/*
 * Stacks a title, a donut, a capital chart and five-day bars, and keeps them on one stock. The
 * constructor and refreshFundFlowData() send two requests, and each answer is checked against
 * m_stockItem before its callback runs. The fund flow callback stores percentages that the donut
 * gets through the data source methods, while the five-day callback hands its lists to the bar
 * view. The capital chart is reached only through the functions in m_capitalChart, so the panel
 * works with whatever chart the services provide.
 */
#include "quote/detail/QZFundFlowVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "quote/detail/QZDetailRequest.h"
#include "quote/detail/QZFiveDayInflowView.h"
#include "quote/detail/QZFundFlowShares.h"
#include "uikit/views/ModulePlaceholderPanel.h"
#include "uikit/views/QZTipsButton.h"

#include "BlockFundFlowMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QLabel>
#include <QPainter>

namespace {

QColor fundFlowColour(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// The hole of the donut before any answer.
const QString kNoFundFlowText = QStringLiteral("资金净流入\n0.00万");

// UTF-8 bytes in one string joined from adjacent literals, converted with fromUtf8 where the
// button is made.
const char *const kFundFlowTip =
    "1.流入/流出的划分：主动买入的单计为流入，主动卖出的单计为流出； "
    "2.散户/主力的划分：散户——小于等于10倍前一个月（窝轮前三天）的平均每笔成交量；"
    "主力——大于10倍前一个月（窝轮前三天）的平均每笔成交量。 "
    "说明：当主力流入盘占比较多，上涨的概率较大。 免责声明：此数据仅供参考，不构成任何投资建议。";

// Stands in when the services bring no chart maker. Its reload does nothing and setShown is left
// empty, which is why the panel tests each function before calling it. The QPointer keeps the
// stock callback from touching a deleted panel.
qz::QZFundFlowCapitalChart fundFlowPlaceholderChart(const QZStockItem &stock, QWidget *parent)
{
    auto *panel = new qz::ModulePlaceholderPanel(QStringLiteral("资金流向"), parent);
    panel->setCompact();
    panel->setDetailStock(stock);
    QPointer<qz::ModulePlaceholderPanel> held(panel);
    return {panel, [held](const QZStockItem &item) {
                if (held)
                    held->setDetailStock(item);
            },
            [] {}};
}

} // namespace

QZFundFlowVC *QZFundFlowVC::initWithStockItem(const QZStockItem &stock, const qz::QZFundFlowServices &services,
                                              QWidget *parent)
{
    return new QZFundFlowVC(stock, services, parent);
}

QZFundFlowVC::QZFundFlowVC(const QZStockItem &stock, const qz::QZFundFlowServices &services, QWidget *parent)
    : QWidget(parent), m_services(services), m_lifetime(this), m_stockItem(stock)
{
    setObjectName(QStringLiteral("fundFlowVC"));
    // m_services is the panel's own copy, so filling in the fallback does not change the caller's
    // struct.
    if (!m_services.capitalChart)
        m_services.capitalChart = fundFlowPlaceholderChart;

    m_titLbl = new QLabel(QStringLiteral("资金分布"), this);
    m_titLbl->setObjectName(QStringLiteral("titLbl"));
    QFont titleFont;
    titleFont.setPixelSize(13);
    m_titLbl->setFont(titleFont);
    QPalette palette = m_titLbl->palette();
    palette.setColor(QPalette::WindowText, fundFlowColour(qz::kTheme_FundInflow_Txt));
    m_titLbl->setPalette(palette);
    // layoutChildren() places the title and the tips button by the label's size, so the label is
    // fitted once its font is set.
    m_titLbl->adjustSize();

    m_tipsButton = new QZTipsButton(QRect(0, 0, 20, 20),
                                    QZSkinThemeManager::shareSkinManager()->imageStringForName(
                                        QStringLiteral("QZStock_help")),
                                    QString::fromUtf8(kFundFlowTip), QSizeF(238, 115), this);
    m_tipsButton->setObjectName(QStringLiteral("tipsButton"));

    // Filled before the donut gets this panel as its data source, so there are four shares and
    // four names to return from the start.
    m_percentArray = QStringList(4, QStringLiteral("0.00"));
    m_textArray = qz::QZFundFlowShares::names();

    m_circle = new QZCircleView(this);
    m_circle->setDataSource(this);
    m_circle->setDelegate(this);
    m_circle->setFundFlowTxt(kNoFundFlowText);

    reqFundFlow(m_stockItem);

    m_capitalChart = m_services.capitalChart(m_stockItem, this);
    if (m_capitalChart.view)
        m_capitalChart.view->setObjectName(QStringLiteral("capitalChartVc"));
    // The chart's own lifetime follows the panel's: appearing and disappearing are passed on
    // through setShown, if the chart has one.
    m_lifetime.setAppearHandler([this] {
        if (m_capitalChart.setShown)
            m_capitalChart.setShown(true);
    });
    m_lifetime.setDisappearHandler([this] {
        if (m_capitalChart.setShown)
            m_capitalChart.setShown(false);
    });
    reloadCapitalChart();

    // Made before its request goes out, because fiveDayInflowCallback() uses the view without a
    // null check.
    m_fivInflowView = new QZFiveDayInflowView(rect(), {}, {}, this);
    reqFiveDayInflow(m_stockItem);

    // The full height is 30 + 258 + 305 + 190 = 783. The resize event of a hidden widget comes
    // later, so the children are laid out directly as well.
    resize(400, kTitleHeight + kCircleHeight + kCapitalChartHeight + kFiveDayHeight);
    layoutChildren();
}

QZFundFlowVC::~QZFundFlowVC() = default;

void QZFundFlowVC::refreshFundFlowData(const std::optional<QZStockItem> &stock)
{
    if (stock) {
        // Compared before m_stockItem is overwritten. When the same security is refreshed, its
        // figures stay on screen until the new answers arrive, without a flash of the empty state.
        if (stock->securityCode() != m_stockItem.securityCode())
            forgetFundFlow();
        // Set before the requests go out: an answer is accepted only if its code equals that of
        // m_stockItem. From here on, late answers for another security are dropped.
        m_stockItem = *stock;
        reqFundFlow(*stock);
        reqFiveDayInflow(*stock);
    }
    // Runs without a stock too, so a plain refresh reloads the chart for the stock already shown.
    reloadCapitalChart();
}

void QZFundFlowVC::forgetFundFlow()
{
    // As before the first answer: not the split and inflows of the security
    // before under the new one's name while its answers are on the way.
    m_percentArray = QStringList(4, QStringLiteral("0.00"));
    // Clears the placeholder state that an all-zero answer for the previous security may have
    // left.
    m_circle->setDataNil(false);
    m_circle->setFundFlowTxt(kNoFundFlowText);
    m_circle->reloadData();
    m_fivInflowView->setRefs({});
    m_fivInflowView->setVals({});
    m_fivInflowView->reloadData();
}

void QZFundFlowVC::reloadCapitalChart()
{
    // The stock goes first, so that the reload works on the new one.
    if (m_capitalChart.setStockItem)
        m_capitalChart.setStockItem(m_stockItem);
    if (m_capitalChart.reloadData)
        m_capitalChart.reloadData();
}

void QZFundFlowVC::reqFundFlow(const QZStockItem &stock)
{
    // Without a code there is nothing to ask for, and the donut keeps its present look.
    if (stock.securityCode().isEmpty())
        return;
    HqPublicFundDistributionRequest request;
    request.set_securitycode(stock.securityCode().toStdString());
    request.set_datatype(stock.dataType().toStdString());
    qz::detailRequest<HqPublicFundDistributionResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqPublicFundDistributionRequestMsgType, request,
        QStringLiteral("fundFlow"), stock.securityCode(), m_services.sockets,
        [this] { return m_stockItem.securityCode(); },
        [this](const HqPublicFundDistributionResponse &answer) { fundFlowCallback(answer); });
}

void QZFundFlowVC::reqFiveDayInflow(const QZStockItem &stock)
{
    if (stock.securityCode().isEmpty())
        return;
    HqPublicQueryMultiFundFlowRequest request;
    request.set_securitycode(stock.securityCode().toStdString());
    request.set_datatype(stock.dataType().toStdString());
    // The count is a text field in the message. The view draws as many bars as the answer has
    // entries, without cutting the list to five.
    request.set_limit("5");
    qz::detailRequest<HqPublicQueryMultiFundFlowResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqPublicQueryMultiFundFlowRequestMsgType, request,
        QStringLiteral("fiveDayInflow"), stock.securityCode(), m_services.sockets,
        [this] { return m_stockItem.securityCode(); },
        [this](const HqPublicQueryMultiFundFlowResponse &answer) { fiveDayInflowCallback(answer); });
}

void QZFundFlowVC::fundFlowCallback(const HqPublicFundDistributionResponse &answer)
{
    const HqFundDistributionDataVO &data = answer.data();
    const qz::QZFundFlowShares split = qz::QZFundFlowShares::split(
        QString::fromStdString(data.retailsell()), QString::fromStdString(data.retailbuy()),
        QString::fromStdString(data.largesell()), QString::fromStdString(data.largebuy()));
    // Resets the state of an earlier answer first. If all four flows are 0 the placeholder is
    // switched on and m_percentArray keeps its old shares; the text in the hole is updated in both
    // cases.
    m_circle->setDataNil(false);
    m_circle->setFundFlowTxt(QString::fromStdString(data.fundflow()));
    if (split.placeholder)
        m_circle->setDataNil(true);
    else
        m_percentArray = split.shares;
    // Comes last, since percentOfTheCircle() returns m_percentArray and has to give the new shares
    // by then.
    m_circle->reloadData();
}

void QZFundFlowVC::fiveDayInflowCallback(const HqPublicQueryMultiFundFlowResponse &answer)
{
    QStringList dates;
    QStringList values;
    // Both lists grow together, so index i is the same day in each. The days keep the order of the
    // answer, from left to right; an empty answer clears the bars and leaves the baseline.
    for (const HqFundFlowDataVO &item : answer.data()) {
        dates.append(QString::fromStdString(item.date()));
        values.append(QString::fromStdString(item.fundflow()));
    }
    m_fivInflowView->setRefs(dates);
    m_fivInflowView->setVals(values);
    m_fivInflowView->reloadData();
}

void QZFundFlowVC::resizeEvent(QResizeEvent *)
{
    layoutChildren();
}

void QZFundFlowVC::layoutChildren()
{
    const int w = width();
    m_titLbl->move(10, (kTitleHeight - m_titLbl->height()) / 2);
    // 4 points right of the title, on its vertical centre and 1 point lower.
    const QRect title = m_titLbl->geometry();
    // QRect::right() is one less than x plus width, hence the extra 1: a title at x 10 and 52 wide
    // has right() 61, and the button starts at 66. Subtracting 10, half the button's height,
    // centres it.
    m_tipsButton->setGeometry(title.right() + 1 + 4, title.center().y() - 10 + 1, 20, 20);
    m_circle->setGeometry(0, kTitleHeight, w, kCircleHeight);
    int y = kTitleHeight + kCircleHeight;
    // Without a chart view the bars move up into its place. At the full height of 783 they start
    // at 593 and get 190 with a chart, or start at 288 and get 495 without.
    if (m_capitalChart.view) {
        m_capitalChart.view->setGeometry(0, y, w, kCapitalChartHeight);
        y += kCapitalChartHeight;
    }
    // In a panel too short for the parts above, the height stops at 0 instead of going negative.
    m_fivInflowView->setGeometry(0, y, w, std::max(0, height() - y));
}

void QZFundFlowVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), fundFlowColour(qz::kTheme_FundFlow_bg));
}
