#pragma once

#include "quote/QZSubStockPanelVCDelegate.h"
#include "quote/orderbook/QZOrderBookServices.h"
#include "quote/panels/QZPanelGrid.h"
#include "quote/panels/QZSubPanelTabs.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <optional>

class QScrollArea;
class QZStockPanelVCDelegate;
class QZSubStockPanelVC;
class QWidget;

// The stock module's panel board: a grid of sub-panels sized to the screen
// once, each following its own security. A jump fills the first empty panel
// and, with all filled, replaces the first; the selected panel carries the
// highlighted border and its stock is the board's.
class QZStockPanelsVC : public QObject, public QZSubStockPanelVCDelegate
{
    Q_OBJECT

public:
    static constexpr const char *kSelectedBorder = "kTheme_f_high";
    static constexpr const char *kBorder = "kTheme_f_main";

    explicit QZStockPanelsVC(QObject *parent = nullptr);
    ~QZStockPanelsVC() override;

    // The screen's visible frame the grid is sized for; the main screen's
    // when not set before the view loads. Services go to every panel.
    void setVisibleFrame(const QSizeF &frame) { m_visibleFrame = frame; }
    void setServices(const qz::QZOrderBookServices &services) { m_services = services; }

    virtual QWidget *view();
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    QZStockPanelVCDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZStockPanelVCDelegate *delegate) { m_delegate = delegate; }

    // Every sub-panel refreshes; the argument is always none.
    virtual void refreshStockPanels(const std::optional<QZStockItem> &stock);
    // A panel shows the stock and is selected.
    virtual void jumpStockPanelsRefreshData(const QZStockItem &stock);
    // The selected sub-panel's stock.
    virtual QZStockItem stockItem() const { return m_stockItem; }

    const qz::QZPanelGrid &grid() const { return m_grid; }
    const QList<QZSubStockPanelVC *> &panelArray() const { return m_panels; }
    const QList<qz::QZPanelTabEntry> &tabTitArr() const { return m_tabTitArr; }
    const QStringList &showTitArr() const { return m_showTitArr; }
    const QList<qint64> &showContrArr() const { return m_showContrArr; }
    // The tab editor's answer: every filled panel takes the shown tabs.
    void changeStockPanelPreCallBack(const QList<qz::QZPanelTabEntry> &list);
    // Opens the tab editor on the board's list.
    void popSetStockPanelInfoWindow(QZSubStockPanelVC *panel) override;

    // QZSubStockPanelVCDelegate
    void drawRectBorder(QZSubStockPanelVC *panel, bool isFillStockItem) override;
    void didMouseDoubleClick(QZSubStockPanelVC *panel) override;
    void changeStockItem(QZSubStockPanelVC *panel, const QZStockItem &stock) override;
    void upDataAddOptionalIcon(QZSubStockPanelVC *panel) override;

private:
    void updateContentUI();

    qz::ScreenLifetime m_lifetime{this};
    qz::QZOrderBookServices m_services;
    std::optional<QSizeF> m_visibleFrame;
    qz::QZPanelGrid m_grid;
    QZStockItem m_stockItem;
    QZStockPanelVCDelegate *m_delegate = nullptr;
    QPointer<QScrollArea> m_view;
    QWidget *m_document = nullptr;
    QList<QZSubStockPanelVC *> m_panels;
    QList<qz::QZPanelTabEntry> m_tabTitArr = qz::QZSubPanelTabs::defaultTabList();
    QStringList m_showTitArr = qz::QZSubPanelTabs::defaultShowTitles();
    QList<qint64> m_showContrArr = qz::QZSubPanelTabs::defaultShowControllers();
};
