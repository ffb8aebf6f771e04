/*
 * Shows the order history as a filter bar above two grids, orders in the upper half and deals in
 * the lower. The grids ask this widget for counts, cell values and colours; it fetches the rows
 * from the logic object and has QZHistoryOrderCells turn them into text. The first query waits
 * until the widget is shown, refreshed, given a market or asked for a calendar, and m_loaded
 * records that it was started. Filter text, calendar picks and scrolling go to the logic, whose
 * reload callback redraws the grid it names. m_selecRow remembers the row of the order grid and
 * m_selectRow that of the deal grid.
 */
#include "trade/history/QZHistoryOrderListVC.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZClock.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/UserModel.h"
#include "trade/history/QZHistoryOrderCells.h"
#include "trade/history/QZHistoryOrderRequests.h"
#include "trade/orders/QZTradeListGridView.h"
#include "uikit/calendar/QZCalenderView.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/popups/QZPopWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace {

using qz::tradelist::themeColor;
using Grid = QZHistoryOrderLogic::Grid;

constexpr int kHistoryFilterBarHeight = 34;

QString historyField(const std::string &value) { return QZTradeListGrid::text(value); }

QFont historyFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// The plain tint leaves the switch and shares the final return, which also covers a value outside
// the enumeration.
QColor historyTint(QZHistoryOrderCells::Tint tint)
{
    switch (tint) {
    case QZHistoryOrderCells::Tint::Buy: return themeColor("kTheme_Deal_buyBg");
    case QZHistoryOrderCells::Tint::Sell: return themeColor("kTheme_Deal_sellBg");
    case QZHistoryOrderCells::Tint::Text: break;
    }
    return themeColor("kTheme_t_main");
}

// Sets two palette roles because a label may draw with WindowText while other widgets draw with
// Text. Starting from the widget's own palette keeps its remaining colours.
void historyTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

// A box painted with a background, a 1-point border and a 2-point radius.
class HistoryBoxView : public QWidget
{
public:
    using QWidget::QWidget;
    // Both colours are set by dressViews. An invalid border colour draws no outline.
    QColor fill;
    QColor border;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(border.isValid() ? QPen(border, 1.0) : Qt::NoPen);
        painter.setBrush(fill);
        // The half-point inset keeps the 1-point pen, which is centred on the path, wholly inside
        // the widget, so its outer half is not cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2.0, 2.0);
    }
    // The whole box opens its calendar, not only the small arrow: a member
    // clicks the date itself.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release outside the box cancels the click, as on a button. The search box has no
        // button child, so nothing happens there.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            if (auto *button = findChild<QPushButton *>())
                button->click();
    }
};

} // namespace

