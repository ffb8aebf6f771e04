#pragma once

#include "session/records/QZStockItem.h"

#include <QWidget>

#include <optional>

class KlineTimeChartSwitchView;
class QLabel;

// The chart pop-up of a small window: the security's name over its
// intraday chart with volume.
class QZAppMiniMouseHoverVC : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 276;
    static constexpr int kHeight = 177;

    explicit QZAppMiniMouseHoverVC(QWidget *parent = nullptr);
    ~QZAppMiniMouseHoverVC() override;

    const std::optional<QZStockItem> &item() const { return m_item; }
    // Shows the security; the same chart panel loads it.
    void setItem(const QZStockItem &item);
    QLabel *nameLabel() const { return m_nameLabel; }
    KlineTimeChartSwitchView *klineView() const { return m_klineView; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QZStockItem> m_item;
    QWidget *m_topView;
    QLabel *m_nameLabel;
    QWidget *m_lineView;
    QWidget *m_bottomView;
    KlineTimeChartSwitchView *m_klineView;
};
