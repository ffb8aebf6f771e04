#pragma once

#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace google::protobuf {
class Message;
}

class QZSocketManager;

// The ranking tiles without their widgets: the turnover tile (turnover
// ratio, turnover, volume ratio), the swing and entrust-ratio tile and the
// fund-flow tile (net inflow, net outflow) share it, each with its own table
// of lists. One list per tab, by market and for the turnover tile by the
// Hong Kong Level-2 right; one request channel per list; each answer
// replaces its own list, shown or not. Market type 0 Hong Kong, 1 A-shares,
// 2 US. Main thread only.
class QZHotMarketRankLogic : public QObject
{
    Q_OBJECT

public:
    enum class Kind { TurnOver, SwingCommittee, FundFlow };
    // A list: its key (request key, channel, sort key), table tag and tab
    // title; its ranking column's identifier and header when they differ
    // from the key and title.
    struct ListSpec
    {
        QString key;
        qint64 tag;
        QString title;
        QString column = {};
        QString header = {};
        QString columnKey() const { return column.isEmpty() ? key : column; }
        QString columnTitle() const { return header.isEmpty() ? title : header; }
    };
    // A received record: a list answer's row or a fund-flow record, read by
    // field name.
    using Row = std::shared_ptr<const google::protobuf::Message>;
    // The text of a string field; empty when the record has none.
    static QString field(const Row &row, const QString &name);
    struct Cell
    {
        QString text;
        const char *color;
        bool rightAligned;
    };

    static constexpr double kRowHeight = 24.0;

    QZHotMarketRankLogic(Kind kind, qint64 marketType, QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    qint64 marketType() const { return m_marketType; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }
    // Read again at every decision; true when not set.
    std::function<bool()> canReadLv2;
    std::function<bool(const QString &securityCode)> isInWatchlist;

    // Every list of the kind, by tag.
    static QList<ListSpec> lists(Kind kind);
    // The tags the tabs show, in tab order.
    QList<qint64> tabTags() const;
    QStringList tabTitles() const;
    // The five column identifiers and header titles of a list's table.
    static QStringList identifiers(const ListSpec &list);
    static QStringList headerTitles(const ListSpec &list);

    qint64 curentIndex = 0;
    // The tag of the list the current tab shows.
    qint64 currentTag() const;
    ListSpec currentList() const;

    // The request of the current list.
    void refresh();
    // A tab other than the current one.
    void selectTab(qint64 index);

    const QList<Row> &rows(qint64 tag) const;
    qint64 &selectedRow(qint64 tag);
    // The row count of a table: the current list's (every table asks it).
    qint64 numberOfRows() const { return rows(currentTag()).size(); }
    Cell cellAt(const QString &identifier, qint64 row) const;
    std::optional<QZStockItem> itemAt(qint64 tag, qint64 row) const;
    // The double click's stock: a plain stock of the market.
    std::optional<QZStockItem> doubleClickItem(qint64 tag, qint64 row) const;
    // The user chose row r of the table tagged tag; false when nothing is
    // to be reported (outside the list, or the row already chosen).
    bool selectRow(qint64 tag, qint64 row);

    // The more-button: the market page, the list code and the sort key.
    struct MoreTarget
    {
        qint64 firstMenu;
        qint64 listCode;
        QString sortKey;
    };
    MoreTarget moreTarget() const;

    // The request number and listType of the market.
    qint32 requestNumber() const { return m_kind == Kind::FundFlow ? 10033 : (m_marketType == 1 ? 10045 : 10024); }
    QString listType() const;
    // The market's plain stock data type; empty for another market type.
    QString stockDataType() const;

Q_SIGNALS:
    // A list was replaced; the widget reloads its table and selects its
    // stored row again.
    void listChanged(qint64 tag);

private:
    Kind m_kind;
    qint64 m_marketType;
    void takeRows(qint64 tag, QList<Row> rows);
    void sendList(const ListSpec &list);
    void sendFundFlow(const ListSpec &list);

    QList<QList<Row>> m_rows;
    QList<qint64> m_selected;
    QZSocketManager *m_sockets = nullptr;
    qz::ScreenLifetime m_lifetime{this};
};