QZHistoryOrderListVC::QZHistoryOrderListVC(qint64 markType, bool isNotFastTrade,
                                           const QVariantList &colmnArray, QWidget *parent,
                                           QZHistoryOrderSender *sender)
    : QWidget(parent), m_isNotFastTrade(isNotFastTrade)
{
    setObjectName(QStringLiteral("QZHistoryOrderListVC"));
    // Without a sender from the caller the widget creates and owns one; m_requests stays null
    // otherwise, and later code tests it for that reason.
    if (!sender) {
        m_requests = std::make_unique<QZHistoryOrderRequests>();
        sender = m_requests.get();
    }
    // The logic needs its sender at construction, while the requests need the logic to deliver
    // answers to, so the second link is made afterwards. The login state is passed as a function
    // and so is read when asked for, not fixed here.
    m_logic = std::make_unique<QZHistoryOrderLogic>(
        sender, [] { return UserModel::currentUser()->hasLoginStockAccount(); }, int(markType));
    if (m_requests)
        m_requests->setLogic(m_logic.get());

    // The code table, read once away from the main thread.
    QZTradeListGrid::loadCodeTable(
        this, [this](const QList<QZTradeListGrid::CodeRow> &rows) { m_stockArray = rows; });

    // The bars must exist before dressViews, which touches their labels, boxes and buttons without
    // testing for null.
    buildBars();
    m_listView = new QWidget(this);
    m_listView->setObjectName(QStringLiteral("listView"));

    // Columns of the market at build time; a saved configuration of the
    // wrong length is ignored.
    const QVariant orderSaved = colmnArray.value(0);
    // Entry 0 of the saved columns belongs to the orders and entry 1 to the deals. A missing entry
    // gives an invalid QVariant.
    const QVariant dealSaved = colmnArray.value(1);
    const QList<QZTradeListGrid::ColumnRule> dealSpecs = QZHistoryOrderCells::dealColumns(int(markType));
    m_dealGrid = new QZTableGrid(m_listView);
    m_dealGrid->setObjectName(QStringLiteral("transactionTableGrid"));
    qz::tradelist::setUpGrid(m_dealGrid, this, this, this);
    // dealColumns is empty for markets other than 0 and 2; the saved configuration is then not
    // consulted and the deal grid gets no columns.
    m_transArrColumns = qz::tradelist::makeColumns(
        dealSpecs.isEmpty() ? QList<QZTradeListGrid::Column>()
                            : QZTradeListGrid::chooseColumns(dealSpecs, dealSaved),
        dealSpecs);
    m_dealGrid->setGridColumns(m_transArrColumns);
    qz::tradelist::showCutTexts(m_dealGrid, m_transArrColumns);
    m_orderGrid = new QZTableGrid(m_listView);
    m_orderGrid->setObjectName(QStringLiteral("orderTableGrid"));
    qz::tradelist::setUpGrid(m_orderGrid, this, this, this);
    m_orderArrColumns = qz::tradelist::makeColumns(
        QZTradeListGrid::chooseColumns(QZHistoryOrderCells::orderColumns(), orderSaved),
        QZHistoryOrderCells::orderColumns());
    m_orderGrid->setGridColumns(m_orderArrColumns);
    qz::tradelist::showCutTexts(m_orderGrid, m_orderArrColumns);

    // A reload can shorten a list, so a remembered row past its end is forgotten before the grid
    // redraws. With row 5 remembered and five rows left, 0 to 4, it becomes -1.
    m_logic->setOnReload([this](Grid grid) {
        if (grid == Grid::Orders) {
            if (m_selecRow >= m_logic->shownCount(Grid::Orders))
                m_selecRow = -1;
            m_orderGrid->reloadData();
        } else {
            if (m_selectRow >= m_logic->shownCount(Grid::Deals))
                m_selectRow = -1;
            m_dealGrid->reloadData();
        }
    });
    // Comes after every child exists. It runs again on each show.
    dressViews();
    resize(800, 400);
}

void QZHistoryOrderListVC::loadIfNeeded()
{
    if (m_loaded)
        return;
    // Set before the start, so a call that comes back here while the query is being sent does not
    // start a second one.
    m_loaded = true;
    m_logic->start(QZClock::shared()->now());
    // The date fields stay empty until this point, since they copy the range the logic holds.
    showDates();
}

QZHistoryOrderListVC::~QZHistoryOrderListVC()
{
    // The members of this class, the logic among them, are destroyed before QWidget deletes the
    // child grids. The callbacks and the grids' links to this widget are cut first, so that no
    // grid asks for rows of a logic that is gone.
    m_logic->setOnReload({});
    for (QZTableGrid *grid : {m_orderGrid, m_dealGrid}) {
        grid->setDataSource(nullptr);
        grid->setDelegate(nullptr);
        grid->setScrollViewDelegate(nullptr);
    }
    // An answer still on its way must not reach the logic while it is being destroyed. A sender
    // given by the caller is not touched.
    if (m_requests)
        m_requests->setLogic(nullptr);
}

