#pragma once

#include "session/records/QZStockItem.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace qz {
class ModulePlaceholderPanel;
}

// The full tick page: every trade of one stock. Until it lands its view
// names the page and the stock.
class QZPreDealDetailPageVC : public QObject
{
    Q_OBJECT

public:
    explicit QZPreDealDetailPageVC(QObject *parent = nullptr);
    ~QZPreDealDetailPageVC() override;

    virtual QWidget *view();

    // 0 Hong Kong, 1 A-shares, 2 US.
    virtual void setMarkType(qint64 markType) { m_markType = markType; }
    qint64 markType() const { return m_markType; }
    virtual void setStockItem(const QZStockItem &stock);
    const QZStockItem &stockItem() const { return m_stockItem; }

private:
    qint64 m_markType = 0;
    QZStockItem m_stockItem;
    QPointer<qz::ModulePlaceholderPanel> m_view;
};
