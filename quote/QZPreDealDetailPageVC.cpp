/*
 * Shows a security's ticks as a fixed grid that is repainted, not moved, as the user scrolls. A
 * scroll view under the grid holds a blank content view as tall as the tick list; its offset goes
 * to the controller, which asks the model whether to pull older ticks and then repaints the grid.
 * Choosing a stock resets the model for its market, then either pulls or empties the page. Answers
 * come back through one callback that updates the model, the scroll height and the grid in that
 * order. Showing and hiding the view drives the lifetime handlers, which subscribe and reload.
 */
#include "quote/QZPreDealDetailPageVC.h"

#include "quote/ticks/QZDealsStatisticsVC.h"
#include "quote/ticks/QZDetailPageCell.h"

#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "protocol/Push.h"
#include "protocol/Request.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "uikit/QZLabel.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZScrollViewDelegate.h"

#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QWheelEvent>

namespace {

using Model = qz::QZPreDealDetailPageModel;

constexpr double kPageHeaderHeight = 20.0;
constexpr double kPageTitleHeight = 30.0;

QColor pageColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

QZLabel *pageTitle(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QZLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    label->setTextColor(pageColor(qz::kTheme_t_main));
    label->adjustSize();
    return label;
}

} // namespace

namespace qz {

// The page's view: the column titles, the tick grid over the scroll view
// whose content is as tall as the whole list, and on Hong Kong pages the
// deal statistics at the right.
class PreDealDetailPageView : public QWidget, public QZScrollViewDelegate
{
public:
    // Runs inside the controller's view(), before m_view is assigned, so code reached from here
    // must cope with a null m_view. Asking the page for its statistics creates them if needed, and
    // reparenting them hands their deletion to this view.
    explicit PreDealDetailPageView(QZPreDealDetailPageVC *page) : m_page(page)
    {
        setObjectName(QStringLiteral("preDealDetailPageView"));
        m_scrollView = new QZScrollView(this);
        m_scrollView->setObjectName(QStringLiteral("qzPreScrollView"));
        m_scrollView->setFrameShape(QFrame::NoFrame);
        m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_contentView = new DrawViewBgColor(pageColor(kTheme_kmain_bg));
        m_contentView->setObjectName(QStringLiteral("contentView"));
        m_scrollView->setDocumentView(m_contentView);
        m_scrollView->setDelegate(this);
        // A sibling of the scroll view made after it, so it is stacked on top and covers the
        // content. It stays still while the content moves underneath.
        m_grid = new Grid(this);
        m_dealsView = new QWidget(this);
        m_dealsView->setObjectName(QStringLiteral("dealsView"));
        m_dealsTitle = new DrawViewBgColor(pageColor(kTheme_entrust_tit), m_dealsView);
        m_dealsTitle->setObjectName(QStringLiteral("dealsStatisticsTopView"));
        m_dealsTitleLabel = pageTitle(QStringLiteral("成交统计"), "topDealsTitleTextField", m_dealsTitle);
        m_legend = pageTitle(QString(), "dealsRightLabel", m_dealsTitle);
        m_legend->setTextFormat(Qt::RichText);
        creatAttributedStr();
        m_separator = new DrawViewBgColor(pageColor(kTheme_f_main), m_dealsView);
        m_separator->setObjectName(QStringLiteral("fengeLineView"));
        QZDealsStatisticsVC *statistics = m_page->dealsStatisticsVC();
        statistics->setParent(m_dealsView);
        statistics->show();
        resize(1060, 620);
    }

    QZScrollView *scrollView() const { return m_scrollView; }
    QWidget *grid() const { return m_grid; }

    // The layout has to follow the visibility change because layOut() reads the column's
    // visibility to divide the width. isVisible() is also false while the page itself is hidden,
    // so a layout made then gives the column no room.
    void setStatisticsShown(bool shown)
    {
        m_dealsView->setVisible(shown);
        layOut();
    }

    // The content view carries no ticks; its height exists to give the scroll bar the right range.
    void setContentSize(const QSizeF &size)
    {
        m_contentView->resize(size.toSize());
    }

    void scrollToTop() { m_scrollView->verticalScrollBar()->setValue(0); }

    // The title strip is repainted along with the grid because the number of column groups can
    // change with the market.
    void reloadGrid()
    {
        m_grid->update();
        update(QRect(0, 0, width(), int(kPageHeaderHeight)));
    }

