/*
 * Feeds one block card from two sources that meet in m_data: setModel() brings a whole block with
 * its name, change, counts and rows, while refreshStockDetail() later swaps only the rows for
 * fresh quotes. Both end in reloadData(), and the table then calls back here for its row count,
 * cells and row views. The constructor builds the child views without placing them; resizeEvent()
 * does that and keeps table and column header equally wide. A chosen row leaves through the
 * delegate, a double-clicked one through usMarkeHotBlock.
 */
#include "market/legacy/hot/QZUSHotStcokView.h"

#include "common/QZSkinThemeManager.h"
#include "market/hot/QZHotMarketCellText.h"
#include "market/legacy/hot/QZHotRowViews.h"
#include "market/legacy/hot/QZUpAndDownView.h"
#include "protocol/wire/QZMessageMapper.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZCustomTableHeaderView.h"
#include "uikit/views/QZMarketFiledView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QPainter>
#include <QScrollBar>
#include <QResizeEvent>

namespace {

// Looks the colour up in the skin manager at each call. Colours set on labels in the constructor
// therefore stay as they were then, while paintEvent() and the cells ask again each time.
QColor usHotCardColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

// Rows with nothing in them still show as three blank lines.
constexpr int kUSHotCardEmptyRows = 3;

} // namespace

// The order is the table's column order: titles and width shares are matched to it by index.
// cellAt() passes these strings on to cardCell() as they stand, odd spelling included.
const QStringList &QZUSHotStcokView::columnIdentifiers()
{
    static const QStringList ids{QStringLiteral("name"), QStringLiteral("lastPrice"), QStringLiteral("pcrent")};
    return ids;
}

QZUSHotStcokView *QZUSHotStcokView::usHotStcokView(QWidget *parent)
{
    return new QZUSHotStcokView(parent);
}

