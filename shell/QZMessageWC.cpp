#include "shell/QZMessageWC.h"

#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "common/settings/QZSetterWindowCtr.h"
#include "session/records/QZStockItem.h"
#include "shell/messages/QZMessageCentreModel.h"
#include "shell/messages/QZMsgInfoTabViewCell.h"
#include "shell/messages/QZMsgTabViewCell.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZViewGeometry.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QZAlertRowColorTbView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableRowView.h"

#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int kMessageWCDividerWidth = 1;
constexpr int kMessageWCButtonWidth = 100;

QColor messageWCHex(const char *hex)
{
    return QZColorHexString::colorWithHexString(QLatin1String(hex));
}

QColor categoryStripe(int row)
{
    return messageWCHex(row % 2 == 0 ? "#FFFFFF" : "#F6F7FB");
}

QColor categoryChosen()
{
    return messageWCHex("#D9E9FC");
}

} // namespace

QZMessageWC::QZMessageWC(QObject *parent)
    : QObject(parent), m_model(std::make_unique<qz::QZMessageCentreModel>())
{
    m_model->setVisibilityProbe([this] { return isWindowVisible(); });
    m_model->setMessagesChanged([this] { reloadMessages(); });
    m_model->setScrollingChanged([this] { scrollingChanged(); });
}

QZMessageWC::~QZMessageWC()
{
    for (QZAlertRowColorTbView *table : {m_leftTabView, m_rightTableView}) {
        if (!table || !m_window)
            continue;
        // Delegates first: dropping the data source reloads and reports.
        table->setDelegate(nullptr);
        table->setEventDelegate(nullptr);
        table->setDataSource(nullptr);
    }
    if (m_rightScrollView && m_window) {
        m_rightScrollView->setDelegate(nullptr);
        m_rightScrollView->viewport()->removeEventFilter(this);
    }
    delete m_window.data();
}

const QStringList &QZMessageWC::categoryNames()
{
    return qz::QZMessageCentreModel::categoryNames();
}

void QZMessageWC::setSocketManager(QZSocketManager *sockets)
{
    // A new model: what was asked on the old connection is forgotten.
    auto model = std::make_unique<qz::QZMessageCentreModel>(sockets);
    model->setLeftRedDotArray(m_model->leftRedDotArray());
    model->selectCategory(m_model->leftSelRow());
    model->setVisibilityProbe([this] { return isWindowVisible(); });
    model->setMessagesChanged([this] { reloadMessages(); });
    model->setScrollingChanged([this] { scrollingChanged(); });
    model->setMsgBlock(m_msgBlock);
    m_model = std::move(model);
}

void QZMessageWC::setMsgBlock(std::function<void()> block)
{
    m_msgBlock = block;
    m_model->setMsgBlock(std::move(block));
}

QWidget *QZMessageWC::window()
{
    if (!m_window)
        buildWindow();
    return m_window;
}

QZAlertRowColorTbView *QZMessageWC::makeTable(QZScrollView *scrollView, const QString &name)
{
    scrollView->setFrameShape(QFrame::NoFrame);
    scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollView->awakeFromNib();
    auto *table = new QZAlertRowColorTbView;
    table->setObjectName(name);
    table->awakeFromNib();
    scrollView->setDocumentView(table);
    table->setDelegate(this);
    table->setEventDelegate(this);
    table->setDataSource(this);
    return table;
}