    void scrollViewDidScroll(QZScrollView *scrollView) override
    {
        m_page->scrollViewDidScroll(scrollView->contentOffset().y());
    }

protected:
    void resizeEvent(QResizeEvent *) override { layOut(); }

    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Passing them on would reload the page each time.
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (!event->spontaneous())
            m_page->lifetime().appear();
    }

    void hideEvent(QHideEvent *event) override
    {
        QWidget::hideEvent(event);
        if (!event->spontaneous())
            m_page->lifetime().disappear();
    }

    // The column titles of each column group and the line under them.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), pageColor(kTheme_kmain_bg));
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(pageColor(kTheme_t_main));
        const Model &model = m_page->model();
        for (int i = 0; i < model.columnCount(); ++i) {
            // Titles sit at fixed offsets within their group: the price title of the second group
            // (i = 1) starts at kColumnWidth + 93.
            const double x = Model::kColumnWidth * i;
            const char *const titles[] = {"时间", "价格", "数量"};
            const double offsets[] = {5, 93, 181};
            for (int t = 0; t < 3; ++t)
                painter.drawText(QRectF(x + offsets[t], 0, 35, kPageHeaderHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                 QString::fromUtf8(titles[t]));
        }
        // The line ends where the grid does: short of the scroll bar and, with the statistics
        // shown, one more column width short. This has to match the widths set in layOut().
        double line = width() - Model::kScrollBarWidth;
        if (m_dealsView->isVisible())
            line -= Model::kColumnWidth;
        painter.fillRect(QRectF(0, kPageHeaderHeight - 1, line, 1), pageColor(kTheme_l_grid));
    }

private:
    // The ticks of the window, with the grid lines; the wheel scrolls the
    // scroll view underneath.
    class Grid : public QWidget
    {
    public:
        explicit Grid(PreDealDetailPageView *view) : QWidget(view), m_view(view)
        {
            setObjectName(QStringLiteral("perTradeTableView"));
        }

    protected:
        void paintEvent(QPaintEvent *event) override
        {
            QPainter painter(this);
            painter.fillRect(event->rect(), pageColor(kTheme_kmain_bg));
            const Model &model = m_view->m_page->model();
            for (int column = 0; column < model.columnCount(); ++column) {
                for (int row = 0; row < Model::kRows; ++row) {
                    const QRectF rect(column * Model::kColumnWidth, row * Model::kRowHeight, Model::kColumnWidth,
                                      Model::kRowHeight);
                    // Cells outside the dirty area are skipped, so a partial repaint does not
                    // configure and draw the whole grid.
                    if (!rect.intersects(event->rect()))
                        continue;
                    // One cell object serves every position, so it must be configured again right
                    // before each paint.
                    model.configCell(m_cell, column, row);
                    m_cell.paint(painter, rect);
                }
            }
            painter.setPen(pageColor(kTheme_l_grid));
            const double bottom = Model::kRows * Model::kRowHeight;
            // The half-pixel shift keeps each line inside the row or column it closes instead of
            // on the border with the next one.
            for (int row = 1; row <= Model::kRows; ++row)
                painter.drawLine(QPointF(0, row * Model::kRowHeight - 0.5),
                                 QPointF(model.columnCount() * Model::kColumnWidth, row * Model::kRowHeight - 0.5));
            for (int column = 1; column <= model.columnCount(); ++column)
                painter.drawLine(QPointF(column * Model::kColumnWidth - 0.5, 0),
                                 QPointF(column * Model::kColumnWidth - 0.5, bottom));
        }
        // The grid covers the scroll view and would otherwise swallow the wheel. Sent to the
        // viewport, the event moves the content, and the resulting scroll callback repaints the
        // grid.
        void wheelEvent(QWheelEvent *event) override
        {
            QCoreApplication::sendEvent(m_view->m_scrollView->viewport(), event);
        }

    private:
        PreDealDetailPageView *m_view;
        QZDetailPageCell m_cell;
    };

