/*
 * Shows securities related to one stock in a four-column table and turns user events into server
 * requests. A refresh, header click, tab change or scroll end asks m_model for an Ask; send picks
 * the protobuf message for its mode, and the answer passes through pageAnswer into the model
 * before reload redraws the table. Quote refreshes take a shorter path: refreshStockListDetail
 * asks for the rows already held, and mergeQuotes rewrites the existing cells. The table keeps no
 * rows of its own: as its data source and delegate, this widget reads them from m_model on demand,
 * so the model must change before the table is reloaded.
 */
#include "quote/detail/IndexStockList.h"

#include "common/QZSkinThemeManager.h"
#include "protocol/Request.h"
#include "protocol/wire/QZMessageMapper.h"
#include "quote/detail/IndexStockListDelegate.h"
#include "session/member/QZMemberWatchlist.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZCustomTableHeaderView.h"
#include "uikit/views/QZMarketFiledView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"

#include "BlockFundFlowMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

QColor indexListColor(const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); }

// Every answer goes through a dictionary, so the different response types end up as one row type
// and the rest of the list need not know which request was sent.
template <class Records>
QList<StockListModel> indexListRows(const Records &records)
{
    QList<StockListModel> rows;
    for (const auto &record : records) {
        StockListModel row;
        row.setValuesForKeysWithDictionary(QZMessageMapper::dictionaryFromMessage(record));
        rows.append(row);
    }
    return rows;
}

// A template because the request classes share these setters but no common base that has them.
// Offset and limit travel as decimal text, so 60 is sent as "60".
template <class Message>
void indexListFill(Message *m, const IndexStockListModel::Ask &ask)
{
    m->set_key(ask.key.toStdString());
    m->set_order(ask.order.toStdString());
    m->set_offset(std::to_string(ask.offset));
    m->set_limit(std::to_string(ask.limit));
}

} // namespace

// With a parent, Qt deletes the list along with it; without one the caller owns it.
IndexStockList *IndexStockList::indexStockList(QWidget *parent) { return new IndexStockList(parent); }

