/*
 * Shows the watchlist as a scrolling table that it paints itself, while a logic object holds the
 * rows and the selection and asks for quotes. The constructor hands that logic its services and
 * the view callbacks through which changes come back as repaints. Watchlist notifications and the
 * appear and disappear handlers drive the logic, and the mouse handlers turn a point into a row
 * and tell the owner. Hit testing, painting and the visible range all start from the scroll bar's
 * value in pixels, so they must agree on the row height.
 */
#include "quote/floating/QZMiniZXVC.h"

#include "charts/data/KLineCommon.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/Push.h"
#include "protocol/Request.h"
#include "quote/floating/QZSnapshotRows.h"
#include "session/config/QZClientConfig.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "uikit/views/QZScroller.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Subscribe and cancel both name this one topic, so what is cancelled matches what was subscribed.
const qz::ScreenLifetime::Topic kMiniZXQuoteTopic{0, QStringLiteral("11")};
// Column widths in the order code, name, price, change: an index's
// "123456.78" and a "+100.00%" stand whole, the name gives up room.
constexpr int kMiniZXColumns[] = {54, 76, 76, 70};
// Taken off each cell's width and put before the first cell, so neighbouring texts stay apart. The
// column widths add up to 276, which is kWidth, so a wider column must take its room from another.
constexpr int kMiniZXCellGap = 6;

// The manager can be null; both services that use it check for that.
QZOptionalStocksManager *miniZXManager()
{
    return UserModel::currentUser()->optionalStocksManager();
}

} // namespace