    // Divides the page into the tick area on the left and, when visible, a statistics column one
    // grid column wide on the right.
    void layOut()
    {
        const bool deals = m_dealsView->isVisible();
        const int right = deals ? int(Model::kColumnWidth) : 0;
        const int gridTop = int(kPageHeaderHeight);
        m_scrollView->setGeometry(0, gridTop, width() - right, height() - gridTop);
        // The grid is narrower than the scroll view by the scroll bar's width; covering the bar
        // would keep the mouse from reaching it.
        m_grid->setGeometry(0, gridTop, width() - right - int(Model::kScrollBarWidth), height() - gridTop);
        m_dealsView->setGeometry(width() - right, 0, right, height());
        m_separator->setGeometry(0, 0, 1, m_dealsView->height());
        m_dealsTitle->setGeometry(1, 0, right - 1, int(kPageTitleHeight));
        m_dealsTitleLabel->move(8, (int(kPageTitleHeight) - m_dealsTitleLabel->height()) / 2);
        // The legend must be measured before it is moved, since its position is counted back from
        // the right edge by its own width.
        m_legend->adjustSize();
        m_legend->move(m_dealsTitle->width() - m_legend->width() - 8,
                       (int(kPageTitleHeight) - m_legend->height()) / 2);
        // With the column hidden, right is 0 and right - 2 would be -2, so the size is held at 0
        // or above.
        m_page->dealsStatisticsVC()->setGeometry(2, int(kPageTitleHeight), std::max(0, right - 2),
                                                 std::max(0, height() - int(kPageTitleHeight)));
    }

    // The legend's first two characters in the large-sell colour, the two
    // after the gap in the large-buy colour.
    void creatAttributedStr()
    {
        const QString text = QStringLiteral("大卖 大买");
        m_legend->setText(QStringLiteral("<span style=\"color:%1\">%2</span>%3<span style=\"color:%4\">%5</span>")
                              .arg(QLatin1String(QZDetailPageCell::kLargeSellColor), text.mid(0, 2), text.mid(2, 1),
                                   QLatin1String(QZDetailPageCell::kLargeBuyColor), text.mid(3, 2)));
    }

    QZPreDealDetailPageVC *m_page;
    QZScrollView *m_scrollView = nullptr;
    DrawViewBgColor *m_contentView = nullptr;
    Grid *m_grid = nullptr;
    QWidget *m_dealsView = nullptr;
    DrawViewBgColor *m_dealsTitle = nullptr;
    QZLabel *m_dealsTitleLabel = nullptr;
    QZLabel *m_legend = nullptr;
    DrawViewBgColor *m_separator = nullptr;
};

} // namespace qz

QZPreDealDetailPageVC::QZPreDealDetailPageVC(const qz::QZTickServices &services, QObject *parent)
    : QObject(parent), m_services(services.resolved()), m_lifetime(this, services.subscriptions)
{
    m_lifetime.setAppearHandler([this] { onAppear(); });
    m_lifetime.setDisappearHandler([this] { onDisappear(); });
}

QZPreDealDetailPageVC::~QZPreDealDetailPageVC()
{
    // The view holds the statistics once it is made.
    delete m_view.data();
    // Already null if a view was made, because the view deleted the statistics as its child and
    // the QPointer cleared itself. Something is left to delete here when the statistics were made
    // without a view.
    delete m_dealsStatisticsVC.data();
}

// A view destroyed from outside is built again on the next call, and its statistics with it, since
// they were its children.
QWidget *QZPreDealDetailPageVC::view()
{
    if (!m_view)
        m_view = new qz::PreDealDetailPageView(this);
    return m_view;
}

QZDealsStatisticsVC *QZPreDealDetailPageVC::dealsStatisticsVC()
{
    if (!m_dealsStatisticsVC) {
        m_dealsStatisticsVC = QZDealsStatisticsVC::dealsStatistics(m_services);
        m_dealsStatisticsVC->setObjectName(QStringLiteral("dealsStatisticsVC"));
        // The callback holds a guarded pointer rather than a bare this, so a price picked after
        // the page is gone does nothing.
        QPointer<QZPreDealDetailPageVC> self(this);
        m_dealsStatisticsVC->setDidSelectRowBlock([self](const QString &price) {
            if (self)
                self->searchEqualPrice(price);
        });
    }
    return m_dealsStatisticsVC;
}

bool QZPreDealDetailPageVC::isIndexDataType(const QString &dataType)
{
    return dataType == QLatin1String("10001") || dataType == QLatin1String("20001");
}

// ---- Stock -------------------------------------------------------------------------------

void QZPreDealDetailPageVC::setStockItem(const QZStockItem &stock)
{
    changeStock(stock);
}