void QZHistoryOrderListVC::buildBars()
{
    m_filterBoxView = new QWidget(this);
    m_filterBoxView->setObjectName(QStringLiteral("filterBoxView"));
    m_filterBoxView->setAutoFillBackground(true);
    m_screenTitle = new QLabel(QStringLiteral("交易历史"), m_filterBoxView);
    m_screenTitle->setObjectName(QStringLiteral("screenTitle"));
    m_searchTitle = new QLabel(QStringLiteral("股票筛选"), m_filterBoxView);
    m_searchTitle->setObjectName(QStringLiteral("searchTitle"));
    auto *searchBg = new HistoryBoxView(m_filterBoxView);
    m_searchLabelBgView = searchBg;
    m_searchLabelBgView->setObjectName(QStringLiteral("searchLabelBgView"));
    m_searchLabel = new QLineEdit(m_searchLabelBgView);
    m_searchLabel->setObjectName(QStringLiteral("searchLabel"));
    m_searchLabel->setFrame(false);
    m_searchLabel->setPlaceholderText(QStringLiteral("代码/名称"));
    // Each change of the text goes straight to the logic as the new filter, including the change
    // to empty.
    connect(m_searchLabel, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_logic->setFilterText(text); });
    m_searchScopeLabel = new QLabel(QStringLiteral("时间范围"), m_filterBoxView);
    m_searchScopeLabel->setObjectName(QStringLiteral("searchScopeLabel"));

    // Builds one date box and hands its label and button back through the pointers. The tag is 1
    // for the start and 2 for the end, the same values as HistoryDateRange::Calendar, and
    // showCalendar relies on that match.
    const auto dateBox = [this](const QString &name, QLabel **field, QPushButton **button, int tag) {
        auto *box = new HistoryBoxView(m_filterBoxView);
        box->setCursor(Qt::PointingHandCursor);
        box->setObjectName(name + QStringLiteral("TimeView"));
        *field = new QLabel(box);
        (*field)->setObjectName(name + QStringLiteral("TextField"));
        (*field)->setTextInteractionFlags(Qt::NoTextInteraction);
        *button = new QPushButton(box);
        (*button)->setObjectName(name + QStringLiteral("CalenderButton"));
        (*button)->setFlat(true);
        (*button)->setFocusPolicy(Qt::NoFocus);
        (*button)->setCursor(Qt::PointingHandCursor);
        (*button)->setProperty("tag", tag);
        connect(*button, &QPushButton::clicked, this, [this, tag] { showCalendar(tag); });
        return box;
    };
    m_prevTimeView = dateBox(QStringLiteral("prev"), &m_prevTextField, &m_prevCalenderButton, 1);
    m_zhiLabel = new QLabel(QStringLiteral("至"), m_filterBoxView);
    m_zhiLabel->setObjectName(QStringLiteral("zhiLabel"));
    m_zhiLabel->setAlignment(Qt::AlignCenter);
    m_nextTimeView = dateBox(QStringLiteral("next"), &m_nextTextField, &m_nextCalenderButton, 2);
    m_fengeLineView = new QWidget(this);
    m_fengeLineView->setObjectName(QStringLiteral("fengeLineView"));
    m_fengeLineView->setAutoFillBackground(true);
}

// Reads the theme's colours afresh and only assigns them, so it can run any number of times. It
// creates nothing and moves nothing.
void QZHistoryOrderListVC::dressViews()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QColor text = themeColor("kTheme_t_main");
    QPalette bar = m_filterBoxView->palette();
    bar.setColor(QPalette::Window, themeColor("kTheme_kmain_bg"));
    m_filterBoxView->setPalette(bar);
    QPalette line = m_fengeLineView->palette();
    line.setColor(QPalette::Window, themeColor("kTheme_f_main"));
    m_fengeLineView->setPalette(line);
    for (QLabel *label : {m_screenTitle, m_searchTitle, m_searchScopeLabel, m_zhiLabel,
                          m_prevTextField, m_nextTextField}) {
        historyTextColor(label, text);
        label->setFont(historyFont(12));
    }
    for (QWidget *box : {m_searchLabelBgView, m_prevTimeView, m_nextTimeView}) {
        // The cast holds because buildBars creates these three as HistoryBoxView. The type has no
        // Q_OBJECT macro, so qobject_cast is not available for it; a box of another type must not
        // be added to this list.
        auto *view = static_cast<HistoryBoxView *>(box);
        view->fill = themeColor("kTheme_edit_bg");
        view->border = themeColor("kTheme_f_edit");
        view->update();
    }
    QPalette edit = m_searchLabel->palette();
    // A transparent base lets the fill of the box behind the field show through.
    edit.setColor(QPalette::Base, Qt::transparent);
    edit.setColor(QPalette::Text, text);
    edit.setColor(QPalette::PlaceholderText, themeColor("kTheme_t_edit_def"));
    m_searchLabel->setPalette(edit);
    m_searchLabel->setFont(historyFont(13));
    const QIcon fold(skin->imageForName(QStringLiteral("QZStock_fold_down")));
    m_prevCalenderButton->setIcon(fold);
    m_nextCalenderButton->setIcon(fold);
}

