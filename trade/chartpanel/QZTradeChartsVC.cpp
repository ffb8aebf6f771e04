/*
 * Runs a trade card's chart panel: a strip with search box, stock name and buttons above two
 * charts, of which the current style shows one. The contents are built once, on first show or when
 * a call needs them; a stock set earlier is only stored until then. Typed searches, Return and
 * list clicks end in chooseRow, which passes the stock through setStockItem to the chart, the
 * strip and the delegate. Style changes pass through InitializeStyleTypeKline. m_appeared holds
 * the one chart that has been told it is on screen, and showChart hands that role over.
 */
#include "trade/chartpanel/QZTradeChartsVC.h"

#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KLineTimeChartFactory.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZTimeChart.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZDispatch.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "trade/cards/QZPanelClipboard.h"
#include "trade/cards/QZPanelMenu.h"
#include "trade/chartpanel/DealChartsDelegate.h"
#include "trade/chartpanel/QZChartsStyleVC.h"
#include "trade/chartpanel/QZTradeChartsLogic.h"
#include "uikit/QZStackArea.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZMultiSelSegmentView.h"
#include "uikit/views/QZTableView.h"
#include "uikit/views/QZTipsButton.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

using ChartsLogic = QZTradeChartsLogic;

namespace {

constexpr int kChartsStrip = int(ChartsLogic::kStripHeight);
constexpr int kChartsButtonSide = 30;
constexpr int kChartsSearchLeft = 10;
// 10 pt wider than the original's box: this font's digits are wider, and
// five of them must show beside the clear button.
constexpr int kChartsSearchWidth = 75;
constexpr int kChartsSearchHeight = 20;

QColor chartsColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

} // namespace

QZTradeChartsVC::QZTradeChartsVC(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZTradeChartsVC"));
    // Loading comes first because shownChart is null until the charts exist. If loading has
    // already started the chart, the showChart call here does not start it a second time.
    m_lifetime.setAppearHandler([this] {
        loadViewIfNeeded();
        m_lifetime.observe(QStringLiteral("KQZNotificaitonLev2Switch"),
                           [this](const QZNotification &n) { lev2SwitchAction(n.userInfo); });
        showChart(shownChart());
    });
    m_lifetime.setDisappearHandler([this] {
        if (m_appeared)
            m_appeared->viewWillDisappear();
        // Cleared so that the next appearance starts the chart again; showChart starts one only
        // while this is null.
        m_appeared = nullptr;
    });
}

QZTradeChartsVC::~QZTradeChartsVC()
{
    // Child widgets are destroyed after this body, in the QWidget destructor. The search view and
    // pop-ups call this panel as their delegate, so those links are cut while the panel is still
    // whole, and the style pop-up leaves the window stack it was pushed on.
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    if (m_searchView)
        m_searchView->setDelegate(nullptr);
    if (m_popWindow)
        m_popWindow->setPopDelegate(nullptr);
    if (m_stylePopWindow) {
        m_stylePopWindow->setPopDelegate(nullptr);
        QZStackArea::shareStackManager()->popWindow(m_stylePopWindow);
    }
}

QZTradeChartsVC *QZTradeChartsVC::initWithTradeChartsStockItem(const QZStockItem &stockItem,
                                                               qint64 panelStyle)
{
    auto *panel = new QZTradeChartsVC();
    // Nothing is loaded yet, so the stock is only stored, with no report; the charts and the strip
    // are built from it later. The panel has no parent until the caller gives it one.
    panel->setStockItem(stockItem);
    panel->setSelectIndex(panelStyle);
    return panel;
}

const QZStockItem &QZTradeChartsVC::stockItem() const
{
    // A static empty item lets the method return a reference even without a stock. A reference to
    // the real stock changes with the next setStockItem.
    static const QZStockItem none;
    return m_stockItem ? *m_stockItem : none;
}

