#pragma once

#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QZSocketManager;

// The gainers and losers tile without its widget: the tabs and the request
// behind each, the ascending (largest fall first) and descending lists, the
// chosen row, the rows shown and the US pre/after-hours title. Market type 0
// Hong Kong, 1 A-shares, 2 US; hotType 0 change percent, 1 five-minute speed
// and ETF. Each list has its own request channel; an answer is applied only
// when it answers its channel's latest request and is for the tab shown now.
// Main thread only.
class QZHotMarketZdLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr double kRowHeight = 24.0;

    struct Row
    {
        QString securityCode, name, dataType, lastPrice, highAndLowLimited, speed;
    };
    // The four texts of a cell and their colours as skin keys.
    struct Cell
    {
        QString code, name, zd, zdf;
        const char *codeColor, *zdColor, *zdfColor;
        bool hasData = false;
        bool operator==(const Cell &) const = default;
    };
    // What a tab asks: the request number and the fields beyond order,
    // offset "0" and limit "10".
    struct Ask
    {
        qint32 number = 0;
        QString listType, key, code, type;
        bool operator==(const Ask &) const = default;
    };

    QZHotMarketZdLogic(qint64 marketType, qint64 hotType, QObject *parent = nullptr);

    qint64 marketType() const { return m_marketType; }
    qint64 hotType() const { return m_hotType; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }

    static QStringList tabTitles(qint64 marketType, qint64 hotType, const QString &usTab1Title);
    QStringList tabTitles() const { return tabTitles(m_marketType, m_hotType, m_usTab1Title); }
    static std::optional<Ask> askFor(qint64 marketType, qint64 hotType, qint64 tab);
    // The more-button's jump of a Hong Kong or US tab: the page and its tab,
    // then the list code and sort key; nothing for the A-shares.
    struct MoreTarget
    {
        qint64 firstMenu, secondMenu, listCode;
        QString key;
        bool operator==(const MoreTarget &) const = default;
    };
    static std::optional<MoreTarget> moreTarget(qint64 marketType, qint64 hotType, qint64 tab);
    // Whether the tab's zdf column is a speed (no "%").
    bool isSpeedList(qint64 tab) const { return m_hotType == 1 && tab == 0; }

    // Asks the current tab's two lists again (the US change tile first
    // updates its tab 1 title).
    void refreshData();
    // A tab other than the current one: forget the chosen rows, empty both
    // lists, ask the new tab's.
    bool selectTab(qint64 index);
    qint64 currentTab() const { return m_currentTab; }

    // "盘前涨跌幅" or "盘后涨跌幅", as the last refresh decided.
    QString usTab1Title() const { return m_usTab1Title; }
    // YES for the pre-hours title. The server clock is read in Asia/Shanghai
    // and set against America/New_York, so the rule holds in any machine zone.
    static bool upDateWithTimer(bool usTradingDay, qint64 serverMsecs);

    // Rows shown per table for the lower area's height; true when it changed.
    static qint64 rowsForHeight(double bottomHeight);
    bool takeBottomHeight(double bottomHeight);
    qint64 rowsShown() const { return m_rowsShown; }

    const QList<Row> &rows(bool descending) const { return descending ? DESCArray : ASCArray; }
    Cell cellAt(bool descending, qint64 row) const;
    std::optional<QZStockItem> itemAt(bool descending, qint64 row) const;

    qint64 ASCSelRow = -1;
    qint64 DESCSelRow = -1;
    QList<Row> ASCArray;
    QList<Row> DESCArray;

    // The user chose a row of one table: it is highlighted, the other
    // table's highlight goes, and a row with data is reported.
    void selectRow(bool descending, qint64 row);

    // The chosen row to report: the list, the stock and its row.
    std::function<void(bool descending, const QZStockItem &item, qint64 row)> onReport;
    // Codes of the member's watchlist, read for each cell.
    std::function<bool(const QString &securityCode)> isInWatchlist;

Q_SIGNALS:
    void listsChanged();
    void tabTitleChanged(qint64 index, const QString &title);

private:
    void requestSelectIndexData(qint64 tab);
    void decideIsUSDeal();
    void apply(bool descending, qint64 tab, qint32 number, QList<Row> rows);

    qint64 m_marketType;
    qint64 m_hotType;
    qint64 m_currentTab = 0;
    qint64 m_rowsShown = 0;
    bool m_firstGainerReported = false;
    QString m_usTab1Title = QStringLiteral("盘后涨跌幅");
    QZSocketManager *m_sockets = nullptr;
    qz::ScreenLifetime m_lifetime{this};
};
