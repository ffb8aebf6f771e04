/*
 * Runs one security's live tick panel: it picks the pull by market, hands the answer to the model,
 * subscribes to pushes and paints the resulting grid. setItem drops the earlier stock, then
 * pullFor sends a request whose answer reaches dataCallback, which fills the model and subscribes;
 * pushes then enter through brokerPushCallback. m_item is the stock shown and m_takeStockItem the
 * one a subscription was made for, and pushes and appearances are judged by the second. The grid
 * has to be measured before a list goes in, since replaceList fits the ticks to it.
 */
#include "quote/ticks/PerTradeVC.h"

#include "quote/ticks/PerTradeCell.h"
#include "quote/ticks/QZSimpleDealsStatisticsVC.h"

#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "protocol/Push.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "uikit/QZLabel.h"
#include "uikit/views/ModuleHeaderView.h"
#include "uikit/views/QZTipsButton.h"

#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace {

// Subscribing and cancelling both pass this topic, so a cancel names the same subscription that
// was made.
const QString kPerTradeTopic = QStringLiteral("14");

QColor perTradeColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// Built on the first call and kept. addTipsView joins the lines with line breaks, so each entry is
// one line of the tip.
const QStringList &perTradeMarkLines()
{
    static const QStringList lines = {
        QStringLiteral("'X' - 碎股成交+人工成交+经纪内部直接成交"),
        QStringLiteral("'M' - 碎股成交+人工成交+跨经纪的成交"),
        QStringLiteral("'D' - 碎股成交"),
        QStringLiteral("'*' - 已取消的成交"),
        QStringLiteral("'  ' - 自动对盘成交+跨经纪的成交"),
        QStringLiteral("'Y' - 自动对盘成交+经纪内部直接成交"),
        QStringLiteral("'P' - 开盘前成交+跨经纪成交"),
        QStringLiteral("'U' - 竞价成交"),
    };
    return lines;
}

const QStringList &perTradeSideLines()
{
    static const QStringList lines = {
        QStringLiteral("'↑' - 外盘,以卖一或更高的价格主动买入股票"),
        QStringLiteral("'↓' - 内盘,以买一或更低的价格主动卖出股票"),
        QStringLiteral("'\u2012' - 中性盘,以买一价与卖一价撮合成交"),
    };
    return lines;
}

// The label is sized to its text here because layOut only moves it and reads its height and right
// edge to place itself and the tips button.
QZLabel *perTradeTitle(const QString &text, QWidget *parent)
{
    auto *label = new QZLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    label->setTextColor(perTradeColor(qz::kTheme_t_main));
    label->adjustSize();
    return label;
}

// The market type of a stock without a data-type code, from its code.
qint64 perTradeMarketOfCode(const QString &code)
{
    // The Hong Kong suffix matches in either case, so "00700.hk" gives 0. A code with none of the
    // three suffixes falls through to 2 and is pulled as a US stock.
    if (code.contains(QLatin1String(".HK"), Qt::CaseInsensitive))
        return 0;
    if (code.contains(QLatin1String(".SH")) || code.contains(QLatin1String(".SZ")))
        return 1;
    return 2;
}

} // namespace