IndexStockList::IndexStockList(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IndexStockList"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, indexListColor("kTheme_kmain_bg"));
    setPalette(palette);
    m_tabBgView = new QWidget(this);
    m_tabBgView->setObjectName(QStringLiteral("indexStockListTabBg"));
    m_tabBgView->setAutoFillBackground(true);
    QPalette tab = m_tabBgView->palette();
    tab.setColor(QPalette::Window, indexListColor("kTheme_kline_subtitle_bg"));
    m_tabBgView->setPalette(tab);
    m_lblTitle = new QLabel(m_tabBgView);
    m_lblTitle->setObjectName(QStringLiteral("indexStockListTitle"));
    QPalette title = m_lblTitle->palette();
    title.setColor(QPalette::WindowText, indexListColor("kTheme_t_main"));
    m_lblTitle->setPalette(title);
    QFont font = m_lblTitle->font();
    font.setPixelSize(12);
    m_lblTitle->setFont(font);

    m_scrollView = new QZScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("indexStockListScrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setDelegate(this);
    m_tableView = new QZTableView;
    m_tableView->setObjectName(QStringLiteral("indexStockListTable"));
    m_tableView->setRowHeight(kRowHeight);
    // The fixed columns take 76 + 80 + 80 = 236, so a table 360 wide leaves about 124 for the
    // name.
    m_tableView->setColumnWidths({kColumnWidths[0], kColumnWidths[1], kColumnWidths[2], kColumnWidths[3]});
    // Registers the cell class that viewForTableColumn later asks for by its identifier, so this
    // comes before the data source is set.
    QZMarketFiledView::registerWith(m_tableView);
    m_header = new QZCustomTableHeaderView(this);
    m_header->setObjectName(QStringLiteral("indexStockListHeader"));
    m_header->setFixedHeight(int(kHeaderHeight));
    QList<qz::QZHeaderColumn> columns;
    const QColor text = indexListColor("kTheme_t_main");
    const QStringList titles{QStringLiteral("代码"), QStringLiteral("名称"), QStringLiteral("最新价"),
                             QStringLiteral("涨跌幅")};
    for (int i = 0; i < 4; ++i) {
        // Code and name are aligned left, the two figures right; viewForTableColumn uses the same
        // split at column 2, and both must change together.
        const bool left = i < 2;
        QZCustomHeaderCell base(titles.at(i), left ? 0u : 1u, text);
        QZCustomHeaderCell cell(base, true);
        cell.setTextColor(text);
        cell.setBackgroundColor(indexListColor("kTheme_kmain_bg2"));
        cell.setArrowColor(indexListColor("kTheme_btnc_sort"));
        cell.setBorderColor(indexListColor("kTheme_f_main"));
        cell.setLastCell(i == 3);
        // The same state setHeaderArrows gives to a column that is not sorted, so the list starts
        // with no column marked.
        cell.setSortAscending(true, 1);
        // The width 0 is a placeholder; eventFilter fills in the real width when the table is
        // resized. The id comes from kColumns, whose order must match the titles above.
        columns.append({QString::fromLatin1(kColumns[i]), 0, cell});
    }
    m_header->setColumns(columns);
    connect(m_header, &qz::QZHeaderViewBase::columnClicked, this, &IndexStockList::tableViewDidClickTableColumn);
    m_tableView->setHeaderView(m_header);
    m_scrollView->setDocumentView(m_tableView);
    // The table and the scroll view keep pointers back to this widget from here on, which is why
    // the destructor has to clear them.
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    m_tableView->setEventDelegate(this);
    // The header does not lay out its columns from the table by itself, so the table's resize
    // events are watched to copy the widths over.
    m_tableView->installEventFilter(this);
    resize(360, 300);
}

// The child widgets are deleted by the QWidget destructor, after this class's own part is gone.
// Clearing the pointers first keeps the table and scroll view from calling back into a
// half-destroyed object while they are torn down.
IndexStockList::~IndexStockList()
{
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
    m_tableView->setEventDelegate(nullptr);
    m_scrollView->setDelegate(nullptr);
}

// The title strip keeps its 24 pixels and the list takes the rest: a height of 300 leaves 276. The
// max keeps the height from going negative when the widget is shorter than the strip.
void IndexStockList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_tabBgView->setGeometry(0, 0, width(), kTitleHeight);
    m_lblTitle->setGeometry(8, 0, width() - 16, kTitleHeight);
    m_scrollView->setGeometry(0, kTitleHeight, width(), std::max(0, height() - kTitleHeight));
}

