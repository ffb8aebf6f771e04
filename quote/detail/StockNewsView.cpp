/*
 * Shows the paged news of one stock in a self-painted grid and opens the item that is
 * double-clicked. StockNewsView keeps the paging state in m_paging; StockNewsTable holds no items,
 * reads them through its list pointer while painting, and hands clicks and scrolling back.
 * refreshWithStock() and scrollViewScrollDidEnd() lead to reqForNews(), and two callbacks turn the
 * different answers into one item type for accept(). After the items or the column count change,
 * reloadTable() has to run, because the scroll range and the placeholder both follow from
 * rowCount().
 */
#include "quote/detail/StockNewsView.h"

#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "quote/detail/QZDetailRequest.h"
#include "session/config/QZClientConfig.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZScroller.h"
#include "uikit/web/QZWebWindowCtr.h"

#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace {

QColor newsColour(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

// The grid of the list: rows of 22 points, one to three items a row, only
// the visible rows painted.
class StockNewsTable : public QAbstractScrollArea
{
public:
    explicit StockNewsTable(StockNewsView *list) : QAbstractScrollArea(list), m_list(list)
    {
        setObjectName(QStringLiteral("tableView"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QZScroller::install(this);
        // Fires when the value changes, so it catches the arrival at the bottom. The test for a
        // value above 0 keeps a jump back to the top from asking for a page when the maximum is 0
        // as well.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
            if (value > 0 && value >= verticalScrollBar()->maximum())
                m_list->scrollViewScrollDidEnd();
        });
    }

    // Has to follow a change of the row count or the viewport height. With 50 rows the content is
    // 50 * 22 = 1100 points, so a viewport of 300 gives a range of 0 to 800. Content shorter than
    // the viewport gives 0, not a negative maximum.
    void reload()
    {
        const int content = m_list->rowCount() * StockNewsView::kRowHeight;
        verticalScrollBar()->setPageStep(viewport()->height());
        verticalScrollBar()->setSingleStep(StockNewsView::kRowHeight);
        verticalScrollBar()->setRange(0, std::max(0, content - viewport()->height()));
        viewport()->update();
    }

    // Returns the column as x and the row as y. Scrolled by 40, a point at y 30 lies at 70 in the
    // content, which is row 3. The column is capped because x / w can reach the column count at
    // the right edge. The row is not capped, so a click below the last row yields a row without
    // items, and the click handlers must check the index.
    QPoint cellAt(const QPoint &viewportPoint) const
    {
        const int row = (viewportPoint.y() + verticalScrollBar()->value()) / StockNewsView::kRowHeight;
        const double w = columnWidth();
        const int column = w > 0 ? int(viewportPoint.x() / w) : 0;
        return {std::min(column, m_list->columnCount() - 1), row};
    }

    // The columns share what the scroll bar leaves.
    double columnWidth() const { return double(viewport()->width()) / m_list->columnCount(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        reload();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), newsColour(qz::kTheme_kmain_bg));
        const int rows = m_list->rowCount();
        if (rows == 0)
            return;
        const int top = verticalScrollBar()->value();
        const int first = top / StockNewsView::kRowHeight;
        // The division keeps a row that is only partly visible at the bottom. Scrolled by 30 in a
        // viewport of 100, rows 1 to 5 are painted, and row 1 starts at y = 22 - 30 = -8.
        const int last = std::min(rows - 1, (top + viewport()->height()) / StockNewsView::kRowHeight);
        const double w = columnWidth();
        const QList<qz::StockNewsItem> &items = m_list->paging().items();
        QFont font;
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(newsColour(qz::kTheme_t_main));
        for (int row = first; row <= last; ++row) {
            const int y = row * StockNewsView::kRowHeight - top;
            for (int column = 0; column < m_list->columnCount(); ++column) {
                const QRectF cell(column * w, y, w, StockNewsView::kRowHeight);
                // Filled before the index is checked, so cells left over in the last row still
                // carry the row's background.
                painter.fillRect(cell, newsColour(m_list->cellBackgroundKey(row, column)));
                const int index = qz::StockNewsPaging::itemIndex(row, column, m_list->columnCount(),
                                                                 int(items.size()));
                if (index < 0)
                    continue;
                const QRectF text = cell.adjusted(10, 0, -10, 0);
                const QString date = items[index].releasedDate;
                // The 12 extra points separate title and date. In a cell 300 wide the text area is
                // 280; a date 60 wide reserves 72, and the title is elided to 208.
                const double dateWidth = painter.fontMetrics().horizontalAdvance(date) + 12;
                painter.drawText(text.adjusted(0, 0, -dateWidth, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                 painter.fontMetrics().elidedText(items[index].title, Qt::ElideRight,
                                                                  int(text.width() - dateWidth)));
                painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, date);
            }
        }
    }

    // Qt sends press, release, double click, release, so tableViewDidMouseClick() runs both before
    // and after the double-click handler and must stay harmless when repeated.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const QPoint cell = cellAt(event->position().toPoint());
        m_list->tableViewDidMouseClick(cell.y(), cell.x());
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const QPoint cell = cellAt(event->position().toPoint());
        m_list->tableViewDidMouseDoubleClick(cell.y(), cell.x());
    }

    // A bar already at its maximum emits no valueChanged, so without this check a failed or
    // finished request at the bottom could not be followed by another. It also serves a list too
    // short to scroll, where value and maximum are both 0.
    void wheelEvent(QWheelEvent *event) override
    {
        QAbstractScrollArea::wheelEvent(event);
        // Scrolling on at the bottom asks the next page again.
        if (event->angleDelta().y() < 0 && verticalScrollBar()->value() >= verticalScrollBar()->maximum())
            m_list->scrollViewScrollDidEnd();
    }

