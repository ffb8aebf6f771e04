#pragma once

#include "quote/detail/IdxFluctatedModel.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QList>
#include <QWidget>

#include <optional>

class HqDistributionIndexDataResponse;
class QZSocketManager;

// The rise/fall distribution of an index or block: two painted five-row
// tables, risers on the left and fallers on the right, each row a band of
// change with its count and a bar of its share of that side (request 62).
class IdxFluctatedDistribution : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kTitleHeight = 24;
    static constexpr double kHeaderHeight = 20;
    static constexpr double kRowHeight = 20;
    static constexpr double kBandWidth = 56;
    static constexpr const char *kChannel = "zdfDistribution";

    static IdxFluctatedDistribution *fluctationViewWith(const QZStockItem &stock, QZSocketManager *sockets = nullptr,
                                                        QWidget *parent = nullptr);
    IdxFluctatedDistribution(const QZStockItem &stock, QZSocketManager *sockets = nullptr, QWidget *parent = nullptr);

    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    void refreshWithStock(const QZStockItem &stock);
    void reqZdfDistribution();
    void zdfDistrCallback(const HqDistributionIndexDataResponse &answer);

    const QZStockItem &stockItem() const { return m_stockItem; }
    const QList<qz::IdxFluctatedModel::Row> &upArray() const { return m_upArray; }
    const QList<qz::IdxFluctatedModel::Row> &downArray() const { return m_downArray; }
    // A side's table and one count cell in this view.
    QRectF tableRect(bool up) const;
    QRectF countCellRect(bool up, int row) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _cleaInfo();
    void paintTable(QPainter &painter, bool up) const;

    QZSocketManager *m_sockets = nullptr;
    QZStockItem m_stockItem;
    QList<qz::IdxFluctatedModel::Row> m_upArray;
    QList<qz::IdxFluctatedModel::Row> m_downArray;
    qz::ScreenLifetime m_lifetime{this};
};