void QZMessageWC::buildWindow()
{
    auto *window =
        new QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    window->setObjectName(QStringLiteral("messageWindow"));
    window->setWindowTitle(QStringLiteral("消息中心"));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setFixedSize(kLeftWidth + kMessageWCDividerWidth + kRightWidth, kWindowHeight);
    m_window = window;

    m_leftScrollView = new QZScrollView(window);
    m_leftScrollView->setObjectName(QStringLiteral("leftScrollView"));
    m_leftTabView = makeTable(m_leftScrollView, QStringLiteral("leftTabView"));
    m_leftTabView->setRowHeight(qz::QZMessageCentreModel::kCategoryRowHeight);
    m_leftTabView->registerViewMaker(QLatin1String(QZMsgTabViewCell::kIdentifier),
                                     [] { return new QZMsgTabViewCell; });

    m_lineView = new DrawViewBgColor(QRect(), messageWCHex("#D8D8D8"), window);
    m_lineView->setObjectName(QStringLiteral("lineView"));

    m_rightScrollView = new QZScrollView(window);
    m_rightScrollView->setObjectName(QStringLiteral("rightScrollView"));
    m_rightTableView = makeTable(m_rightScrollView, QStringLiteral("rightTableView"));
    m_rightTableView->setBackgroundColor(Qt::white);
    m_rightTableView->registerViewMaker(QLatin1String(QZMsgInfoTabViewCell::kIdentifier), [this] {
        auto *cell = new QZMsgInfoTabViewCell;
        cell->setMsgInfoBlock([this](qint64 row, qint64 side) { tradeFromMessage(row, side); });
        return cell;
    });
    m_rightScrollView->setDelegate(this);
    m_rightScrollView->viewport()->installEventFilter(this);

    m_bottonView = new QWidget(window);
    m_bottonView->setObjectName(QStringLiteral("bottonView"));
    m_bottomLineView = new DrawViewBgColor(QRect(), messageWCHex("#D8D8D8"), m_bottonView);
    m_bottomLineView->setObjectName(QStringLiteral("bottomLineView"));
    m_riskRemBtn = new QZButton(QStringLiteral("风险提醒设置"), QPixmap(), false, m_bottonView);
    m_riskRemBtn->setObjectName(QStringLiteral("riskRemBtn"));
    m_riskRemBtn->setTitleColor(messageWCHex("#008CFF"));
    m_riskRemBtn->setAlignMent(1);
    m_riskRemBtn->setCursor(Qt::PointingHandCursor);
    m_riskRemBtn->addTarget(this, [this](QZButton *) { riskReminderJump(); });

    layOutPanes();
    m_leftTabView->reloadData();
    m_leftTabView->selectRowIndexes({int(m_model->leftSelRow())}, false);
    m_rightTableView->reloadData();
    QZViewGeometry::centerOnScreen(window);
}

int QZMessageWC::bottomHeight() const
{
    return int(m_model->bottomBarHeight());
}

void QZMessageWC::layOutPanes()
{
    if (!m_window)
        return;
    const int h = m_window->height();
    const int bottom = bottomHeight();
    const int rightLeft = kLeftWidth + kMessageWCDividerWidth;
    m_leftScrollView->setGeometry(0, 0, kLeftWidth, h);
    m_lineView->setGeometry(kLeftWidth, 0, kMessageWCDividerWidth, h);
    m_rightScrollView->setGeometry(rightLeft, 0, kRightWidth, h - bottom);
    m_bottonView->setGeometry(rightLeft, h - bottom, kRightWidth, bottom);
    m_bottonView->setVisible(bottom > 0);
    m_bottomLineView->setGeometry(0, 0, kRightWidth, 1);
    m_riskRemBtn->setGeometry(kRightWidth - 16 - kMessageWCButtonWidth, 1, kMessageWCButtonWidth,
                              qMax(0, bottom - 1));
}

void QZMessageWC::showWindow()
{
    QWidget *w = window();
    w->show();
    w->raise();
    // Pages that came while hidden were only stored.
    reloadMessages();
}

void QZMessageWC::close()
{
    if (m_window)
        m_window->close();
}

bool QZMessageWC::isWindowVisible() const
{
    return m_window && m_window->isVisible();
}

void QZMessageWC::setLeftRedDotArray(const QList<qint64> &counts)
{
    m_model->setLeftRedDotArray(counts);
    if (m_leftTabView)
        m_leftTabView->reloadData();
}

QList<qint64> QZMessageWC::leftRedDotArray() const
{
    return m_model->leftRedDotArray();
}

void QZMessageWC::refreshCurrentTabMessageInfo(bool callBlock)
{
    m_model->refreshCurrentTabMessageInfo(callBlock);
}

