/*
 * Runs the main window's search, from the field and its pop-up list of results to the page a
 * chosen result opens. Keys typed elsewhere in the window are led into the field by
 * keyboardElfDidInput; the field then reports rows, arrow moves and Enter back to the controller.
 * The highlighted row is kept in m_enertItem, which the list, the move handlers and the Enter
 * handler share and which _handleSearch reads for some result types, so it must be set first. The
 * result list outlives each pop-up window and is moved back to the main window before a pop-up is
 * deleted.
 */
#include "shell/mainwindow/QZMainWindowCtr.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "market/module/QZMarketTool.h"
#include "market/module/QZMarketVC.h"
#include "platform/QZDispatch.h"
#include "platform/QZNotificationCenter.h"
#include "screener/QZStrategyVC.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "shell/QZShortcutTable.h"
#include "shell/mainwindow/QZMainSearchRules.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/QZImageView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableView.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

Q_LOGGING_CATEGORY(lcMainWindowSearch, "lanzhou.mainwindow.search")

namespace {

constexpr int kQZMainSearchIconWidth = 23;
constexpr int kQZMainSearchFieldTopInset = 2;
constexpr const char *kQZMainSearchResultNotification = "KQZNotifySearchResult";

// A market page's drop-down, when the page has one (its "popWindow" property).
void qzMainSearchClosePagePop(QObject *page)
{
    if (!page)
        return;
    // A page without the property yields an invalid value, which converts to a null pointer, so
    // such pages are passed over without a special case.
    auto *pop = qobject_cast<QZPopWindow *>(page->property("popWindow").value<QObject *>());
    if (pop && pop->isOpen())
        pop->popDownWindow();
}

// The market page's jump takes its target in this form. Callers put "-1" where they have nothing
// to name: a block fills in code and name, a ranking list none of the three.
QVariantMap qzMainSearchMenu(const QString &code, const QString &name, const QString &type)
{
    return {{QStringLiteral("menuCode"), code},
            {QStringLiteral("menuName"), name},
            {QStringLiteral("menuType"), type}};
}

} // namespace

void QZMainWindowCtr::_setUpSearchView()
{
    // Does nothing when the field already exists or its holder is missing. The holder's old layout
    // is deleted next because a Qt widget accepts only one; deleting a null layout on the first
    // build has no effect.
    if (m_searchView || !m_searchBgView)
        return;
    // A rebuild after a teardown lays the new field out afresh.
    delete m_searchBgView->layout();
    QZSkinThemeManager *theme = QZSkinThemeManager::shareSkinManager();
    auto *view = new SearchView(m_searchBgView);
    view->setObjectName(QStringLiteral("searchView"));
    view->setOnlyStock(false);
    view->setDelegate(this);
    view->setSearchViewBacgroundColor(theme->colorForName(qz::kTheme_kmain_bg));
    m_searchView = view;

    // The magnifier fills the strip left of the field.
    auto *icon = new qz::QZImageView(m_searchBgView);
    icon->setObjectName(QStringLiteral("searchImgView"));
    // Without this flag Qt would not paint the palette's window colour behind the icon.
    icon->setAutoFillBackground(true);
    QPalette palette = icon->palette();
    palette.setColor(QPalette::Window, theme->colorForName(qz::kTheme_kmain_bg));
    icon->setPalette(palette);
    icon->setImage(theme->imageForName(QStringLiteral("QZCommon_icon_search")));
    icon->setFixedWidth(kQZMainSearchIconWidth);
    m_searchImgView = icon;

    auto *row = new QHBoxLayout(m_searchBgView);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(icon);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, kQZMainSearchFieldTopInset, 0, 0);
    column->setSpacing(0);
    column->addWidget(view);
    // The icon's width is fixed, so the stretch gives all remaining width to the field. The top
    // inset sits in the inner column so that it moves the field alone and not the icon.
    row->addLayout(column, 1);
}

void QZMainWindowCtr::PopWindow()
{
    if (!m_searchBgView)
        return;
    const QRect box(m_searchBgView->mapToGlobal(QPoint(0, 0)), m_searchBgView->size());
    QWidget *mainWindow = window();
    const bool fullScreen = mainWindow && mainWindow->isFullScreen();
    // Without a content view the pop-up falls back to the edge under the search box. Top plus
    // height is used because QRect::bottom() lies one less: top 10 and height 30 give 40, not 39.
    const int contentTop =
        m_winBgView ? m_winBgView->mapToGlobal(QPoint(0, 0)).y() : box.top() + box.height();
    const QPoint topLeft = qz::QZMainSearchRules::popTopLeft(box, fullScreen, contentTop);
    QZSearViewController *list = SearchViewVc();
    if (!m_popWindow) {
        auto *pop = new QZPopWindow(QRectF(0, 0, qz::QZMainSearchRules::kPopWidth,
                                           qz::QZMainSearchRules::kPopHeight),
                                    mainWindow);
        pop->setObjectName(QStringLiteral("searchPopWindow"));
        pop->setPopDelegate(this);
        // The list's ground is the window's: a border sets it apart.
        pop->setNeedBorderLine(true);
        pop->setContentView(list);
        m_popWindow = pop;
    }
    // Done for an existing pop-up as well, since the main window may have moved or changed to full
    // screen since the last search. The size set next is the full one; searchViewPopUpWindow then
    // shrinks it to the rows.
    m_popWindow->move(topLeft);
    list->setGeometry(0, 0, qz::QZMainSearchRules::kPopWidth, qz::QZMainSearchRules::kPopHeight);
}