namespace qz {

// The tick grid: columns of 20-point rows painted from the panel's model,
// scrolled to show its right end. A press is a click on the table.
class PerTradeTableView : public QWidget
{
public:
    // The panel is also the Qt parent, so it deletes this view, and the view reads the panel's
    // model, scroll and flash state directly instead of keeping copies.
    explicit PerTradeTableView(PerTradeVC *panel) : QWidget(panel), m_panel(panel)
    {
        setObjectName(QStringLiteral("perTradeTableView"));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), perTradeColor(kTheme_kmain_bg));
        const PerTradeModel &model = m_panel->m_model;
        const double columnWidth = model.columnWidth();
        // The width is the divisor below, so a view that has no width yet stops after the
        // background.
        if (columnWidth <= 0)
            return;
        // Columns wholly scrolled off to the left are skipped. With columns of 180 and a scroll of
        // 300 the first is column 1, drawn at 180 - 300 = -120, so its visible part still shows.
        const int firstColumn = int(m_panel->m_scrollX / columnWidth);
        for (int column = firstColumn; column < model.columnNum(); ++column) {
            const double x = column * columnWidth - m_panel->m_scrollX;
            if (x >= width())
                break;
            for (int row = 0; row < model.rowNum(); ++row) {
                // The cell is capped at its own width, so a wide one-column view leaves the rest
                // of the column as background instead of stretching the cell.
                const QRectF rect(x, row * PerTradeModel::kRowHeight, std::min(columnWidth, PerTradeCell::kWidth),
                                  PerTradeModel::kRowHeight);
                if (!rect.intersects(event->rect()))
                    continue;
                // One cell object serves the whole grid, so it has to be filled again right before
                // each paint. Positions past the last tick go through here too, and configCell
                // decides what they show.
                model.configCell(m_cell, column, row, m_panel->m_flashing);
                m_cell.paint(painter, rect);
            }
        }
    }
    // The base handler is not called, so the press stays accepted and does not travel on to the
    // panel. Without a block set, a click does nothing.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_panel->m_perVCBlock)
            m_panel->m_perVCBlock(m_panel);
    }

private:
    PerTradeVC *m_panel;
    PerTradeCell m_cell;
};

} // namespace qz

// Without a parent the caller owns the returned panel; with one, Qt deletes it along with the
// parent.
PerTradeVC *PerTradeVC::initWithMarketType(qint64 marketType, bool isShowOneCol, bool isHKEdition,
                                           const qz::QZTickServices &services, QWidget *parent)
{
    return new PerTradeVC(marketType, isShowOneCol, isHKEdition, services, parent);
}

// The model is initialised before the body runs because setUpUI reads its market and layout to
// decide which widgets exist. The side images are set first, so the first paint already follows
// the user's colour preference.
PerTradeVC::PerTradeVC(qint64 marketType, bool isShowOneCol, bool isHKEdition, const qz::QZTickServices &services,
                       QWidget *parent)
    : QWidget(parent),
      m_services(services.resolved()),
      m_lifetime(this, services.subscriptions),
      m_model(marketType, isShowOneCol, isHKEdition)
{
    setObjectName(QStringLiteral("PerTradeVC"));
    m_model.setInverseSideImages(QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("ColorSureKey")).toBool());
    setUpUI();
    m_lifetime.setAppearHandler([this] { onAppear(); });
    m_lifetime.setDisappearHandler([this] { onDisappear(); });
}

PerTradeVC::~PerTradeVC() = default;

// ---- Building -------------------------------------------------------------------

void PerTradeVC::setUpUI()
{
    m_titleBar = new ModuleHeaderView(this);
    m_titleBar->setObjectName(QStringLiteral("perTradeTitleBar"));
    m_titleBar->setBackgroundColor(perTradeColor(qz::kTheme_tit));
    m_titleLabel = perTradeTitle(QStringLiteral("逐笔交易"), m_titleBar);
    m_titleLabel->setObjectName(QStringLiteral("perTradeTitleLabel"));
    const QString amplifier = QZSkinThemeManager::shareSkinManager()->imageStringForName(QStringLiteral("QZStock_amplifier"));
    m_zoomBtn = new QZTipsButton(QRect(0, 0, 20, 20), amplifier, QStringLiteral("更多逐笔明细"), QSizeF(75, 18),
                                 m_titleBar);
    m_zoomBtn->setObjectName(QStringLiteral("zoomBtn"));
    m_zoomBtn->setClickBlock([this](QZTipsButton *) { zoomInOnAction(); });
    // Settled once, from the market given at construction: a later setItem changes the market type
    // but neither builds nor removes the strip. Other methods therefore test the pointer, not the
    // market.
    const bool withStatistics = m_model.markType() == 0 && !m_model.isShowOneCol();
    if (m_model.markType() == 0) {
        m_dealsLabel = perTradeTitle(QStringLiteral("成交统计"), m_titleBar);
        m_dealsLabel->setObjectName(QStringLiteral("dealsStatisticsLabel"));
        // A one-column Hong Kong panel still gets the label, only hidden, so layOut tests for the
        // label and for the strip separately.
        m_dealsLabel->setVisible(!m_model.isShowOneCol());
    }
    m_tableView = new qz::PerTradeTableView(this);
    if (withStatistics) {
        m_simpleDealsStaticVC = QZSimpleDealsStatisticsVC::simpleDealsStatics(m_services, this);
        m_separator = new QWidget(this);
        m_separator->setObjectName(QStringLiteral("dealsSeparator"));
        m_separator->setAutoFillBackground(true);
        QPalette palette = m_separator->palette();
        palette.setColor(QPalette::Window, perTradeColor(qz::kTheme_f_main));
        m_separator->setPalette(palette);
    }
    // Has to follow the table view and the zoom button: it ends in layOut, which checks the title
    // bar and the optional widgets but uses these two unchecked.
    addTipsView();
    resize(540, 200);
    // The panel is still hidden, so resize delivers no resize event yet and the children are
    // placed by hand.
    layOut();
}

