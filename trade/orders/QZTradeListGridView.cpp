/*
 * Gives the trading grids their common look and turns column sets into live grid columns and back
 * into records. makeColumns comes first; showCutTexts then hooks the data cells of those columns
 * to show a tooltip where a text does not fit. fittedFont picks the text size and is also what the
 * tooltip measures with, so painting code that uses it agrees with the tooltip. TipPopup is
 * separate: one floating window, made at the first show and reused.
 */
#include "trade/orders/QZTradeListGridView.h"

#include "common/QZSkinThemeManager.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QToolTip>
#include <QPair>

#include <algorithm>
#include <array>

#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridCellGeometry.h"
#include "uikit/grid/QZTableGridHeaderCell.h"
#include "uikit/grid/QZTableGridHeaderView.h"
#include "uikit/views/QZTextAlignment.h"
#include "uikit/views/TipsWindow.h"

namespace qz::tradelist {

namespace {

// Only the horizontal part counts: kRight, which also carries AlignVCenter, gives Right. Anything
// neither right nor centred becomes Left.
int kitAlignment(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return int(qz::TextAlignment::Right);
    if (alignment & Qt::AlignHCenter)
        return int(qz::TextAlignment::Center);
    return int(qz::TextAlignment::Left);
}

} // namespace

QColor themeColor(const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); }

QFont fittedFont(const QString &text, double room)
{
    static constexpr int kLargest = 12;
    static constexpr int kSmallest = 10;
    // One font and its metrics per size, measured once.
    struct Sized
    {
        QFont font;
        QFontMetricsF metrics;
    };
    // Largest first, because the search below stops at the first size that fits. The entries must
    // match kLargest and kSmallest: 12 down to 10 makes three.
    static const std::array<Sized, kLargest - kSmallest + 1> sizes = [] {
        const auto make = [](int px) {
            QFont font;
            font.setPixelSize(px);
            return Sized{font, QFontMetricsF(font)};
        };
        return std::array<Sized, kLargest - kSmallest + 1>{make(12), make(11), make(10)};
    }();
    // The lists paint the same texts at the same widths frame after frame:
    // each pair is measured once (main thread only; bounded).
    static QHash<QPair<QString, int>, int> chosen;
    // Room is cut to whole pixels both in the key and in the comparison, so 57.2 and 57.9 share an
    // entry and rightly get the same answer.
    const QPair<QString, int> key(text, int(room));
    auto found = chosen.constFind(key);
    if (found == chosen.cend()) {
        // Dropping the whole cache is enough of a bound, as entries can be measured again. It also
        // invalidates found, which is set anew from insert.
        if (chosen.size() > 8192)
            chosen.clear();
        // Starts at the smallest size, so a text that fits at no size gets 10 pixels and is left
        // to be cut.
        int index = int(sizes.size()) - 1;
        for (int i = 0; i < int(sizes.size()); ++i)
            if (sizes[i].metrics.horizontalAdvance(text) <= int(room)) {
                index = i;
                break;
            }
        found = chosen.insert(key, index);
    }
    return sizes[*found].font;
}

void showCutTexts(QZTableGrid *grid, const qz::QZGridColumnList &columns)
{
    if (!columns)
        return;
    // The blocks live in the cells, which are shared and may outlast the grid; the guarded pointer
    // turns null then, where a plain one would dangle.
    QPointer<QZTableGrid> guarded(grid);
    for (const auto &column : *columns) {
        const std::shared_ptr<QZTableGridCell> cell = column ? column->dataCell() : nullptr;
        if (!cell)
            continue;
        cell->gridCellMouseMovedBlock = [guarded](qint64 c, qint64 r, QMouseEvent *event, const QRectF &rect) {
            if (!guarded || !event)
                return;
            // Asked for at the moment of hovering, so the tooltip follows the current data and not
            // that of the time of setup.
            const QString text = guarded->objectValueForColumn(c, r).toString();
            const double room = std::max(0.0, rect.width() - 2 * qz::QZTableGridCellGeometry::kTextInset);
            // A text that fits hides the tooltip, or the one of the cell just left could linger.
            // With room 80, a text 90 wide even in its fitted font brings the tooltip up.
            if (text.isEmpty() || QFontMetricsF(fittedFont(text, room)).horizontalAdvance(text) <= int(room)) {
                QToolTip::hideText();
                return;
            }
            QToolTip::showText(event->globalPosition().toPoint(), text, guarded);
        };
    }
}