// Created once with the main window as parent and hidden. PopWindow lends it to a pop-up as
// content, and searchViewPopDownWindow takes it back.
QZSearViewController *QZMainWindowCtr::SearchViewVc()
{
    if (!m_SearchViewVc) {
        // Held by the main window between pop-ups.
        auto *list = new QZSearViewController(window());
        list->setObjectName(QStringLiteral("SearchViewVc"));
        list->hide();
        list->setDelegate(this);
        m_SearchViewVc = list;
    }
    return m_SearchViewVc;
}

void QZMainWindowCtr::searchViewPopUpWindow(SearchView *view, const QList<QZSearchStockData> &rows)
{
    (void)view;
    PopWindow();
    if (!m_popWindow)
        return;
    QZSearViewController *list = SearchViewVc();
    // Back to the first row for each new answer. Enter then takes the first result, not a row
    // remembered from an earlier search.
    list->setSelectRow(0);
    // As tall as its rows, so no empty ground hangs under a short answer.
    const int shown = int(std::min<qsizetype>(rows.size(), QZSearViewController::kMaxRows));
    const QSize size(qz::QZMainSearchRules::kPopWidth,
                     qz::QZMainSearchRules::popHeight(shown, QZSearViewController::kRowHeight));
    // Replaces the full height PopWindow has just set. The rows are handed over before the window
    // opens, so it does not appear with the previous answer.
    m_popWindow->resize(size);
    list->setGeometry(QRect(QPoint(0, 0), size));
    list->setData(rows);
    m_popWindow->popUpWindow();
}

void QZMainWindowCtr::searchViewPopDownWindow(SearchView *view)
{
    (void)view;
    // After the field's own handling of the key has returned.
    const QPointer<QZMainWindowCtr> self(this);
    // The controller may be gone when the queued call runs, hence the guarded pointer.
    QZDispatch::mainAsync([self] {
        if (!self)
            return;
        if (QZPopWindow *pop = self->m_popWindow) {
            pop->popDownWindow();
            // The list stays for the next pop-up; the window goes.
            if (self->m_SearchViewVc && self->m_SearchViewVc->parent() == pop) {
                // The list must leave the pop-up before deleteLater takes effect, or it would be
                // deleted as the pop-up's child. Clearing m_popWindow makes the next PopWindow
                // build a new window.
                self->m_SearchViewVc->hide();
                self->m_SearchViewVc->setParent(self->window());
            }
            self->m_popWindow = nullptr;
            pop->deleteLater();
        }
        // Comes last because qzPopWindowWillClosed gives the focus to the main window. It also
        // runs when no pop-up was open.
        if (self->m_searchView)
            self->m_searchView->searchFiled()->setFocus(Qt::OtherFocusReason);
    });
}

void QZMainWindowCtr::searchViewEnterItem(SearchView *view)
{
    (void)view;
    QZSearViewController *list = SearchViewVc();
    const QList<QZSearchStockData> &data = list->data();
    if (data.isEmpty())
        return;
    // The remembered item counts only when it has a code and a row other than the first is
    // selected. If it was left over from an earlier search while row 0 is selected, the first
    // result is taken. After moving down to row 3 it is row 3's item.
    if (!m_enertItem || m_enertItem->code().isEmpty() || list->selectRow() == 0)
        m_enertItem = data.first();
    // A copy, so the choice stays the same while _handleSearch runs, whatever happens to the
    // member.
    const QZSearchStockData chosen = *m_enertItem;
    _handleSearch(chosen.searchType(), QZStockItem::itemWithSearchData(chosen));
}

