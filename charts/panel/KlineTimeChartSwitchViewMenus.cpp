// The chart panel's tool bar and right-click menus: the tool bar's place
// and its reports, the adjustment hot keys, and the menus built from
// qz::KlineRightMenuModel with what their choices do.

#include "charts/panel/KlineTimeChartSwitchView.h"

#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KlineToolBarVC.h"
#include "charts/panel/PanelSkin.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZTimeChart.h"
#include "common/QZColorHexString.h"
#include "common/QZMainWindowHook.h"
#include "session/config/QZClientConfig.h"
#include "uikit/popups/QZMenuItem.h"
#include "uikit/popups/QZMenuWindowCtr.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>

#include <map>

void KlineTimeChartSwitchView::_setupKlineToolBar()
{
    if (!m_model->isNeedVol())
        return;
    if (!m_klineToolBar) {
        m_klineToolBar = new KlineToolBarVC(QStringLiteral("KlineToolBarVC"), m_model->chartViewType(), m_midBgView);
        m_klineToolBar->setKCoordsType(m_rightMenuModel->kLineCoordsType());
        QPointer<KlineTimeChartSwitchView> self = this;
        m_klineToolBar->setFsCoordsReverseBlock([self] {
            if (self)
                self->_fsSuperimposeCoordsReverse();
        });
    }
    KlineToolBarVC *bar = m_klineToolBar;
    bar->currentView()->hide();
    bar->setChartViewType(m_model->chartViewType());
    bar->selectMainTechType(m_model->mainTechIdxType(), false);
    bar->setDelegate(this);
    QWidget *face = bar->currentView();
    face->setParent(m_midBgView);
    if (auto *view = qobject_cast<QZBaseView *>(face)) {
        view->setBackgroundColor(qz::panelColor(qz::kTheme_kline_subtitle_bg));
    } else {
        face->setAutoFillBackground(true);
        QPalette colours = face->palette();
        colours.setColor(QPalette::Window, qz::panelColor(qz::kTheme_kline_subtitle_bg));
        face->setPalette(colours);
    }
    face->setGeometry(0, 0, m_midBgView->width(), m_midBgView->height());
    face->show();
    // The K face stays hidden under the time-share strip.
    bar->setVisible(m_model->chartViewType() >= 2);
}

// ---- Tool bar -----------------------------------------------------------------------------

KlineToolBarVC *KlineTimeChartSwitchView::klineToolBar() const
{
    return m_klineToolBar;
}

void KlineTimeChartSwitchView::adjustRevertRights(qint64 target)
{
    // The tool bar stores the choice and reports it back; a panel without
    // one stores it itself.
    if (m_model->chartViewType() < 2)
        return;
    reqSaveKlineDraw();
    if (!m_klineToolBar) {
        target == 1 ? m_model->hotKeysForCtrB() : m_model->hotKeysForCtrA();
        return;
    }
    m_klineToolBar->selectRevertRightsType(m_model->klineFqType() == target ? 0 : target);
}

QList<qint64> KlineTimeChartSwitchView::kLineMainTechTypesforToolBar(KlineToolBarVC *toolBar)
{
    (void)toolBar;
    return qz::KlineTimeChartSwitchModel::allMainIndexTypes();
}

void KlineTimeChartSwitchView::klineToolBarCloseSuperimposeStock(KlineToolBarVC *toolBar, const QZStockItem &stock)
{
    (void)toolBar;
    klineToolBarCloseSuperimposeStock(stock);
}

void KlineTimeChartSwitchView::klineToolBarChooseRevertRightType(KlineToolBarVC *toolBar, qint64 type)
{
    (void)toolBar;
    if (type != m_model->klineFqType())
        reqSaveKlineDraw();
    m_model->klineToolBarChooseRevertRightType(type);
}

void KlineTimeChartSwitchView::klineToolBarChooseMainTechIdxType(KlineToolBarVC *toolBar, qint64 type)
{
    (void)toolBar;
    m_model->_selectMainTechIdxType(type);
}

void KlineTimeChartSwitchView::klineToolBarClickAdd(KlineToolBarVC *toolBar)
{
    (void)toolBar;
    if (QZKlineChart *chart = currentKlineView())
        chart->expandKline();
}

void KlineTimeChartSwitchView::klineToolBarClickMinus(KlineToolBarVC *toolBar)
{
    (void)toolBar;
    if (QZKlineChart *chart = currentKlineView())
        chart->shrinkKline();
}

