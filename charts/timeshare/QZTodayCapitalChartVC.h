#pragma once

#include "charts/data/KLineChartEntity.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QWidget>

#include <google/protobuf/repeated_ptr_field.h>

#include <optional>

class HqFundFlowMinuteLineDataVO;
class HqPublicQueryFundFlowMinuteResponse;
class QZBaseView;
class QZLabel;
class QZSocketManager;
class QZTodayCapitalChart;

// A security's intraday capital flow for the fund-flow panel: a legend strip
// over one capital-flow chart. The owner calls setStockItem and then
// reloadData at every refresh; a change of security blanks the chart at
// once. The day's minutes and flows (request 10031) are asked on one channel
// of the typed request path, so only the latest request's answer is applied,
// and only while it is for the security shown. The request belongs to the
// screen's lifetime: one asked while the screen is not shown goes out when it
// appears.
class QZTodayCapitalChartVC : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *kCapitalChannel = "todayCapital";

    // sockets: the program's socket manager when null.
    explicit QZTodayCapitalChartVC(const QZStockItem &stockItem, QWidget *parent = nullptr,
                                   QZSocketManager *sockets = nullptr);
    ~QZTodayCapitalChartVC() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    void setStockItem(const QZStockItem &stockItem);
    const std::optional<QZStockItem> &stockItem() const { return m_stockItem; }
    void reloadData();
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    const std::optional<KLineChartEntity> &chartEntity() const { return m_chartEntity; }

    // The answer merged into the entity: its previous close, the minutes and,
    // by position, each minute's flow.
    static void applyAnswer(const HqPublicQueryFundFlowMinuteResponse &answer, KLineChartEntity *entity,
                            qint64 marketType, qint64 stockType);
    // Flow item i becomes minute i's capital while both last; later minutes
    // keep none.
    static void _parseCapitalChartData(const google::protobuf::RepeatedPtrField<HqFundFlowMinuteLineDataVO> &flows,
                                       KLineChartEntity *toEntity);

    // The outlets.
    QZTodayCapitalChart *capitalChart() const { return m_capitalChart; }
    QZLabel *lblTipsHeader() const { return m_lblTipsHeader; }
    QZLabel *lblTips1() const { return m_lblTips1; }
    QZLabel *lblTips2() const { return m_lblTips2; }
    QZBaseView *capticalLine() const { return m_capticalLine; }
    QZBaseView *stockPriceLine() const { return m_stockPriceLine; }
    QZBaseView *topBgView() const { return m_topBgView; }
    QWidget *contentBgView() const { return m_contentBgView; }

private:
    void _setupView();
    void reqTodayCapitalData();
    void capitalDataCallback(const HqPublicQueryFundFlowMinuteResponse &answer, const QString &askedCode);
    void _updateChartView();

    QZSocketManager *m_sockets = nullptr;
    std::optional<QZStockItem> m_stockItem;
    qint64 m_marketType = 3;
    qint64 m_stockType = -1;
    std::optional<KLineChartEntity> m_chartEntity;
    bool m_reloadWaiting = false;

    QZTodayCapitalChart *m_capitalChart = nullptr;
    QZLabel *m_lblTipsHeader = nullptr;
    QZLabel *m_lblTips1 = nullptr;
    QZLabel *m_lblTips2 = nullptr;
    QZBaseView *m_capticalLine = nullptr;
    QZBaseView *m_stockPriceLine = nullptr;
    QZBaseView *m_topBgView = nullptr;
    QWidget *m_contentBgView = nullptr;

    // Last, so it goes first: nothing answers into a half-destroyed screen.
    qz::ScreenLifetime m_lifetime{this};
};
