/*
 * Asks for an index's counts of rising and falling stocks and paints them as two side-by-side
 * tables. Appearing or refreshing leads to reqZdfDistribution, whose answer reaches
 * zdfDistrCallback; that rebuilds both row lists through IdxFluctatedModel and schedules a
 * repaint. Painting reads only those lists and never asks for data. The lists hold zero rows at
 * first, none after a change of index, and five each once an answer with data has come.
 */
#include "quote/detail/IdxFluctatedDistribution.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "quote/detail/IdxFluctatedCell.h"
#include "quote/detail/QZDetailRequest.h"

#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QPainter>
#include <QPointer>

// Without a parent the caller owns the returned view; with one, the parent deletes it.
IdxFluctatedDistribution *IdxFluctatedDistribution::fluctationViewWith(const QZStockItem &stock,
                                                                       QZSocketManager *sockets, QWidget *parent)
{
    return new IdxFluctatedDistribution(stock, sockets, parent);
}

IdxFluctatedDistribution::IdxFluctatedDistribution(const QZStockItem &stock, QZSocketManager *sockets,
                                                   QWidget *parent)
    : QWidget(parent),
      m_sockets(sockets),
      m_stockItem(QZStockItem::itemWithCode(stock.securityCode(), stock.name(), stock.dataType())),
      m_upArray(qz::IdxFluctatedModel::zeroRows()),
      m_downArray(qz::IdxFluctatedModel::zeroRows())
{
    setObjectName(QStringLiteral("indexZdDis"));
    // Asked again when the page shows, and on every refresh.
    m_lifetime.setAppearHandler([this] { reqZdfDistribution(); });
}

void IdxFluctatedDistribution::refreshWithStock(const QZStockItem &stock)
{
    // Only a different code replaces the stored item and drops the rows. A refresh for the same
    // code leaves the current counts on screen until the new answer overwrites them, so the tables
    // don't flicker.
    if (stock.securityCode() != m_stockItem.securityCode()) {
        m_stockItem = QZStockItem::itemWithCode(stock.securityCode(), stock.name(), stock.dataType());
        // Cleared before the request goes out, so the previous index's counts are never shown for
        // the new one while the answer is pending.
        _cleaInfo();
    }
    reqZdfDistribution();
}

// Empties the lists instead of filling them with zero rows: paintTable then draws bare stripes,
// which sets waiting for an answer apart from an answer of zeros.
void IdxFluctatedDistribution::_cleaInfo()
{
    m_upArray.clear();
    m_downArray.clear();
    update();
}

void IdxFluctatedDistribution::reqZdfDistribution()
{
    // Without a code there is nothing to ask for, and the rows stay as they are.
    if (m_stockItem.securityCode().isEmpty())
        return;
    HqRealTimeFluctuationDistributionRequest request;
    request.set_securitycode(m_stockItem.securityCode().toStdString());
    request.set_datatype(m_stockItem.dataType().toStdString());
    // The callbacks hold this guarded pointer, which turns null when the widget is destroyed, so a
    // late call finds null instead of a deleted view.
    QPointer<IdxFluctatedDistribution> self(this);
    // Only the latest request's answer arrives, and only while its index is
    // still the one shown.
    qz::detailRequest<HqDistributionIndexDataResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqRealTimeFluctuationDistributionRequestMsgType, request,
        QString::fromLatin1(kChannel), m_stockItem.securityCode(), m_sockets,
        [self] { return self ? self->m_stockItem.securityCode() : QString(); },
        [self](const HqDistributionIndexDataResponse &answer) {
            if (self)
                self->zdfDistrCallback(answer);
        });
}

void IdxFluctatedDistribution::zdfDistrCallback(const HqDistributionIndexDataResponse &answer)
{
    // An answer without data leaves the rows untouched, whether they are older counts or still
    // empty.
    if (!answer.has_data())
        return;
    m_upArray = qz::IdxFluctatedModel::rows(qz::IdxFluctatedModel::upCounts(answer.data()));
    m_downArray = qz::IdxFluctatedModel::rows(qz::IdxFluctatedModel::downCounts(answer.data()));
    update();
}