void KlineTimeChartSwitchView::klineToolBarClickConfigWithType(KlineToolBarVC *toolBar, qint64 type)
{
    (void)toolBar;
    klineChartDidClickConfigVol(nullptr, type);
}

// ---- Right-click menu ------------------------------------------------------------------------

void KlineTimeChartSwitchView::setRightMenuServices(qz::KlineRightMenuServices services)
{
    m_rightMenuModel = std::make_unique<qz::KlineRightMenuModel>(std::move(services));
}

qz::KlineRightMenuContext KlineTimeChartSwitchView::rightMenuContext() const
{
    qz::KlineRightMenuContext context;
    context.chartViewType = m_model->chartViewType();
    context.securityCode = m_model->stockCode();
    context.marketType = m_model->marketType();
    context.stockType = m_model->stockType();
    context.isGreyMarket = m_model->isPreIpo();
    context.indexSuperimposeState = m_superimpose->indexSuperimposeState();
    context.industrySuperimposeState = m_model->industrySuperimposeState();
    context.relatedStockSuperimposeState = m_model->relatedStockSuperimposeState();
    return context;
}

void KlineTimeChartSwitchView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    // After the click is done: the window in front and the panel focused,
    // then the menu.
    QPointer<KlineTimeChartSwitchView> self = this;
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            self->window()->raise();
            self->window()->activateWindow();
            self->setFocus(Qt::MouseFocusReason);
            if (self->m_supportMenu)
                self->showRightMenu();
        },
        Qt::QueuedConnection);
}

void KlineTimeChartSwitchView::showRightMenu()
{
    if (!m_rightMenu) {
        m_rightMenu = new QMenu(this);
        m_rightMenu->setObjectName(QStringLiteral("rightMenu"));
    }
    m_rightMenu->clear();
    for (QObject *child : m_rightMenu->children())
        if (qobject_cast<QMenu *>(child))
            child->deleteLater();
    qz::applyPanelMenuColours(m_rightMenu);

    QPointer<KlineTimeChartSwitchView> self = this;
    const std::function<void(QMenu *, const QList<qz::KlineRightMenuItem> &)> fill =
        [&](QMenu *menu, const QList<qz::KlineRightMenuItem> &items) {
            std::map<int, QActionGroup *> groups;
            for (const qz::KlineRightMenuItem &item : items) {
                if (item.separator) {
                    menu->addSeparator();
                    continue;
                }
                QAction *action = nullptr;
                if (!item.submenu.isEmpty()) {
                    auto *sub = new QMenu(item.title, menu);
                    qz::applyPanelMenuColours(sub);
                    fill(sub, item.submenu);
                    action = menu->addMenu(sub);
                } else {
                    action = menu->addAction(item.title);
                    const qint64 tag = item.tag;
                    connect(action, &QAction::triggered, this, [self, tag] {
                        if (self)
                            self->rightMenuClick(tag);
                    });
                }
                // Submenu items carry their four-character codes as 32-bit
                // big-endian numbers.
                action->setData(item.tag);
                action->setCheckable(item.checkable);
                action->setChecked(item.checked);
                action->setEnabled(item.enabled);
                if (item.exclusiveGroup != 0) {
                    QActionGroup *&group = groups[item.exclusiveGroup];
                    if (!group)
                        group = new QActionGroup(menu);
                    group->addAction(action);
                }
            }
        };
    fill(m_rightMenu, m_rightMenuModel->items(rightMenuContext()));
    m_rightMenu->popup(QCursor::pos());
}

void KlineTimeChartSwitchView::rightMenuClick(qint64 tag)
{
    performRightMenuChoice(m_rightMenuModel->rightMenuClick(tag, rightMenuContext()));
}