double textRoom(const QZGridColumn &column, double reserved)
{
    // Never negative: a column 60 wide with 70 reserved has room 0.
    return std::max(0.0, column.currentWidth() - 2 * qz::QZTableGridCellGeometry::kTextInset - reserved);
}

void setUpGrid(QZTableGrid *grid, QZTableGridDataSource *source, QZTableGridDelegate *delegate,
               QZTableGridScrollViewDelegate *scroll)
{
    grid->setDataSource(source);
    grid->setDelegate(delegate);
    grid->setScrollViewDelegate(scroll);
    grid->setAllowsMultipleSelection(false);
    grid->setAllowHoverState(true);
    grid->setHoverStateType(1);
    grid->setRowHeight(24);
    // Colours are looked up now and handed over as values, those of the theme in force at this
    // call.
    grid->setHoverColor(themeColor("kTheme_grid_bottomline"));
    grid->setSelectedColor(themeColor("kTheme_grid_selected"));
    grid->setBackgroundColor(themeColor("kTheme_kmain_bg"));
    grid->setGridColor(themeColor("kTheme_l_grid"));
    if (QZTableGridHeaderView *header = grid->columnHeaderView()) {
        header->setArrowColor(themeColor("kTheme_btnc_sort"));
        header->setBgColor(themeColor("kTheme_kmain_bg2"));
        header->setGridColor(themeColor("kTheme_f_main"));
        header->setTextColor(themeColor("kTheme_t_main"));
    }
    grid->registerForDraggedTypes({QStringLiteral("text/plain")});
}

qz::QZGridColumnList makeColumns(const QList<QZTradeListGrid::Column> &columns,
                             const QList<QZTradeListGrid::ColumnRule> &rules, const QList<int> &tags)
{
    auto list = std::make_shared<qz::QZGridColumnArray>();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QZTradeListGrid::Column &column = columns.at(i);
        // Limits and alignment follow the identifier, so a column the user has moved keeps its
        // own.
        const QZTradeListGrid::ColumnRule rule =
            QZTradeListGrid::ruleFor(rules, column.identifier, column.width);
        auto grid = std::make_shared<QZGridColumn>(column.identifier);
        grid->setTitle(column.title);
        // Tags go by position, unlike rules, so they must be in the order of columns. Columns
        // beyond the end of tags keep their default tag.
        if (i < tags.size())
            grid->setColTag(tags.at(i));
        grid->setMinWidth(rule.minWidth);
        grid->setMaxWidth(rule.maxWidth);
        // A saved width of 500 with limits 40 to 200 becomes 200. std::clamp requires the minimum
        // not to exceed the maximum, so each rule must hold to that.
        grid->setCurrentWidth(std::clamp<double>(column.width, rule.minWidth, rule.maxWidth));
        grid->dataCell()->setAlignment(kitAlignment(rule.alignment));
        grid->headerCell()->setAlignment(kitAlignment(rule.alignment));
        list->push_back(grid);
    }
    return list;
}

QVariantList columnRecords(const qz::QZGridColumnList &columns)
{
    QList<QZTradeListGrid::Column> shown;
    // A null list gives no records, which chooseColumns later reads as a call for the defaults.
    // Entries themselves must not be null here.
    if (columns)
        for (const auto &column : *columns)
            shown.append({column->identifier(), column->title(), int(column->currentWidth())});
    return QZTradeListGrid::columnRecords(shown);
}

TipPopup::~TipPopup() { delete m_window.data(); }

void TipPopup::show(QZTableGrid *grid, const QRectF &area, const QString &text, int gap)
{
    if (!m_window)
        m_window = new TipsWindow(QSizeF(20, 20), QString(), true);
    // Text and place are set before showing, so a reused window does not come up with its previous
    // ones.
    m_window->setTipText(text);
    // Mapped from the grid's own corner, the tip lay a header's height too
    // high, over the icons it names, and took their clicks.
    const QWidget *content = grid->viewport();
    // The area has to be in viewport coordinates, the origin this mapping starts from.
    const QRect onScreen(content->mapToGlobal(area.topLeft().toPoint()), area.size().toSize());
    m_window->move(QZTradeListGrid::tipTopLeft(onScreen, gap));
    m_window->showWindow();
}

void TipPopup::close()
{
    // Hides the window but keeps it for the next show; before the first show there is nothing to
    // do, so callers may close freely.
    if (m_window)
        m_window->hide();
}

bool TipPopup::isVisible() const { return m_window && m_window->isVisible(); }

// Null until the first show. The popup keeps ownership and deletes the window in its destructor.
TipsWindow *TipPopup::window() const { return m_window; }

} // namespace qz::tradelist
