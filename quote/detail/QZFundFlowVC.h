#pragma once

#include "quote/detail/QZCircleView.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class HqPublicFundDistributionResponse;
class HqPublicQueryMultiFundFlowResponse;
class QLabel;
class QZFiveDayInflowView;
class QZSocketManager;
class QZTipsButton;

namespace qz {

// The day's capital-flow chart as the panel holds it: its view, and the two
// calls the panel makes on every refresh.
struct QZFundFlowCapitalChart
{
    QWidget *view = nullptr;
    std::function<void(const QZStockItem &)> setStockItem;
    std::function<void()> reloadData;
    // The chart's own screen lifetime, shown and hidden with the panel's.
    std::function<void(bool shown)> setShown;
};

struct QZFundFlowServices
{
    QZSocketManager *sockets = nullptr;
    // Makes the capital chart for the stock inside the parent; an empty
    // panel of its size when unset.
    std::function<QZFundFlowCapitalChart(const QZStockItem &stock, QWidget *parent)> capitalChart;
};

} // namespace qz

// The funds tab of the detail page: today's split of traded money into
// retail and main-force inflow and outflow (request 10030) as a donut with
// the net inflow in its hole, the day's capital-flow chart, and the last
// five days' net inflow (request 10029) as bars. Each request goes on its
// own channel and its answer is taken only for the stock still shown.
class QZFundFlowVC : public QWidget, public QZCircleViewDataSource, public QZCircleViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kTitleHeight = 30;
    static constexpr int kCircleHeight = 258;
    static constexpr int kCapitalChartHeight = 305;
    static constexpr int kFiveDayHeight = 190;

    // initWithStockItem:
    static QZFundFlowVC *initWithStockItem(const QZStockItem &stock, const qz::QZFundFlowServices &services = {},
                                           QWidget *parent = nullptr);
    explicit QZFundFlowVC(const QZStockItem &stock, const qz::QZFundFlowServices &services = {},
                          QWidget *parent = nullptr);
    ~QZFundFlowVC() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    // A stock replaces the one shown and asks both figures again; nullopt
    // asks nothing. Either way the capital chart is given the stock and
    // reloaded.
    void refreshFundFlowData(const std::optional<QZStockItem> &stock);

    // Answers as the request path hands them over.
    void fundFlowCallback(const HqPublicFundDistributionResponse &answer);
    void fiveDayInflowCallback(const HqPublicQueryMultiFundFlowResponse &answer);

    // QZCircleViewDataSource
    QStringList percentOfTheCircle() override { return m_percentArray; }
    QStringList textStringOfCircle() override { return m_textArray; }
    bool answersTextStringOfCircle() const override { return true; }
    // QZCircleViewDelegate: a slice click does nothing.
    void didSelectCircleViewAtIndex(qint64) override {}

    const QZStockItem &stockItem() const { return m_stockItem; }
    const QStringList &percentArray() const { return m_percentArray; }
    QZCircleView *circle() const { return m_circle; }
    QZFiveDayInflowView *fivInflowView() const { return m_fivInflowView; }
    QWidget *capitalChartView() const { return m_capitalChart.view; }
    QZTipsButton *tipsButton() const { return m_tipsButton; }
    QLabel *titLbl() const { return m_titLbl; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reqFundFlow(const QZStockItem &stock);
    void reqFiveDayInflow(const QZStockItem &stock);
    void reloadCapitalChart();
    // Back to the look before the first answer, on a change of security.
    void forgetFundFlow();
    void layoutChildren();

    qz::QZFundFlowServices m_services;
    qz::ScreenLifetime m_lifetime;
    QZStockItem m_stockItem;
    QStringList m_percentArray;
    QStringList m_textArray;
    QLabel *m_titLbl = nullptr;
    QZTipsButton *m_tipsButton = nullptr;
    QZCircleView *m_circle = nullptr;
    qz::QZFundFlowCapitalChart m_capitalChart;
    QZFiveDayInflowView *m_fivInflowView = nullptr;
};
