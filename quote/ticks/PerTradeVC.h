#pragma once

#include "quote/ticks/PerTradeModel.h"
#include "quote/ticks/QZTickRequests.h"
#include "session/records/DelayTimeModel.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/views/QZTipsButton.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class HqTradeDataResponse;
class ModuleHeaderView;
class QZLabel;
class QZScheduledTimer;
class QZSimpleDealsStatisticsVC;
class TradeTickerNotify;

namespace qz {
class PerTradeTableView;
}

// The ticks panel "逐笔交易": the latest trades of one security packed into
// as many columns of 20-point rows as it holds, oldest first, newest last.
// Pulls a first batch when the stock changes (72 or 10048, 10041, 73),
// follows the topic "14" pushes under the push throttle, flashes the newest
// tick, marks large trades and, for Hong Kong in the multi-column layout,
// shows the compact deal statistics at its right edge. Its zoom button asks
// the main window for the full tick page.
class PerTradeVC : public QWidget
{
    Q_OBJECT

public:
    using PerVCBlock = std::function<void(PerTradeVC *)>;

    static constexpr double kFlashSeconds = 0.25;
    static constexpr double kStatisticsStrip = 178.0;
    static constexpr const char *kPreDealDetailPageNotification = "PreDealDetailPage";

    static PerTradeVC *initWithMarketType(qint64 marketType, bool isShowOneCol, bool isHKEdition,
                                          const qz::QZTickServices &services = {}, QWidget *parent = nullptr);
    PerTradeVC(qint64 marketType, bool isShowOneCol, bool isHKEdition, const qz::QZTickServices &services = {},
               QWidget *parent = nullptr);
    ~PerTradeVC() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    // ---- What the containers call ---------------------------------------------
    void setItem(const QZStockItem &item);
    const QZStockItem &item() const { return m_item; }
    void setMarkType(qint64 markType) { m_model.setMarkType(markType); }
    qint64 markType() const { return m_model.markType(); }
    // The deal statistics ask again; the ticks are not pulled again.
    void refreshData();
    // A container's pass: another security (or a changed code) is taken
    // with setItem, the same one refreshes.
    void refreshWithStock(const QZStockItem &item, bool codeChanged);
    // Cancels the topic "14" subscription; the stock and the list stay.
    void acceptNoticeSubscribe();
    void removeDataRefreshUI();
    QZTipsButton *tipsButton() const { return m_tipsButton; }
    QZTipsButton *zoomBtn() const { return m_zoomBtn; }
    void setPerVCBlock(PerVCBlock block) { m_perVCBlock = std::move(block); }

    void zoomInOnAction();

    // ---- What it shows ----------------------------------------------------------
    const qz::PerTradeModel &model() const { return m_model; }
    const QZStockItem &takeStockItem() const { return m_takeStockItem; }
    qint64 stockType() const { return m_stockType; }
    bool isPreIpo() const { return m_isPreIpo; }
    bool noticePull() const { return m_noticePull; }
    QZSimpleDealsStatisticsVC *simpleDealsStaticVC() const { return m_simpleDealsStaticVC; }
    // How often the tick table was reloaded.
    int reloadCount() const { return m_reloads; }
    bool isFlashing() const { return m_flashing; }
    // The grid's scroll to its right end.
    double scrollOffset() const { return m_scrollX; }
    QRectF tableRect() const;

    // A push as the request path hands it over (also how a benchmark feeds
    // the panel without a server).
    void brokerPushCallback(const TradeTickerNotify &push);
    // An answer for the stock shown, as the request path hands it over.
    void dataCallback(qint64 answerMarket, const HqTradeDataResponse &answer);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class qz::PerTradeTableView;

    void setUpUI();
    void syncSize();
    void addTipsView();
    void layOut();
    void reqPerTradeDataHK(const QString &offset, const QString &limit);
    void reqPerTradeDataSH(const QString &offset, const QString &limit);
    void reqPerTradeDataUS(const QString &refresh, const QString &limit);
    // The pull of a market type with the Hong Kong and other limits.
    void pullFor(qint64 market, const QString &hkLimit, const QString &otherLimit, const QString &usLimit,
                 bool withStatistics);
    void subscribePerTradeInfo(const QString &code, const QString &dataType);
    void reqUnorderStock();
    void reloadTable();
    void onAppear();
    void onDisappear();
    void lev2SwitchAction();
    void fetchPushTradeStockInfo();
    bool observesInitialisation() const;

    qz::QZTickServices m_services;
    qz::ScreenLifetime m_lifetime;
    qz::PerTradeModel m_model;
    QZStockItem m_item;
    QZStockItem m_takeStockItem;
    qint64 m_stockType = 0;
    bool m_isPreIpo = false;
    bool m_noticePull = false;
    bool m_flashing = false;
    int m_reloads = 0;
    double m_scrollX = 0;
    DelayTimeModel m_delayModel;
    std::shared_ptr<QZScheduledTimer> m_flashTimer;
    PerVCBlock m_perVCBlock;
    ModuleHeaderView *m_titleBar = nullptr;
    QZLabel *m_titleLabel = nullptr;
    QZLabel *m_dealsLabel = nullptr;
    QPointer<QZTipsButton> m_tipsButton;
    QZTipsButton *m_zoomBtn = nullptr;
    qz::PerTradeTableView *m_tableView = nullptr;
    QWidget *m_separator = nullptr;
    QZSimpleDealsStatisticsVC *m_simpleDealsStaticVC = nullptr;
};