void QZMessageWC::selectCategory(qint64 row)
{
    const qint64 previous = m_model->leftSelRow();
    if (!m_model->selectCategory(row))
        return;
    paintCategoryRow(int(previous));
    paintCategoryRow(int(row));
    layOutPanes();
}

void QZMessageWC::tradeFromMessage(qint64 row, qint64 side)
{
    const std::optional<QZStockItem> stock = m_model->stockForRow(row);
    if (stock && m_fastTradeHandler)
        m_fastTradeHandler(*stock, side);
}

void QZMessageWC::riskReminderJump()
{
    if (!m_setterWindowCtr) {
        m_setterWindowCtr = std::make_unique<QZSetterWindowCtr>();
        m_setterWindowCtr->setIsDefault(true);
        m_setterWindowCtr->setItemIdentifier(QStringLiteral("QZWarningSettingVC"));
    }
    QWidget *window = m_setterWindowCtr->window();
    if (!window)
        return;
    if (m_setterWindowCtr->point().isNull())
        QZViewGeometry::centerOnScreen(window);
    else
        window->move(m_setterWindowCtr->point().toPoint());
    window->show();
    window->raise();
    window->activateWindow();
}

// ---- tables --------------------------------------------------------------------------

int QZMessageWC::numberOfRowsInTableView(QZTableView *tableView)
{
    if (tableView == m_leftTabView)
        return kCategoryCount;
    if (tableView == m_rightTableView)
        return int(m_model->rightInfoArray().size());
    return 0;
}

double QZMessageWC::heightOfRow(QZTableView *tableView, int row)
{
    if (tableView == m_leftTabView)
        return qz::QZMessageCentreModel::kCategoryRowHeight;
    const QList<InternalMsg> &messages = m_model->rightInfoArray();
    if (messages.isEmpty())
        return qz::QZMessageCentreModel::kEmptyListRowHeight;
    if (row < 0 || row >= messages.size())
        return 0;
    // At the width the cell gives its content: a price alert with buy and
    // sell wraps at 550, not at the table's width.
    const InternalMsg &message = messages.at(row);
    const qz::QZMsgInfoCellLayout layout = qz::QZMsgInfoCellLayout::forMessage(
        m_model->leftSelRow(), QString::fromStdString(message.attribute().datatype()));
    const double width = qMin(tableView->width() - qz::QZMessageCentreModel::kContentInset,
                              layout.contentWidth);
    return qz::QZMessageCentreModel::messageRowHeight(
        QZMsgInfoTabViewCell::contentHeight(QString::fromStdString(message.content()), width));
}

QWidget *QZMessageWC::viewForTableColumn(QZTableView *tableView, int column, int row)
{
    (void)column;
    if (tableView == m_leftTabView) {
        auto *cell = qobject_cast<QZMsgTabViewCell *>(
            tableView->makeViewWithIdentifier(QLatin1String(QZMsgTabViewCell::kIdentifier)));
        if (!cell || row < 0 || row >= kCategoryCount)
            return cell;
        cell->setCategory(QZSkinThemeManager::shareSkinManager()->imageForName(
                              qz::QZMessageCentreModel::categoryImageNames().at(row)),
                          categoryNames().at(row), m_model->hasUnread(row));
        cell->setIsHover(row == m_model->leftSelRow());
        return cell;
    }
    if (tableView != m_rightTableView)
        return nullptr;
    auto *cell = qobject_cast<QZMsgInfoTabViewCell *>(
        tableView->makeViewWithIdentifier(QLatin1String(QZMsgInfoTabViewCell::kIdentifier)));
    const QList<InternalMsg> &messages = m_model->rightInfoArray();
    if (!cell || row < 0 || row >= messages.size())
        return cell;
    cell->fill(messages.at(row), m_model->leftSelRow(), row);
    if (m_model->isScrolling())
        cell->hideTradeButtons();
    return cell;
}