void KlineTimeChartSwitchView::performRightMenuChoice(const qz::KlineRightMenuModel::Dispatch &dispatch)
{
    using Action = qz::KlineRightMenuModel::Action;
    const std::optional<QZStockItem> &stock = m_model->stockItem();
    QZKlineChart *chart = currentKlineView();
    switch (dispatch.action) {
    case Action::None:
        return;
    case Action::Trade:
        if (stock)
            QZMainWindowHook::swithToModuleWithStock(5, &*stock);
        return;
    case Action::AddOptionalGroup:
        if (stock)
            addOptionalGroupWithStock(*stock);
        return;
    case Action::AddZxStock:
        if (stock)
            QZMainWindowHook::popOptionalGroupWindowWithStock(*stock, 0);
        return;
    case Action::RemoveZxStock:
        removeZxStock(stock ? &*stock : nullptr);
        return;
    case Action::StockSuperimpose:
        _handleStockSuperimpose(dispatch.value);
        return;
    case Action::FullCoordinate:
        _updateFullCoordinate();
        return;
    case Action::KLineCoordsType:
        if (chart)
            chart->setCoordsType(dispatch.value);
        if (m_klineToolBar)
            m_klineToolBar->setKCoordsType(dispatch.value);
        return;
    case Action::KLineScaleTagsType:
        if (chart)
            chart->setScaleTagsType(dispatch.value);
        return;
    case Action::KLineDrawType:
        if (chart) {
            chart->setKDrawType(dispatch.value);
            chart->reDrawNoCalculate();
        }
        return;
    case Action::IntervalSelection:
        setKlineState(dispatch.value);
        return;
    case Action::SpecifiedSection:
        if (stock) {
            QZMainWindowHook::setCurrentSelectedStockItem(&*stock);
            QZMainWindowHook::holdControlR();
        }
        return;
    case Action::StockWarning:
        if (stock)
            QZMainWindowHook::stockWarning(*stock);
        return;
    case Action::AddStock:
        if (stock)
            m_rightMenuModel->addStock(*stock);
        return;
    case Action::RemoveStock:
        if (stock)
            m_rightMenuModel->removeStock(*stock);
        return;
    }
}

void KlineTimeChartSwitchView::showCustomRightMenu()
{
    if (!m_rightMenuWc) {
        const QZColorConfiger &colours = QZClientConfig::shareClientConfig()->colorConfiger();
        m_rightMenuWc = std::make_unique<QZMenuWindowCtr>();
        m_rightMenuWc->setMenuDelegate(this);
        m_rightMenuWc->setIsCancelIntervalBgColor(true);
        m_rightMenuWc->setTxtColor(QZColorHexString::colorWithHexString(colours.txtMainColor()));
        m_rightMenuWc->setBgColor(QZColorHexString::colorWithHexString(colours.menuOddColor()));
        m_rightMenuWc->setHighLightColor(QZColorHexString::colorWithHexString(colours.tableBgColor()));
        m_rightMenuWc->setHoverColor(QZColorHexString::colorWithHexString(QStringLiteral("64b5f6")));
        m_rightMenuWc->setFrame(QRectF(0, 0, 120, 40));
    }
    QList<std::shared_ptr<QZMenuItem>> items;
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    for (const qz::KlineCustomMenuRow &row : m_rightMenuModel->customMenuRows(rightMenuContext())) {
        auto item = QZMenuItem::initWithTitle(row.title);
        item->tag = row.tag;
        item->showIcon = true;
        item->showDetailIcon = false;
        if (!row.image.isEmpty()) {
            item->image = skin->imageForName(row.image);
            item->highlightedImage = skin->imageForName(row.highlightedImage);
        }
        items.append(item);
    }
    m_rightMenuWc->setMenuItems(items);
    m_rightMenuWc->popUpContextMenuAtPoint(QCursor::pos());
}

void KlineTimeChartSwitchView::popMenuDidClickItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item,
                                                   bool atDetailIcon)
{
    (void)atDetailIcon;
    if (menu != m_rightMenuWc.get() || !item)
        return;
    performRightMenuChoice(m_rightMenuModel->customMenuClick(item->tag, rightMenuContext()));
}

void KlineTimeChartSwitchView::_updateFullCoordinate()
{
    const bool full = m_rightMenuModel->isFsFullCoordinate();
    const qint64 t = m_model->chartViewType();
    if (t < 2 && m_klineToolBar)
        m_klineToolBar->setIsFullCoordinate(full);
    if (t == 0 && m_timeChartView)
        m_timeChartView->setIsFullCoordinate(full);
    else if (m_fiveDayTimeChartView)
        m_fiveDayTimeChartView->setIsFullCoordinate(full);
}

void KlineTimeChartSwitchView::removeZxStock(const QZStockItem *stock)
{
    if (stock)
        QZMainWindowHook::popOptionalGroupWindowWithStock(*stock, 1);
}

void KlineTimeChartSwitchView::addOptionalGroupWithStock(const QZStockItem &stock)
{
    // The group dialog is the watchlist's, above this floor: the main window
    // hosts it, in its add-to-chosen-groups form.
    QZMainWindowHook::popOptionalGroupWindowWithStock(stock, 3);
}
