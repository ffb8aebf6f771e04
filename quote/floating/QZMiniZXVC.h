#pragma once

#include "quote/floating/QZFloatingRowsLogic.h"
#include "uikit/ScreenLifetime.h"

#include <QAbstractScrollArea>
#include <QRect>

#include <functional>
#include <memory>

class QFontMetrics;
class QZSocketManager;

// The mini window's watchlist pop-up: the whole watchlist in four columns
// (code, name, price, change), priced by one snapshot each time it is shown
// and, with Level-2, by pushes for the rows on screen while it is shown. It
// tells its owner of a click on a row and of the mouse entering or leaving
// the rows.
class QZMiniZXVC : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int kWidth = 276;
    static constexpr int kHeight = 248;
    static constexpr int kRowHeight = 20;

    // services: what the caller leaves empty is the program's;
    // subscriptions: the shared service when null.
    explicit QZMiniZXVC(QWidget *parent = nullptr, QZFloatingRowsLogic::Services services = {},
                        qz::PushSubscriptionService *subscriptions = nullptr);
    ~QZMiniZXVC() override;

    QZFloatingRowsLogic &logic() { return *m_logic; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }

    std::function<void(bool inside)> mouseInEventBlock;
    std::function<void(const QZStockItem &stock)> mouseClickEventBlock;

    // Each showing asks the quotes again.
    void refreshAllStock() { m_logic->refreshAllStock(); }
    void reloadLocalStokList(const QString &name, const QVariantMap &userInfo);
    // The row at a point of the viewport, -1 for none.
    qsizetype rowAt(const QPoint &viewportPoint) const;
    void clickRow(qsizetype row);
    QPair<qsizetype, qsizetype> visibleRange() const;
    // A column's cell in a row (0 code, 1 name, 2 price, 3 change) and the
    // text it shows of a value, cut with an ellipsis only where it must be.
    static QRect cellRect(int column);
    static QString shownText(const QFontMetrics &metrics, int column, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QZFloatingRowsLogic::Services programServices();
    void reloadTable();
    void setHoverRow(qsizetype row);

    qz::ScreenLifetime m_lifetime;
    std::unique_ptr<QZFloatingRowsLogic> m_logic;
    QZSocketManager *m_sockets = nullptr;
    qsizetype m_hoverRow = -1;
};