void QZTradeChartsVC::setSockets(QZSocketManager *sockets)
{
    // Kept as well as passed on, because a chart built later takes it from here.
    m_sockets = sockets;
    for (KLineTimeChartFactory *chart : {m_fsView.data(), m_dayView.data()}) {
        if (chart)
            chart->setSockets(sockets);
    }
}

KLineTimeChartFactory *QZTradeChartsVC::fsView() const
{
    return m_fsView;
}

KLineTimeChartFactory *QZTradeChartsVC::dayView() const
{
    return m_dayView;
}

QZPopWindow *QZTradeChartsVC::popWindow() const
{
    return m_popWindow;
}

QZPopWindow *QZTradeChartsVC::stylePopWindow() const
{
    return m_stylePopWindow;
}

KLineTimeChartFactory *QZTradeChartsVC::shownChart() const
{
    // Null before loading, so callers check the result or build the charts first.
    return ChartsLogic::showsDayView(m_selectIndex) ? m_dayView.data() : m_fsView.data();
}

void QZTradeChartsVC::loadViewIfNeeded()
{
    if (m_loaded)
        return;
    // Set before the building starts, so a call to loadViewIfNeeded from within viewDidLoad
    // returns instead of building everything twice.
    m_loaded = true;
    viewDidLoad();
}

void QZTradeChartsVC::showEvent(QShowEvent *event)
{
    loadViewIfNeeded();
    QWidget::showEvent(event);
}

void QZTradeChartsVC::viewDidLoad()
{
    // The order matters: the strip is the parent of the buttons and labels, a stock must be
    // present before the charts are made, and the search box must exist before showCode writes
    // into it. Layout comes last, as it touches all of these.
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_topView = new DrawViewBgColor(QRect(0, 0, width(), kChartsStrip), chartsColor("kTheme_entrust_tit"), this);
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->setDelegate(this);
    m_topLineView = new QWidget(m_topView);
    m_topLineView->setObjectName(QStringLiteral("topLineView"));
    m_topLineView->setAutoFillBackground(true);
    QPalette line = m_topLineView->palette();
    line.setColor(QPalette::Window, chartsColor("kTheme_f_main"));
    m_topLineView->setPalette(line);
    // The line covers the strip's lowest pixel row; clicks there must still reach the strip for
    // focus and the context menu.
    m_topLineView->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_delBtn = new QToolButton(m_topView);
    m_delBtn->setObjectName(QStringLiteral("delBtn"));
    m_delBtn->setAutoRaise(true);
    m_delBtn->setIcon(QIcon(skin->imageForName(QStringLiteral("QZPanel_closed"))));
    connect(m_delBtn, &QToolButton::clicked, this, &QZTradeChartsVC::removeSelfAction);

    m_setStyleBtn = new QZTipsButton(QRect(), skin->imageStringForName(QStringLiteral("QZStock_Panel_setter")),
                                     QStringLiteral("切换样式"), QSizeF(55, 20), m_topView);
    m_setStyleBtn->setObjectName(QStringLiteral("setStyleBtn"));
    // The block is held by the button, so it checks a guarded pointer that turns null once the
    // panel is gone.
    QPointer<QZTradeChartsVC> self(this);
    m_setStyleBtn->setClickBlock([self](QZTipsButton *button) {
        if (self)
            self->changeStyleAction(button);
    });
    m_delBtn->setVisible(m_isShowDelBtn);

    m_stockName = new QLabel(m_topView);
    m_stockName->setObjectName(QStringLiteral("stockName"));
    QPalette name = m_stockName->palette();
    name.setColor(QPalette::Window, chartsColor("kTheme_f_main"));
    name.setColor(QPalette::WindowText, chartsColor("kTheme_t_main"));
    m_stockName->setPalette(name);
    QFont nameFont = m_stockName->font();
    nameFont.setPixelSize(12);
    m_stockName->setFont(nameFont);

    // From here on m_stockItem has a value, which the dereferences below rely on. A stock set
    // before loading is kept.
    if (!m_stockItem)
        m_stockItem = ChartsLogic::defaultStock();
    setUpKlineTimeChartView();
    loadSearchView();
    showCode(*m_stockItem);
    m_searchView->clearBtn()->show();
    m_stockName->setText(m_stockItem->name());
    // Built while the panel may already show: children made now show only when told.
    for (QWidget *child : {static_cast<QWidget *>(m_topView), m_topLineView, static_cast<QWidget *>(m_stockName),
                           static_cast<QWidget *>(m_setStyleBtn), m_searchHolder,
                           static_cast<QWidget *>(m_searchView)})
        child->show();
    layOutStrip();
}

void QZTradeChartsVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize can arrive before loading, when the strip's widgets do not exist yet. viewDidLoad
    // ends with the same layout, so that size is not lost.
    if (m_loaded)
        layOutStrip();
}

void QZTradeChartsVC::layOutStrip()
{
    const int w = width();
    m_topView->setGeometry(0, 0, w, kChartsStrip);
    m_topLineView->setGeometry(0, kChartsStrip - 1, w, 1);
    // The style button's place is counted from the right edge with two button widths, so it stays
    // put even when the close button is hidden.
    m_delBtn->setGeometry(w - kChartsButtonSide, 0, kChartsButtonSide, kChartsButtonSide);
    m_setStyleBtn->setGeometry(w - 2 * kChartsButtonSide, 0, kChartsButtonSide, kChartsButtonSide);
    m_searchHolder->setGeometry(kChartsSearchLeft, (kChartsStrip - kChartsSearchHeight) / 2,
                                kChartsSearchWidth, kChartsSearchHeight);
    const int nameLeft = kChartsSearchLeft + kChartsSearchWidth + 8;
    // The name takes what is left between box and buttons. At a width of 400 it starts at 10 + 75
    // + 8 = 93 and is 400 - 60 - 93 - 4 = 243 wide; at 157 or less it shrinks to 0 rather than
    // going negative.
    m_stockName->setGeometry(nameLeft, 0, std::max(0, w - 2 * kChartsButtonSide - nameLeft - 4), kChartsStrip);
    const QRect chartArea(0, kChartsStrip, w, std::max(0, height() - kChartsStrip));
    // The hidden chart is sized too, so it already fits when the style changes.
    for (KLineTimeChartFactory *chart : {m_fsView.data(), m_dayView.data()}) {
        if (chart)
            chart->setGeometry(chartArea);
    }
}

// ---- Charts ---------------------------------------------------------------------------

void QZTradeChartsVC::setUpKlineTimeChartView()
{
    const QZStockItem &stock = stockItem();
    // Builds whichever chart is absent, both on first load, and then shows the one that
    // m_selectIndex asks for. After loading with style 1 that is the day chart, despite the
    // method's name.
    if (!m_fsView) {
        m_fsView = KLineTimeChartFactory::chartWithType(ChartsLogic::kTimeShareKind, stock, true, false, this);
        m_fsView->setObjectName(QStringLiteral("fsView"));
        m_fsView->setSockets(m_sockets);
    }
    if (!m_dayView) {
        // The factory's kind for the day chart is 2 while its style number is 1; the two
        // numberings must not be mixed.
        m_dayView = KLineTimeChartFactory::chartWithType(ChartsLogic::kDayKind, stock, true, false, this);
        m_dayView->setObjectName(QStringLiteral("dayView"));
        m_dayView->setSockets(m_sockets);
    }
    KLineTimeChartFactory *shown = shownChart();
    (shown == m_fsView ? m_dayView : m_fsView)->hide();
    showChart(shown);
    // The chart may have been hidden while the stock changed, since setStockItem updates just the
    // current one, so it is given the stock again here.
    if (m_stockItem)
        shown->resetStockWithItem(*m_stockItem);
}

