#pragma once

#include "market/warrants/QZMarketRelatedWarrantLogic.h"
#include "session/records/QZStockItem.h"
#include "uikit/views/QZTabViewDelegate.h"

#include <QWidget>

#include <optional>

class QLabel;
class QZMarketCBBCRelatedView;
class QZMarketWarrantRelatedView;
class QZTabView;

// The related warrants and CBBCs of a security under the right panel's
// charts: a title bar with the underlying's name, the tabs "相关窝轮" and
// "相关牛熊证", and the table of the current tab. The right panel makes one
// per selected security and drives it on its three-second tick.
class QZMarketWarrantCBBCView : public QWidget, public QZTabViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kTitleHeight = 24;
    static constexpr int kTabHeight = 26;

    explicit QZMarketWarrantCBBCView(QWidget *parent = nullptr, const qz::QZMarketRelatedWarrantServices &services = {});
    ~QZMarketWarrantCBBCView() override;
    static QZMarketWarrantCBBCView *marketWarrantCBBCView(QWidget *parent = nullptr,
                                                          const qz::QZMarketRelatedWarrantServices &services = {});

    QLabel *titleTF() const { return m_titleTF; }
    QZTabView *tabView() const { return m_tabView; }
    QZMarketWarrantRelatedView *warrantView() const { return m_warrantView; }
    QZMarketCBBCRelatedView *cbbcView() const { return m_cbbcView; }
    qint64 curentIndex() const { return m_curentIndex; }

    // The security of the panel; the current tab's table loads it.
    void requestWithStockItem(const QZStockItem &item);
    // The three-second tick: the current tab's rows in view again.
    void refreshDetailUnderlyingStock();
    const std::optional<QZStockItem> &stockItem() const { return m_item; }

    void tabViewDidSelectIndex(QZTabView *tabView, qint64 index) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutViews();

    QLabel *m_titleTF = nullptr;
    QZTabView *m_tabView = nullptr;
    QWidget *m_contentView = nullptr;
    QZMarketWarrantRelatedView *m_warrantView = nullptr;
    QZMarketCBBCRelatedView *m_cbbcView = nullptr;
    qint64 m_curentIndex = 0;
    std::optional<QZStockItem> m_item;
};
