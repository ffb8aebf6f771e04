#pragma once

#include "quote/detail/QZStockFastModel.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/views/QZTabViewDelegate.h"

#include <QMap>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QZTabView;
class QZTipsButton;
class QZWebWindowCtr;

namespace qz {

// The content panels the bar embeds but does not build: the news list (types
// 0, 1, 2), the warrant list (3) and the investment notes (4). Empty hooks
// give an empty panel of the content zone's size.
struct QZStockFastHooks
{
    std::function<QWidget *(const QZStockItem &stock, qint64 type, QWidget *parent)> makeNewsView;
    // refreshWithStock:type: of the news list.
    std::function<void(QWidget *view, const QZStockItem &stock, qint64 type)> refreshNewsView;
    // openWarrant: the warrant the member opens in the list.
    std::function<QWidget *(const QZStockItem &stock, std::function<void(const QZStockItem &)> openWarrant,
                            QWidget *parent)>
        makeWarrantView;
    std::function<void(QWidget *view, const QZStockItem &stock)> setWarrantModel;
    std::function<QWidget *(const QZStockItem &stock, QWidget *parent)> makeInvestNotes;
    std::function<void(QWidget *view)> refreshInvestNotes;
    // The company-profile window with the page's address (none: the window
    // without a page); the bar's own web window when empty.
    std::function<void(const std::optional<QUrl> &url)> showCompanyProfile;
};

} // namespace qz

// The bar under the chart panel of the detail page: a 30-point tab strip
// (the collapse button, one tab per content type of the security's market
// and type, and F10 for the company profile) over the selected content. It
// remembers its expanded state and content type in the member's
// preferences and its tab in the navigation stack's view state.
class QZStockFast : public QWidget, public QZTabViewDelegate
{
    Q_OBJECT

public:
    using ExpandBlock = std::function<void(bool expand, bool shouldUpdate)>;
    using DoubleClickWarrantBlock = std::function<void(const QZStockItem &)>;

    // fromFirstLogin: whether the first tab strip restores the tab of the
    // view saved at the last quit.
    static QZStockFast *initStockFastWithStock(const QZStockItem &stock,
                                               const qz::QZStockFastHooks &hooks = {},
                                               QWidget *parent = nullptr,
                                               bool fromFirstLogin = true);
    QZStockFast(const QZStockItem &stock, const qz::QZStockFastHooks &hooks = {},
                QWidget *parent = nullptr, bool fromFirstLogin = true);
    ~QZStockFast() override;

    // The content panels appear and disappear with it.
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    void refresh(const std::optional<QZStockItem> &stock, bool refreshWhenCodeChaged);
    void updateInfoBarState();
    bool isExpanded() const;
    void btnExpandAction();
    void F10Action();
    void tabViewDidSelectIndex(QZTabView *tabView, qint64 index) override;

    QList<qint64> types() const { return qz::QZStockFastModel::types(m_marketType, m_stockType); }
    QStringList tabTitles() const { return qz::QZStockFastModel::tabTitles(types()); }
    qint64 fastTypeWithIndex(qint64 index) const { return qz::QZStockFastModel::fastTypeWithIndex(types(), index); }
    QWidget *contentViewWithTapType(qint64 type);

    const QZStockItem &stockItem() const { return m_stockItem; }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    qint64 selectedType() const { return m_selectedType; }
    bool fromFirstLogin() const { return m_fromFirstLogin; }
    void setFromFirstLogin(bool fromFirstLogin) { m_fromFirstLogin = fromFirstLogin; }
    void setExpandBlock(ExpandBlock block) { m_expandBlock = std::move(block); }
    void setDoubleClickWarrantBlock(DoubleClickWarrantBlock block) { m_doubleClickWarrantBlock = std::move(block); }

    QZTabView *tabMenu() const { return m_tabMenu; }
    QZTipsButton *expandButton() const { return m_expandBtn; }
    QAbstractButton *f10Button() const { return m_f10Btn; }
    QWidget *f10Line() const { return m_f10Line; }
    QWidget *contentBgView() const { return m_contentBgView; }
    QZWebWindowCtr *f10WebWinCtrl() const { return m_f10WebWinCtrl.get(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _initUI();
    void setUpUI();
    void _layoutUI();
    void _refreshData(bool force);
    void _expandBottom(bool expand, bool shouldUpdate);
    void _updateMenuSelectedState();
    void decode();

    qz::QZStockFastHooks m_hooks;
    QZStockItem m_stockItem;
    // The security the shown tab was last filled for; empty until the first fill.
    bool m_filled = false;
    qint64 m_marketType = 3;
    qint64 m_stockType = -1;
    qint64 m_selectedType = 0;
    bool m_fromFirstLogin = true;
    ExpandBlock m_expandBlock;
    DoubleClickWarrantBlock m_doubleClickWarrantBlock;
    QWidget *m_tabBgView = nullptr;
    QWidget *m_contentBgView = nullptr;
    QZTabView *m_tabMenu = nullptr;
    QZTipsButton *m_expandBtn = nullptr;
    QAbstractButton *m_f10Btn = nullptr;
    QWidget *m_f10Line = nullptr;
    QMap<qint64, QPointer<QWidget>> m_contentViews;
    std::unique_ptr<QZWebWindowCtr> m_f10WebWinCtrl;
    QSize m_lastLayoutSize;
    qz::ScreenLifetime m_lifetime{this};
};