// The tip text and height depend on the market, so the button is rebuilt rather than updated. Its
// open tip is closed before the delete, and the QPointer turns null by itself, which keeps the
// check here valid on the next call.
void PerTradeVC::addTipsView()
{
    if (m_tipsButton) {
        m_tipsButton->closeWindow();
        delete m_tipsButton.data();
    }
    const qint64 market = m_model.markType();
    // Hong Kong shows the eight trade marks followed by the three side arrows; the other markets
    // have only the arrows, hence the lower tip for market 1.
    const QStringList lines = market == 0 ? perTradeMarkLines() + perTradeSideLines() : perTradeSideLines();
    const double tipHeight = market == 1 ? 50 : 160;
    const QString help = QZSkinThemeManager::shareSkinManager()->imageStringForName(QStringLiteral("QZStock_help"));
    m_tipsButton = new QZTipsButton(QRect(0, 0, 20, 20), help, lines.join(QLatin1Char('\n')), QSizeF(238, tipHeight),
                                    m_titleBar);
    m_tipsButton->setObjectName(QStringLiteral("tipsButton"));
    // The explicit show is needed as well as the hide: a child created after its parent is on
    // screen stays invisible until it is shown. Markets other than 0 and 1 get a hidden button.
    m_tipsButton->setVisible(market == 0 || market == 1);
    layOut();
}

// The area left for ticks, never negative. A panel of 540 by 200 with the strip gives 540 - 178 =
// 362 wide and 200 - 24 = 176 high, starting at y 24. Layout and scrolling both use it, so they
// agree on the visible width.
QRectF PerTradeVC::tableRect() const
{
    double right = width();
    if (m_simpleDealsStaticVC)
        right -= kStatisticsStrip;
    return QRectF(0, qz::PerTradeModel::kTitleHeight, std::max(0.0, right),
                  std::max(0.0, height() - qz::PerTradeModel::kTitleHeight));
}

void PerTradeVC::layOut()
{
    // Nothing can be placed before setUpUI has made the title bar.
    if (!m_titleBar)
        return;
    const int bar = int(qz::PerTradeModel::kTitleHeight);
    m_titleBar->setGeometry(0, 0, width(), bar);
    m_titleLabel->move(6, (bar - m_titleLabel->height()) / 2);
    // QRect's right edge is the last pixel inside it, so adding 3 leaves a gap of two pixels after
    // the title.
    if (m_tipsButton)
        m_tipsButton->setGeometry(m_titleLabel->geometry().right() + 3, (bar - 20) / 2, 20, 20);
    m_zoomBtn->setGeometry(width() - 24, (bar - 20) / 2, 20, 20);
    // Over the statistics strip, wherever the width puts it.
    if (m_dealsLabel)
        m_dealsLabel->move(m_simpleDealsStaticVC ? width() - int(kStatisticsStrip) + 6 : 185,
                           (bar - m_dealsLabel->height()) / 2);
    m_tableView->setGeometry(tableRect().toRect());
    if (m_simpleDealsStaticVC) {
        const int strip = int(kStatisticsStrip);
        m_simpleDealsStaticVC->setGeometry(width() - strip, bar, strip, std::max(0, height() - bar));
        // The table's right edge is also the strip's left edge, 362 in a panel 540 wide, so the
        // line covers the strip's first pixel. It shows because it was created after the strip and
        // is stacked above it.
        m_separator->setGeometry(int(tableRect().right()), bar, 1, std::max(0, height() - bar));
    }
}

void PerTradeVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), perTradeColor(qz::kTheme_kmain_bg));
}

// ---- Containers -------------------------------------------------------------------

void PerTradeVC::syncSize()
{
    // A hidden widget gets its resize event only when shown; the grid
    // follows the size it has now.
    if (m_model.currentSize() == QSizeF(size()) || width() <= 0)
        return;
    // The size goes in first because the recalculation works from the stored one. Storing it also
    // makes resizeEvent skip a later event of the same size, which would otherwise pull a second
    // time.
    m_model.setCurrentSize(size());
    m_model.recalculateRowAndColum();
}

// Takes a new security and starts its first pull; an empty code or the code already shown changes
// nothing. The subscription is not made here but in dataCallback, once the first answer has
// arrived.
void PerTradeVC::setItem(const QZStockItem &item)
{
    if (item.securityCode().isEmpty() || item.securityCode() == m_item.securityCode())
        return;
    // Measured before the pull, because the statistics request is sent with the current number of
    // rows.
    syncSize();
    m_item = item;
    m_isPreIpo = m_services.isGreyMarketStock(item.securityCode());
    // The earlier stock's subscription goes first, whichever way the market
    // is told.
    reqUnorderStock();
    m_noticePull = false;
    // And its ticks, which the US pull (also the refresh of a shown list)
    // would otherwise leave under the new stock until its answer.
    m_model.clear();
    reloadTable();
    if (!item.dataType().isEmpty()) {
        // The start value 3 is none of the three known markets. If it stays, pullFor takes its
        // last branch, the tips button is hidden and the zoom button posts nothing.
        qint64 market = 3;
        CommonTools::judgeMarket(&market, &m_stockType, item.dataType());
        m_model.setMarkType(market);
        addTipsView();
    } else {
        m_model.setMarkType(perTradeMarketOfCode(item.securityCode()));
        m_stockType = 0;
    }
    pullFor(m_model.markType(), QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("50"), true);
}

// Market 0 goes to the Hong Kong pull, 2 to the US pull and anything else to the Shanghai one, so
// of the three limits one is used. The statistics are asked for only with market 0 and an existing
// strip.
void PerTradeVC::pullFor(qint64 market, const QString &hkLimit, const QString &otherLimit, const QString &usLimit,
                         bool withStatistics)
{
    if (market == 0) {
        reqPerTradeDataHK(QStringLiteral("-1"), hkLimit);
        if (withStatistics && m_simpleDealsStaticVC)
            m_simpleDealsStaticVC->reqTradeStatics(m_item, m_model.rowNum());
    } else if (market == 2) {
        reqPerTradeDataUS(QStringLiteral("Y"), usLimit);
    } else {
        reqPerTradeDataSH(QStringLiteral("-1"), otherLimit);
    }
}

void PerTradeVC::refreshWithStock(const QZStockItem &item, bool codeChanged)
{
    if (codeChanged || m_item.securityCode() != item.securityCode())
        setItem(item);
    else
        refreshData();
}

// Has no effect on a panel without the statistics strip.
void PerTradeVC::refreshData()
{
    if (m_simpleDealsStaticVC)
        m_simpleDealsStaticVC->refreshTradeStatics();
}

// Unlike reqUnorderStock this leaves m_takeStockItem set, so brokerPushCallback still accepts a
// push for that stock if one arrives.
void PerTradeVC::acceptNoticeSubscribe()
{
    if (m_takeStockItem.securityCode().isEmpty())
        return;
    const QZStockItem held = m_takeStockItem;
    m_lifetime.cancel({{held.securityCode(), held.dataType()}}, {{0, kPerTradeTopic}});
}

// Only the list goes; the item, the subscription and the grid are untouched.
void PerTradeVC::removeDataRefreshUI()
{
    m_model.clear();
    reloadTable();
}