private:
    StockNewsView *m_list;
};

StockNewsView *StockNewsView::newsViewWithStock(const QZStockItem &stock, const qz::StockNewsServices &services,
                                                QWidget *parent)
{
    return new StockNewsView(stock, services, parent);
}

StockNewsView::StockNewsView(const QZStockItem &stock, const qz::StockNewsServices &services, QWidget *parent)
    : QWidget(parent), m_services(services), m_lifetime(this)
{
    setObjectName(QStringLiteral("stockNewsView"));
    // Services the caller left empty get their defaults here, so the rest of the class calls these
    // three without testing them.
    if (!m_services.webCmsDetail)
        m_services.webCmsDetail = [] { return QZClientConfig::shareClientConfig()->urls().webCmsDetail; };
    if (!m_services.openInBrowser)
        m_services.openInBrowser = [](const QUrl &url) { return CommonTools::openUrlOnSafari(url.toString()); };
    if (!m_services.showWebPage)
        m_services.showWebPage = [this](const QString &title, const QUrl &url) {
            // The web window is built on first use and kept in m_webWinCtrl, so later pages load
            // into the same window.
            if (!m_webWinCtrl) {
                m_webWinCtrl = std::make_unique<QZWebWindowCtr>(true);
                m_webWinCtrl->window()->setWindowTitle(title);
            }
            // Esc closes the window.
            QZStackArea::shareStackManager()->pushWindow(m_webWinCtrl->window());
            m_webWinCtrl->window()->show();
            m_webWinCtrl->setConnectUrl(url.toString());
        };
    // The result is dropped, so construction sends no request. The call comes before
    // reloadTable(), which reads the row count from m_paging.
    m_paging.refresh(stock, 0);

    // Created before the two labels, because sibling widgets stack in the order of creation and
    // the labels have to lie above the table.
    m_table = new StockNewsTable(this);
    m_noNewsImg = new QLabel(this);
    m_noNewsImg->setObjectName(QStringLiteral("noNewsImgView"));
    m_noNewsImg->setPixmap(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZStock_noLatestNews")));
    m_noNewsImg->setAlignment(Qt::AlignCenter);
    m_lblTips = new QLabel(qz::StockNewsPaging::emptyText(0), this);
    m_lblTips->setObjectName(QStringLiteral("lblTips"));
    m_lblTips->setAlignment(Qt::AlignCenter);
    QPalette palette = m_lblTips->palette();
    palette.setColor(QPalette::WindowText, newsColour(qz::kTheme_t_main));
    m_lblTips->setPalette(palette);
    reloadTable();
}

StockNewsView::~StockNewsView() = default;

QWidget *StockNewsView::tableView() const
{
    return m_table;
}

int StockNewsView::columnCount() const
{
    // Uses the width of the whole view, not the viewport, so a scroll bar that appears or goes
    // cannot change the number of columns.
    return qz::StockNewsPaging::columnCount(width());
}

int StockNewsView::rowCount() const
{
    return qz::StockNewsPaging::rowCount(int(m_paging.items().size()), columnCount());
}

double StockNewsView::columnWidth() const
{
    return double(width()) / columnCount();
}

const char *StockNewsView::cellBackgroundKey(int row, int column) const
{
    const int columns = columnCount();
    const int index = qz::StockNewsPaging::itemIndex(row, column, columns, int(m_paging.items().size()));
    // The clicked cell is compared as a flat index: with 3 columns, row 2 and column 1 give 2 * 3
    // + 1 = 7. An index below 0 means the cell holds no item, so an empty cell is not highlighted.
    if (index >= 0 && m_paging.clickedRow >= 0 && index == m_paging.clickedRow * columns + m_paging.clickedCol)
        return qz::kTheme_grid_selected;
    return row % 2 == 1 ? qz::kTheme_grid_item : qz::kTheme_grid_item_ex;
}

// Shows the new state at once and asks afterwards, so the list does not wait for the answer. The
// request is sent only if m_paging.refresh() reports that one is needed.
void StockNewsView::refreshWithStock(const QZStockItem &stock, qint64 type)
{
    const bool ask = m_paging.refresh(stock, type);
    if (m_paging.changeStock())
        m_table->verticalScrollBar()->setValue(0);
    m_lblTips->setText(qz::StockNewsPaging::emptyText(type));
    reloadTable();
    if (ask)
        reqForNews(m_paging.nextPage());
}

void StockNewsView::scrollViewScrollDidEnd()
{
    // A wheel at the bottom fires often; one page request at a time.
    if (!m_paging.hasStock() || qz::Request::isPending(m_lifetime.owner(), QStringLiteral("news")))
        return;
    reqForNews(m_paging.scrolledToBottom());
}

void StockNewsView::reqForNews(const qz::StockNewsPaging::PageRequest &page)
{
    const QZStockItem &stock = m_paging.stockItem();
    if (stock.securityCode().isEmpty())
        return;
    // One channel for the list: a new stock, kind or page supersedes the
    // request still waiting, and only an answer for what is shown is taken.
    const QString channel = QStringLiteral("news");
    // A snapshot of what is asked for now, while the lambda below reads m_paging again whenever it
    // is called. The two differ once another stock or kind has been chosen in the meantime.
    const QString context = m_paging.context();
    const auto current = [this] { return m_paging.context(); };
    // Kind 0 pages by the id to continue from, the other kinds by an offset. The second message
    // takes its numbers as text, hence the conversions.
    if (page.newsType == 0) {
        InfoStockNewsRequest request;
        request.set_stockcode(stock.securityCode().toStdString());
        request.set_pagesize(qint32(qz::StockNewsPaging::kLimit));
        request.set_sinceid(page.sinceId);
        qz::detailRequest<InfoStockNewsResponse>(
            m_lifetime.owner(), qz::Request::Connection::Platform, InfoStockNewsRequestMsgType, request, channel,
            context, m_services.sockets, current,
            [this](const InfoStockNewsResponse &answer) { newsReqCallBack(answer); });
        return;
    }
    HqPublicQueryInfoRequest request;
    request.set_securitycode(stock.securityCode().toStdString());
    request.set_datatype(stock.dataType().toStdString());
    request.set_infotype(QString::number(page.newsType).toStdString());
    request.set_limit(QString::number(qz::StockNewsPaging::kLimit).toStdString());
    request.set_offset(QString::number(page.offset).toStdString());
    qz::detailRequest<HqPublicNoticeYbResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqPublicQueryInfoRequestMsgType, request, channel,
        context, m_services.sockets, current,
        [this](const HqPublicNoticeYbResponse &answer) { noticeReqCallBack(answer); });
}