QWidget *QZMessageWC::rowViewForRow(QZTableView *tableView, int row)
{
    auto *rowView =
        new QZTableRowView(QRectF(0, 0, tableView->width(), heightOfRow(tableView, row)));
    const QColor colour = tableView == m_leftTabView ? categoryStripe(row) : QColor(Qt::white);
    rowView->setSelColor(colour);
    rowView->setHoverColor(colour);
    rowView->setDefBgColor(colour);
    return rowView;
}

void QZMessageWC::tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row)
{
    (void)rowView;
    if (tableView == m_leftTabView)
        paintCategoryRow(row);
    else if (auto *view = qobject_cast<QZTableRowView *>(rowView))
        view->setIsChoosed(row == m_model->rightSelRow());
}

void QZMessageWC::paintCategoryRow(int row)
{
    if (!m_leftTabView || row < 0 || row >= kCategoryCount)
        return;
    const bool chosen = row == m_model->leftSelRow();
    if (auto *rowView = qobject_cast<QZTableRowView *>(m_leftTabView->rowViewAtRow(row, false))) {
        // One colour whatever the mouse does: the chosen blue or the stripe.
        const QColor colour = chosen ? categoryChosen() : categoryStripe(row);
        rowView->setDefBgColor(colour);
        rowView->setHoverColor(colour);
        rowView->setSelColor(colour);
        rowView->setIsChoosed(chosen);
    }
    if (auto *cell = qobject_cast<QZMsgTabViewCell *>(m_leftTabView->viewAtColumn(0, row, false)))
        cell->setIsHover(chosen);
}

void QZMessageWC::tableViewSelectionDidChange(QZTableView *tableView)
{
    const int row = tableView->selectedRow();
    if (tableView == m_leftTabView) {
        if (row >= 0)
            selectCategory(row);
        return;
    }
    if (tableView != m_rightTableView)
        return;
    const qint64 previous = m_model->rightSelRow();
    m_model->selectMessage(row);
    for (qint64 r : {previous, qint64(row)}) {
        if (auto *view = qobject_cast<QZTableRowView *>(tableView->rowViewAtRow(int(r), false)))
            view->setIsChoosed(r == row);
    }
}

void QZMessageWC::reloadMessages()
{
    if (!m_rightTableView || !isWindowVisible())
        return;
    m_rightTableView->reloadData();
    if (m_model->takeListReplaced())
        m_rightScrollView->setContentOffset(QPointF(0, 0));
}

// ---- scrolling -----------------------------------------------------------------------

void QZMessageWC::scrollViewDidScroll(QZScrollView *scrollView)
{
    if (scrollView != m_rightScrollView)
        return;
    m_model->clipViewBoundsDidChange();
    m_model->scrollViewDidScroll(scrollView->contentOffset().y(), m_rightTableView->height(),
                                 scrollView->viewport()->height());
}

void QZMessageWC::pullAtEnd()
{
    // The scroll view stops at its end, so a wheel step down there is the
    // pull beyond it; the pull ends when the list comes to rest.
    const double y = m_rightScrollView->contentOffset().y();
    const double visible = m_rightScrollView->viewport()->height();
    const double document = m_rightTableView->height();
    if (y + visible < document - 0.5)
        return;
    m_model->clipViewBoundsDidChange();
    m_model->scrollViewDidScroll(document - visible + 1, document, visible);
}

void QZMessageWC::scrollingChanged()
{
    if (!m_rightTableView)
        return;
    if (m_model->isScrolling()) {
        for (int row = 0; row < numberOfRowsInTableView(m_rightTableView); ++row) {
            if (auto *cell = qobject_cast<QZMsgInfoTabViewCell *>(
                    m_rightTableView->viewAtColumn(0, row, false)))
                cell->hideTradeButtons();
        }
        return;
    }
    // At rest: the pull is over.
    m_model->scrollViewDidScroll(m_rightScrollView->contentOffset().y(), m_rightTableView->height(),
                                 m_rightScrollView->viewport()->height());
}

bool QZMessageWC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::Wheel, [this] {
            return m_rightScrollView ? m_rightScrollView->viewport() : nullptr;
        })) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->angleDelta().y() < 0 || wheel->pixelDelta().y() < 0)
            pullAtEnd();
    }
    return QObject::eventFilter(watched, event);
}