bool IndexStockList::eventFilter(QObject *watched, QEvent *event)
{
    // The header's columns follow the table's once it has its width.
    if (qz::isEventFor(watched, event, QEvent::Resize, m_tableView)) {
        QList<qz::QZHeaderColumn> columns = m_header->columns();
        for (int i = 0; i < columns.size(); ++i)
            columns[i].width = m_tableView->rectOfColumn(i).width();
        m_header->setColumns(columns);
    }
    // The resize is only observed, never consumed, so the table still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void IndexStockList::refreshWithStock(const std::optional<QZStockItem> &stock)
{
    // Read on each refresh because the owner may change the list type between calls. Modes without
    // a title leave the label's text as it was.
    if (const auto title = IndexStockListModel::titleFor(m_model.listType))
        m_lblTitle->setText(*title);
    // The model stores the new stock and clears its rows inside this call, so the cases below
    // already see the new state.
    switch (m_model.refreshWithStock(stock)) {
    case IndexStockListModel::Refresh::Nothing:
        return;
    case IndexStockListModel::Refresh::Quotes:
        // A first page dropped with the scope (the page put away before its
        // answer, as a skin switch on the panel board does) is asked again:
        // the list stayed empty for good.
        if (!m_model.firstPageAnswered && m_model.listType != IndexStockListModel::OtherIndexes &&
            !qz::Request::isPending(m_lifetime.owner(), QStringLiteral("page"))) {
            reqForIndexCons(IndexStockListModel::kLimit, 0, m_model.sortKey, m_model.sortAsc);
            return;
        }
        refreshStockListDetail();
        return;
    case IndexStockListModel::Refresh::FirstPage:
        // The model has just dropped the former security's rows; reloading before the request
        // empties the table at once instead of showing them until the answer arrives.
        reload();
        reqForIndexCons(IndexStockListModel::kLimit, 0, m_model.sortKey, m_model.sortAsc);
        return;
    }
}

// Stores the sort in the model before asking, so later pages use the same order. A null key or
// order is kept as null and makes listAsk fall back to its defaults.
void IndexStockList::reqForIndexCons(qint64 limit, qint64 offset, const QString &sortKey, const QString &sortAsc)
{
    m_model.sortKey = sortKey;
    m_model.sortAsc = sortAsc;
    // No Ask comes back in the other-indexes mode; the model has then made sure its fixed rows are
    // present, and showing them is all that remains.
    if (const auto ask = m_model.listAsk(limit, offset))
        send(*ask);
    else
        reload();
}

void IndexStockList::send(const IndexStockListModel::Ask &ask)
{
    qz::Request::Options options;
    options.channel = QStringLiteral("page");
    // The code comes back with the answer, and pageAnswer compares it with the security shown at
    // that time.
    options.context = ask.stock.securityCode();
    options.sockets = m_sockets;
    QObject *owner = m_lifetime.owner();
    // The request classes differ by mode, but each answer is reduced to rows and a code here, so
    // there is a single way into the model.
    const auto take = [this](const QList<StockListModel> &rows, const QVariant &context) {
        pageAnswer(rows, context.toString());
    };
    const std::string code = ask.stock.securityCode().toStdString();
    switch (ask.listType) {
    case IndexStockListModel::Constituents: {
        HqPublicQueryBlockRelationRequest m;
        m.set_securitycode(code);
        m.set_datatype(ask.stock.dataType().toStdString());
        indexListFill(&m, ask);
        qz::Request::send<HqPublicQueryBlockRelationResponse>(
            owner, qz::Request::Connection::Quote, HqPublicQueryBlockRelationRequestMsgType, &m,
            [take](const HqPublicQueryBlockRelationResponse &a, const QVariant &c) { take(indexListRows(a.data()), c); },
            options);
        break;
    }
    // This request has no sort key set, only an order, so indexListFill is not used and a header
    // click on any column changes no more than the direction.
    case IndexStockListModel::IndustryRank: {
        HqPublicQueryIndustryRankByCodeRequest m;
        m.set_securitycode(code);
        m.set_datatype(ask.stock.dataType().toStdString());
        m.set_order(ask.order.toStdString());
        m.set_offset(std::to_string(ask.offset));
        m.set_limit(std::to_string(ask.limit));
        qz::Request::send<HqPublicQueryIndustryRankByCodeResponse>(
            owner, qz::Request::Connection::Quote, HqPublicQueryIndustryRankByCodeRequestMsgType, &m,
            [take](const HqPublicQueryIndustryRankByCodeResponse &a, const QVariant &c) {
                take(indexListRows(a.data()), c);
            },
            options);
        break;
    }
    // Both markets answer with the same message type and share the handler; only the request
    // class, its message type and the data type text differ.
    case IndexStockListModel::IndustryMembers:
    case IndexStockListModel::USIndustryMembers: {
        const bool us = ask.listType == IndexStockListModel::USIndustryMembers;
        const auto answer = [take](const HqDetailBySecurityCodesResponse &a, const QVariant &c) {
            take(indexListRows(a.data()), c);
        };
        if (us) {
            HqPublicQueryByIndustryCodeNewRequest m;
            m.set_industrycode(ask.stock.industryCode().toStdString());
            m.set_datatype("20000");
            indexListFill(&m, ask);
            qz::Request::send<HqDetailBySecurityCodesResponse>(owner, qz::Request::Connection::Quote,
                                                               HqPublicQueryByIndustryCodeNewRequestMsgType, &m, answer,
                                                               options);
        } else {
            HqPublicQueryByIndustryCodeRequest m;
            m.set_industrycode(ask.stock.industryCode().toStdString());
            m.set_datatype("10000");
            indexListFill(&m, ask);
            qz::Request::send<HqDetailBySecurityCodesResponse>(owner, qz::Request::Connection::Quote,
                                                               HqPublicQueryByIndustryCodeRequestMsgType, &m, answer,
                                                               options);
        }
        break;
    }
    // Selected by concept code alone: unlike the industry requests, no data type is set.
    case IndexStockListModel::ConceptMembers:
    case IndexStockListModel::USConceptMembers: {
        const auto answer = [take](const HqDetailBySecurityCodesResponse &a, const QVariant &c) {
            take(indexListRows(a.data()), c);
        };
        if (ask.listType == IndexStockListModel::USConceptMembers) {
            HqPublicQueryByConceptCodeNewRequest m;
            m.set_conceptcode(ask.stock.conceptCode().toStdString());
            indexListFill(&m, ask);
            qz::Request::send<HqDetailBySecurityCodesResponse>(owner, qz::Request::Connection::Quote,
                                                               HqPublicQueryByConceptCodeNewRequestMsgType, &m, answer,
                                                               options);
        } else {
            HqPublicQueryByConceptCodeRequest m;
            m.set_conceptcode(ask.stock.conceptCode().toStdString());
            indexListFill(&m, ask);
            qz::Request::send<HqDetailBySecurityCodesResponse>(owner, qz::Request::Connection::Quote,
                                                               HqPublicQueryByConceptCodeRequestMsgType, &m, answer,
                                                               options);
        }
        break;
    }
    // The other-indexes mode ends here without a request, as its rows are not paged from the
    // server.
    default:
        break;
    }
}

// Applies a page only if it passes two checks: its code must be that of the security shown, and
// the model must still expect a page at that offset. A page that fails either leaves the table
// untouched.
void IndexStockList::pageAnswer(const QList<StockListModel> &rows, const QString &forCode)
{
    // Only a page of the security shown.
    if (!m_model.stockItem || m_model.stockItem->securityCode() != forCode)
        return;
    if (!m_model.takePage(rows))
        return;
    reload();
}

// Asks for fresh quotes of all rows held, not only the visible ones. Nothing is sent for an empty
// list or during a scroll.
void IndexStockList::refreshStockListDetail()
{
    if (m_model.dataArray.isEmpty() || m_model.isScrollViewing)
        return;
    QJsonArray codes;
    // Each row becomes one object, for example {"dataType":"20001","securityCode":"DJI"}, and the
    // whole array is sent as compact JSON text in a single field.
    for (const StockListModel &row : std::as_const(m_model.dataArray))
        codes.append(QJsonObject{{QStringLiteral("securityCode"), row.securityCode()},
                                 {QStringLiteral("dataType"), row.dataType}});
    HqRealTimeQueryDetailRequest request;
    request.set_securitycodes(QJsonDocument(codes).toJson(QJsonDocument::Compact).toStdString());
    qz::Request::Options options;
    options.channel = QStringLiteral("detail");
    options.sockets = m_sockets;
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqRealTimeQueryDetailRequestMsgType, &request,
        [this](const HqDetailBySecurityCodesResponse &answer) {
            // Checked again because a scroll may have begun after the request left. The answer is
            // then dropped, and a later refresh brings newer figures anyway.
            if (m_model.isScrollViewing)
                return;
            mergeQuotes(indexListRows(answer.data()));
        },
        options);
}