namespace {

void qzMainSearchApply(QZSearViewController *list, const qz::QZMainSearchMove &move,
                       std::optional<QZSearchStockData> &enertItem)
{
    // A move that leads nowhere, or to a row the data does not hold, changes neither the selection
    // nor the scroll position nor the remembered item.
    if (!move.moves || move.row < 0 || move.row >= list->data().size())
        return;
    QZTableView *table = list->searchViewTbaleView();
    QZScrollView *scroll = list->scrollView();
    table->selectRowIndexes({move.row}, false);
    using Scroll = qz::QZMainSearchMove::Scroll;
    switch (move.scroll) {
    case Scroll::RowToVisible:
        table->scrollRowToVisible(move.row);
        break;
    case Scroll::ByOffset: {
        // The step is relative to what is visible now: an origin at 120 with dy 30 scrolls to 150.
        // The horizontal position is kept.
        const QPointF origin = table->visibleRect().topLeft();
        scroll->setContentOffset(QPointF(origin.x(), origin.y() + move.dy));
        break;
    }
    case Scroll::ToBottom:
        // The far end is clamped to the last screenful.
        scroll->setContentOffset(QPointF(0, table->height()));
        break;
    case Scroll::ToTop:
        scroll->setContentOffset(QPointF(0, 0));
        break;
    case Scroll::None:
        break;
    }
    // Keeps the remembered item equal to the highlighted row, which is what Enter opens.
    enertItem = list->data().at(move.row);
}

// The rows the list shows: it cuts long results.
int qzMainSearchRowCount(QZSearViewController *list)
{
    return list->numberOfRowsInTableView(list->searchViewTbaleView());
}

} // namespace

// This and the three handlers after it differ only in the rule they ask. The rule turns the
// selected row and the number of shown rows into a target row and a way of scrolling, and
// qzMainSearchApply carries it out.
void QZMainWindowCtr::searchViewMoveUpItem(SearchView *view)
{
    (void)view;
    QZSearViewController *list = SearchViewVc();
    qzMainSearchApply(list, qz::QZMainSearchRules::moveUp(list->selectRow(), qzMainSearchRowCount(list)),
                      m_enertItem);
}

void QZMainWindowCtr::searchViewMoveDownItem(SearchView *view)
{
    (void)view;
    QZSearViewController *list = SearchViewVc();
    qzMainSearchApply(list,
                      qz::QZMainSearchRules::moveDown(list->selectRow(), qzMainSearchRowCount(list)),
                      m_enertItem);
}

void QZMainWindowCtr::searchViewScrollPageDownItem(SearchView *view)
{
    (void)view;
    QZSearViewController *list = SearchViewVc();
    qzMainSearchApply(list,
                      qz::QZMainSearchRules::pageDown(list->selectRow(), qzMainSearchRowCount(list)),
                      m_enertItem);
}

void QZMainWindowCtr::searchViewScrollPageUpItem(SearchView *view)
{
    (void)view;
    QZSearViewController *list = SearchViewVc();
    qzMainSearchApply(list,
                      qz::QZMainSearchRules::pageUp(list->selectRow(), qzMainSearchRowCount(list)),
                      m_enertItem);
}

void QZMainWindowCtr::searchVcDidSelectedItem(QZSearViewController *list,
                                              const QZSearchStockData &row)
{
    (void)list;
    // Set before _handleSearch, whose indicator and ranking branches read the type from this
    // member and not from their arguments.
    m_enertItem = row;
    _handleSearch(row.searchType(), QZStockItem::itemWithSearchData(row));
    // Closing comes after the jump; qzPopWindowWillClosed then empties the field that
    // _handleSearch has just filled with the code.
    if (m_popWindow)
        m_popWindow->popDownWindow();
}

void QZMainWindowCtr::searchVcEnterItem(QZSearViewController *list, const QZSearchStockData *row)
{
    (void)list;
    // A null row leaves the earlier choice standing, so Enter still has an item to open.
    if (row)
        m_enertItem = *row;
}

void QZMainWindowCtr::searchVcAddSelectedItem(QZSearViewController *list, const QZStockItem &item)
{
    (void)list;
    if (QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager())
        manager->addStock(item);
}

void QZMainWindowCtr::searchVcRemoveSelectedItem(QZSearViewController *list,
                                                 const QZStockItem &item)
{
    (void)list;
    if (QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager())
        manager->removeStock(item);
}

// The parameter hides the method of the same name, so the main window has to be fetched through
// this->window().
void QZMainWindowCtr::qzPopWindowWillClosed(QZPopWindow *window)
{
    (void)window;
    // The field gives the focus up to the window and forgets its text.
    if (QWidget *mainWindow = this->window())
        mainWindow->setFocus(Qt::OtherFocusReason);
    if (m_searchView) {
        m_searchView->searchFiled()->setText(QString());
        m_searchView->clearBtn()->hide();
    }
}