QZUSHotStcokView::QZUSHotStcokView(QWidget *parent) : QZHotStockTable(parent)
{
    setObjectName(QStringLiteral("QZUSHotStcokView"));
    const QColor text = usHotCardColor("kTheme_t_main");
    m_topBgView = new QZBaseView(this);
    m_topBgView->setObjectName(QStringLiteral("usHotCardHeader"));
    m_topBgView->setBackgroundColor(usHotCardColor("kTheme_kmain_bg2"));
    QFont font;
    font.setPixelSize(13);
    m_lblName = new QZLabel(QString::fromLatin1(qz::hotcell::kNoData), m_topBgView);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_lblName->setTextColor(text);
    m_lblName->setFont(font);
    m_lblName->setElideMode(Qt::ElideRight);
    m_lblPercent = new QZLabel(QString::fromLatin1(qz::hotcell::kNoData), m_topBgView);
    m_lblPercent->setObjectName(QStringLiteral("lblPercent"));
    m_lblPercent->setTextColor(usHotCardColor(qz::hotcell::kStop));
    m_lblPercent->setFont(font);
    m_lblPercent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_colorBgView = new QWidget(this);
    m_colorBgView->setObjectName(QStringLiteral("colorBgView"));
    m_upAndDownView = new QZUpAndDownView(m_colorBgView);

    m_scrollView = new QZScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("usHotCardScrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView = new QZTableView;
    m_tableView->setObjectName(QStringLiteral("usHotCardTable"));
    m_tableView->setRowHeight(kRowHeight);
    // viewForTableColumn() asks for cells by this identifier and leaves a cell blank when none
    // comes back, so the registration precedes the data source.
    QZMarketFiledView::registerWith(m_tableView);
    m_header = new QZCustomTableHeaderView(this);
    m_header->setObjectName(QStringLiteral("usHotCardColumns"));
    m_header->setFixedHeight(kColumnHeader);
    const QStringList titles{QStringLiteral("名称"), QStringLiteral("最新价"), QStringLiteral("涨跌幅")};
    QList<qz::QZHeaderColumn> columns;
    for (int i = 0; i < 3; ++i) {
        QZCustomHeaderCell cell(QZCustomHeaderCell(titles.at(i), i == 0 ? 0u : 1u, text), false);
        cell.setTextColor(text);
        cell.setBackgroundColor(usHotCardColor("kTheme_kmain_bg"));
        cell.setBorderColor(usHotCardColor("kTheme_l_grid"));
        cell.setLastCell(i == 2);
        // The width of 0 holds only until resizeEvent() fills in the widths the table really uses.
        columns.append({columnIdentifiers().at(i), 0, cell});
    }
    m_header->setColumns(columns);
    m_tableView->setHeaderView(m_header);
    m_scrollView->setDocumentView(m_tableView);
    // Below the last row the scroll view shows: the table's background there too.
    QPalette palette = m_scrollView->viewport()->palette();
    palette.setColor(QPalette::Window, usHotCardColor("kTheme_kmain_bg"));
    m_scrollView->viewport()->setPalette(palette);
    m_scrollView->viewport()->setAutoFillBackground(true);
    // Hooked up once the header, the cell class and the child views exist, since the callbacks
    // rely on them.
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setEventDelegate(this);
    // resizeEvent() uses the children without null checks, so the starting size is set only after
    // they have all been made.
    resize(360, 260);
}

// Child widgets are deleted by the QWidget base, after this class's own part is gone. Without the
// resets the table would still hold pointers to a half-destroyed data source and delegate.
QZUSHotStcokView::~QZUSHotStcokView()
{
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
    m_tableView->setEventDelegate(nullptr);
}

void QZUSHotStcokView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // m_currentSize starts as an invalid size, so the first event lays the card out; a later event
    // with an unchanged size does nothing.
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    const int w = width();
    m_topBgView->setGeometry(1, 1, std::max(0, w - 2), kHeaderStrip);
    m_lblName->setGeometry(8, 0, w * 3 / 5, kHeaderStrip);
    m_lblPercent->setGeometry(w * 3 / 5, 0, w * 2 / 5 - 10, kHeaderStrip);
    m_colorBgView->setGeometry(1, kHeaderStrip + 1, std::max(0, w - 2), kBarHeight);
    m_upAndDownView->setGeometry(m_colorBgView->rect());
    // The table starts below border, strip and bar: 1 + 28 + 6 = 35. A card 260 high leaves it 260
    // - 35 - 1 = 224. The one-pixel margins keep the frame from paintEvent() uncovered.
    const int top = kHeaderStrip + 1 + kBarHeight;
    m_scrollView->setGeometry(1, top, std::max(0, w - 2), std::max(0, height() - top - 1));
    // The viewport takes its width only at the next layout: measure from the
    // scroll view, less its scroller.
    const double inner = std::max(0, m_scrollView->width() - m_scrollView->verticalScrollBar()->sizeHint().width());
    // The shares add up to 1, so the columns fill the width without a horizontal scroller, which
    // is switched off. A card 360 wide has a scroll view of 358; with a scroller of 14, 344
    // remain, giving about 192.6, 75.7 and 75.7.
    m_tableView->setColumnWidths({0.56 * inner, 0.22 * inner, 0.22 * inner});
    QList<qz::QZHeaderColumn> columns = m_header->columns();
    // The header takes its widths back from the table rather than from the shares above, so titles
    // stay over their columns however the table lays them out.
    for (int i = 0; i < columns.size(); ++i)
        columns[i].width = m_tableView->rectOfColumn(i).width();
    m_header->setColumns(columns);
}

void QZUSHotStcokView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), usHotCardColor("kTheme_kmain_bg"));
    p.setPen(usHotCardColor("kTheme_l_grid"));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size;
    // without the -1 both would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawLine(0, kHeaderStrip + 1, width(), kHeaderStrip + 1);
}

// Replaces title, bar and rows together. m_selectRow is not touched, so reloadData() marks the
// same row number again, whichever stock now stands there.
void QZUSHotStcokView::setModel(const QZMraketSocketModel &model)
{
    m_model = model;
    m_upAndDownView->setModel(model);
    m_lblName->setText(model.industryName.isEmpty() ? QString::fromLatin1(qz::hotcell::kNoData) : model.industryName);
    // Coloured by its own sign: a falling block must not read as rising.
    const QZHotRankingRows::Cell change = QZHotRankingRows::blockChangeCell(model.highAndLowLimited);
    m_lblPercent->setText(change.text);
    m_lblPercent->setTextColor(usHotCardColor(change.color));
    m_data.setRows(model.consListArray);
    reloadData();
}