void QZHistoryOrderListVC::layoutViews()
{
    const int w = width();
    m_filterBoxView->setGeometry(0, 0, w, kHistoryFilterBarHeight);
    // Centres the 22-point controls in the 34-point bar, which gives a top of 6.
    const int y = (kHistoryFilterBarHeight - 22) / 2;
    m_screenTitle->setGeometry(10, y, 60, 22);
    m_searchTitle->setGeometry(76, y, 52, 22);
    m_searchLabelBgView->setGeometry(130, y, 140, 22);
    m_searchLabel->setGeometry(6, 1, 128, 20);
    m_searchScopeLabel->setGeometry(288, y, 52, 22);
    m_prevTimeView->setGeometry(342, y, 112, 22);
    m_zhiLabel->setGeometry(456, y, 20, 22);
    m_nextTimeView->setGeometry(478, y, 112, 22);
    for (QWidget *box : {m_prevTimeView, m_nextTimeView}) {
        // The lookup goes by type, so each date box must keep exactly one label and one button.
        box->findChild<QLabel *>()->setGeometry(8, 1, 80, 20);
        box->findChild<QPushButton *>()->setGeometry(90, 1, 20, 20);
    }
    m_fengeLineView->setGeometry(0, kHistoryFilterBarHeight, w, 1);
    // A widget lower than the bar and its line gets a list height of 0 instead of a negative one.
    m_listView->setGeometry(0, kHistoryFilterBarHeight + 1, w, qMax(0, height() - kHistoryFilterBarHeight - 1));
    // The order grid fills the upper half, the deal grid the lower.
    const int half = int(m_listView->height() * 0.5);
    // The half is rounded down: at a height of 400 the list has 365 points, each grid gets 182 and
    // one point at the bottom stays free.
    m_orderGrid->setGeometry(0, 0, m_listView->width(), half);
    m_dealGrid->setGeometry(0, half, m_listView->width(), half);
}

void QZHistoryOrderListVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QZHistoryOrderListVC::showEvent(QShowEvent *event)
{
    // The skin may have changed while the tab was away.
    dressViews();
    QWidget::showEvent(event);
    // The first show starts the query; later shows find m_loaded set and send nothing from here.
    loadIfNeeded();
}

void QZHistoryOrderListVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), themeColor("kTheme_kmain_bg"));
}

// Before the first load the market is only stored and the load itself then asks for it, so the old
// market is not queried first. Afterwards the logic handles the change. The grid columns are not
// rebuilt in either case.
void QZHistoryOrderListVC::setMarkType(qint64 markType)
{
    if (!m_loaded) {
        // The first query asks for the new market.
        m_logic->setMarkTypeOnly(int(markType));
        loadIfNeeded();
        return;
    }
    m_logic->setMarkType(int(markType));
}

void QZHistoryOrderListVC::setIsLock(bool isLock) { m_logic->setIsLock(isLock); }

void QZHistoryOrderListVC::refreshHistoryOrderListVC()
{
    // The first load already sends the query, so a refresh on top of it would ask twice.
    if (!m_loaded) {
        loadIfNeeded();
        return;
    }
    m_logic->refreshHistoryOrderListVC();
}

void QZHistoryOrderListVC::showDates()
{
    m_prevTextField->setText(m_logic->dateRange().startField());
    m_nextTextField->setText(m_logic->dateRange().endField());
}

QString QZHistoryOrderListVC::prevFieldText() const { return m_prevTextField->text(); }
QString QZHistoryOrderListVC::nextFieldText() const { return m_nextTextField->text(); }

