#pragma once

#include "market/legacy/hot/QZHotRankingRows.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QZSocketManager;

// The older Hong Kong hot page without its widgets: three index slots over
// six rankings of the Hong Kong market. Each ranking (each direction of 46
// and 48 too) asks on its own channel, so an answer fills only its own
// table; a group's flag stays set until its first usable answer, and the
// periodic refresh asks such a group once more. Main thread only.
class QZMarketHotLogic : public QObject
{
    Q_OBJECT

public:
    enum Ranking { Up, UpSpeed, Turnover, Down, DownSpeed, Swing, RankingCount };
    struct RankingSpec
    {
        const char *title;
        qint32 request;
        const char *order;
        const char *column;
        const char *header;
    };
    static const std::array<RankingSpec, RankingCount> &rankings();
    static QStringList identifiers(Ranking ranking);
    static QStringList headerTitles(Ranking ranking);
    static const QList<double> &widths();

    struct IndexSlot
    {
        QZStockItem item;
        QString name;
        QString title;
        const char *color;
    };
    // The quote of an index button; nullopt when the change reads as NaN.
    struct Quote
    {
        QString title;
        const char *color;
    };
    static std::optional<Quote> quoteTitle(const QString &change, const QString &percent, const QString &last);

    // 63 without apiVersion, the older pages' index list, on the owner's
    // "index" channel.
    static void askIndexList(QObject *owner, QZSocketManager *sockets,
                             std::function<void(const HqIndexSimpleDataListResponse &)> onAnswer);

    using SetCurrentStock = std::function<void(const QZStockItem &)>;
    using Watched = std::function<bool(const QString &code, const QString &name, bool byName)>;
    // setCurrentStock: the main window's current stock; watched: the
    // member's watchlist. Null sockets: the program's.
    QZMarketHotLogic(QZSocketManager *sockets, SetCurrentStock setCurrentStock, Watched watched,
                     QObject *parent = nullptr);

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    const IndexSlot &indexSlot(int position) const { return m_slots.at(size_t(position)); }
    const QList<HqIndexSimpleDataVO> &data() const { return m_data; }
    const QZHotRankingRows &rows(Ranking ranking) const { return m_rows.at(size_t(ranking)); }
    QZHotRankingRows::Cell cell(Ranking ranking, int column, qint64 row) const;
    qint64 selectRow(Ranking ranking) const { return m_selected.at(size_t(ranking)); }

    bool shouldReloadIndexList = true;
    bool shouldReloadLeadListzdf = true;
    bool shouldReloadLeadListzdb = true;
    bool shouldReloadLeadListcje = true;
    bool shouldReloadLeadListzf = true;

    // Opens a stock on the host; may be unset.
    std::function<void(const QZStockItem &)> hkHotBlock;

    void refreshHKHoteStcok();
    void stockListReload();
    // The page went away: everything is asked again on the next update.
    void viewWillDisappear();

    void setHKAndUSIndexData();
    void setQueryListData();
    void upLowListRequest();
    void upLowSpeedListRequest();
    void turnOverListRequest();
    void swingListRequest();

    // A chart panel's quote snapshot of its index: the slot's name and button
    // show it, and the held index answer no longer overwrites them on the
    // periodic redraw. A quote of another code than the slot's is ignored.
    void takePanelQuote(int position, const QString &code, const QString &name, const QString &change,
                        const QString &percent, const QString &last);

    // The entry at a button's position, opened on the host.
    void didBtnwithTag(int tag);
    // A row chosen in one table: the main window's current stock, and the
    // other tables lose their selection. False outside the rows.
    bool selectRowIn(Ranking ranking, qint64 row);
    std::optional<QZStockItem> itemAt(Ranking ranking, qint64 row) const;
    void openRow(Ranking ranking, qint64 row);

    // Test and benchmark entries: an answer as the path delivers it.
    void takeIndexAnswer(const HqIndexSimpleDataListResponse &answer);
    void takeRankingAnswer(Ranking ranking, const QList<QZMraketSocketModel> &rows);

Q_SIGNALS:
    void indexesChanged();
    void rankingChanged(int ranking);

private:
    void upStcokData();
    void sendRanking(Ranking ranking);

    QZSocketManager *m_sockets;
    SetCurrentStock m_setCurrentStock;
    Watched m_watched;
    std::array<IndexSlot, 3> m_slots;
    std::array<bool, 3> m_panelQuoted{};
    QList<HqIndexSimpleDataVO> m_data;
    std::array<QZHotRankingRows, RankingCount> m_rows;
    std::array<qint64, RankingCount> m_selected;
    qz::ScreenLifetime m_lifetime{this};
};