void QZTradeChartsVC::setUpKlineDayView()
{
    // Loading normally has built this chart already; this covers the case where it is absent.
    if (!m_dayView) {
        m_dayView = KLineTimeChartFactory::chartWithType(ChartsLogic::kDayKind, stockItem(), true, false, this);
        m_dayView->setObjectName(QStringLiteral("dayView"));
        m_dayView->setSockets(m_sockets);
    }
    showChart(m_dayView);
    if (m_stockItem)
        m_dayView->resetStockWithItem(*m_stockItem);
}

void QZTradeChartsVC::showChart(KLineTimeChartFactory *chart)
{
    if (!chart)
        return;
    // Sized before it is shown, so it does not appear first at an old size.
    chart->setGeometry(0, kChartsStrip, width(), std::max(0, height() - kChartsStrip));
    chart->show();
    // Only the chart on screen keeps its requests and pushes.
    if (m_appeared && m_appeared != chart) {
        // The old chart is told to stop before the new one starts, so two charts are not active at
        // once.
        m_appeared->viewWillDisappear();
        m_appeared = nullptr;
    }
    // While the panel is off screen the chart is made visible as a widget but not started; the
    // appear handler calls this method again. The same chart shown twice is not started twice.
    if (m_lifetime.isShown() && !m_appeared) {
        m_appeared = chart;
        chart->viewWillAppear();
    }
}

void QZTradeChartsVC::InitializeStyleTypeKline(qint64 style)
{
    // Loads with the old style first, then switches. Without this the search box and charts used
    // below might not exist.
    loadViewIfNeeded();
    m_selectIndex = style;
    // The other chart is hidden here because showChart does not hide it. Values other than 0 and 1
    // leave the charts alone but are still stored and reported.
    if (style == 1) {
        if (m_fsView)
            m_fsView->hide();
        setUpKlineDayView();
    } else if (style == 0) {
        if (m_dayView)
            m_dayView->hide();
        setUpKlineTimeChartView();
    }
    report();
}

void QZTradeChartsVC::ChartStyleSelectType(qint64 style)
{
    // A click in the picker takes the same path as a style set by the card, so the delegate hears
    // of both.
    InitializeStyleTypeKline(style);
}

void QZTradeChartsVC::refreshChartsData()
{
    if (!m_stockItem)
        return;
    // Gives the current chart the same stock again. Nothing is reported, as neither stock nor
    // style changes.
    if (KLineTimeChartFactory *chart = shownChart())
        chart->resetStockWithItem(*m_stockItem);
}

void QZTradeChartsVC::setStockItem(const QZStockItem &stockItem)
{
    // The explicit optional selects the other overload; passing the plain item would call this
    // method again without end. It also makes a copy, so a caller may pass *m_stockItem itself, as
    // lev2SwitchAction does.
    setStockItem(std::optional<QZStockItem>(stockItem));
}

void QZTradeChartsVC::setStockItem(const std::optional<QZStockItem> &stockItem)
{
    m_stockItem = stockItem;
    // Clearing the stock leaves the charts and the strip as they were and reports nothing. Before
    // loading, the stored value is enough, as viewDidLoad reads it.
    if (!stockItem || !m_loaded)
        return;
    // Only the chart of the current style; the other catches up when shown.
    if (m_fsView && m_selectIndex == 0) {
        // The flag goes in before the reset, so the chart already has it when the stock arrives.
        m_fsView->setChangeKlineType(true);
        m_fsView->resetStockWithItem(*stockItem);
    }
    if (m_dayView && m_selectIndex == 1) {
        m_dayView->setChangeKlineType(true);
        m_dayView->resetStockWithItem(*stockItem);
    }
    showCode(*stockItem);
    m_searchView->show();
    m_stockName->setText(stockItem->name());
    // Last, so that the delegate finds the chart, code and name already updated.
    report();
}

void QZTradeChartsVC::report()
{
    // Without a stock the delegate receives the empty item from stockItem(), not a null.
    if (m_delegate)
        m_delegate->tradeChartsViewDidSelectType(this, m_selectIndex, stockItem());
}

