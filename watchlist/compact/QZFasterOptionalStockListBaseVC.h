#pragma once

#include "uikit/ScreenLifetime.h"
#include "watchlist/compact/QZFasterOptionalListLogic.h"
#include "watchlist/compact/QZFasterOptionalStockListItemView.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPoint>

#include <memory>

class QMenu;
class QZSocketManager;

// One list of the compact watchlist: a scroll area of 40-pt rows painted by
// QZFasterOptionalStockListItemView, driven by QZFasterOptionalListLogic.
// Requests, pushes, subscriptions and timers go through the list's own
// screen lifetime, released when the list disappears.
class QZFasterOptionalStockListBaseVC : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr const char *kDragType = "MyTableCellViewDataType";
    static constexpr qint64 kScrollEndMs = 500;

    // services: the program's when left empty; tests give their own.
    explicit QZFasterOptionalStockListBaseVC(QWidget *parent = nullptr,
                                             QZFasterOptionalListLogic::Services services = {});
    ~QZFasterOptionalStockListBaseVC() override;

    QZFasterOptionalListLogic &logic() { return *m_logic; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    void setType(quint64 type) { m_logic->setType(type); }
    void setOptionalGroupTag(const QString &tag) { m_logic->setOptionalGroupTag(tag); }
    void setStockListHandle(std::function<void(const QZStockItem &)> h) { m_logic->handlers().stockListHandle = std::move(h); }
    void setStockListDetailsHandle(std::function<void(const QZStockItem &)> h) { m_logic->handlers().stockListDetailsHandle = std::move(h); }
    void setStockListDealHanle(std::function<void(const QZStockItem &)> h) { m_logic->handlers().stockListDealHanle = std::move(h); }
    void setStockHandleBlock(std::function<void()> h) { m_logic->handlers().stockHandleBlock = std::move(h); }

    void appear();
    void disappear();
    // Where the requests go; the program's connections when null.
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }

    // The row's rectangle in the viewport.
    QRect rowRect(qsizetype row) const;
    qsizetype rowAt(const QPoint &viewportPoint) const;
    bool isFlashing(qsizetype row) const;
    // The menu as it was built for the last right click (for tests).
    QMenu *lastMenu() const { return m_lastMenu; }
    // Opens the menu without running it (tests and the key path).
    QMenu *buildMenu();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    QZFasterOptionalListLogic::Services programServices();
    void installView();
    void updateScrollRange();
    void scrolled();
    void selectInTable(qsizetype row);
    QColor plainColor(qsizetype row) const;
    void scrollToRow(qsizetype row);

    qz::ScreenLifetime m_lifetime{this};
    std::unique_ptr<QZFasterOptionalListLogic> m_logic;
    // Rows in their flash colour, by row index, until the deadline ends them.
    QHash<qsizetype, QZFasterOptionalListLogic::Flash> m_flashing;
    qsizetype m_tableSelected = -1;
    qsizetype m_hoverRow = -1;
    QPoint m_pressPos;
    qsizetype m_pressRow = -1;
    bool m_scrolling = false;
    std::shared_ptr<QZScheduledTimer> m_scrollEnd;
    QMenu *m_lastMenu = nullptr;
    QZSocketManager *m_sockets = nullptr;
};