QRectF IdxFluctatedDistribution::tableRect(bool up) const
{
    // Halved as a double, so both tables have equal width even when the widget's width is odd.
    const double half = width() / 2.0;
    return QRectF(up ? 0 : half, kTitleHeight, half, height() - kTitleHeight);
}

QRectF IdxFluctatedDistribution::countCellRect(bool up, int row) const
{
    // In a view 400 wide, row 2 of the fallers starts at x 200 + 56 = 256 and y 24 + 20 + 2 × 20 =
    // 84, and is 144 wide.
    const QRectF table = tableRect(up);
    return QRectF(table.left() + kBandWidth, table.top() + kHeaderHeight + row * kRowHeight,
                  table.width() - kBandWidth, kRowHeight);
}

void IdxFluctatedDistribution::paintEvent(QPaintEvent *)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QPainter painter(this);
    painter.fillRect(rect(), skin->colorForName(qz::kTheme_kmain_bg));
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const QRectF title(0, 0, width(), kTitleHeight);
    painter.fillRect(title, skin->colorForName(qz::kTheme_module_tit));
    painter.setPen(skin->colorForName(qz::kTheme_t_main));
    painter.drawText(title.adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("涨跌分布"));
    // Drawn over the title's last pixel row, y 23, so the tables still begin at 24.
    painter.fillRect(QRectF(0, kTitleHeight - 1, width(), 1), skin->colorForName(qz::kTheme_f_main));
    paintTable(painter, true);
    // Both tables come before the separator, because the right table's stripes start at the same x
    // and would paint over it.
    paintTable(painter, false);
    // The separator between the two tables.
    painter.fillRect(QRectF(width() / 2.0, kTitleHeight, 1, height() - kTitleHeight),
                     skin->colorForName(qz::kTheme_f_main));
}

void IdxFluctatedDistribution::paintTable(QPainter &painter, bool up) const
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QRectF table = tableRect(up);
    const QColor tips = skin->colorForName(qz::kTheme_t_main);
    const QRectF header(table.left(), table.top(), table.width(), kHeaderHeight);
    painter.setPen(tips);
    painter.drawText(QRectF(header.left(), header.top(), kBandWidth, kHeaderHeight), Qt::AlignCenter,
                     up ? QStringLiteral("涨幅") : QStringLiteral("跌幅"));
    painter.drawText(QRectF(header.left() + kBandWidth, header.top(), header.width() - kBandWidth, kHeaderHeight),
                     Qt::AlignCenter, up ? QStringLiteral("上涨家数") : QStringLiteral("下跌家数"));
    const QList<qz::IdxFluctatedModel::Row> &rows = up ? m_upArray : m_downArray;
    const QColor bar = skin->colorForName(up ? qz::kTheme_main_rise : qz::kTheme_main_fall);
    // All five stripes are painted even when the list is empty, so the table keeps its shape; the
    // size check below has to come before any rows.at(row).
    for (int row = 0; row < 5; ++row) {
        const QRectF line(table.left(), table.top() + kHeaderHeight + row * kRowHeight, table.width(), kRowHeight);
        painter.fillRect(line, skin->colorForName(row % 2 == 1 ? qz::kTheme_grid_item : qz::kTheme_grid_item_ex));
        if (row >= rows.size())
            continue;
        painter.setPen(tips);
        painter.drawText(QRectF(line.left(), line.top(), kBandWidth, kRowHeight), Qt::AlignCenter, rows.at(row).at(0));
        // The cell is a throwaway painter for this row and keeps nothing between paints.
        IdxFluctatedCell cell;
        cell.setData(rows.at(row));
        cell.paint(painter, countCellRect(up, row), bar);
    }
}