void IndexStockList::mergeQuotes(const QList<StockListModel> &rows)
{
    m_model.mergeQuotes(rows);
    // The same rows with new figures: the cells on screen take their new
    // texts and colours, and only those that changed repaint. Rebuilding
    // every row and cell widget each time cost more than the list drawing.
    if (m_tableView->numberOfRows() != m_model.dataArray.size()) {
        reload();
        return;
    }
    for (int row = 0; row < m_tableView->numberOfRows(); ++row) {
        for (int column = 0; column < 4; ++column) {
            // A null result means there is no cell to update at that place; viewForTableColumn
            // fills one from the merged data when the table asks for it.
            if (auto *cell = qobject_cast<QZMarketFiledView *>(m_tableView->viewAtColumn(column, row, false)))
                fillCell(cell, column, row);
        }
    }
}

// Shared by cell creation and quote updates, so both show the same text and colour. The row must
// exist in dataArray and the column lie in 0 to 3; both callers make sure of that beforehand.
void IndexStockList::fillCell(QZMarketFiledView *cell, int column, int row) const
{
    const QString id = QString::fromLatin1(kColumns[column]);
    const StockListModel &r = m_model.dataArray.at(row);
    // Looked up at each fill, so a change to the watchlist shows in the code and name colours the
    // next time the cell is filled.
    const bool watchlist = qz::memberwatchlist::isExist(r.securityCode());
    QZLabel *label = cell->marketText();
    const QString text = m_model.cellText(row, id);
    if (label->text() != text)
        label->setText(text);
    const QColor color = indexListColor(m_model.cellColorKey(row, id, watchlist));
    if (label->textColor() != color)
        label->setTextColor(color);
}