void QZMainWindowCtr::_handleSearch(qint64 searchType, const QZStockItem &stock)
{
    if (m_searchView)
        m_searchView->searchFiled()->setText(stock.codeShowed());
    switch (searchType) {
    case QZSearchStockData::kSecurity: {
        QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
        // Without a manager the list is empty and nothing is saved for previous and next. With A,
        // B and C in it, choosing B starts the walk at B; choosing D opens D but starts the walk
        // at A.
        const QList<QZStockItem> watchlist =
            manager ? manager->itemQueryOptional() : QList<QZStockItem>();
        // Previous and next walk the watchlist: from the stock when it holds
        // it, else from its first stock.
        if (manager && manager->isExist(stock.securityCode()))
            QZMarketTool::saveMarketListArrM(watchlist, stock);
        else if (!watchlist.isEmpty())
            QZMarketTool::saveMarketListArrM(watchlist, watchlist.first());
        swithToModule(kStockModule, stock);
        break;
    }
    case QZSearchStockData::kIndicator:
        // The type comes from the remembered item, so a caller must have set it to the chosen row
        // beforehand. With none set, nothing is posted.
        if (m_enertItem)
            _distributeSearchType(m_enertItem->type());
        break;
    case QZSearchStockData::kBlock: {
        qCInfo(lcMainWindowSearch).noquote() << QStringLiteral("选择行业概念板块列表：%1").arg(stock.name());
        const qz::QZMainSearchJump jump = qz::QZMainSearchRules::blockJump(stock.dataType());
        // The market page is pointed at the block before its module is shown. The module is
        // switched even when the page is absent, and without a stock, as a block is a list.
        if (QZMarketVC *market = marketVc())
            market->jumpToFirstMenu(jump.firstMenu, jump.secondMenu,
                                    qzMainSearchMenu(stock.securityCode(), stock.name(),
                                                     QStringLiteral("-1")));
        swithToModule(kMarketModule, std::nullopt);
        break;
    }
    case QZSearchStockData::kRankingList:
        if (m_enertItem)
            _jumpToMarketListZdfOrder(m_enertItem->type());
        break;
    default:
        break;
    }
}

void QZMainWindowCtr::_distributeSearchType(qint64 type)
{
    QZNotificationCenter::defaultCenter()->post(QLatin1String(kQZMainSearchResultNotification),
                                                QVariant::fromValue(type));
}

void QZMainWindowCtr::_jumpToMarketListZdfOrder(qint64 listCode)
{
    using Rules = qz::QZMainSearchRules;
    const qz::QZMainSearchJump jump = Rules::rankingJump(listCode);
    const QString sortKey = QLatin1String(Rules::kRankingSortKey);
    // A strategy list ends here: it belongs to another module and needs neither the shared sort
    // settings nor the market menus. The page is asked for only after the switch.
    if (jump.reload == qz::QZMainSearchJump::Reload::Strategy) {
        swithToModule(kStrategyModule, std::nullopt);
        if (QZStrategyVC *strategy = strategyVC())
            strategy->reloadTableData(listCode, sortKey, 1);
        return;
    }
    QZMarketVC *market = marketVc();
    // Only some rankings reload the market table, but the sort settings and the menu jump below
    // apply to every ranking that reaches this point. The settings are stored before the jump, so
    // a page that reads them during it finds the new order.
    if (jump.reload == qz::QZMainSearchJump::Reload::Market && market)
        market->reloadTableData(listCode, sortKey, 1);
    QZMarketTool::shareTool()->setSortKey(sortKey);
    QZMarketTool::shareTool()->setSortAsc(QLatin1String(Rules::kRankingSortOrder));
    if (market)
        market->jumpToFirstMenu(jump.firstMenu, jump.secondMenu,
                                qzMainSearchMenu(QStringLiteral("-1"), QStringLiteral("-1"),
                                                 QStringLiteral("-1")));
    swithToModule(kMarketModule, std::nullopt);
}

void QZMainWindowCtr::keyboardElfDidInput(QZKeyboardElf *elf, QKeyEvent *event)
{
    (void)elf;
    QWidget *mainWindow = window();
    if (!event || !mainWindow || !m_searchView)
        return;
    // A widget that takes text keeps its keys; otherwise typing there would be pulled into the
    // search field.
    if (isTextInputWidget(mainWindow->focusWidget()))
        return;
    // Esc, Delete and the other keys of the shortcut table are its own.
    if (qz::QZShortcutTable::hasRowForKey(event->key(), event->modifiers(), shortcutContext()))
        return;
    // Return has no text to search for, so it must not open an empty search.
    if (event->text() == QLatin1String("\r"))
        return;
    TextFiledCursorSet *field = m_searchView->searchFiled();
    // Backspace outside the field has nothing to delete and would only clear the field and steal
    // the focus.
    if (event->key() == Qt::Key_Backspace && QApplication::focusWidget() != field)
        return;
    if (QZMarketVC *market = marketVc()) {
        // An open drop-down on either page is closed first, so it does not stay up beside the
        // search results.
        qzMainSearchClosePagePop(market->hkMarketVc());
        qzMainSearchClosePagePop(market->usMarketVC());
    }
    field->setText(QString());
    // The key then reaches the field and starts a new search.
    field->setFocus(Qt::OtherFocusReason);
}
