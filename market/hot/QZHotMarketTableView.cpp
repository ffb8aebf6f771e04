/*
 * Wraps a QZTableView and its header and keeps the column widths of both in step. The constructor
 * builds the columns from the identifiers with their base widths, and each real change of size
 * then shares out the width again by the limits in columnWidth. The data source and delegates are
 * left to the owner.
 */
#include "market/hot/QZHotMarketTableView.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/views/QZCustomHeaderCell.h"
#include "uikit/views/QZCustomTableHeaderView.h"
#include "uikit/views/QZTableView.h"

#include <QFont>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

QZHotMarketTableView::QZHotMarketTableView(const QRectF &frame, const QStringList &identifiers,
                                           const QStringList &headerCellTitles, qint64 tag, QWidget *parent)
    : QWidget(parent), m_tableView(new QZTableView(this)), m_identifiers(identifiers), m_tag(tag)
{
    setGeometry(frame.toRect());
    setObjectName(QStringLiteral("hotMarketTableView%1").arg(tag));
    m_tableView->setRowHeight(24.0);
    m_tableView->setIsAllowsMultipleSelected(false);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    auto *header = new QZCustomTableHeaderView;
    header->setFixedHeight(24);
    QList<qz::QZHeaderColumn> columns;
    QList<double> widths;
    QFont font;
    font.setPixelSize(12);
    for (qsizetype i = 0; i < identifiers.size(); ++i) {
        const ColumnWidth w = columnWidth(identifiers.at(i));
        // Titles pair with identifiers by position; a missing title gives an empty header cell.
        QZCustomHeaderCell cell(QZCustomHeaderCell(headerCellTitles.value(i), w.leftAligned ? 0u : 1u), true);
        cell.setTextColor(skin->colorForName("kTheme_t_main"));
        cell.setBackgroundColor(skin->colorForName("kTheme_kmain_bg2"));
        cell.setArrowColor(skin->colorForName("kTheme_btnc_sort"));
        cell.setBorderColor(skin->colorForName("kTheme_f_main"));
        cell.setFont(font);
        cell.setLastCell(i == identifiers.size() - 1);
        columns.append({identifiers.at(i), w.width, cell});
        widths.append(w.width);
    }
    header->setColumns(columns);
    m_tableView->setHeaderView(header);
    m_tableView->setColumnWidths(widths);
    m_tableView->setGeometry(rect());
}

// The values are base width, minimum, maximum and left alignment; a limit of 0 means none, as
// resizeEvent applies only limits above 0. An identifier not named here gets the last set.
QZHotMarketTableView::ColumnWidth QZHotMarketTableView::columnWidth(const QString &identifier)
{
    if (identifier == QLatin1String("name"))
        return {120, 0, 0, true};
    if (identifier == QLatin1String("securityCode"))
        return {65, 55, 80, true};
    if (identifier == QLatin1String("lastPrice"))
        return {65, 65, 80, false};
    // An amount with its unit ("2467.10万") does not fit in 65 points.
    if (identifier == QLatin1String("fundFlow"))
        return {65, 80, 85, false};
    return {65, 65, 85, false};
}

void QZHotMarketTableView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSizeF size(event->size());
    if (size == m_size)
        return;
    m_size = size;
    // The fixed columns grow with the width up to their maximum, never below
    // their minimum; the name takes what they leave.
    const double fixed = 65 * 4 + 120;
    // The base is 65 * 4 + 120 = 380 whatever columns the table has. At a width of 760 the scale
    // is 2, so a lastPrice column goes from 130 down to its maximum of 80; at 190 it goes from
    // 32.5 up to 65.
    const double scale = size.width() > 0 ? size.width() / fixed : 1.0;
    QList<double> widths;
    double used = 0;
    qsizetype nameAt = -1;
    for (qsizetype i = 0; i < m_identifiers.size(); ++i) {
        const ColumnWidth w = columnWidth(m_identifiers.at(i));
        double v = w.width * scale;
        if (w.minWidth > 0)
            v = std::max(v, w.minWidth);
        if (w.maxWidth > 0)
            v = std::min(v, w.maxWidth);
        if (m_identifiers.at(i) == QLatin1String("name"))
            nameAt = i;
        else
            used += v;
        widths.append(std::floor(v));
    }
    // The name loses its scaled width and gets the rest: 760 less 80, 85 and 85 leaves 510. When
    // the minimums alone exceed the table, it shrinks to 0. Without a name column the other widths
    // stand as computed.
    if (nameAt >= 0)
        widths[nameAt] = std::max(0.0, std::floor(size.width() - used));
    m_tableView->setColumnWidths(widths);
    // The header holds its own column list, so it needs the same widths, or its titles would no
    // longer stand over their cells.
    if (auto *header = qobject_cast<qz::QZHeaderViewBase *>(m_tableView->headerView())) {
        QList<qz::QZHeaderColumn> columns = header->columns();
        for (qsizetype i = 0; i < columns.size() && i < widths.size(); ++i)
            columns[i].width = widths.at(i);
        header->setColumns(columns);
    }
    m_tableView->setGeometry(rect());
}