// Redraws from the model and then puts its selected row back. A selectRow of -1, or one beyond the
// new rows, selects nothing. If the table reports this selection, tableViewSelectionDidChange
// finds the same row as before and just paints it again.
void IndexStockList::reload()
{
    m_tableView->reloadData();
    const int row = int(m_model.selectRow);
    if (row >= 0 && row < m_tableView->numberOfRows())
        m_tableView->selectRowIndexes({row}, false);
}

// Marks one column as sorted and resets the others to the unsorted state. Passing -1 matches no
// column and so clears every arrow, as a tab change needs.
void IndexStockList::setHeaderArrows(qint64 sortedColumn, bool ascending)
{
    for (qint64 i = 0; i < m_header->numberOfColumns(); ++i) {
        if (QZCustomHeaderCell *cell = m_header->headerCellAt(i))
            cell->setSortAscending(i == sortedColumn ? ascending : true, i == sortedColumn ? 0 : 1);
    }
    m_header->update();
}

// Example: the first click on the price column sets the flag to true, which the model sends as
// DESC; a second click makes it false, sent as ASC. Moving to another column starts at true again.
void IndexStockList::tableViewDidClickTableColumn(qint64 column)
{
    if (column < 0 || column >= 4)
        return;
    // The column's descriptor starts ascending; a second click inverts it.
    m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
    m_sortColumn = column;
    setHeaderArrows(column, m_sortAscending);
    const IndexStockListModel::Ask ask = m_model.sortBy(QString::fromLatin1(kColumns[column]), m_sortAscending);
    // sortBy returns an Ask in this mode too, but it is not sent; the fixed rows keep their order
    // and only the header changes.
    if (m_model.listType == IndexStockListModel::OtherIndexes)
        reload();
    else
        send(ask);
}

// A new tab starts with no sorted column in the header, and the last column is renamed because it
// shows another figure. The former rows stay visible until the first page of the new tab replaces
// them.
void IndexStockList::tabViewDidSelectIndex(qint64 index)
{
    m_sortColumn = -1;
    m_sortAscending = true;
    setHeaderArrows(-1, true);
    if (QZCustomHeaderCell *cell = m_header->headerCellAt(3))
        cell->setStringValue(IndexStockListModel::percentTitle(index));
    const IndexStockListModel::Ask ask = m_model.tabDidSelect(index);
    if (m_model.listType == IndexStockListModel::OtherIndexes)
        reload();
    else
        send(ask);
}

// Does nothing without a delegate. The stock handed over is built from the row's code, name and
// data type only, so other quote fields are not passed on.
void IndexStockList::tableViewDidDoubleClick(qint64 row)
{
    if (row < 0 || row >= m_model.dataArray.size() || !m_delegate)
        return;
    const StockListModel &r = m_model.dataArray.at(row);
    m_delegate->indexStockList(this, QZStockItem::itemWithCode(r.securityCode(), r.name, r.dataType));
}

void IndexStockList::tableViewDidMouseDoubleClick(QZTableView *tableView, QMouseEvent *event)
{
    // The row found is not checked here; tableViewDidDoubleClick rejects one outside the list.
    if (event)
        tableViewDidDoubleClick(tableView->rowAtPoint(event->position()));
}

// ---- Table ------------------------------------------------------------------------------