// Switches the page to another security. An empty code or the code already shown merely scrolls to
// the top, without a new pull; onAppear() gets past that check by blanking m_stockItem first.
void QZPreDealDetailPageVC::changeStock(const QZStockItem &stock)
{
    view();
    if (stock.securityCode().isEmpty() || stock.securityCode() == m_stockItem.securityCode()) {
        m_view->scrollToTop();
        return;
    }
    qint64 stockType = 0;
    // The market is derived from the stock's data type and written over whatever setMarkType()
    // stored. It must be known before the model reset and the branches below.
    CommonTools::judgeMarket(&m_markType, &stockType, stock.dataType());
    // Stored before any pull starts, because the requests and their current-code getters read
    // m_stockItem.
    m_stockItem = stock;
    m_model.resetForMarket(m_markType, m_view->height());
    m_view->setContentSize(m_model.currentSize());
    const bool hongKong = m_markType == 0;
    m_statisticsShown = hongKong;
    m_view->setStatisticsShown(hongKong);
    reloadGrid();
    // Index types get an empty page in any market. Otherwise Hong Kong needs level 2 rights while
    // other markets pull regardless: a US stock without those rights still reaches firstPull(), a
    // Hong Kong one gets its ticks and statistics emptied.
    if (isIndexDataType(stock.dataType()))
        emptyPage(hongKong);
    else if (!hongKong || m_services.canReadLv2())
        firstPull();
    else
        emptyPage(true);
    m_view->scrollToTop();
}

// Starts from the newest page, with the load-more flag cleared. Hong Kong also asks for its
// statistics here; a market that is neither 0 nor 2 takes the A-share request.
void QZPreDealDetailPageVC::firstPull()
{
    m_model.setIsLoadMore(false);
    if (m_markType == 0) {
        reqPerTradeDataHK(QStringLiteral("-1"), false);
        dealsStatisticsVC()->reqTradeStatics(m_stockItem);
    } else if (m_markType == 2) {
        reqPerTradeDataUS(Model::kUSFirstTime, Model::kUSFirstTradeNumber, false);
    } else {
        reqPerTradeDataSH();
    }
}

void QZPreDealDetailPageVC::loadMore()
{
    // One older page at a time.
    if (qz::Request::isPending(m_lifetime.owner(), QStringLiteral("ticks")))
        return;
    // Hong Kong continues from the model's stored offset, the US from its oldest time and trade
    // number. A-shares match neither branch, so scrolling never pulls older ticks for them.
    if (m_markType == 0)
        reqPerTradeDataHK(m_model.oldOffSet(), true);
    else if (m_markType == 2)
        reqPerTradeDataUS(m_model.oldTime(), m_model.oldTradeNumber(), true);
}

// Keeps the content width but sets its height to 0, so no scroll range remains from the previous
// ticks.
void QZPreDealDetailPageVC::emptyPage(bool withStatistics)
{
    m_model.clear();
    m_view->setContentSize(QSizeF(m_model.currentSize().width(), 0));
    reloadGrid();
    if (withStatistics)
        dealsStatisticsVC()->clearDataAction();
}

// ---- Pulls -------------------------------------------------------------------------------

void QZPreDealDetailPageVC::reqPerTradeDataHK(const QString &offset, bool loadMore)
{
    qint64 stockType = 0;
    // Run again here for the stock type, which is not kept as a member; it writes m_markType as
    // well.
    CommonTools::judgeMarket(&m_markType, &stockType, m_stockItem.dataType());
    // The first lambda is a getter, not a copied code: it gives the security shown when it is
    // called, which may differ from the one requested.
    qz::QZTickRequests::reqPerTradeDataHK(
        m_services, m_lifetime.owner(), m_stockItem, stockType == 8, offset, Model::kLimit,
        [this] { return m_stockItem.securityCode(); },
        [this, loadMore](const HqTradeDataResponse &answer) { dataCallback(0, answer, loadMore); });
}

void QZPreDealDetailPageVC::reqPerTradeDataSH()
{
    qz::QZTickRequests::reqPerTradeDataSH(
        m_services, m_lifetime.owner(), m_stockItem, QStringLiteral("-1"), Model::kLimit,
        [this] { return m_stockItem.securityCode(); },
        [this](const HqTradeDataResponse &answer) { dataCallback(1, answer, false); });
}

void QZPreDealDetailPageVC::reqPerTradeDataUS(const QString &time, const QString &tradeNumber, bool loadMore)
{
    qz::QZTickRequests::reqPerTradeDataUS(
        m_services, m_lifetime.owner(), m_stockItem, QStringLiteral("N"), Model::kLimit, time, tradeNumber,
        [this] { return m_stockItem.securityCode(); },
        [this, loadMore](const HqTradeDataResponse &answer) { dataCallback(2, answer, loadMore); });
}

