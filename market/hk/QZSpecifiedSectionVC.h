#pragma once

#include "session/records/QZStockItem.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace qz {
class ModulePlaceholderPanel;
}

// The sections (industry, concept, index) a stock belongs to. Until the list
// itself lands its view only names the stock it was asked about.
class QZSpecifiedSectionVC : public QObject
{
    Q_OBJECT

public:
    // Called with the double-clicked section; its dataType is one of "hk1" to
    // "hk3", "us1" to "us3", "hs1", "hs2".
    using DoubleClickBlock = std::function<void(const QZStockItem &section)>;

    explicit QZSpecifiedSectionVC(QObject *parent = nullptr);
    ~QZSpecifiedSectionVC() override;

    virtual QWidget *view();

    // Requests and shows the stock's sections.
    virtual void requestSpecifiedSectionWithItem(const QZStockItem &stock);
    const QZStockItem &stockItem() const { return m_stockItem; }

    DoubleClickBlock doubleClickBlock() const { return m_doubleClickBlock; }
    void setDoubleClickBlock(DoubleClickBlock block) { m_doubleClickBlock = std::move(block); }

private:
    QZStockItem m_stockItem;
    DoubleClickBlock m_doubleClickBlock;
    QPointer<qz::ModulePlaceholderPanel> m_view;
};