// Reloads the table and puts the selection back from m_selectRow, which outlives the reload. A row
// of -1, or one past a list that has become shorter, clears the selection instead. m_reloading
// stays set over both steps, so the selection changes made here can be told from a user's.
void QZUSHotStcokView::reloadData()
{
    m_reloading = true;
    m_tableView->reloadData();
    if (m_selectRow >= 0 && m_selectRow < m_data.rows().size())
        m_tableView->selectRowIndexes({int(m_selectRow)}, false);
    else
        m_tableView->deselectAll();
    m_reloading = false;
}

void QZUSHotStcokView::refreshStockDetail()
{
    m_data.askQuotes(
        m_lifetime.owner(), m_sockets, [this](const HqDetailBySecurityCodesResponse &answer) {
            // An empty answer keeps the rows already shown rather than blanking the card.
            if (answer.data().empty())
                return;
            QList<QZMraketSocketModel> rows;
            for (const HqDetailBySecurityCodesVO &vo : answer.data()) {
                QZMraketSocketModel row;
                // Each row starts out blank and holds only what its message carries; nothing is
                // merged in from the row it replaces. Order and number of rows follow the answer
                // too.
                row.setValuesForKeysWithDictionary(QZMessageMapper::dictionaryFromMessage(vo));
                rows.append(row);
            }
            // Only the table changes: name, percent and bar keep the values of the last
            // setModel().
            m_data.setRows(rows);
            reloadData();
        });
}

QZHotRankingRows::Cell QZUSHotStcokView::cellAt(int column, qint64 row) const
{
    // The fallback goes by the code alone and ignores name and flag. A watched function set by the
    // owner takes its place entirely.
    const auto byCode = [](const QString &code, const QString &, bool) {
        return qz::hotcell::isInMemberWatchlist(code);
    };
    return m_data.cardCell(columnIdentifiers().value(column), row, watched ? watched : byCode);
}

int QZUSHotStcokView::numberOfRowsInTableView(QZTableView *)
{
    return m_data.rows().isEmpty() ? kUSHotCardEmptyRows : int(m_data.rows().size());
}

QWidget *QZUSHotStcokView::viewForTableColumn(QZTableView *tableView, int column, int row)
{
    // The blank lines of an empty card end here: the table is told of 3 rows, but the list has 0,
    // so even row 0 gets no cell.
    if (row < 0 || row >= m_data.rows().size() || column < 0 || column >= columnIdentifiers().size())
        return nullptr;
    auto *cell = qobject_cast<QZMarketFiledView *>(
        tableView->makeViewWithIdentifier(QString::fromLatin1(QZMarketFiledView::kIdentifier)));
    if (!cell)
        return nullptr;
    const QZHotRankingRows::Cell c = cellAt(column, row);
    // Text, colour, alignment and eliding are set on each call, so nothing depends on what the
    // cell showed before.
    QZLabel *label = cell->marketText();
    label->setElideMode(Qt::ElideRight);
    label->setText(c.text);
    label->setTextColor(usHotCardColor(c.color));
    label->setAlignment(c.alignment | Qt::AlignVCenter);
    return cell;
}

QWidget *QZUSHotStcokView::rowViewForRow(QZTableView *tableView, int)
{
    return new QZTableRowView(QRectF(0, 0, tableView->width(), kRowHeight), kRowHeight, true);
}

void QZUSHotStcokView::tableViewDidAddRowView(QZTableView *, QWidget *rowView, int row)
{
    qz::hotrowviews::dress(rowView, row, m_selectRow);
}

void QZUSHotStcokView::rowChosen(qint64 row)
{
    if (m_delegate)
        m_delegate->usMarketHotStockView(this, m_data.rows().at(row));
}

// Reached by double click through doubleClicked(). Unlike rowChosen() it bypasses the delegate and
// hands the stock to the usMarkeHotBlock callback.
void QZUSHotStcokView::blockModel()
{
    openSelected(m_tableView, usMarkeHotBlock);
}
