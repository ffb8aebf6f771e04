#include "market/legacy/QZLegacyCellViews.h"

#include "common/QZSkinThemeManager.h"
#include "market/widgets/QZBaseMarketTableVc.h"
#include "market/widgets/QZMarketDelayCodeCellView.h"
#include "market/widgets/QZMarketStockNameCellView.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZMarketFiledView.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"

namespace {

QColor cellSkin(const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); }

Qt::Alignment cellAlignment(QZLegacyListLogic::Align align)
{
    switch (align) {
    case QZLegacyListLogic::Align::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case QZLegacyListLogic::Align::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case QZLegacyListLogic::Align::Right:
        break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

} // namespace

namespace QZLegacyCellViews {

QColor toneColor(QZLegacyListLogic::Tone tone)
{
    switch (tone) {
    case QZLegacyListLogic::Tone::Rise:
        return cellSkin("kTheme_main_rise");
    case QZLegacyListLogic::Tone::Fall:
        return cellSkin("kTheme_main_fall");
    case QZLegacyListLogic::Tone::Same:
        return cellSkin("kTheme_main_stop");
    case QZLegacyListLogic::Tone::SelfCode:
        return cellSkin("kTheme_t_self_code");
    case QZLegacyListLogic::Tone::Title:
        break;
    }
    return cellSkin("kTheme_t_main");
}

QColor rowColor(int row) { return cellSkin(row % 2 ? "kTheme_grid_item" : "kTheme_grid_item_ex"); }

QWidget *viewFor(QZTableView *table, const QZLegacyListLogic::Cell &cell, std::function<void()> bellClick)
{
    if (!cell.valid)
        return nullptr;
    const char *identifier = QZMarketFiledView::kIdentifier;
    if (cell.layout == QZLegacyListLogic::Layout::DelayCode)
        identifier = QZMarketDelayCodeCellView::kIdentifier;
    else if (cell.layout == QZLegacyListLogic::Layout::StockName)
        identifier = QZMarketStockNameCellView::kIdentifier;
    QWidget *view = table->makeViewWithIdentifier(QLatin1String(identifier));
    return view && fill(view, cell, std::move(bellClick)) ? view : nullptr;
}

bool fill(QWidget *view, const QZLegacyListLogic::Cell &cell, std::function<void()> bellClick)
{
    const QColor color = toneColor(cell.tone);
    const Qt::Alignment alignment = cellAlignment(cell.align);
    QFont font;
    font.setPointSizeF(12);
    QZLabel *text = nullptr;
    switch (cell.layout) {
    case QZLegacyListLogic::Layout::DelayCode: {
        auto *code = qobject_cast<QZMarketDelayCodeCellView *>(view);
        if (!code)
            return false;
        code->setCode(cell.text, cell.showDelay ? QStringLiteral("0") : QStringLiteral("1"));
        text = code->marketText();
        break;
    }
    case QZLegacyListLogic::Layout::StockName: {
        auto *name = qobject_cast<QZMarketStockNameCellView *>(view);
        if (!name)
            return false;
        name->setName(cell.text, cell.showBell ? QStringLiteral("1") : QStringLiteral("0"));
        name->clickImgBlock = std::move(bellClick);
        text = name->label();
        break;
    }
    case QZLegacyListLogic::Layout::Field: {
        auto *field = qobject_cast<QZMarketFiledView *>(view);
        if (!field)
            return false;
        text = field->marketText();
        text->setText(cell.text);
        break;
    }
    }
    // Only what changed: a palette change costs every tick a relayout.
    if (text->font() != font)
        text->setFont(font);
    if (text->palette().color(QPalette::WindowText) != color)
        text->setTextColor(color);
    if (text->alignment() != alignment)
        text->setAlignment(alignment);
    return true;
}

QZMarketPaintedRowView::Cell paintedCell(const QZLegacyListLogic::Cell &cell)
{
    QZMarketPaintedRowView::Cell painted;
    if (!cell.valid)
        return painted;
    using Mark = QZMarketPaintedRowView::Mark;
    painted.color = toneColor(cell.tone);
    switch (cell.align) {
    case QZLegacyListLogic::Align::Left:
        painted.alignment = qz::TextAlignment::Left;
        break;
    case QZLegacyListLogic::Align::Center:
        painted.alignment = qz::TextAlignment::Center;
        break;
    case QZLegacyListLogic::Align::Right:
        painted.alignment = qz::TextAlignment::Right;
        break;
    }
    switch (cell.layout) {
    case QZLegacyListLogic::Layout::DelayCode:
        painted.text = QZMarketDelayCodeCellView::shownCode(cell.text);
        painted.mark = cell.showDelay ? Mark::Delay : Mark::None;
        break;
    case QZLegacyListLogic::Layout::StockName:
        painted.text = cell.text;
        painted.mark = cell.showBell ? Mark::Bell : Mark::None;
        break;
    case QZLegacyListLogic::Layout::Field:
        painted.text = cell.text;
        break;
    }
    return painted;
}

QWidget *makePaintedRowView(QZTableView *table, double rowHeight, const QString &identifier)
{
    auto *view = new QZMarketPaintedRowView(QRectF(0, 0, table->width(), rowHeight), rowHeight);
    QZTableView::setIdentifier(view, identifier);
    // The rows' band, hover and selection colours are solid: the table under
    // them need not be painted.
    view->setBackdrop(cellSkin("kTheme_kmain_bg"));
    return view;
}

QList<QZLegacyListLogic::Cell> rowCells(const QZBaseMarketTableVc *table,
                                        const std::function<QZLegacyListLogic::Cell(const QString &)> &cellFor)
{
    QList<QZLegacyListLogic::Cell> cells;
    const int columns = table->tableView()->numberOfColumns();
    cells.reserve(columns);
    for (int column = 0; column < columns; ++column)
        cells.append(cellFor(table->identifierAt(column)));
    return cells;
}

bool fillRow(QWidget *rowView, const QList<QZLegacyListLogic::Cell> &cells, std::function<void()> bellClick)
{
    auto *row = qobject_cast<QZMarketPaintedRowView *>(rowView);
    if (!row)
        return false;
    QList<QZMarketPaintedRowView::Cell> painted;
    painted.reserve(cells.size());
    for (const QZLegacyListLogic::Cell &cell : cells)
        painted.append(paintedCell(cell));
    row->setCells(painted);
    row->setBellClick(std::move(bellClick));
    return true;
}

void paintRowView(QWidget *rowView, int row, bool chosen)
{
    auto *view = qobject_cast<QZTableRowView *>(rowView);
    if (!view)
        return;
    if (auto *painted = qobject_cast<QZMarketPaintedRowView *>(rowView))
        painted->setBackdrop(cellSkin("kTheme_kmain_bg"));
    view->setSelColor(cellSkin("kTheme_grid_selected"));
    view->setHoverColor(cellSkin("kTheme_grid_bottomline"));
    // Only what changed: each change repaints the row.
    const QColor background = chosen ? cellSkin("kTheme_grid_selected") : rowColor(row);
    if (view->defBgColor() != background)
        view->setDefBgColor(background);
    if (view->isChoosed() != chosen)
        view->setIsChoosed(chosen);
}

} // namespace QZLegacyCellViews