void StockNewsView::newsReqCallBack(const InfoStockNewsResponse &answer)
{
    QList<qz::StockNewsItem> items;
    for (const CmsContentVo &vo : answer.data())
        items.append({QString::fromStdString(vo.id()), QString::fromStdString(vo.title()),
                      QString::fromStdString(vo.url()), QString::fromStdString(vo.releaseddate())});
    accept(items);
}

void StockNewsView::noticeReqCallBack(const HqPublicNoticeYbResponse &answer)
{
    QList<qz::StockNewsItem> items;
    for (const HqNoticeResearchReportVO &vo : answer.data())
        items.append({QString::number(vo.id()), QString::fromStdString(vo.title()),
                      QString::fromStdString(vo.contenturl()), QString::fromStdString(vo.time())});
    accept(items);
}

// A refused answer changes neither the list nor the count of pages.
void StockNewsView::accept(const QList<qz::StockNewsItem> &items)
{
    if (!m_paging.accept(items))
        return;
    ++m_pagesTaken;
    // Must come before the scrolling below, since the bar would cap the value at its old maximum.
    // With selectRow 60, y is 1320; in a viewport of 440 scrolled to 880 the row would end at
    // 1342, past 1320, so the bar moves to 1320.
    reloadTable();
    if (m_paging.selectRow >= 0 && m_paging.selectRow < m_paging.items().size()) {
        const int y = int(m_paging.selectRow) * kRowHeight;
        QScrollBar *bar = m_table->verticalScrollBar();
        if (y < bar->value() || y + kRowHeight > bar->value() + m_table->viewport()->height())
            bar->setValue(y);
    }
}