// Null for a calendar that has not been opened yet and for any number other than 1 or 2.
QZCalenderView *QZHistoryOrderListVC::calendarView(int which) const
{
    return which == 1 ? m_calendarPrevView : which == 2 ? m_calendarNextView : nullptr;
}

QZPopWindow *QZHistoryOrderListVC::calendarWindow(int which) const
{
    return which == 1 ? m_calendarPrevPopWindow.data()
                      : which == 2 ? m_calendarNextPopWindow.data() : nullptr;
}

void QZHistoryOrderListVC::showPrevCalendar() { showCalendar(1); }
void QZHistoryOrderListVC::showNextCalendar() { showCalendar(2); }

void QZHistoryOrderListVC::showCalendar(int which)
{
    // The calendar opens on the day of the range, so the range has to be set up first.
    loadIfNeeded();
    // The calendar reports a pick without saying which field it was for; didSelectDate reads it
    // from here.
    m_prevOrNextCalender = which;
    // View and window are bound by reference, so the objects created below land in the members of
    // the chosen side.
    QZCalenderView *&view = which == 1 ? m_calendarPrevView : m_calendarNextView;
    QPointer<QZPopWindow> &window = which == 1 ? m_calendarPrevPopWindow : m_calendarNextPopWindow;
    QPushButton *button = which == 1 ? m_prevCalenderButton : m_nextCalenderButton;
    if (!view) {
        view = new QZCalenderView(this);
        view->setObjectName(which == 1 ? QStringLiteral("calendarPrevView")
                                       : QStringLiteral("calendarNextView"));
        view->setDelegate(this);
        view->setNeedDesArea(true);
        view->hide();
    }
    // A new window each time; the calendar outlives the one before.
    if (window) {
        // A QObject deletes its children, so the calendar has to leave the old window before that
        // window is deleted.
        view->setParent(this);
        view->hide();
        window->deleteLater();
    }
    window = new QZPopWindow(QRectF(0, 0, QZCalenderView::kWidth, QZCalenderView::kHeightWithDesArea), this);
    window->setObjectName(which == 1 ? QStringLiteral("calendarPrevPopWindow")
                                     : QStringLiteral("calendarNextPopWindow"));
    view->setGeometry(0, 0, QZCalenderView::kWidth, QZCalenderView::kHeightWithDesArea);
    // Set apart from the grid it hangs over.
    window->setNeedCornerRadius(true);
    window->setNeedBorderLine(true);
    window->setContentView(view);
    view->show();
    // It hangs 2 points below the button, starting 98 points to its left.
    window->move(button->mapToGlobal(QPoint(-98, button->height() + 2)));
    const QDate day = which == 1 ? m_logic->dateRange().startDay() : m_logic->dateRange().endDay();
    // Noon lies well inside the day, whereas midnight does not exist on some days in zones that
    // change their clocks.
    const QDateTime shown(day, QTime(12, 0), QZClock::shared()->timeZone());
    view->setDate(shown);
    view->setSelectedDate(shown);
    window->popUpWindow();
}

// Closes the calendar, lets the logic adjust the range and then shows the result. A plain day
// belongs to one field, while "week" and "month" set both ends.
void QZHistoryOrderListVC::didSelectDate(const QDateTime &date, const QString &identifier)
{
    using Calendar = qz::HistoryDateRange::Calendar;
    const Calendar calendar = Calendar(m_prevOrNextCalender);
    const auto closeWindow = [](QPointer<QZPopWindow> &window) {
        if (window)
            window->close();
    };
    if (identifier.isEmpty()) {
        // Only the window the pick came from is closed. The pointers are guarded, so a window
        // already destroyed is passed over.
        if (calendar == Calendar::Start)
            closeWindow(m_calendarPrevPopWindow);
        else if (calendar == Calendar::End)
            closeWindow(m_calendarNextPopWindow);
    } else {
        closeWindow(m_calendarPrevPopWindow);
        closeWindow(m_calendarNextPopWindow);
    }
    // The local copy keeps the side for the call below. With the member back at 0, a further plain
    // day maps to None, for which HistoryDateRange::choose changes neither end.
    m_prevOrNextCalender = 0;
    m_logic->didSelectDate(date, identifier, calendar, QZClock::shared()->now());
    // Both fields are written again because a pick can move the other end too: a start after the
    // end pulls the end along.
    showDates();
}

