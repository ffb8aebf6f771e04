#pragma once

#include "uikit/views/QZScrollViewDelegate.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"
#include "uikit/views/QZTableViewEventDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class DrawViewBgColor;
class QLabel;
class QWidget;
class QZAlertRowColorTbView;
class QZButton;
class QZScrollView;
class QZSetterWindowCtr;
class QZSocketManager;
class QZStockItem;

namespace qz {
class QZMessageCentreModel;
}

// The message centre window: the five categories with their unread dots on
// the left, the selected category's messages on the right, more pages loaded
// as the member scrolls to the end. Price alerts offer buy and sell.
class QZMessageWC : public QObject,
                    public qz::QZTableDataSource,
                    public qz::QZTableDelegate,
                    public QZTableViewEventDelegate,
                    public QZScrollViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kCategoryCount = 5;
    static constexpr int kLeftWidth = 150;
    // The content of a message is 610 points wide at a 642-point table.
    static constexpr int kRightWidth = 642;
    static constexpr int kWindowHeight = 540;

    explicit QZMessageWC(QObject *parent = nullptr);
    ~QZMessageWC() override;

    // The category names, in the order of the counts.
    static const QStringList &categoryNames();

    // The program's manager until set (tests, the main window's own).
    void setSocketManager(QZSocketManager *sockets);
    qz::QZMessageCentreModel *model() const { return m_model.get(); }

    virtual QWidget *window();
    virtual void showWindow();
    virtual void close();
    virtual bool isWindowVisible() const;

    // Re-queries the unread counts: after a category switch, and after a
    // first page loaded on request.
    std::function<void()> msgBlock() const { return m_msgBlock; }
    void setMsgBlock(std::function<void()> block);

    // Opens the fast trade for a message's security, side 0 buy or 1 sell.
    using FastTradeHandler = std::function<void(const QZStockItem &stock, qint64 side)>;
    void setFastTradeHandler(FastTradeHandler handler) { m_fastTradeHandler = std::move(handler); }
    // A message's buy (0) or sell (1): the fast trade for its security, when
    // its attribute names one.
    void tradeFromMessage(qint64 row, qint64 side);

    // The five unread counts, in the order of categoryNames().
    virtual void setLeftRedDotArray(const QList<qint64> &counts);
    QList<qint64> leftRedDotArray() const;
    // Reloads the selected category from its first page; with true, runs
    // msgBlock once that page is in.
    virtual void refreshCurrentTabMessageInfo(bool callBlock);

    // Selects a category as a click on its row does.
    void selectCategory(qint64 row);
    // The settings window on its alerts page.
    void riskReminderJump();
    QZSetterWindowCtr *setterWindowCtr() const { return m_setterWindowCtr.get(); }

    QZAlertRowColorTbView *leftTabView() const { return m_leftTabView; }
    QZAlertRowColorTbView *rightTableView() const { return m_rightTableView; }
    QZScrollView *rightScrollView() const { return m_rightScrollView; }
    QWidget *bottonView() const { return m_bottonView; }
    QZButton *riskRemBtn() const { return m_riskRemBtn; }
    // The height the bottom bar is given: 30 on the risk warnings, else 0.
    int bottomHeight() const;

    // Table and scroll reports.
    int numberOfRowsInTableView(QZTableView *tableView) override;
    double heightOfRow(QZTableView *tableView, int row) override;
    QWidget *viewForTableColumn(QZTableView *tableView, int column, int row) override;
    QWidget *rowViewForRow(QZTableView *tableView, int row) override;
    void tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row) override;
    void tableViewSelectionDidChange(QZTableView *tableView) override;
    void scrollViewDidScroll(QZScrollView *scrollView) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    QZAlertRowColorTbView *makeTable(QZScrollView *scrollView, const QString &name);
    void layOutPanes();
    void paintCategoryRow(int row);
    void reloadMessages();
    void scrollingChanged();
    void pullAtEnd();

    std::unique_ptr<qz::QZMessageCentreModel> m_model;
    std::function<void()> m_msgBlock;
    FastTradeHandler m_fastTradeHandler;
    std::unique_ptr<QZSetterWindowCtr> m_setterWindowCtr;
    QPointer<QWidget> m_window;
    QZScrollView *m_leftScrollView = nullptr;
    QZAlertRowColorTbView *m_leftTabView = nullptr;
    QZScrollView *m_rightScrollView = nullptr;
    QZAlertRowColorTbView *m_rightTableView = nullptr;
    DrawViewBgColor *m_lineView = nullptr;
    QWidget *m_bottonView = nullptr;
    DrawViewBgColor *m_bottomLineView = nullptr;
    QZButton *m_riskRemBtn = nullptr;
};
