#pragma once

#include "quote/floating/QZCycleModel.h"
#include "session/records/QZMraketSocketModel.h"
#include "session/records/QZStockItem.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTimeZone>
#include <QVariantMap>

#include <functional>
#include <optional>

// The mini window's lists and quotes without its widgets: which part of the
// watchlist rolls by the server clock, the click list of a pick in the
// watchlist pop-up, the five quote queries and their answers, and the rules
// of its buttons. It drives the ticker's model. Main thread only.
class QZAppMiniLogic
{
public:
    using Entry = QZMraketSocketModel;

    // The five queries; each has its own request channel, so only the latest
    // answer of a kind is taken.
    enum class Kind { Bmp, TopThree, All, Current, BmpCurrent };
    static QString channel(Kind kind);

    struct Services
    {
        // The all-stocks group in watchlist order.
        std::function<QList<QZStockItem>()> watchlist;
        // Sends 74 with the securityCodes text; the answer comes back through
        // answer() with the kind and generation it was sent with.
        std::function<void(Kind kind, const QString &securityCodes, quint64 generation)> send;
        // The server clock in ms since 1970; null before it has synchronised.
        std::function<std::optional<qint64>()> serverTime;
        // The machine's zone, in which the server clock is read.
        std::function<QTimeZone()> zone;
        std::function<bool()> canReadLv2;
        // Whether the mini window is on screen.
        std::function<bool()> isWindowVisible;
        // The refresh button of BMP mode.
        std::function<void(bool hidden)> setBmpRefreshHidden;
    };

    QZAppMiniLogic(Services services, QZCycleModel *cycle);

    // ---- State ------------------------------------------------------------------
    const QList<Entry> &dataArray() const { return m_dataArray; }
    const QList<Entry> &changedArrM() const { return m_changedArrM; }
    const QList<Entry> &copiedArrM() const { return m_copiedArrM; }
    bool haveClickOneStock() const { return m_haveClickOneStock; }
    bool pauseTimerManual() const { return m_pauseTimerManual; }
    QZCycleModel &cycle() { return *m_cycle; }
    // Bumped whenever dataArray is rebuilt: answers asked for an older list
    // change nothing.
    quint64 generation() const { return m_generation; }

    // ---- Clock and lists ----------------------------------------------------------
    bool judgeTimeByStartAndEnd(const QString &start, const QString &end) const;
    bool isDaytime() const { return judgeTimeByStartAndEnd(QStringLiteral("08:00"), QStringLiteral("20:00")); }
    QList<Entry> getOptionalStock(bool daytime) const;
    // The list's stocks that stand after index in the watchlist; for the
    // last index, the whole watchlist but that stock.
    QList<Entry> getOptionalStock(bool daytime, qsizetype beginIndex) const;
    void queryCurrentTime();
    static qint64 marketOf(const QString &dataType);

    // ---- Entry points ---------------------------------------------------------------
    void viewDidLoad();
    void viewDidAppear();
    void setupTimer();
    void queryCurrentTimeAndUpdateData();
    void threeSecondsRefresh();
    void switchBmp();
    void updateOptionalStock();
    void clickOneOptionalStock(const QZStockItem &entry);
    // The ticker's refresh block, after every roll.
    void afterRoll();

    // ---- Queries ----------------------------------------------------------------------
    void bmpQueryStockData();
    void queryTopThreeStocks();
    void refreshOptionalStock();
    void refreshCurrentStock();
    void bmpQueryCurrentStock();
    static QString assembleStringParam(const QList<Entry> &list);
    void answer(Kind kind, quint64 generation, const HqQuerySimpleBySecurityCodesResponse &response);
    // Every field of the record under its own key.
    static Entry entryFromRecord(const SimpleBysecurityCodesVO &record);

    // ---- Buttons ------------------------------------------------------------------------
    void playBtnClick();
    void bmpRefreshBtnClick();

    // Buy (0) or sell (1) on the entry on show: nothing for A-shares and the
    // Hong Kong index future; else module 5 with the entry and, for Hong
    // Kong and US, the notification to post with its user info.
    struct TradeShortcut
    {
        Entry entry;
        QString notification; // empty: nothing posted
        QVariantMap userInfo;
    };
    std::optional<TradeShortcut> tradeShortcut(qint64 direction) const;

    // The transparency slider's value (per cent): background opacity and
    // whether the window has a shadow.
    struct Transparency
    {
        double alpha = 1.0;
        bool shadow = true;
    };
    static Transparency changeAlpha(double value);

    // Where a pop-up of the given height goes beside the window (frames in
    // upward screen coordinates, y the bottom edge): its top-left corner.
    static QPointF popUpTopLeft(const QRectF &window, const QRectF &screen, double height, double gap,
                                bool rightAligned, double width = 276);

    // The stored origin of a window frame (bottom-left, y up): its top-left.
    static QVariantList originToStore(const QRectF &frame) { return {frame.x(), frame.y() + frame.height()}; }

private:
    void send(Kind kind, const QList<Entry> &list);
    void sendCurrent(Kind kind);
    bool canReadLv2() const { return m_services.canReadLv2 && m_services.canReadLv2(); }
    void setBmpRefreshHidden(bool hidden);
    void setDataArray(const QList<Entry> &list);
    QList<QZStockItem> watchlist() const { return m_services.watchlist ? m_services.watchlist() : QList<QZStockItem>(); }

    Services m_services;
    QZCycleModel *m_cycle;
    QList<Entry> m_dataArray;
    QList<Entry> m_changedArrM;
    QList<Entry> m_copiedArrM;
    bool m_haveClickOneStock = false;
    bool m_pauseTimerManual = false;
    quint64 m_generation = 0;
};