void PerTradeVC::zoomInOnAction()
{
    if (m_item.securityCode().isEmpty())
        return;
    const qint64 market = m_model.markType();
    // Keeps the index into the three marks below in range; market 3 therefore opens no detail
    // page.
    if (market < 0 || market > 2)
        return;
    static const char *const kMarks[] = {"K", "S", "P"};
    QVariantMap info;
    info.insert(QStringLiteral("item"), QVariant::fromValue(m_item));
    info.insert(QStringLiteral("markType"), QLatin1String(kMarks[market]));
    info.insert(QStringLiteral("changeCode"), QStringLiteral("0"));
    QZNotificationCenter::defaultCenter()->post(QLatin1String(kPreDealDetailPageNotification), info);
}

// ---- Pulls ----------------------------------------------------------------------------

void PerTradeVC::reqPerTradeDataHK(const QString &offset, const QString &limit)
{
    // Cleared ahead of the permission check, so a user who may not read the ticks sees an empty
    // table and not the earlier list.
    m_model.clear();
    reloadTable();
    qint64 market = 3;
    // Called for m_stockType, which the check and the request below read; the local market is not
    // used afterwards.
    CommonTools::judgeMarket(&market, &m_stockType, m_item.dataType());
    // One of three things is enough to go on: level 2 access, an index, or a grey market stock.
    // Otherwise no request goes out, and with no answer there is no subscription either.
    if (!m_services.canReadLv2() && !CommonTools::isIndexType(m_stockType) &&
        !m_services.isGreyMarketStock(m_item.securityCode()))
        return;
    // The first lambda reads the code when it is called, so it gives the stock shown at that
    // moment and not the one requested. The 0 marks the answer as Hong Kong for the market check
    // in dataCallback.
    qz::QZTickRequests::reqPerTradeDataHK(
        m_services, m_lifetime.owner(), m_item, m_stockType == 8, offset, limit,
        [this] { return m_item.securityCode(); },
        [this](const HqTradeDataResponse &answer) { dataCallback(0, answer); });
}

void PerTradeVC::reqPerTradeDataSH(const QString &offset, const QString &limit)
{
    m_model.clear();
    reloadTable();
    qz::QZTickRequests::reqPerTradeDataSH(
        m_services, m_lifetime.owner(), m_item, offset, limit, [this] { return m_item.securityCode(); },
        [this](const HqTradeDataResponse &answer) { dataCallback(1, answer); });
}

// Does not clear the list, unlike the other two pulls, so a refresh keeps the shown ticks on
// screen until dataCallback replaces them.
void PerTradeVC::reqPerTradeDataUS(const QString &refresh, const QString &limit)
{
    qz::QZTickRequests::reqPerTradeDataUS(
        m_services, m_lifetime.owner(), m_item, refresh, limit, QString(), QString(),
        [this] { return m_item.securityCode(); },
        [this](const HqTradeDataResponse &answer) { dataCallback(2, answer); });
}

void PerTradeVC::dataCallback(qint64 answerMarket, const HqTradeDataResponse &answer)
{
    m_model.setPreClosePrice(QString::fromStdString(answer.precloseprice()));
    // An answer can come back after the panel moved to another market. One marked 2 is dropped
    // once the market type is 0, so it neither replaces the list nor subscribes.
    if (answerMarket != m_model.markType())
        return;
    // The panel may have changed size while hidden, and replaceList has to fit the ticks to the
    // present grid.
    syncSize();
    m_model.replaceList(qz::TickRecord::fromAnswer(answer));
    reloadTable();
    // Worked out after the list is in, since the answer can change the number of columns and with
    // it the right end.
    m_scrollX = m_model.scrollToRightOffset(tableRect().width());
    m_tableView->update();
    if (m_noticePull) {
        m_noticePull = false;
        // The book renews a subscription held over the cut; one never made
        // (the first pull went out while the connection was down, as on a
        // page rebuilt then) is made now, or the list stood still as if live.
        if (m_takeStockItem.securityCode() == m_item.securityCode())
            return;
    }
    subscribePerTradeInfo(m_item.securityCode(), m_item.dataType());
}

// ---- Subscription ---------------------------------------------------------------------

