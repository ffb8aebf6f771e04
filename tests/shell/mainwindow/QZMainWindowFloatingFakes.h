/*
 * Each fake derives from a real floating-window screen and overrides the calls a test wants to
 * observe. The log is a list the test owns and passes in by pointer, so it must be non-null and
 * outlive the fake; fakes given the same list produce one interleaved sequence. An entry reads
 * prefix, action, then the argument in brackets. Some setters run the base version before logging,
 * which leaves the screen in its real state. The other overrides log without the base, so the
 * action leaves nothing but its entry.
 */
#pragma once

// Recording stand-ins of the main window's floating windows: every call is
// written to one log, in order.

#include "quote/floating/QZAppMiniVC.h"
#include "quote/QZBrokerMonitorVC.h"
#include "quote/floating/QZListWinVC.h"
#include "quote/floating/QZListWinWC.h"
#include "quote/QZPreDealDetailPageVC.h"
#include "trade/QZFastDealAccountInfoWC.h"
#include "trade/fastdeal/QZFastDealVC.h"

#include <QStringList>

namespace qz::test {

class RecordingFastDealVC : public QZFastDealVC
{
public:
    RecordingFastDealVC(const std::optional<QZStockItem> &stock, QStringList *log)
        : QZFastDealVC(stock), m_log(log)
    {
    }
    // The base is not called: dealTypeChange(2) leaves just "fastDeal.dealType(2)" and no change
    // of the ticket.
    void dealTypeChange(qint64 marketType) override
    {
        *m_log << QStringLiteral("fastDeal.dealType(%1)").arg(marketType);
    }
    void setStockItem(const QZStockItem &stock) override
    {
        // The base goes first, so the ticket already holds the stock when the entry appears, and
        // overridden calls the base makes would be logged ahead of it.
        QZFastDealVC::setStockItem(stock);
        *m_log << QStringLiteral("fastDeal.setStock(%1)").arg(stock.securityCode());
    }
    void changeDealDirection(qint64 direction) override
    {
        *m_log << QStringLiteral("fastDeal.direction(%1)").arg(direction);
    }
    // Out of the whole map just the price is logged; a map without one gives
    // "fastDeal.conveniently()".
    void convenientlyTradeClick(const QVariantMap &info) override
    {
        *m_log << QStringLiteral("fastDeal.conveniently(%1)")
                      .arg(info.value(QStringLiteral("price")).toString());
    }
    void passWordViewTanKuang() override { *m_log << QStringLiteral("fastDeal.password"); }

private:
    QStringList *m_log;
};

class RecordingFastDealWC : public QZFastDealAccountInfoWC
{
public:
    explicit RecordingFastDealWC(QStringList *log) : m_log(log) {}
    void setMarketType(qint64 marketType) override
    {
        QZFastDealAccountInfoWC::setMarketType(marketType);
        *m_log << QStringLiteral("fastDealWC.market(%1)").arg(marketType);
    }

private:
    QStringList *m_log;
};

class RecordingListWinWC : public QZListWinWC
{
public:
    explicit RecordingListWinWC(QStringList *log) : m_log(log) {}
    void resetTitBarViewFrame() override { *m_log << QStringLiteral("listWC.resetTitBar"); }

private:
    QStringList *m_log;
};

class RecordingListWinVC : public QZListWinVC
{
public:
    explicit RecordingListWinVC(QStringList *log) : m_log(log) {}
    // Logged without the base, so asking for a refresh does not reload the list.
    void refreshAllStock() override { *m_log << QStringLiteral("listVC.refreshAllStock"); }

private:
    QStringList *m_log;
};

class RecordingAppMiniVC : public QZAppMiniVC
{
public:
    explicit RecordingAppMiniVC(QStringList *log) : m_log(log) {}
    void queryCurrentTimeAndUpdateData() override { *m_log << QStringLiteral("mini.query"); }
    void threeSecondsRefresh() override { *m_log << QStringLiteral("mini.tick"); }
    // The base version is not run here, so its timer setup is skipped and a test calls the tick
    // itself.
    void setupTimer() override { *m_log << QStringLiteral("mini.setupTimer"); }
    void closeWindowAction() override { *m_log << QStringLiteral("mini.closeWindowAction"); }
    void closePellucidityWindow() override { *m_log << QStringLiteral("mini.closePellucidity"); }

private:
    QStringList *m_log;
};

class RecordingBrokerMonitorVC : public QZBrokerMonitorVC
{
public:
    explicit RecordingBrokerMonitorVC(QStringList *log) : m_log(log) {}
    // A bool prints as a number, so true is logged as "broker.preIpo(1)".
    void setIsPreIpo(bool isPreIpo) override
    {
        QZBrokerMonitorVC::setIsPreIpo(isPreIpo);
        *m_log << QStringLiteral("broker.preIpo(%1)").arg(isPreIpo);
    }
    void setSeaIdent(const QString &brokerName) override
    {
        QZBrokerMonitorVC::setSeaIdent(brokerName);
        *m_log << QStringLiteral("broker.name(%1)").arg(brokerName);
    }
    // Unlike the two setters above, this one does not pass the value to the base, so the seat is
    // recorded but not selected.
    void setSelectSeatsRow(const QString &seatCode) override
    {
        *m_log << QStringLiteral("broker.seat(%1)").arg(seatCode);
    }

private:
    QStringList *m_log;
};

class RecordingPreDealDetailPageVC : public QZPreDealDetailPageVC
{
public:
    explicit RecordingPreDealDetailPageVC(QStringList *log) : m_log(log) {}
    void setMarkType(qint64 markType) override
    {
        QZPreDealDetailPageVC::setMarkType(markType);
        *m_log << QStringLiteral("tick.mark(%1)").arg(markType);
    }
    void setStockItem(const QZStockItem &stock) override
    {
        QZPreDealDetailPageVC::setStockItem(stock);
        *m_log << QStringLiteral("tick.stock(%1)").arg(stock.securityCode());
    }

private:
    QStringList *m_log;
};

} // namespace qz::test
