#pragma once

#include "session/records/QZStockItem.h"

#include <QWidget>

#include <optional>

class QLabel;

// The related warrants and CBBCs of a security under the right panel's
// charts. Until it lands it is an empty panel filling its area, with the
// title field the panel writes the underlying's name into; it keeps the
// security it was asked for and does nothing else.
class QZMarketWarrantCBBCView : public QWidget
{
    Q_OBJECT

public:
    explicit QZMarketWarrantCBBCView(QWidget *parent = nullptr);
    static QZMarketWarrantCBBCView *marketWarrantCBBCView(QWidget *parent = nullptr);

    QLabel *titleTF() const { return m_titleTF; }
    void requestWithStockItem(const QZStockItem &item) { m_stockItem = item; }
    void refreshDetailUnderlyingStock() { ++m_refreshCount; }

    const std::optional<QZStockItem> &stockItem() const { return m_stockItem; }
    int refreshCount() const { return m_refreshCount; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_titleTF = nullptr;
    std::optional<QZStockItem> m_stockItem;
    int m_refreshCount = 0;
};
