#pragma once

#include "uikit/views/QZTableDelegate.h"

#include <QPointer>
#include <QWidget>

class MarketSendDataDelegate;
class QZMarketVC;

namespace qz {
class ScreenLifetime;
}

// What every dashboard tile is to its container: a view controller of one
// tile type and market whose root view fills the card it is given, and the
// delegate of its ranking tables. Until a tile lands it is this empty themed
// panel under its own class, answering the container's calls.
class QZHotMarketTile : public QWidget, public qz::QZTableDelegate
{
    Q_OBJECT

public:
    QZHotMarketTile(qint64 tileType, qint64 marketType, QWidget *parent = nullptr);
    ~QZHotMarketTile() override;

    qint64 tileType() const { return m_tileType; }
    qint64 marketType() const { return m_marketType; }

    // The container, for the ranking tiles' chosen rows.
    MarketSendDataDelegate *delegate() const { return m_delegate; }
    void setDelegate(MarketSendDataDelegate *delegate) { m_delegate = delegate; }

    // How often and when (a process-wide sequence number) the tile was last
    // sent its refresh message; 0 when never.
    qint64 refreshCount() const { return m_refreshCount; }
    quint64 lastRefreshStamp() const { return m_lastRefreshStamp; }

    // The dashboard appeared or went: a tile's requests go with its
    // lifetime.
    virtual void tileAppear(bool shown);
    // The program's market module, for more-buttons and block jumps; null
    // when none was made.
    QZMarketVC *marketModule() const;
    // A ranking's more-button: the market module opens the page's tab with
    // no particular entry, then sorts the list descending by the key.
    void jumpThenSort(qint64 firstMenu, qint64 secondMenu, qint64 listCode, const QString &sortKey) const;
    virtual qz::ScreenLifetime *tileLifetime() { return nullptr; }

protected:
    void noteRefresh();
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_tileType;
    qint64 m_marketType;
    MarketSendDataDelegate *m_delegate = nullptr;
    qint64 m_refreshCount = 0;
    quint64 m_lastRefreshStamp = 0;
};
