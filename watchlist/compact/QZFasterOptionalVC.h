#pragma once

#include "session/records/QZStockItem.h"
#include "uikit/views/QZDrawViewiewDelegate.h"
#include "watchlist/compact/QZFasterOptionalListLogic.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class DrawViewBgColor;
class QMenu;
class QToolButton;
class QZFasterOptionalStockListBaseVC;
class QZOptionalTabViewVC;

// The compact watchlist panel beside the stock detail page and in the trade
// cards: the member's groups as tabs over one compact list per group kind
// (全部, 港股, 美股, 沪深 and the chosen user group). A click hands the stock
// to the host; the host tells it the stock it shows.
class QZFasterOptionalVC : public QWidget, public QZDrawViewiewDelegate
{
    Q_OBJECT
    // Read by the trade cards' copy, which may not name this class.
    Q_PROPERTY(quint64 type READ type)

public:
    static constexpr int kBandHeight = 30;

    // services: given to every list (tests replace parts).
    explicit QZFasterOptionalVC(QWidget *parent = nullptr, quint64 type = 0,
                                QZFasterOptionalListLogic::Services services = {});
    ~QZFasterOptionalVC() override;

    quint64 type() const { return m_type; }
    void setType(quint64 type) { m_type = type; }
    bool isShowDelBtn() const { return m_isShowDelBtn; }
    void setIsShowDelBtn(bool show);
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    const std::optional<QZStockItem> &stockItem() const { return m_stockItem; }
    void setStockItem(const QZStockItem &stock) { m_stockItem = stock; }

    void setFastHandleBlock(std::function<void(const QString &)> block) { m_fastHandle = std::move(block); }
    void setFastOpHandle(std::function<void(const QZStockItem &)> block) { m_fastOp = std::move(block); }
    void setFastOpDealHandle(std::function<void(const QZStockItem &)> block) { m_fastOpDeal = std::move(block); }
    void setFastOpDetailsHandle(std::function<void(const QZStockItem &)> block) { m_fastOpDetails = std::move(block); }

    // The host's screen is shown or gone: the shown list takes or drops its
    // requests, pushes and subscriptions.
    void appear();
    void disappear();
    void lockStateChanged(bool) {}

    void changeSelectStock(const QZStockItem &stock);
    void refreshAllStock();
    void BMPManualRefreshData();
    void reqZXStockList();
    void fromSupViewRemAction();

    // Selects a group by id (a tab pick) and keeps it as the member's group.
    void selectedOneItem(const QString &groupId);
    // Shows a group without storing it: the start's 全部 and a reload's
    // re-showing are no choice of the member's, and the list window opens
    // on the group stored under the same key.
    void showGroup(const QString &groupId);
    int getTypeViewNumFromGroupId(const QString &groupId) const;
    // Rebuilds the group strip from the manager's groups.
    void fastOptionalTabViewCount();
    void stockWhiteListQueryNotification();
    void reloadStockList();
    void deleteGroup(const QString &tag, const QString &index);

    QZOptionalTabViewVC *tabViewVC() const { return m_tabViewVC; }
    QToolButton *delBtn() const { return m_delBtn; }
    DrawViewBgColor *topMenuView() const { return m_topMenuView; }
    const QList<QZFasterOptionalStockListBaseVC *> &viewControllers() const { return m_lists; }
    // The list in the content area.
    QZFasterOptionalStockListBaseVC *shownList() const;
    qsizetype shownListIndex() const { return m_shownIndex; }
    QString lastSaveTabViewTag() const { return m_lastSaveTabViewTag; }
    // The band's clipboard menu as it was last built.
    QMenu *clipboardMenu();
    void minutesItemClick(int tag);

    void drawViewActionRightMouseUp(DrawViewBgColor *view, QMouseEvent *event) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void configUI();
    void layoutBand();
    void showList(qsizetype index);
    void scrollTabViewToSelectedItem();

    quint64 m_type = 0;
    bool m_isShowDelBtn = false;
    bool m_shown = false;
    QString m_identifier;
    std::optional<QZStockItem> m_stockItem;
    std::function<void(const QString &)> m_fastHandle;
    std::function<void(const QZStockItem &)> m_fastOp;
    std::function<void(const QZStockItem &)> m_fastOpDeal;
    std::function<void(const QZStockItem &)> m_fastOpDetails;

    DrawViewBgColor *m_topMenuView = nullptr;
    QWidget *m_topLine = nullptr;
    QWidget *m_contentView = nullptr;
    QToolButton *m_delBtn = nullptr;
    QZOptionalTabViewVC *m_tabViewVC = nullptr;
    QList<QZFasterOptionalStockListBaseVC *> m_lists;
    qsizetype m_shownIndex = 0;
    qsizetype m_marketTab = 0;
    QString m_lastSaveTabViewTag;
    bool m_needUpdateSelectItem = false;
    QPointer<QMenu> m_minutesKMenu;
};