void QZTradeChartsVC::showCode(const QZStockItem &stockItem)
{
    // Needs the search view, so callers either load the panel first or have checked m_loaded.
    TextFiledCursorSet *field = m_searchView->searchFiled();
    field->setText(rangeOfString(stockItem));
    // The narrow box shows the code from its first digit.
    field->setCursorPosition(0);
}

QString QZTradeChartsVC::rangeOfString(const QZStockItem &stockItem)
{
    return ChartsLogic::rangeOfString(stockItem.securityCode());
}

void QZTradeChartsVC::lev2SwitchAction(const QVariantMap &userInfo)
{
    // A missing key reads as false. When reading is allowed, setting the same stock again makes
    // the current chart reload, and the delegate gets a report as well.
    if (userInfo.value(QStringLiteral("canReadLv2")).toBool() && m_stockItem)
        setStockItem(*m_stockItem);
}

// ---- Search ---------------------------------------------------------------------------

void QZTradeChartsVC::loadSearchView()
{
    if (m_searchView)
        return;
    // The holder in the edit frame's colour shows as the box's 1-pt border.
    auto *holder = new DrawViewBgColor(QRect(), chartsColor("kTheme_f_edit"), m_topView);
    holder->setObjectName(QStringLiteral("searchHolder"));
    m_searchHolder = holder;
    m_searchView = new SearchView(holder);
    m_searchView->setObjectName(QStringLiteral("searchView"));
    m_searchView->searchFiled()->setResponDelegate(this);
    m_searchView->setUpPanelBox(QStringLiteral("输入股票代码/名称/拼音"), chartsColor("kTheme_t_edit_def"),
                                chartsColor("kTheme_t_main"), chartsColor("kTheme_kmain_bg"), this);
    // One pixel in from each side of the holder: 73 × 18 inside 75 × 20. The holder gets its own
    // place in layOutStrip.
    m_searchView->setGeometry(1, 1, kChartsSearchWidth - 2, kChartsSearchHeight - 2);
}

QZSearViewController *QZTradeChartsVC::searchVC()
{
    // Made on first use and then shared by the search methods, so rows and selection carry over
    // from one key press to the next.
    if (!m_searchVC)
        m_searchVC = QZSearViewController::makeHidden(this, this);
    return m_searchVC;
}

void QZTradeChartsVC::PopWindow()
{
    // Prepares and places the result pop-up but does not open it; searchViewPopUpWindow decides
    // that from the rows.
    QZSearViewController *list = searchVC();
    const QRectF content(0, 0, ChartsLogic::kResultPopWidth, ChartsLogic::kResultPopHeight);
    if (!m_popWindow) {
        auto *pop = new QZPopWindow(content, this);
        pop->setObjectName(QStringLiteral("chartsSearchPopWindow"));
        pop->setPopDelegate(this);
        pop->setContentView(list);
        m_popWindow = pop;
    }
    // Worked out on each call, since the panel may have moved: just under the search box and 5 to
    // its left, in screen coordinates.
    m_popWindow->move(m_searchView->mapToGlobal(QPoint(-5, m_searchView->height())));
    list->setGeometry(content.toRect());
}

void QZTradeChartsVC::searchViewPopUpWindow(SearchView *view, const QList<QZSearchStockData> &rows)
{
    (void)view;
    // Must come first, as both branches below use m_popWindow.
    PopWindow();
    QZSearViewController *list = searchVC();
    if (rows.isEmpty()) {
        // Nothing matches what was typed: Return picks nothing.
        list->setData({});
        m_enertItem.reset();
        m_popWindow->popDownWindow();
        return;
    }
    // A new result starts on its first row. That also puts an older m_enertItem out of play,
    // because enterRow ignores it while row 0 is selected.
    list->setSelectRow(0);
    list->setData(rows);
    m_popWindow->popUpWindow();
}

