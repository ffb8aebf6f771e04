#pragma once

#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class HqBelongBlockBySecurityCodesResponse;
class QZSocketManager;

// The blocks one stock belongs to (its industries, concepts and indexes,
// request 10007) without their widget: the rows, their cell texts and
// colours, and the block a double click opens. Only the answer to the
// latest stock's request is taken. Main thread only.
class QZSpecifiedSectionLogic : public QObject
{
    Q_OBJECT

public:
    struct Row
    {
        QString industryName;
        QString rise;  // change in percent, as a decimal
        QString total; // stocks in the block
        QString type;  // "1" industry, "2" concept, "3" index
        QString industryCode;
        bool operator==(const Row &) const = default;
    };
    struct Cell
    {
        QString text;
        QColor color;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    static constexpr double kRowHeight = 20.0;

    explicit QZSpecifiedSectionLogic(QObject *parent = nullptr);

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    // Where requests go; the program's manager when null.
    void setSockets(QZSocketManager *quote) { m_sockets = quote; }

    // The columns by identifier, in order.
    static QStringList columnIdentifiers();
    static QColor riseColor() { return QColor(QStringLiteral("#f83232")); }
    static QColor fallColor() { return QColor(QStringLiteral("#3cc8b2")); }
    // The colour of the plain texts.
    static QColor plainTextColor();

    const std::optional<QZStockItem> &item() const { return m_item; }
    QList<Row> dataArrM;

    // Shows a stock's blocks: empties the rows and asks for them, unless the
    // stock's rows are already shown. Answers whether it asked.
    bool requestSpecifiedSectionWithItem(const QZStockItem &stock);
    void clearDataAction();
    // "所属板块(code name)".
    static QString windowTitle(const QZStockItem &stock);

    // The cell of a column identifier and row.
    Cell cellFor(const QString &identifier, qint64 row) const;
    // The block a double click on the row opens: its code and name, with a
    // data type naming the market and kind ("hk1" ... "us3"); none for a row
    // out of range, a kind the stock's market lacks or an invalid handle.
    std::optional<QZStockItem> blockOfRow(qint64 row) const;

Q_SIGNALS:
    void reloadData();
    void titleChanged(const QString &title);

private:
    void takeAnswer(const HqBelongBlockBySecurityCodesResponse &answer);

    qz::ScreenLifetime m_lifetime{this};
    QZSocketManager *m_sockets = nullptr;
    std::optional<QZStockItem> m_item;
};
