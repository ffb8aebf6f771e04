#pragma once

#include "market/lists/QZListPageLogic.h"
#include "market/widgets/QZMarketTabViewDelegate.h"
#include "market/widgets/QZShowView.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/popups/QZPopWindowDelegate.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QZMarketTabView;
class QZSectionListGridVC;
class QZStockListGridVC;

namespace qz {
class QZHotMarketContainer;
}

// What the US and the A-share pages share as a widget: the tab bar above
// the content area, which hosts the dashboard, the stock grid or the
// section grid as the logic says, and the pop window of the industry and
// concept drop-downs under their fold buttons.
class QZListPageVC : public QWidget, public QZMarketTabViewDelegate, public QZPopWindowDelegate
{
    Q_OBJECT
    // The keyboard spirit closes the open drop-down through it.
    Q_PROPERTY(QObject *popWindow READ popWindowObject)

public:
    static constexpr int kTopMenuHeight = 32;
    ~QZListPageVC() override;

    QZListPageLogic *pageLogic() const { return m_pageLogic; }
    QZMarketTabView *marketTabView() const { return m_bar; }
    qz::QZHotMarketContainer *hotView() const { return m_hot; }
    QZStockListGridVC *stockView() const { return m_stock; }
    QZSectionListGridVC *sectionView() const { return m_section; }
    QWidget *shownView() const { return m_shown; }
    QZPopWindow *popWindow() const { return m_popWindow; }
    QObject *popWindowObject() const;
    // The drop-down grid shown last.
    QZShowView *showView() const { return m_showView; }

    // The module shows or hides the page.
    void pageDidAppear();
    void pageWillDisappear();
    // Closes the open pop windows (the keyboard spirit's Esc, a hide).
    virtual void closePopWindows();

    void marketTabViewDidSelectIndex(QZMarketTabView *bar, qint64 index) override;
    void qzPopWindowWillClosed(QZPopWindow *window) override;

    // A fold button of the industry or concept tab.
    void openShowView(QZListPageLogic::Kind kind, QAbstractButton *foldButton);

protected:
    QZListPageVC(QZListPageLogic *logic, qz::QZHotMarketContainer *hot, QZStockListGridVC *stock,
                 QZSectionListGridVC *section, const QString &name, QWidget *parent);

    void paintEvent(QPaintEvent *event) override;

    // Screen rectangles with y up, from the bottom of the virtual desktop.
    static QRectF toYUp(const QRect &qtRect, double desktopBottom);
    static QRect fromYUp(const QRectF &rect, double desktopBottom);
    static double desktopBottom(const QWidget *widget);
    // A button's frame on the screen, y up.
    static QRectF buttonOnScreen(const QAbstractButton *button);
    // The available area of the screen holding the widget, y up.
    static QRectF availableArea(const QWidget *widget);
    // Whether the drop-down grids are kept from one opening to the next.
    virtual bool keepsShowViews() const { return false; }

    void closeShowViews();

    // The window opened last, of m_popWindows.
    QPointer<QZPopWindow> m_popWindow;
    QPointer<QZPopWindow> m_popWindows[2];
    QPointer<QZShowView> m_showView;

private:
    void showChild(QZListPageLogic::Child child, bool upOnePixel);
    QWidget *viewOf(QZListPageLogic::Child child) const;
    void appearShown();
    void disappearShown();
    QZShowView *gridFor(QZListPageLogic::Kind kind, const QVariantList &data, const QSizeF &size);

    QZListPageLogic *m_pageLogic;
    QZMarketTabView *m_bar = nullptr;
    QWidget *m_topMenu = nullptr;
    QWidget *m_contentView = nullptr;
    qz::QZHotMarketContainer *m_hot;
    QZStockListGridVC *m_stock;
    QZSectionListGridVC *m_section;
    QPointer<QWidget> m_shown;
    QPointer<QZShowView> m_keptGrids[2];
    QPointer<QAbstractButton> m_foldButtons[2];
    bool m_shownNow = false;
};
