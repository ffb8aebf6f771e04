/*
 * Builds the pop-up's widgets on first use and feeds its table from the logic object. The logic's
 * reloadData makes the table ask for its rows again, and rowViewForRow then turns the logic's
 * cells into one painted row. A request starts the screen lifetime and hiding the window ends it,
 * so the two must stay paired. The event filter also draws the border around the table.
 */
#include "market/hk/QZSpecifiedSectionVC.h"

#include "market/widgets/QZBaseMarketTableVc.h"
#include "market/widgets/QZMarketPaintedRowView.h"
#include "uikit/QZEventFilter.h"
#include "uikit/views/QZTableView.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Widths of the name, change, size and kind columns inside the window.
const QList<double> kSpecifiedSectionWidths{150, 76, 64, 60};

} // namespace

QZSpecifiedSectionVC::QZSpecifiedSectionVC(QObject *parent) : QObject(parent)
{
    connect(&m_logic, &QZSpecifiedSectionLogic::reloadData, this, [this] {
        // The table exists only after view() has run, and logic() lets a caller start a request
        // before that.
        if (m_table)
            m_table->tableView()->reloadData();
    });
    connect(&m_logic, &QZSpecifiedSectionLogic::titleChanged, this, [this](const QString &title) {
        // window() returns the widget itself when it has no parent window, so the title is set
        // only once the view sits inside another window.
        if (m_view && m_view->window() != m_view)
            m_view->window()->setWindowTitle(title);
    });
}

QZSpecifiedSectionVC::~QZSpecifiedSectionVC()
{
    if (m_table) {
        // The table holds this object as data source and delegate. Both are taken back first, so
        // that deleting the view below cannot call into an object being destroyed.
        m_table->tableView()->setDataSource(nullptr);
        m_table->tableView()->setEventDelegate(nullptr);
    }
    delete m_view.data();
}

QWidget *QZSpecifiedSectionVC::view()
{
    if (m_view)
        return m_view;
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("specifiedSectionView"));
    m_view->resize(kWidth, kHeight);
    // Watched here for Hide; bgView gets the same filter below for its Paint events.
    m_view->installEventFilter(this);
    auto *layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bgView = new QWidget(m_view);
    bgView->setObjectName(QStringLiteral("bgView"));
    // A 1-point border in "#c1c1c1" around the table.
    bgView->setAttribute(Qt::WA_StyledBackground, false);
    layout->addWidget(bgView);
    auto *bgLayout = new QVBoxLayout(bgView);
    // The margin leaves one pixel free on each side. Without it the table, a child painted over
    // bgView, would cover the border.
    bgLayout->setContentsMargins(1, 1, 1, 1);
    // Two pixels less each way, 368 by 302, for the border on both sides. The titles must stand in
    // the order of columnIdentifiers().
    m_table = new QZBaseMarketTableVc(QRectF(0, 0, kWidth - 2, kHeight - 2),
                                      QZSpecifiedSectionLogic::columnIdentifiers(),
                                      {QStringLiteral("板块名称"), QStringLiteral("涨跌幅"), QStringLiteral("股票数"),
                                       QStringLiteral("类型")},
                                      66, nullptr, nullptr, 0, bgView);
    // In the order of the identifiers too; they add up to 350 of the 368 pixels.
    m_table->setColumnWidths(kSpecifiedSectionWidths);
    bgLayout->addWidget(m_table);
    QZTableView *table = m_table->tableView();
    table->setObjectName(QStringLiteral("specifiedSectionTable"));
    table->setRowHeight(QZSpecifiedSectionLogic::kRowHeight);
    table->setIsAllowsMultipleSelected(false);
    table->setEventDelegate(this);
    table->registerViewMaker(QLatin1String(kRowViewIdentifier), [table] {
        auto *view = new QZMarketPaintedRowView(QRectF(0, 0, table->width(), QZSpecifiedSectionLogic::kRowHeight),
                                                QZSpecifiedSectionLogic::kRowHeight);
        // The same identifier is used by rowViewForRow to ask for a view, so both must change
        // together.
        QZTableView::setIdentifier(view, QLatin1String(kRowViewIdentifier));
        return view;
    });
    // Set after the row height and the view maker, so that a load it starts finds them in place.
    table->setDataSource(this);
    bgView->installEventFilter(this);
    return m_view;
}

void QZSpecifiedSectionVC::requestSpecifiedSectionWithItem(const QZStockItem &stock)
{
    // Built first, because the logic signals a reload and a title as soon as it is asked.
    view();
    // Hiding the window ended the lifetime that owns the requests, so it has to begin again before
    // the next one is sent.
    m_logic.lifetime().appear();
    m_logic.requestSpecifiedSectionWithItem(stock);
}

int QZSpecifiedSectionVC::numberOfRowsInTableView(QZTableView *)
{
    return int(m_logic.dataArrM.size());
}

QWidget *QZSpecifiedSectionVC::viewForTableColumn(QZTableView *, int, int)
{
    // The row view draws its cells.
    return nullptr;
}

QWidget *QZSpecifiedSectionVC::rowViewForRow(QZTableView *tableView, int row)
{
    auto *view = qobject_cast<QZMarketPaintedRowView *>(
        tableView->makeViewWithIdentifier(QLatin1String(kRowViewIdentifier)));
    if (!view)
        return nullptr;
    QList<QZMarketPaintedRowView::Cell> cells;
    for (int column = 0; column < tableView->numberOfColumns(); ++column) {
        // Cells are looked up by identifier, so the logic does not depend on column positions.
        const QZSpecifiedSectionLogic::Cell value = m_logic.cellFor(m_table->identifierAt(column), row);
        cells.append({value.text, value.color, QZMarketPaintedRowView::alignmentOf(value.alignment)});
    }
    view->setCells(cells);
    return view;
}

void QZSpecifiedSectionVC::tableViewDidMouseDoubleClick(QZTableView *tableView, QMouseEvent *)
{
    // blockOfRow answers none for a negative row or one past the end, so a double click without a
    // usable row does nothing.
    const std::optional<QZStockItem> block = m_logic.blockOfRow(tableView->selectedRow());
    if (block && m_doubleClickBlock)
        m_doubleClickBlock(*block);
}

bool QZSpecifiedSectionVC::eventFilter(QObject *watched, QEvent *event)
{
    // A spontaneous hide comes from the window system, as when the window is minimised; the
    // request goes on then.
    if (qz::isEventFor(watched, event, QEvent::Hide, m_view) && !event->spontaneous()) {
        // The window closed: the request still waiting is dropped.
        m_logic.lifetime().disappear();
    } else if (event->type() == QEvent::Paint &&
               !qz::isEventFor(watched, event, QEvent::Paint, m_view)) {
        // The cast relies on the filter being installed on m_view and bgView only: a Paint event
        // not meant for m_view is bgView's. Another watched object would get a border too.
        auto *bgView = static_cast<QWidget *>(watched);
        QPainter painter(bgView);
        painter.setPen(QColor(QStringLiteral("#c1c1c1")));
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the right
        // and bottom edges are pulled in by one to stay visible.
        painter.drawRect(bgView->rect().adjusted(0, 0, -1, -1));
    }
    // The event is passed on, so the widget still handles its own hide or paint.
    return QObject::eventFilter(watched, event);
}
