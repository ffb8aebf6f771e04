#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>

class QWidget;
class QZTableGrid;

// The condition-order list of one market. Until the list itself is built its
// view is an empty panel and it has no grid: a refresh or a lock only
// counts, so nothing is requested and no row can be acted on.
class QZCondiOrderListVC : public QObject
{
    Q_OBJECT

public:
    QZCondiOrderListVC(qint64 marketType, bool isFastDeal, const QVariantList &colmnArray,
                       QObject *parent = nullptr);
    ~QZCondiOrderListVC() override;

    static QZCondiOrderListVC *initWithMarketType(qint64 marketType, bool isFastDeal,
                                                  const QVariantList &colmnArray,
                                                  QObject *parent = nullptr);

    // Made on first read.
    QWidget *view();
    // Null until the list has columns.
    QZTableGrid *tableGrid() const { return nullptr; }
    qint64 marketType() const { return m_marketType; }
    bool isFastDeal() const { return m_isFastDeal; }

    void refreshCondiOrder() { ++m_refreshCount; }
    // Empties the rows; the flag is not kept.
    void setIsLock(bool isLock);

    // How often each was asked, while the list is a stand-in.
    int refreshCount() const { return m_refreshCount; }
    int lockCount() const { return m_lockCount; }

private:
    qint64 m_marketType;
    bool m_isFastDeal;
    QPointer<QWidget> m_view;
    int m_refreshCount = 0;
    int m_lockCount = 0;
};
