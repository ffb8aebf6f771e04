#pragma once

#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"
#include "uikit/views/TableDetectionDelegate.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QWidget>

#include <memory>

class QZBorderlessWindow;
class QZMenuItem;
class QZMenuTableView;
class QZMenuWindowDelegate;
class QZScheduledTimer;
class RoundWindowFrameView;

// The kit's pop-up and context menu: a borderless pop-up window holding a
// one-column table of QZMenuItem rows, with hover highlighting, cascading
// submenus after a 0.15 s rest and a choice by a press. Screen points are
// Qt's (top left); the frame view reports window points y up.
class QZMenuWindowCtr : public QObject,
                        public TableDetectionDelegate,
                        public qz::QZTableDataSource,
                        public qz::QZTableDelegate
{
    Q_OBJECT

public:
    static constexpr double kRowHeight = 28;
    static constexpr double kETFRowHeight = 24;
    static constexpr double kSeparatorHeight = 8;
    static constexpr qint64 kSubmenuRestMs = 150;
    static inline const QString kRegionETFTitle = QStringLiteral("区域ETF");

    explicit QZMenuWindowCtr(QObject *parent = nullptr);
    ~QZMenuWindowCtr() override;

    QZBorderlessWindow *window() const { return m_window; }
    QZMenuTableView *tableView() const { return m_tableView; }
    RoundWindowFrameView *frameView() const;
    QWidget *headerBgView() const { return m_headerBgView; }

    QList<std::shared_ptr<QZMenuItem>> menuItems() const { return m_menuItems; }
    void setMenuItems(const QList<std::shared_ptr<QZMenuItem>> &items);

    // Not owned: the delegate must be a QObject, and is forgotten when it goes.
    QZMenuWindowDelegate *menuDelegate() const;
    void setMenuDelegate(QZMenuWindowDelegate *delegate);
    QZMenuWindowCtr *parentMenu() const { return m_parentMenu; }
    void setParentMenu(QZMenuWindowCtr *parent) { m_parentMenu = parent; }

    int mouseOverRow() const { return m_mouseOverRow; }

    QColor txtColor() const { return m_txtColor; }
    void setTxtColor(const QColor &color) { m_txtColor = color; }
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor &color);
    QColor hoverColor() const { return m_hoverColor; }
    void setHoverColor(const QColor &color) { m_hoverColor = color; }
    QColor highLightColor() const { return m_highLightColor; }
    void setHighLightColor(const QColor &color) { m_highLightColor = color; }
    QColor oddColor() const { return m_oddColor; }
    void setOddColor(const QColor &color) { m_oddColor = color; }
    QColor eventColor() const { return m_eventColor; }
    void setEventColor(const QColor &color) { m_eventColor = color; }

    bool isUSETF() const { return m_isUSETF; }
    void setIsUSETF(bool flag) { m_isUSETF = flag; }
    bool isLoginAreaCode() const { return m_isLoginAreaCode; }
    void setIsLoginAreaCode(bool flag) { m_isLoginAreaCode = flag; }
    bool isCancelIntervalBgColor() const { return m_isCancelIntervalBgColor; }
    void setIsCancelIntervalBgColor(bool flag) { m_isCancelIntervalBgColor = flag; }

    // Shown above the rows; the owner puts it into headerBgView. Not owned.
    QWidget *headerView() const { return m_headerView; }
    void setHeaderView(QWidget *view);
    double headerHeight() const { return m_headerHeight; }

    void popUpContextMenuAtPoint(const QPointF &screenPoint);
    // The side follows from the screen test; the argument is not used.
    void popUpSubmenuAtPoint(const QPointF &screenPoint, int side);
    // New rows, reopened at the last opening's point.
    void reloadData(const QList<std::shared_ptr<QZMenuItem>> &items);
    void highlightMenuItemAtIndex(int index);
    // The window's frame in screen coordinates; the width is the menu's.
    void setFrame(const QRectF &frame);
    void closeWindow();

    void displaySubmenuForRow(int row);
    void loadHeights();
    // Places the window for an opening at point; answers the overflow.
    bool loadHeightsWithWindowOrigin(const QPointF &point, bool isSubmenu);
    void flashHighlightForRowThenClose(int row);
    void resetMouseOverRowToAndClose(int row);
    void upTime();

    QPointF lastOrigin() const { return m_lastOrigin; }
    // The item whose submenu is open, nullptr when none.
    std::shared_ptr<QZMenuItem> openSubmenuItem() const { return m_openSubmenuItem; }
    bool isOpen() const;
    // The height the rows ask for.
    double measuredHeight(bool isSubmenu) const;

    // From the frame view, window points y up.
    void mouseMovedIntoLocation(const QPointF &location) override;
    void mouseMovedOutOfViewToLoc(const QPointF &location) override;
    void mouseDownAtLocation(const QPointF &location) override;
    void escapeKeyPressed() override;
    // Chooses the row under the pointer, as a press on it does.
    void returnKeyPressed() override;

    int numberOfRowsInTableView(QZTableView *tableView) override;
    double heightOfRow(QZTableView *tableView, int row) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    QWidget *rowViewForRow(QZTableView *tableView, int row) override;
    bool tableViewShouldSelectRow(QZTableView *tableView, int row) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOutContent();
    // The table row at a window point y up, -1 when none.
    int rowAtWindowPoint(const QPointF &location) const;
    QRectF screenFrame() const;
    void showWindow();
    void submenuClosed(QZMenuWindowCtr *submenu);
    // A choice of a row (not on its detail icon): the delegate hears of it
    // and the menu closes.
    void chooseRow(int row);
    // Closes this submenu alone; its parent stays open.
    void backToParent();

    QZBorderlessWindow *m_window;
    QWidget *m_content;
    QWidget *m_headerBgView;
    QZMenuTableView *m_tableView;
    QPointer<QWidget> m_borderView;
    QList<std::shared_ptr<QZMenuItem>> m_menuItems;
    QZMenuWindowDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateGuard;
    QPointer<QZMenuWindowCtr> m_parentMenu;
    int m_mouseOverRow = -1;
    QColor m_txtColor;
    QColor m_bgColor;
    QColor m_hoverColor;
    QColor m_highLightColor;
    QColor m_oddColor;
    QColor m_eventColor;
    bool m_isUSETF = false;
    bool m_isLoginAreaCode = false;
    bool m_isCancelIntervalBgColor = false;
    QPointer<QWidget> m_headerView;
    double m_headerHeight = 0;
    std::shared_ptr<QZScheduledTimer> m_subMenuTimer;
    std::shared_ptr<QZMenuItem> m_openSubmenuItem;
    bool m_movingBack = false;
    bool m_closing = false;
    QPointF m_lastOrigin;
};