QZMiniZXVC::QZMiniZXVC(QWidget *parent, QZFloatingRowsLogic::Services services,
                       qz::PushSubscriptionService *subscriptions)
    : QAbstractScrollArea(parent), m_lifetime(this, subscriptions)
{
    setObjectName(QStringLiteral("QZMiniZXVC"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QZScroller::install(this);
    viewport()->setMouseTracking(true);
    setFixedSize(kWidth, kHeight);
    verticalScrollBar()->setSingleStep(kRowHeight);
    QZFloatingRowsLogic::Services program = programServices();
    // A service the caller set is kept and only the empty ones are replaced. The program's lambdas
    // capture this and reach m_logic when called, so they can be built before it exists.
    auto fill = [](auto &mine, auto &fallback) {
        if (!mine)
            mine = fallback;
    };
    fill(services.requestSnapshot, program.requestSnapshot);
    fill(services.subscribe, program.subscribe);
    fill(services.cancel, program.cancel);
    fill(services.observePushes, program.observePushes);
    fill(services.canReadLv2, program.canReadLv2);
    fill(services.pushFrequencyNum, program.pushFrequencyNum);
    fill(services.isGreyMarketStock, program.isGreyMarketStock);
    fill(services.visibleRange, program.visibleRange);
    fill(services.watchlist, program.watchlist);
    fill(services.requestGroups, program.requestGroups);
    m_logic = std::make_unique<QZFloatingRowsLogic>(std::move(services));
    m_logic->setView({.reloadTable = [this] { reloadTable(); },
                      .reloadCells = [this](qsizetype row) {
                          // Repaints the row's own strip only: row 5 with the bar at 30 starts at
                          // 5 * 20 - 30 = 70.
                          viewport()->update(0, int(row * kRowHeight - verticalScrollBar()->value()), viewport()->width(),
                                             kRowHeight);
                      },
                      .reloadTopView = {}});
    // The watchlist's changes are followed for the pop-up's whole life.
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    for (const char *name : {QZOptionalStocksManager::kAddZXStockSuccessNotification,
                             QZOptionalStocksManager::kRemoveZXStockSuccessNotification}) {
        // The name is captured and passed on, so that one handler can tell an addition from a
        // removal.
        const QString key = QLatin1String(name);
        center->addObserver(this, key, QVariant(), [this, key](const QZNotification &notification) {
            reloadLocalStokList(key, notification.userInfo);
        });
    }
    center->addObserver(this, QLatin1String(QZOptionalStocksManager::kQueryOptionalGroupSuccess), QVariant(),
                        [this](const QZNotification &) { m_logic->reloadZXData(); });
    // Its subscriptions are held while it is shown only.
    m_lifetime.setAppearHandler([this] { m_logic->refreshAllStock(); });
    m_lifetime.setDisappearHandler([this] { m_logic->cancelSubscribeOptionalListInfo(); });
}

QZMiniZXVC::~QZMiniZXVC()
{
    // The observers use m_logic, so they are removed before it goes. The logic is then destroyed
    // while m_lifetime, which its services call, still exists.
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    m_logic.reset();
}

QZFloatingRowsLogic::Services QZMiniZXVC::programServices()
{
    QZFloatingRowsLogic::Services s;
    // m_sockets is read when a request is made, so a setSockets() after construction counts from
    // the next request on.
    s.requestSnapshot = [this](const QString &codes) {
        qz::requestRowsSnapshot(
            m_lifetime.owner(), m_sockets, codes,
            [this](const HqQuerySimpleBySecurityCodesResponse &answer) { m_logic->snapshotAnswer(answer); },
            &QZFloatingRowsLogic::snapshotRefused);
    };
    s.subscribe = [this](const QZFloatingRowsLogic::Pairs &pairs) { m_lifetime.subscribe(pairs, {kMiniZXQuoteTopic}); };
    s.cancel = [this](const QZFloatingRowsLogic::Pairs &pairs) { m_lifetime.cancel(pairs, {kMiniZXQuoteTopic}); };
    s.observePushes = [this](bool grey) {
        qz::observeRowPushes(m_lifetime.owner(), grey, [this](const StatisticsNotify &push) { m_logic->applyPush(push); });
    };
    s.canReadLv2 = [] { return UserModel::currentUser()->canReadLv2(); };
    s.pushFrequencyNum = [] { return QZClientConfig::shareClientConfig()->pushFrequencyNum(); };
    s.isGreyMarketStock = [](const QString &code) { return KLineCommon::isGreyMarketStock(code); };
    s.visibleRange = [this] { return visibleRange(); };
    s.watchlist = [] {
        QZOptionalStocksManager *manager = miniZXManager();
        return manager ? manager->itemQueryOptional() : QList<QZStockItem>();
    };
    s.requestGroups = [this] {
        QZOptionalStocksManager *manager = miniZXManager();
        if (!manager)
            return;
        // Groups already held need no round trip.
        if (!manager->itemQueryOptional().isEmpty()) {
            m_logic->reloadZXData();
            return;
        }
        // No row changes here; the constructor's observer of kQueryOptionalGroupSuccess reloads
        // them.
        manager->requestZXStockList();
    };
    return s;
}

void QZMiniZXVC::reloadLocalStokList(const QString &name, const QVariantMap &userInfo)
{
    if (name == QLatin1String(QZOptionalStocksManager::kAddZXStockSuccessNotification)) {
        m_logic->reloadZXData();
        return;
    }
    if (name != QLatin1String(QZOptionalStocksManager::kRemoveZXStockSuccessNotification))
        return;
    // Without the key the QVariant is invalid and does not convert; no row is then taken out, but
    // the refresh below still runs.
    const QVariant removed = userInfo.value(QLatin1String(QZOptionalStocksManager::kRemoveZXStockModelKey));
    if (removed.canConvert<QZStockItem>() && m_logic->rowCount() > 0)
        m_logic->removeStock(removed.value<QZStockItem>().securityCode());
    m_logic->refreshAllStock();
}

// Gives the first row and a count, not a last row. A height of 248 holds 12 whole rows, and two
// more cover those cut at the edges: with the bar at 19, rows 0 to 13 show, which is 14. The count
// is not cut to the rows that exist.
QPair<qsizetype, qsizetype> QZMiniZXVC::visibleRange() const
{
    const int top = verticalScrollBar()->value();
    return {top / kRowHeight, viewport()->height() / kRowHeight + 2};
}

qsizetype QZMiniZXVC::rowAt(const QPoint &point) const
{
    // Tested before the division, because a point above the viewport would otherwise land on a
    // scrolled-out row or be rounded to row 0.
    if (point.y() < 0)
        return -1;
    const qsizetype row = (point.y() + verticalScrollBar()->value()) / kRowHeight;
    return row < m_logic->rowCount() ? row : -1;
}

void QZMiniZXVC::clickRow(qsizetype row)
{
    // rowAt() gives -1 for a press outside the rows, and that ends here.
    if (row < 0 || row >= m_logic->rowCount())
        return;
    m_logic->setSelectRow(row);
    viewport()->update();
    const QZFloatingRowsLogic::Row &r = m_logic->rows().at(row);
    if (mouseClickEventBlock)
        mouseClickEventBlock(QZStockItem::itemWithCode(QString::fromStdString(r.securitycode()),
                                                       QString::fromStdString(r.name()),
                                                       QString::fromStdString(r.datatype())));
}

void QZMiniZXVC::reloadTable()
{
    verticalScrollBar()->setPageStep(viewport()->height());
    // The bar counts pixels: 20 rows give 400 - 248 = 152, while 12 rows fit and give 0. Qt pulls
    // the value into the new range, so the table cannot stay scrolled past its end when rows go.
    verticalScrollBar()->setRange(0, std::max(0, int(m_logic->rowCount()) * kRowHeight - viewport()->height()));
    viewport()->update();
}

void QZMiniZXVC::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    reloadTable();
}

// Repaints on each change of row but calls the owner only when the mouse crosses the edge of the
// rows: going from 3 to 4 is silent, from 4 to -1 reports false.
void QZMiniZXVC::setHoverRow(qsizetype row)
{
    if (row == m_hoverRow)
        return;
    const bool wasInside = m_hoverRow >= 0;
    m_hoverRow = row;
    viewport()->update();
    if (mouseInEventBlock && (row >= 0) != wasInside)
        mouseInEventBlock(row >= 0);
}

void QZMiniZXVC::mouseMoveEvent(QMouseEvent *event)
{
    QAbstractScrollArea::mouseMoveEvent(event);
    // Below the last row this is -1, so resting on the empty part counts as outside.
    setHoverRow(rowAt(event->position().toPoint()));
}

void QZMiniZXVC::leaveEvent(QEvent *event)
{
    QAbstractScrollArea::leaveEvent(event);
    setHoverRow(-1);
}

void QZMiniZXVC::mousePressEvent(QMouseEvent *event)
{
    QAbstractScrollArea::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        clickRow(rowAt(event->position().toPoint()));
}

// The cell as in a row at y 0; paintEvent() moves it down. Column 2 starts at 6 + 54 + 76 = 136
// and is 76 - 6 = 70 wide, and column 3 ends at 276, the window's right edge.
QRect QZMiniZXVC::cellRect(int column)
{
    int x = kMiniZXCellGap;
    for (int before = 0; before < column; ++before)
        x += kMiniZXColumns[before];
    return QRect(x, 0, kMiniZXColumns[column] - kMiniZXCellGap, kRowHeight);
}

QString QZMiniZXVC::shownText(const QFontMetrics &metrics, int column, const QString &text)
{
    return metrics.elidedText(text, Qt::ElideRight, cellRect(column).width());
}

void QZMiniZXVC::paintEvent(QPaintEvent *)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), skin->colorForName(qz::kTheme_kmain_bg));
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const int offset = verticalScrollBar()->value();
    const qsizetype first = offset / kRowHeight;
    // One past the last row to paint: with the bar at 30, 278 / 20 + 1 = 14, so rows 1 to 13 are
    // drawn, or fewer if the list ends sooner.
    const qsizetype last = std::min(m_logic->rowCount(), qsizetype((offset + viewport()->height()) / kRowHeight + 1));
    using C = QZFloatingRowsLogic;
    for (qsizetype i = first; i < last; ++i) {
        const QRect rowRect(0, int(i * kRowHeight - offset), viewport()->width(), kRowHeight);
        // Selection wins over hover when both fall on one row.
        const char *bg = i == m_logic->selectRow() ? qz::kTheme_grid_selected
                         : i == m_hoverRow         ? qz::kTheme_grid_bottomline
                                                   : qz::kTheme_grid_item;
        painter.fillRect(rowRect, skin->colorForName(bg));
        for (int column = 0; column < 4; ++column) {
            // The number is cast to the logic's column, so that enum, the widths and the alignment
            // below must keep the same order.
            const C::Cell cell = C::cell(m_logic->rows().at(i), C::Column(column));
            const char *tone = cell.tone == C::Tone::Rise   ? qz::kTheme_main_rise
                               : cell.tone == C::Tone::Fall ? qz::kTheme_main_fall
                               : cell.tone == C::Tone::Name ? qz::kTheme_t_self_code
                                                            : qz::kTheme_main_stop;
            painter.setPen(skin->colorForName(tone));
            // The class name is needed: the local variable hides the method of the same name, even
            // in its own initialiser.
            const QRect cellRect = QZMiniZXVC::cellRect(column).translated(0, rowRect.y());
            const Qt::Alignment align = Qt::AlignVCenter | (column < 2 ? Qt::AlignLeft : Qt::AlignRight);
            painter.drawText(cellRect, align, shownText(painter.fontMetrics(), column, cell.text));
        }
    }
}