void PerTradeVC::subscribePerTradeInfo(const QString &code, const QString &dataType)
{
    // Hong Kong has its own condition: without level 2 access, an ordinary stock (type 0) that is
    // not pre-IPO shows its answer but gets no pushes. Other markets skip this check.
    if (m_model.markType() == 0) {
        qint64 market = 3;
        CommonTools::judgeMarket(&market, &m_stockType, dataType);
        if (!m_services.canReadLv2() && !m_isPreIpo && m_stockType == 0)
            return;
    }
    if (code.isEmpty() || dataType.isEmpty())
        return;
    // Set before the observers and the subscription, because brokerPushCallback rejects pushes
    // while this item is empty or names another stock.
    m_takeStockItem = m_item;
    QObject *owner = m_lifetime.owner();
    qz::Push::observe<TradeTickerNotify>(owner, TradeTickerMsgType,
                                         [this](const TradeTickerNotify &push) { brokerPushCallback(push); });
    // Grey market ticks have a message type of their own; it is observed in addition to the normal
    // one and ends in the same callback.
    if (m_services.isGreyMarketStock(code))
        qz::Push::observe<TradeTickerNotify>(owner, TradeTickerPreIpoMsgType,
                                             [this](const TradeTickerNotify &push) { brokerPushCallback(push); });
    m_lifetime.subscribe(code, dataType, {{0, kPerTradeTopic}});
}

// Ends the held subscription, if there is one. The member is emptied before the cancel, which
// works on a copy, so from then on a late push for the old stock is rejected and a second call
// does nothing.
void PerTradeVC::reqUnorderStock()
{
    if (m_takeStockItem.securityCode().isEmpty())
        return;
    const QZStockItem held = m_takeStockItem;
    m_takeStockItem = QZStockItem();
    if (held.securityCode().isEmpty() || held.dataType().isEmpty())
        return;
    m_lifetime.cancel({{held.securityCode(), held.dataType()}}, {{0, kPerTradeTopic}});
}

// ---- Pushes -----------------------------------------------------------------------------

void PerTradeVC::brokerPushCallback(const TradeTickerNotify &push)
{
    if (m_takeStockItem.securityCode().isEmpty() ||
        QString::fromStdString(push.stockcode()) != m_takeStockItem.securityCode())
        return;
    // The tick enters the model at once and only the repaint below is throttled, so no tick is
    // lost when pushes come faster than the interval.
    const qz::PerTradeModel::Append appended = m_model.appendTick(qz::TickRecord::fromPush(push));
    // A tick older than the newest changed nothing, so there is nothing to repaint or flash.
    if (appended == qz::PerTradeModel::Append::Dropped)
        return;
    // A one-column panel shows only its right-most column: a column the
    // push added would hold the newest tick out of sight.
    if (appended == qz::PerTradeModel::Append::ColumnsChanged && m_model.isShowOneCol())
        m_scrollX = m_model.scrollToRightOffset(tableRect().width());
    const double interval =
        DelayTimeModel::pushInterval(m_services.pushFrequencyNum(), DelayTimeModel::ScreenKind::BrokerQueue);
    // The payload stays empty because the ticks are already in the model; the delayed call just
    // repaints whatever the list holds by then.
    m_delayModel.setEntityModel(QVariant());
    // The delayed call may run after the panel is gone; the guarded pointer is null then and the
    // reload is skipped.
    QPointer<PerTradeVC> self(this);
    m_delayModel.pushArrived(interval, [self](const QVariant &) {
        if (self)
            self->reloadTable();
    });
}

// ---- Table --------------------------------------------------------------------------------

void PerTradeVC::reloadTable()
{
    ++m_reloads;
    // An empty list has no newest tick to highlight, so clearing the panel also ends a running
    // flash.
    m_flashing = !m_model.dataArray().isEmpty();
    // The earlier timer has to go, or it would cut the new flash short. With reloads at 0 and 200
    // ms the highlight ends at 450 ms, not at 250.
    if (m_flashTimer)
        m_flashTimer->invalidate();
    m_flashTimer.reset();
    if (m_flashing) {
        QPointer<PerTradeVC> self(this);
        m_flashTimer = QZScheduler::shared()->scheduleTimer(qRound64(kFlashSeconds * 1000), false, [self] {
            if (!self)
                return;
            self->m_flashing = false;
            // Without this repaint the highlight would stay on screen until something else redrew
            // the table.
            self->m_tableView->update();
        });
    }
    m_tableView->update();
}