// ---- Grid answers ---------------------------------------------------------------------

const OrderVo *QZHistoryOrderListVC::rowOf(bool deals, int row) const
{
    return m_logic->shownRow(deals ? Grid::Deals : Grid::Orders, row);
}

std::optional<qint64> QZHistoryOrderListVC::numberOfRowsInTableGrid(QZTableGrid *grid)
{
    if (grid == m_orderGrid)
        return m_logic->shownCount(Grid::Orders);
    if (grid == m_dealGrid)
        return m_logic->shownCount(Grid::Deals);
    return 0;
}

std::optional<qint64> QZHistoryOrderListVC::numberOfColumnsInTableGrid(QZTableGrid *grid)
{
    const qz::QZGridColumnList &columns = grid == m_orderGrid ? m_orderArrColumns : m_transArrColumns;
    return columns ? qint64(columns->size()) : 0;
}

std::optional<qint64> QZHistoryOrderListVC::numberOfFreezedColumnsInTableGrid(QZTableGrid *)
{
    // The first two columns stay in place when the grid scrolls sideways.
    return 2;
}

std::optional<QVariant> QZHistoryOrderListVC::objectValueForColumn(QZTableGrid *grid, qint64 column,
                                                                   qint64 row)
{
    const bool deals = grid != m_orderGrid;
    const qz::QZGridColumnList &columns = deals ? m_transArrColumns : m_orderArrColumns;
    const OrderVo *order = rowOf(deals, int(row));
    // The grid may ask for a column or row that is no longer there, so both are checked before use
    // and answered with no value.
    if (!columns || column < 0 || column >= qint64(columns->size()) || !order)
        return QVariant();
    const auto &gridColumn = columns->at(column);
    const QString identifier = gridColumn->identifier();
    const QZHistoryOrderCells::Cell cell =
        deals ? QZHistoryOrderCells::dealCell(identifier, *order)
              : QZHistoryOrderCells::orderCell(
                    identifier, *order, int(markType()),
                    QZClock::shared()->now().toString(QStringLiteral("yy-MM-dd")));
    // The data cell belongs to the column and not to the row, so font and colour are set for each
    // value. Otherwise a long text's smaller font or a buy tint would carry over to the next row
    // drawn.
    if (auto data = gridColumn->dataCell()) {
        data->setFont(qz::tradelist::fittedFont(cell.text, qz::tradelist::textRoom(*gridColumn)));
        data->setTextColor(historyTint(cell.tint));
    }
    // A null text means blank and gives an invalid QVariant, so the grid gets no value at all.
    return cell.text.isNull() ? QVariant() : QVariant(cell.text);
}

QColor QZHistoryOrderListVC::backgroundColorForColumn(QZTableGrid *, qint64, qint64 row)
{
    // Rows alternate by number: 0, 2 and 4 take kTheme_grid_item_ex, 1 and 3 take
    // kTheme_grid_item.
    return themeColor(row % 2 ? "kTheme_grid_item" : "kTheme_grid_item_ex");
}

void QZHistoryOrderListVC::tableGridDidChangeSelection(const QZNotification &notification)
{
    for (QZTableGrid *grid : {m_orderGrid, m_dealGrid}) {
        // The notification names its grid only as an object, which is compared with both to find
        // whose row to update.
        if (notification.object.value<QObject *>() != grid)
            continue;
        const qint64 row = grid->selectedRowIndexes().firstIndex();
        const bool deals = grid == m_dealGrid;
        // A selection that leads to no shown row leaves the remembered one as it was.
        if (rowOf(deals, int(row)))
            (deals ? m_selectRow : m_selecRow) = int(row);
    }
}