void StockNewsView::reloadTable()
{
    const bool empty = rowCount() == 0;
    m_lblTips->setVisible(empty);
    m_noNewsImg->setVisible(empty);
    m_table->setVerticalScrollBarPolicy(empty ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m_table->verticalScrollBar()->setEnabled(!empty);
    m_table->reload();
}

// The clicked cell is stored even when it is empty, which removes the highlight. selectRow changes
// only for a real item, so accept() keeps the last real choice in view.
void StockNewsView::tableViewDidMouseClick(int row, int column)
{
    m_paging.clickedRow = row;
    m_paging.clickedCol = column;
    const int index = qz::StockNewsPaging::itemIndex(row, column, columnCount(), int(m_paging.items().size()));
    if (index >= 0)
        m_paging.selectRow = row;
    m_table->viewport()->update();
}

void StockNewsView::tableViewDidMouseDoubleClick(int row, int column)
{
    const int index = qz::StockNewsPaging::itemIndex(row, column, columnCount(), int(m_paging.items().size()));
    if (index < 0)
        return;
    m_paging.selectRow = row;
    const qz::StockNewsItem &item = m_paging.items()[index];
    // The base address is fetched on each double click, so a changed configuration takes effect
    // without rebuilding the view.
    const QUrl url = qz::StockNewsPaging::address(item, m_paging.newsType(), m_services.webCmsDetail());
    if (url.isEmpty())
        return; // not a web page: nothing opens
    if (qz::StockNewsPaging::isSpreadsheet(url)) {
        askDownload(url);
        return;
    }
    m_services.showWebPage(qz::StockNewsPaging::windowTitle(m_paging.newsType()), url);
}

void StockNewsView::askDownload(const QUrl &url)
{
    // The box is built once and reused, and its handler is connected once. The handler therefore
    // reads m_downloadUrl when a button is pressed instead of capturing an address.
    if (!m_alertView) {
        m_alertView = new QMessageBox(QMessageBox::Information, QString(), QStringLiteral("下载文件"),
                                      QMessageBox::NoButton, this);
        m_alertView->setObjectName(QStringLiteral("alertView"));
        QPushButton *ok = m_alertView->addButton(QStringLiteral("确认"), QMessageBox::AcceptRole);
        ok->setObjectName(QStringLiteral("alertOk"));
        QPushButton *cancel = m_alertView->addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        cancel->setObjectName(QStringLiteral("alertCancel"));
        connect(m_alertView, &QMessageBox::buttonClicked, this, [this, ok](QAbstractButton *button) {
            if (button == ok)
                m_services.openInBrowser(m_downloadUrl);
        });
    }
    // Set before open(), which returns at once; the answer arrives later through buttonClicked.
    m_downloadUrl = url;
    m_alertView->setInformativeText(qz::StockNewsPaging::downloadQuestion(url));
    m_alertView->open();
}

void StockNewsView::resizeEvent(QResizeEvent *)
{
    if (size() != m_currentSize) {
        m_currentSize = size();
        m_table->setGeometry(rect());
    }
    const int columns = columnCount();
    // Another column count changes the number of rows and so the scroll range, which needs a full
    // reload; otherwise a repaint is enough.
    const bool changed = columns != m_columns;
    m_columns = columns;
    const int imageSide = 80;
    // The image ends at half the height and the text starts 4 points below it. In a view of 600 by
    // 400 the image is at x 260, y 120 and the text at y 204.
    m_noNewsImg->setGeometry((width() - imageSide) / 2, height() / 2 - imageSide, imageSide, imageSide);
    m_lblTips->setGeometry(0, height() / 2 + 4, width(), 20);
    if (changed)
        reloadTable();
    else
        m_table->viewport()->update();
}