// Applies an answer from any of the three requests. One for another market is dropped: a Hong Kong
// answer (0) that arrives after a switch to a US stock (2) changes nothing.
void QZPreDealDetailPageVC::dataCallback(qint64 answerMarket, const HqTradeDataResponse &answer, bool loadMore)
{
    if (answerMarket != m_markType)
        return;
    // The pull the answer belongs to tells whether it is older ticks, not
    // what was asked last.
    m_model.setIsLoadMore(loadMore);
    // The load-more flag has to be set around this call and is cleared straight after, so it does
    // not leak into later work on the model.
    m_model.applyAnswer(qz::TickRecord::fromAnswer(answer), answer.offset(),
                        QString::fromStdString(answer.precloseprice()));
    m_model.setIsLoadMore(false);
    // The height is read after the answer is applied, so the scroll range covers the ticks now
    // held.
    m_view->setContentSize(QSizeF(m_model.currentSize().width(), m_model.contentHeight()));
    reloadGrid();
}

// ---- Scrolling and highlight -----------------------------------------------------------------

void QZPreDealDetailPageVC::scrollViewDidScroll(double y)
{
    // The real viewport height is used once there is a view, since the window can be resized; the
    // constant stands in before that.
    const double visible = m_view ? m_view->scrollView()->viewport()->height() : Model::kVisibleHeight;
    if (m_model.scrolled(y, visible))
        loadMore();
    // Needed on every scroll, even without a pull, because the grid does not move with the
    // content.
    reloadGrid();
}

void QZPreDealDetailPageVC::searchEqualPrice(const QString &price)
{
    m_model.setEqualPrice(price);
    reloadGrid();
}

void QZPreDealDetailPageVC::reloadGrid()
{
    // Counts requests to redraw, including those made before a view exists.
    ++m_reloads;
    if (m_view)
        m_view->reloadGrid();
}

// ---- Lifecycle -----------------------------------------------------------------------------

void QZPreDealDetailPageVC::onAppear()
{
    // Rights are checked at the moment of appearing; US pages subscribe without them.
    if (m_services.canReadLv2() || m_markType == 2)
        qz::Push::observe(m_lifetime.owner(), ToQueryBasicMsgType, [this] { fetchPushTradeStockInfo(); });
    m_lifetime.observe(QZBMPSwitchHandle::lev2SwitchNotification(),
                       [this](const QZNotification &) { lev2SwitchAction(); });
    // The statistics have a lifetime of their own, which this page starts here and ends in
    // onDisappear().
    dealsStatisticsVC()->lifetime().appear();
    if (!m_stockItem.securityCode().isEmpty()) {
        // Every appearance loads the page afresh.
        const QZStockItem copy =
            QZStockItem::itemWithCode(m_stockItem.securityCode(), m_stockItem.name(), m_stockItem.dataType());
        // Without this blanking, changeStock() would see the same code and return without pulling.
        // The copy is taken first because it is built from the fields being cleared.
        m_stockItem = QZStockItem();
        changeStock(copy);
    }
}

// Drops the price highlight but leaves the ticks in the model; the next appearance resets them
// through changeStock().
void QZPreDealDetailPageVC::onDisappear()
{
    m_model.clearEqualPrice();
    m_model.setIsLoadMore(false);
    dealsStatisticsVC()->lifetime().disappear();
    reloadGrid();
}

// Other markets do not depend on level 2 rights, so the switch matters on Hong Kong pages alone.
// Gaining the rights pulls ticks and statistics, losing them empties both.
void QZPreDealDetailPageVC::lev2SwitchAction()
{
    if (m_markType != 0 || m_stockItem.securityCode().isEmpty())
        return;
    if (m_services.canReadLv2() && !isIndexDataType(m_stockItem.dataType()))
        firstPull();
    else
        emptyPage(true);
}

void QZPreDealDetailPageVC::fetchPushTradeStockInfo()
{
    // A-share pages ignore this push and keep the ticks they have.
    if (m_stockItem.securityCode().isEmpty() || (m_markType != 0 && m_markType != 2))
        return;
    if (m_markType == 0 && isIndexDataType(m_stockItem.dataType())) {
        m_model.setIsLoadMore(false);
        reqPerTradeDataHK(QStringLiteral("-1"), false);
        return;
    }
    // The re-query is also a new day's: a Hong Kong page's statistics are
    // asked with its ticks, or the day before's would stand beside them.
    firstPull();
}
