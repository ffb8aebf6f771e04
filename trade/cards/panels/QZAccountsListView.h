#pragma once

#include "trade/cards/QZTradeCardPlaceholder.h"

#include <QRect>
#include <QVariantList>

#include <functional>

// The positions grid of a market. Until it is built it is a sized empty
// panel with the calls a card makes; it keeps the columns it was given.
class QZAccountsListView : public qz::TradeCardPlaceholder
{
    Q_OBJECT

public:
    QZAccountsListView(const QRect &frame, qint64 marketWithType, bool isFastTrade,
                       const QVariantList &colmnArray, QWidget *parent = nullptr);

    qint64 markType() const { return m_markType; }
    const QVariantList &colmnArray() const { return m_columns; }
    void setAccountBlock(std::function<void(QZAccountsListView *)> block) { m_block = std::move(block); }
    void setAccount(const QString &account) { m_account = account; }
    // YES re-queries the holdings; NO re-prices them.
    void refreshAccountsListView(bool requery) { record(requery ? "refreshAccountsListView:YES" : "refreshAccountsListView:NO"); }
    void refreshAccountsListHqDate() { record("refreshAccountsListHqDate"); }
    void setIsLock(bool isLock) { m_isLock = isLock; }


private:
    qint64 m_markType;
    QVariantList m_columns;
    QString m_account;
    bool m_isLock = false;
    std::function<void(QZAccountsListView *)> m_block;
};