int IndexStockList::numberOfRowsInTableView(QZTableView *) { return int(m_model.dataArray.size()); }

// Makes or reuses a cell. A reused one may have shown another row or column, so font, text, colour
// and alignment are all set each time.
QWidget *IndexStockList::viewForTableColumn(QZTableView *tableView, int column, int row)
{
    if (row < 0 || row >= m_model.dataArray.size() || column < 0 || column >= 4)
        return nullptr;
    auto *cell = qobject_cast<QZMarketFiledView *>(tableView->makeViewWithIdentifier(QLatin1String(QZMarketFiledView::kIdentifier)));
    if (!cell)
        return nullptr;
    QZLabel *label = cell->marketText();
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    fillCell(cell, column, row);
    label->setAlignment((column < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return cell;
}

// Banding by row number: rows 0, 2, 4 take one shade and rows 1, 3, 5 the other. Deselecting a row
// uses it too, to restore the right shade.
QColor IndexStockList::rowColor(int row) const
{
    return indexListColor(row % 2 ? "kTheme_grid_item" : "kTheme_grid_item_ex");
}

QWidget *IndexStockList::rowViewForRow(QZTableView *tableView, int row)
{
    auto *rowView = new QZTableRowView(QRectF(0, 0, tableView->width(), kRowHeight));
    rowView->setDefBgColor(rowColor(row));
    return rowView;
}

// Rows can be added long after they were selected, so the look is taken from the model's selectRow
// here. The selection colour is set first because selColor() is read back below for the chosen
// row's background.
void IndexStockList::tableViewDidAddRowView(QZTableView *, QWidget *rowView, int row)
{
    auto *view = qobject_cast<QZTableRowView *>(rowView);
    if (!view)
        return;
    view->setSelColor(indexListColor("kTheme_grid_selected"));
    view->setHoverColor(indexListColor("kTheme_grid_over"));
    const bool chosen = row == m_model.selectRow;
    view->setDefBgColor(chosen ? view->selColor() : rowColor(row));
    view->setIsChoosed(chosen);
}

// A row without a view is skipped; tableViewDidAddRowView gives it the right look once its view is
// added.
void IndexStockList::paintRow(int row, bool chosen)
{
    auto *view = qobject_cast<QZTableRowView *>(m_tableView->rowViewAtRow(row, false));
    if (!view)
        return;
    view->setDefBgColor(chosen ? indexListColor("kTheme_grid_selected") : rowColor(row));
    view->setIsChoosed(chosen);
}

void IndexStockList::tableViewSelectionDidChange(QZTableView *tableView)
{
    const int row = tableView->selectedRow();
    // A cleared selection is ignored, so the model remembers the last row and reload can select it
    // again.
    if (row < 0)
        return;
    // The old row is repainted before selectRow is overwritten, since the model holds the only
    // record of it. It may lie beyond the rows after a shorter page, hence the range check.
    const int previous = int(m_model.selectRow);
    if (previous >= 0 && previous < m_model.dataArray.size() && previous != row)
        paintRow(previous, false);
    if (row < m_model.dataArray.size())
        paintRow(row, true);
    m_model.selectRow = row;
}

// While this flag is set, quote requests are not sent and quote answers are dropped; the end of
// the scroll clears it.
void IndexStockList::scrollViewDidScroll(QZScrollView *) { m_model.isScrollViewing = true; }

void IndexStockList::scrollViewScrollDidEnd(QZScrollView *scrollView)
{
    m_model.isScrollViewing = false;
    const QScrollBar *bar = scrollView->verticalScrollBar();
    // Zero at the very bottom and negative above it: with a maximum of 900, a value of 880 gives
    // -20 and no request, while 900 gives 0 and asks for a page. A list short enough to fit has a
    // maximum of 0 and also counts as being at the bottom.
    const double d = double(bar->value()) - double(bar->maximum());
    if (m_model.nextPageDue(d) && m_model.listType != IndexStockListModel::OtherIndexes)
        reqForIndexCons(IndexStockListModel::kLimit, m_model.offset, m_model.sortKey, m_model.sortAsc);
}
