#pragma once

#include "market/QZMarketPlaceholderPage.h"
#include "session/records/QZStockItem.h"

#include <functional>

// The watchlist page of the market module. Until it lands it is an empty page
// under its name that keeps the callbacks and the group it is sent to.
class QZOptionalVC : public qz::QZMarketPlaceholderPage
{
    Q_OBJECT

public:
    using StockBlock = std::function<void(const QZStockItem &stock)>;

    explicit QZOptionalVC(QObject *parent = nullptr) : QZMarketPlaceholderPage(QStringLiteral("自选"), parent) {}

    StockBlock markTwoBlock;
    StockBlock markTwoDealBlock;

    void jumpToGroup(const QString &groupId) override { m_currentIdentifierTag = groupId; }
    QString currentIdentifierTag() const override { return m_currentIdentifierTag; }

private:
    QString m_currentIdentifierTag;
};
