#pragma once

#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class HqSecurityDefinitionResponse;
class QZSocketManager;

// The right information panel without its widgets: what a selection puts in
// the bottom area, the underlying of a warrant or CBBC (request 65) and what
// the tick refreshes. The panel (or a test) is its host and carries out what
// it decides. Request 65 goes on a channel of the panel's lifetime, and only
// an answer for the item still shown charts an underlying. Main thread only.
class QZMarketSatelliteInfoLogic : public QObject
{
    Q_OBJECT

public:
    enum class Bottom { Empty, Constituents, Industry, WarrantCBBC };
    // Inset A: the list's top 1 point above the area's, the other edges on
    // it; inset B: every edge 1 point out up and left (-1 on each).
    enum class Inset { A, B };
    struct Decision
    {
        Bottom bottom = Bottom::Empty;
        Inset inset = Inset::A;
        bool operator==(const Decision &) const = default;
    };

    // What the panel does on the logic's word.
    class Host
    {
    public:
        virtual ~Host() = default;
        // Both tiles show the item.
        virtual void refreshKLineChartWithItem(const QZStockItem &item) = 0;
        // Both tiles back to their look before any security.
        virtual void forgetKLineCharts() = 0;
        // The old list or view goes; a new one (or none) is made for the item.
        virtual void rebuildBottom(const Decision &decision, const QZStockItem &item) = 0;
        // Quote re-query of the bottom list, when there is one.
        virtual void refreshStockListDetail() = 0;
        // Visible rows of the related warrants, when they are shown.
        virtual void refreshDetailUnderlyingStock() = 0;
        virtual void setWarrantTitle(const QString &name) = 0;
    };

    // canReadLv2: the member's Level-2 right (UserModel's when null).
    explicit QZMarketSatelliteInfoLogic(Host *host, std::function<bool()> canReadLv2 = {}, QObject *parent = nullptr);

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    void setSockets(QZSocketManager *quote) { m_sockets = quote; }

    // The bottom-area table, first match wins.
    static Decision bottomAreaFor(const QZStockItem &item, bool isUSAView, bool isETF, bool canReadLv2);
    static bool isWarrantOrCBBC(const QZStockItem &item);

    const std::optional<QZStockItem> &item() const { return m_item; }
    const std::optional<QZStockItem> &underlyingStock() const { return m_underlyingStock; }

    void requestWithSelectedStockItemDict(const QVariantMap &selection);
    void threeSecondRefresh();
    void queryUnderlyingStock(const QZStockItem &item);
    // The answer to request 65 for the warrant of that code.
    void underlyingAnswer(const HqSecurityDefinitionResponse &answer, const QString &forCode);

private:
    Host *m_host;
    std::function<bool()> m_canReadLv2;
    qz::ScreenLifetime m_lifetime;
    QZSocketManager *m_sockets = nullptr;
    std::optional<QZStockItem> m_item;
    std::optional<QZStockItem> m_underlyingStock;
};