void QZTradeChartsVC::searchViewPopDownWindow(SearchView *view)
{
    (void)view;
    QZSearViewController::dropPopWindow(m_popWindow, m_searchVC, this);
}

void QZTradeChartsVC::selectResultRow(int row)
{
    QZSearViewController *list = searchVC();
    // The item is remembered for Return only if the list accepted the row, so the highlight and
    // m_enertItem stay in step.
    if (list->highlightRow(row))
        m_enertItem = list->data().at(row);
}

void QZTradeChartsVC::searchViewMoveUpItem(SearchView *view)
{
    (void)view;
    QZSearViewController *list = searchVC();
    // At the first row, or with an empty list, moveUp gives nothing and the selection stays; it
    // does not wrap round.
    if (const auto row = ChartsLogic::moveUp(list->selectRow(), int(list->data().size())))
        selectResultRow(*row);
}

void QZTradeChartsVC::searchViewMoveDownItem(SearchView *view)
{
    (void)view;
    QZSearViewController *list = searchVC();
    // Stops at the last row: with 5 rows, row 3 moves to 4 and row 4 stays.
    if (const auto row = ChartsLogic::moveDown(list->selectRow(), int(list->data().size())))
        selectResultRow(*row);
}

void QZTradeChartsVC::searchViewEnterItem(SearchView *view)
{
    (void)view;
    QZSearViewController *list = searchVC();
    // With an empty list there is nothing to choose, and the typed text and the stock stay as they
    // are.
    if (const auto row = ChartsLogic::enterRow(list->data(), m_enertItem, list->selectRow()))
        chooseRow(*row);
}

void QZTradeChartsVC::searchVcDidSelectedItem(QZSearViewController *list, const QZSearchStockData &row)
{
    (void)list;
    // A click in the list and Return share chooseRow, so both have the same effects.
    chooseRow(row);
}

void QZTradeChartsVC::chooseRow(const QZSearchStockData &row)
{
    const QZStockItem stock = ChartsLogic::stockOfRow(row);
    // The stock is in place, and the delegate told, before the block runs; the pop-up closes after
    // both.
    searchResultReload(stock);
    if (m_chartsVCBlock)
        m_chartsVCBlock(stock);
    if (m_popWindow)
        m_popWindow->popDownWindow();
}

void QZTradeChartsVC::searchResultReload(const QZStockItem &stockItem)
{
    // The box and label are written directly below, so they must exist. If the panel had no stock,
    // loading briefly gives it the default one, which this stock then replaces.
    loadViewIfNeeded();
    showCode(stockItem);
    m_searchView->clearBtn()->show();
    m_stockName->setText(stockItem.name());
    setStockItem(stockItem);
}

void QZTradeChartsVC::searchVcAddSelectedItem(QZSearViewController *list, const QZStockItem &item)
{
    (void)list;
    QZSearViewController::addToWatchlist(item);
}

void QZTradeChartsVC::searchVcRemoveSelectedItem(QZSearViewController *list, const QZStockItem &item)
{
    (void)list;
    QZSearViewController::removeFromWatchlist(item);
}

// ---- Style pop-up ---------------------------------------------------------------------------

QZChartsStyleVC *QZTradeChartsVC::chartsStyleVC()
{
    if (!m_chartsStyleVC) {
        auto *picker = new QZChartsStyleVC(this);
        picker->setDelegate(this);
        // Hidden explicitly, because a child of the panel would otherwise appear along with it
        // when the panel is first shown.
        picker->hide();
        m_chartsStyleVC = picker;
    }
    return m_chartsStyleVC;
}

