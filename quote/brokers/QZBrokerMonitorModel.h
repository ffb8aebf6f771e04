#pragma once

#include "quote/brokers/QZBrokerQueueServices.h"
#include "session/records/QZTradeBrokers.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class HqPublicQueryBrokerResponse;
class QZScheduledTimer;
class QZStockItem;

namespace qz {

class ScreenLifetime;

// The broker monitor without its window: the broker search, the seats of
// the chosen broker, the query of where a seat queues (request 10051) with
// its answer, and the refresh debounce. The window shows what it holds.
class QZBrokerMonitorModel
{
public:
    using Brokers = QZTradeBrokers::Brokers;

    // Field tags: the monitor's search field and the editor's three fields.
    enum FieldTag { MonitorField = 0, NameField = 1, FirstSeatField = 2, SecondSeatField = 3 };

    static constexpr int kSearchMaxCount = 150;
    static constexpr int kLookUpMaxCount = 10;
    static constexpr qint64 kRefreshDelayMs = 400;

    // One stock of an answer; level is "" when the row above has the same.
    struct Row
    {
        QString level;
        QString securityCode;
        QString price;
        QString name;
        QString dataType;
    };

    QZBrokerMonitorModel(ScreenLifetime &lifetime, const QZBrokerQueueServices &services = {});
    ~QZBrokerMonitorModel();

    // Told when the lists or the labels changed.
    std::function<void()> onChanged;
    // A stock to open in the stock module.
    std::function<void(const QZStockItem &)> onOpenStock;
    // A field text set by a chosen result (the tag of the field).
    std::function<void(int fieldTag, const QString &text)> onFieldText;

    bool isPreIpo() const { return m_isPreIpo; }
    void setIsPreIpo(bool isPreIpo) { m_isPreIpo = isPreIpo; }
    // The list searches and name checks use: read from the shared store
    // each time.
    Brokers listInUse() const;

    int selectTab() const { return m_selectTab; }
    void setSelectTab(int tab) { m_selectTab = tab; }

    // ---- Search -------------------------------------------------------------------
    // Searches for the field's text; true when there are results to show.
    bool search(int fieldTag, const QString &text);
    const Brokers &resultArray() const { return m_resultArray; }
    bool isNumStr() const { return m_isNumStr; }
    QString popIdentifier() const { return m_popIdentifier; }
    int popSelectRow() const { return m_popSelectRow; }
    void setPopSelectRow(int row);
    void movePopSelection(int delta);
    // Takes result row (the pop-up's choice).
    void selectedRowCell(int row);
    void setSeatData(int row);

    // ---- Opening with a broker -----------------------------------------------------
    void setSeaIdent(const QString &text);
    QString seaIdent() const { return m_seaIdent; }
    QString monitorFieldText() const { return m_monitorFieldText; }
    void setMonitorFieldText(const QString &text) { m_monitorFieldText = text; }
    void setSelectSeatsRow(const QString &seatCode);

    // ---- Seats and answers -----------------------------------------------------------
    const Brokers &seatsArray() const { return m_seatsArray; }
    int selectRow() const { return m_selectRow; }
    // Selects a seat row and asks where it queues.
    void selectSeat(int row);
    const QList<Row> &bidDataArray() const { return m_bidDataArray; }
    const QList<Row> &offerDataArray() const { return m_offerDataArray; }
    QString updateTime() const { return m_updateTime; }
    QString buyNumText() const;
    QString sellNumText() const;

    void reqBrokerMonitorInfo(const QString &brokerCode, const QString &level, const QString &lang);
    void tradingBrokerCallback(const HqPublicQueryBrokerResponse &answer);

    // The refresh button: one query 0.4 s after the last of quick clicks.
    void upDataSeatsTime();
    void upDateSeats();

    void clickBroMonitorCellRow(int row, bool isBuyMonitor);

    static QString interceptionTheSuffix(const QString &code);
    // "买一", "卖三"; "" for a blank level.
    static QString levelText(bool bid, const QString &level);
    // The server clock's time as the label shows it.
    static QString currentTimeText();

private:
    void changed();

    ScreenLifetime &m_lifetime;
    QZBrokerQueueServices m_services;
    bool m_isPreIpo = false;
    int m_selectTab = 0;
    QString m_seaIdent;
    QString m_monitorFieldText;
    Brokers m_resultArray;
    bool m_isNumStr = false;
    QString m_popIdentifier;
    int m_popSelectRow = -1;
    Brokers m_seatsArray;
    int m_selectRow = -1;
    QList<Row> m_bidDataArray;
    QList<Row> m_offerDataArray;
    QString m_updateTime;
    std::shared_ptr<QZScheduledTimer> m_timer;
};

} // namespace qz
