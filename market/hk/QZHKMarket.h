#pragma once

#include "market/hk/QZHKMarketLogic.h"
#include "market/widgets/QZMarketTabViewDelegate.h"
#include "market/widgets/QZShowView.h"
#include "session/records/QZStockItem.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/popups/QZPopWindowDelegate.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QMenu;
class QZAHMarketVC;
class QZMarketTabView;
class QZHKMarketHot;
class QZHKSectionList;
class QZSubHKStockVC;

// The Hong Kong page: its ten-tab bar above the shown child's view, the
// index menu and the block drop-downs. What it does is QZHKMarketLogic's.
class QZHKMarket : public QWidget, public QZMarketTabViewDelegate, public QZPopWindowDelegate
{
    Q_OBJECT
    // The keyboard spirit closes the open drop-down through it.
    Q_PROPERTY(QObject *popWindow READ popWindowObject)

public:
    using StockBlock = std::function<void(const QZStockItem &stock)>;
    static constexpr int kTopMenuHeight = 32;

    explicit QZHKMarket(QWidget *parent = nullptr);
    ~QZHKMarket() override;

    QZHKMarketLogic *logic() { return &m_logic; }
    QZMarketTabView *marketTabView() const { return m_bar; }
    QZSubHKStockVC *hkStockView() const { return m_board; }
    QZHKSectionList *sectionListView() const { return m_section; }
    QZAHMarketVC *ahMarketView() const { return m_ah; }
    QZHKMarketHot *hotView() const { return m_hotView; }
    QZPopWindow *popWindow() const { return m_popWindow; }
    QObject *popWindowObject() const;
    QZShowView *showView() const { return m_showView; }
    QMenu *indexListMenu() const { return m_indexListMenu; }

    StockBlock hkMarkBlock;
    StockBlock hkMarkDealBlock;

    // The module shows or hides the page.
    void pageDidAppear();
    void pageWillDisappear();
    // Closes an open drop-down (the keyboard spirit's Esc).
    void closePopWindow();

    void marketTabViewDidSelectIndex(QZMarketTabView *bar, qint64 index) override;
    void qzPopWindowWillClosed(QZPopWindow *window) override;

    // Opens the industry (0) or concept (1) drop-down under the fold button.
    void openShowView(qint64 type, QAbstractButton *foldButton);
    void openIndexMenu(QAbstractButton *button);

private:
    void showChild(QZHKMarketLogic::Child child, bool upOnePixel);
    QWidget *viewOf(QZHKMarketLogic::Child child);
    // The shown child list's appear and disappear hooks.
    void appearShown();
    void disappearShown();

    QZHKMarketLogic m_logic;
    QZMarketTabView *m_bar = nullptr;
    QWidget *m_topMenu = nullptr;
    QWidget *m_contentView = nullptr;
    QPointer<QWidget> m_shown;
    QZSubHKStockVC *m_board = nullptr;
    QZHKMarketHot *m_hotView = nullptr;
    QZAHMarketVC *m_ah = nullptr;
    QZHKSectionList *m_section = nullptr;
    QPointer<QZPopWindow> m_popWindow;
    QPointer<QZShowView> m_showView;
    QPointer<QAbstractButton> m_foldButtons[2];
    QMenu *m_indexListMenu = nullptr;
    bool m_shownNow = false;
};