void QZHistoryOrderListVC::didMouseClick(QZTableGrid *, QMouseEvent *)
{
    if (m_historyBlock)
        m_historyBlock(this);
}

void QZHistoryOrderListVC::didMouseDoubleClick(QZTableGrid *grid, QMouseEvent *event)
{
    if (!event)
        return;
    const bool deals = grid != m_orderGrid;
    // The event position is relative to the content view, while rowAtPoint expects a point of the
    // grid, hence the mapping.
    const qint64 row = grid->rowAtPoint(grid->contentView()->mapTo(grid, event->position()));
    const OrderVo *order = rowOf(deals, int(row));
    if (!order)
        return;
    (deals ? m_selectRow : m_selecRow) = int(row);
    // The ticket takes the security and keeps its side.
    QZTradeListGrid::postTicket(UserTradeModel::itemWithCode(historyField(order->stockcode()),
                                                             historyField(order->stockname())),
                                int(markType()), -1, false, m_isNotFastTrade);
}

void QZHistoryOrderListVC::didRightMouseDown(QZTableGrid *grid, QMouseEvent *event)
{
    // The row menu exists only in the fast-deal window.
    if (!event || m_isNotFastTrade)
        return;
    const bool deals = grid != m_orderGrid;
    const qint64 row = grid->rowAtPoint(grid->contentView()->mapTo(grid, event->position()));
    if (!rowOf(deals, int(row)))
        return;
    (deals ? m_selectRow : m_selecRow) = int(row);
    // Selects the row under the pointer, so the highlight agrees with the row the menu will act
    // on.
    grid->setSelectedRowIndexes(qz::QZIndexSet(row));
    // The previous menu is deleted before a new one is built, so at most one exists; deleting null
    // does nothing.
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(deals ? QStringLiteral("dealRowMenu") : QStringLiteral("orderRowMenu"));
    // The actions capture which grid was clicked, not the order itself, and look the row up again
    // when chosen. Direction 0 is a buy and 1 a sell.
    m_menu->addAction(tr("买入"), this, [this, deals] { rowAction(deals, 0); });
    m_menu->addAction(tr("卖出"), this, [this, deals] { rowAction(deals, 1); });
    m_menu->addAction(tr("查看报价"), this, [this, deals] { searchPriceAction(deals); });
    m_menu->popup(event->globalPosition().toPoint());
}

void QZHistoryOrderListVC::rowAction(bool deals, int direction)
{
    // The list may have been reloaded while the menu was open, so the row is fetched now and a
    // missing one ends the action.
    const OrderVo *order = rowOf(deals, deals ? m_selectRow : m_selecRow);
    if (!order)
        return;
    // Code and name are copied into the trade before anything is posted, and the row pointer is
    // not used after that.
    const UserTradeModel trade = UserTradeModel::itemWithCode(historyField(order->stockcode()),
                                                              historyField(order->stockname()));
    QZTradeListGrid::postTicket(trade, int(markType()), direction, false, m_isNotFastTrade);
    QZTradeListGrid::postPositionList(trade, int(markType()), direction);
}

void QZHistoryOrderListVC::searchPriceAction(bool deals)
{
    const OrderVo *order = rowOf(deals, deals ? m_selectRow : m_selecRow);
    // As in rowAction, a row that has gone by now ends the action quietly.
    if (!order)
        return;
    QZTradeListGrid::showQuote(historyField(order->stockcode()), historyField(order->stockname()),
                               m_stockArray);
}

void QZHistoryOrderListVC::gridTableScrollViewScrollDidEnd(QZTableGrid *grid,
                                                           QAbstractScrollArea *scrollView)
{
    if (!scrollView)
        return;
    // Qt's scroll range is already the document less the frame.
    const QScrollBar *bar = scrollView->verticalScrollBar();
    const double frame = scrollView->viewport()->height();
    // Adding the frame back gives the full content height: with 1000 points of content and a frame
    // of 300 the bar ends at 700, and 700 plus 300 is 1000 again.
    m_logic->scrollDidEnd(grid == m_orderGrid ? Grid::Orders : Grid::Deals, bar->value(),
                          bar->maximum() + frame, frame);
}