void QZTradeChartsVC::changeStyleAction(QZTipsButton *button)
{
    loadViewIfNeeded();
    // Callers without a button get the pop-up under the strip's own style button.
    QWidget *anchor = button ? static_cast<QWidget *>(button) : m_setStyleBtn;
    const QRectF onScreen(anchor->mapToGlobal(QPoint(0, 0)), QSizeF(anchor->size()));
    const QRectF content(0, 0, ChartsLogic::kStylePopWidth, ChartsLogic::kStylePopHeight);
    if (!m_stylePopWindow) {
        auto *pop = new QZPopWindow(content, this);
        pop->setObjectName(QStringLiteral("stylePopWindow"));
        pop->setHasShadow(true);
        // No shadow here: a line marks its edge on a panel of the same colour.
        pop->setNeedBorderLine(true);
        pop->setPopDelegate(this);
        m_stylePopWindow = pop;
    }
    // Pushed at each opening and taken off again in qzPopWindowWillClosed, so the two must stay
    // paired.
    QZStackArea::shareStackManager()->pushWindow(m_stylePopWindow);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // QRect::right() is the last pixel inside, so a screen 1920 wide from 0 gives 1919, and adding
    // 1 makes it the edge.
    const double screenRight = screen ? screen->geometry().right() + 1 : 0;
    m_stylePopWindow->move(ChartsLogic::stylePopOrigin(onScreen, screenRight).toPoint());
    QZChartsStyleVC *picker = chartsStyleVC();
    if (m_stylePopWindow->contentView() != picker)
        m_stylePopWindow->setContentView(picker);
    picker->setGeometry(content.toRect());
    picker->show();
    // Set at each opening, because the style may have changed without the picker. This lights the
    // button without reporting, so it does not start another style change.
    picker->setSelectIndex(m_selectIndex);
    m_stylePopWindow->popUpWindow();
}

void QZTradeChartsVC::qzPopWindowWillClosed(QZPopWindow *window)
{
    // The search pop-up has the same delegate but is not pushed on the stack here, so its closing
    // is passed over.
    if (window && window == m_stylePopWindow)
        QZStackArea::shareStackManager()->popWindow(window);
}

// ---- Close, copy and paste -------------------------------------------------------------------

void QZTradeChartsVC::removeSelfAction()
{
    // The panel does not remove or delete itself; it posts its identifier and leaves the removal
    // to whoever observes the notification.
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("tradeRemoveSubViewNotification"), m_identifier);
}

QMenu *QZTradeChartsVC::minutesKMenu()
{
    // Whether paste is enabled is asked at each request, so the menu follows the clipboard's
    // current content.
    return qz::QZPanelMenu::refill(m_minutesKMenu, this,
                                   qz::QZPanelClipboard::panelPasteEnabled(objectName()),
                                   [this](int tag) { minutesItemClick(tag); });
}

void QZTradeChartsVC::DrawViewClick(DrawViewBgColor *view, QMouseEvent *event)
{
    (void)event;
    if (view == m_topView)
        setFocus(Qt::MouseFocusReason);
}

void QZTradeChartsVC::drawViewActionRightMouseUp(DrawViewBgColor *view, QMouseEvent *event)
{
    // The event is needed for the menu's position, so without one no menu opens.
    if (view != m_topView || !event)
        return;
    QMenu *menu = minutesKMenu();
    setFocus(Qt::MouseFocusReason);
    // popup() returns at once; the chosen entry comes later through minutesItemClick.
    menu->popup(m_topView->mapToGlobal(event->position().toPoint()));
}

void QZTradeChartsVC::minutesItemClick(int tag)
{
    // The size sent along is that of the parent's parent. A panel without one sends an invalid
    // size.
    const QWidget *host = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    // A null pointer tells the clipboard helper that the panel has no stock.
    const QVariantMap stock = qz::QZPanelClipboard::stockSlot(m_stockItem ? &*m_stockItem : nullptr);
    qz::QZPanelClipboard::post(tag, qz::QZPanelClipboard::panelDescription(
                                        QStringLiteral("QZTradeChartsVC"), QSizeF(size()),
                                        host ? QSizeF(host->size()) : QSizeF(), stock, 0, m_selectIndex));
}