// ---- Layout -----------------------------------------------------------------------------------

void PerTradeVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
    const QSizeF size = event->size();
    // syncSize may already have taken this size while the panel was hidden. Returning here spares
    // a second pull when the panel is first shown.
    if (size == m_model.currentSize())
        return;
    m_model.setCurrentSize(size);
    // The size is recorded but the grid keeps its last rows and columns, as a panel without width
    // cannot be measured.
    if (size.width() <= 0)
        return;
    m_model.recalculateRowAndColum();
    // A new grid can hold a different number of ticks, so the list is pulled again with the larger
    // limit, and the statistics with the new row count.
    if (!m_item.securityCode().isEmpty())
        pullFor(m_model.markType(), QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100"), true);
}

// ---- Lifecycle ------------------------------------------------------------------------------

bool PerTradeVC::observesInitialisation() const
{
    // Tells whether the panel listens for the basic query message. The test runs at each
    // appearance, so a change of access or market counts from the next one.
    return m_services.canReadLv2() || m_isPreIpo || m_model.markType() == 2;
}

void PerTradeVC::onAppear()
{
    if (observesInitialisation())
        qz::Push::observe(m_lifetime.owner(), ToQueryBasicMsgType, [this] { fetchPushTradeStockInfo(); });
    // Pulled again, so its answer subscribes again: the disappearance
    // cancelled the subscription, in every market (an A-share panel shown
    // again stood still).
    if (m_takeStockItem.securityCode().isEmpty() && !m_item.securityCode().isEmpty())
        pullFor(m_model.markType(), QStringLiteral("100"), QStringLiteral("100"),
                QStringLiteral("100"), false);
    // Observed anew at each appearance because the lifetime drops its observers on disappearance.
    m_lifetime.observe(QZBMPSwitchHandle::lev2SwitchNotification(),
                       [this](const QZNotification &) { lev2SwitchAction(); });
    // The strip has a lifetime of its own that this panel drives by hand, here and in onDisappear.
    if (m_simpleDealsStaticVC)
        m_simpleDealsStaticVC->lifetime().appear();
}

// Emptying the held item is what makes onAppear pull again. Cancelling the delayed reload loses no
// ticks, since they are already in the model.
void PerTradeVC::onDisappear()
{
    // The lifetime has cancelled the subscription and its observers.
    m_takeStockItem = QZStockItem();
    m_delayModel.cancelDelayAction();
    if (m_simpleDealsStaticVC)
        m_simpleDealsStaticVC->lifetime().disappear();
}

// Follows a change of level 2 access, for Hong Kong only. Gaining it pulls again, and that answer
// subscribes. Losing it cancels the subscription and empties the list, except for a pre-IPO stock,
// which may be read without it.
void PerTradeVC::lev2SwitchAction()
{
    if (m_model.markType() != 0)
        return;
    if (m_services.canReadLv2()) {
        if (!m_item.securityCode().isEmpty())
            reqPerTradeDataHK(QStringLiteral("-1"), QStringLiteral("50"));
        return;
    }
    if (!m_isPreIpo && !m_takeStockItem.securityCode().isEmpty()) {
        reqUnorderStock();
        removeDataRefreshUI();
    }
}

// Refreshes the list when the basic query message arrives. Only markets 0 and 2 pull. The flag is
// raised before the request because dataCallback reads it to decide whether the subscription still
// held for this stock can be left alone.
void PerTradeVC::fetchPushTradeStockInfo()
{
    if (m_item.securityCode().isEmpty())
        return;
    const qint64 market = m_model.markType();
    if (market == 0) {
        m_noticePull = true;
        reqPerTradeDataHK(QStringLiteral("-1"), QStringLiteral("100"));
    } else if (market == 2) {
        m_noticePull = true;
        reqPerTradeDataUS(QStringLiteral("Y"), QStringLiteral("100"));
    }
}
