/*
 * Builds two framed, striped tables of keys and descriptions side by side and answers the data
 * source, delegate and event calls of both from one object. Callbacks find their rows through
 * rowsOf and their stored selection through selectionOf, by comparing the table pointer, so each
 * table keeps a selection of its own. A selection change runs from tableViewSelectionDidChange
 * through changeSelectedRow to paintRow, and a row added later is painted from the stored index.
 * The row data has to be filled before the layout, because column widths and table heights are
 * measured from it.
 */
#include "shell/QZShortcutKeyHelpVC.h"

#include "common/QZColorHexString.h"
#include "shell/QZShortcutKeyHelpCell.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZAlertRowColorTbView.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableRowView.h"

#include <QFont>

#include <cmath>

namespace {

// makeTable registers the cell maker under this string and viewForTableColumn asks for cells with
// it, so both must use the same one.
constexpr char kHelpCellIdentifier[] = "QZShortcutKeyHelpCell";

// The content's layout: two framed tables side by side under their titles.
constexpr int kHelpMargin = 8;
constexpr int kHelpGap = 6;
constexpr int kHelpTitleTop = 16;
constexpr int kHelpTitleHeight = 20;
constexpr int kHelpTableTop = kHelpTitleTop + kHelpTitleHeight + 6;
constexpr int kHelpContentWidth = 400;

// Keeps the row order; a row without the key adds an empty string.
QStringList helpTexts(const QList<QVariantMap> &rows, const char *key)
{
    QStringList texts;
    for (const QVariantMap &row : rows)
        texts.append(row.value(QLatin1String(key)).toString());
    return texts;
}

QColor helpVcHex(const char *hex)
{
    return QZColorHexString::colorWithHexString(QLatin1String(hex));
}

// The 1-point border: a view of the border colour just behind the scroll view.
void placeFramed(QZScrollView *scrollView, const QRect &outer)
{
    // The scroll view needs its parent before this call, since the border becomes its sibling.
    // Being created later, the border would cover the scroll view without lower().
    auto *border = new QZBaseView(scrollView->parentWidget());
    border->setObjectName(scrollView->objectName() + QStringLiteral("Border"));
    border->setBackgroundColor(helpVcHex("#c1c1c1"));
    border->setGeometry(outer);
    border->lower();
    // One point less on each side leaves the border visible: an outer height of 362 gives 360
    // inside, exactly 18 rows of 20.
    scrollView->setGeometry(outer.adjusted(1, 1, -1, -1));
}

// The map keys are the ones QZShortcutKeyHelpCell::setObjDict reads. The texts hold arrows and
// Chinese characters, so they are decoded as UTF-8.
QVariantMap helpRow(const char *key, const char *info)
{
    return {{QStringLiteral("shortkey"), QString::fromUtf8(key)},
            {QStringLiteral("info"), QString::fromUtf8(info)}};
}

} // namespace

QZShortcutKeyHelpVC::QZShortcutKeyHelpVC(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZShortcutKeyHelpVC"));
    // Transparent: the window's own background shows.
    setAutoFillBackground(false);

    auto makeTitle = [this](const QString &name, const QString &text) {
        auto *label = new QZLabel(text, this);
        label->setObjectName(name);
        label->setTextColor(Qt::black);
        QFont font = label->font();
        font.setPixelSize(13);
        font.setBold(true);
        label->setFont(font);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    };
    m_shortcutKeyLabel = makeTitle(QStringLiteral("shortcutKeyLabel"), QStringLiteral("快捷键"));
    m_numsLabel = makeTitle(QStringLiteral("numsLabel"), QStringLiteral("数字快捷键"));

    // Has to come before the measuring below, which would otherwise see empty lists.
    initDataSource();

    // The key columns fit their widest keys; the jump codes take the width
    // their texts need and the shortcuts the rest. Each framed table is as
    // tall as its rows; the 1-point border sits outside.
    const double keyWidth = QZShortcutKeyHelpCell::keyWidthFor(helpTexts(m_dataArr, "shortkey"));
    const double numsKeyWidth = QZShortcutKeyHelpCell::keyWidthFor(helpTexts(m_numsDataArr, "shortkey"));
    // Rounded up so that no text loses a fraction of a point; the 2 added are the left and right
    // border.
    const int numsWidth =
        int(std::ceil(QZShortcutKeyHelpCell::rowWidthFor(numsKeyWidth, helpTexts(m_numsDataArr, "info")))) + 2;
    const int left = kHelpMargin;
    // What is left of 400 after two margins of 8, the gap of 6 and the jump codes. With numsWidth
    // 150 this is 228, numsLeft is 242, and the right table ends at 392, one margin short of the
    // edge.
    const int shortcutWidth = kHelpContentWidth - 2 * kHelpMargin - kHelpGap - numsWidth;
    const int numsLeft = left + shortcutWidth + kHelpGap;

    m_scrollView = new QZScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_tableView = makeTable(m_scrollView, QStringLiteral("tableView"), keyWidth);
    m_numsScrollView = new QZScrollView(this);
    m_numsScrollView->setObjectName(QStringLiteral("numsScrollView"));
    m_numsTableView = makeTable(m_numsScrollView, QStringLiteral("numsTableView"), numsKeyWidth);
    // The 2 added are the top and bottom border: 18 shortcuts give 362 and 12 jump codes give 242.
    const auto tableHeight = [](qsizetype rows) { return int(rows * kRowHeight) + 2; };
    // The extra point lines the title up with the table's content inside the border.
    m_shortcutKeyLabel->setGeometry(left + 1, kHelpTitleTop, shortcutWidth, kHelpTitleHeight);
    m_numsLabel->setGeometry(numsLeft + 1, kHelpTitleTop, numsWidth, kHelpTitleHeight);
    placeFramed(m_scrollView, QRect(left, kHelpTableTop, shortcutWidth, tableHeight(m_dataArr.size())));
    placeFramed(m_numsScrollView,
                QRect(numsLeft, kHelpTableTop, numsWidth, tableHeight(m_numsDataArr.size())));

    // Loads the rows only now, when both member pointers are set and rowsOf can recognise the
    // tables.
    m_tableView->reloadData();
    m_numsTableView->reloadData();
}

QZShortcutKeyHelpVC::~QZShortcutKeyHelpVC()
{
    // The tables are child widgets, deleted by the QWidget base after this object's own members
    // are gone, so they must stop calling back here first.
    for (QZTableView *table :
         {static_cast<QZTableView *>(m_tableView), static_cast<QZTableView *>(m_numsTableView)}) {
        // Delegates first: dropping the data source reloads and reports.
        table->setDelegate(nullptr);
        table->setEventDelegate(nullptr);
        table->setDataSource(nullptr);
    }
}

QColor QZShortcutKeyHelpVC::selTableColor()
{
    return helpVcHex("#116CD6");
}

QColor QZShortcutKeyHelpVC::oddColor()
{
    return QColor(Qt::white);
}

QColor QZShortcutKeyHelpVC::eventColor()
{
    return helpVcHex("#F5F5F5");
}

QZAlertRowColorTbView *QZShortcutKeyHelpVC::makeTable(QZScrollView *scrollView, const QString &name,
                                                      double keyWidth)
{
    // Expects a scroll view that already has its parent. The caller stores the returned table in
    // its member, so until then rowsOf and selectionOf do not know it and a callback gets no rows.
    scrollView->setFrameShape(QFrame::NoFrame);
    scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *table = new QZAlertRowColorTbView;
    table->setObjectName(name);
    table->awakeFromNib();
    table->setRowHeight(kRowHeight);
    table->setUsesAlternatingRowBackgroundColors(true);
    // Rows count from 0, so the table's even rows take oddColor(), white, as in
    // rowViewBgColorWithIndex. The two must agree, or a deselected row would be repainted in the
    // wrong stripe.
    table->setEvenRowColor(oddColor());
    table->setOddRowColor(eventColor());
    // The width is captured by value because the maker is still called after makeTable has
    // returned.
    table->registerViewMaker(QLatin1String(kHelpCellIdentifier), [keyWidth] {
        auto *cell = new QZShortcutKeyHelpCell(keyWidth);
        cell->setObjectName(QLatin1String(kHelpCellIdentifier));
        return cell;
    });
    scrollView->setDocumentView(table);
    table->setDelegate(this);
    table->setEventDelegate(this);
    table->setDataSource(this);
    return table;
}

void QZShortcutKeyHelpVC::initDataSource()
{
    m_dataArr = {
        helpRow("F5", "分时/日线切换"),
        helpRow("F6", "自选列表"),
        helpRow("F10", "F10资料"),
        helpRow("F12", "交易"),
        helpRow("Enter", "分时/日线切换"),
        helpRow("Esc", "后退"),
        helpRow("↑ ↓", "缩放K线"),
        helpRow("← →", "移动十字星线"),
        helpRow("Ctrl+R", "所属板块"),
        helpRow("Page Up", "上翻一屏"),
        helpRow("Page Down", "下翻一屏"),
        helpRow("Ctrl+A/Ctrl+D", "添加/删除自选"),
        helpRow("Delete", "删除"),
        helpRow("Ctrl+L", "列表窗"),
        helpRow("Ctrl+M", "迷你窗"),
        helpRow("Ctrl+W", "添加预警"),
        helpRow("Ctrl+B", "前复权"),
        helpRow("Ctrl+V", "后复权"),
    };
    m_numsDataArr = {
        helpRow("60", "港股涨幅排名"),
        helpRow("601", "港主板涨幅排名"),
        helpRow("602", "港创业板涨幅排名"),
        helpRow("61", "美股涨幅排名"),
        helpRow("611", "纽交所涨幅排名"),
        helpRow("612", "纳斯达克涨幅排名"),
        helpRow("613", "美交所涨幅排名"),
        helpRow("614", "美中概股涨幅排名"),
        helpRow("651", "港行业涨幅排名"),
        helpRow("652", "港概念涨幅排名"),
        helpRow("661", "美行业涨幅排名"),
        helpRow("662", "美概念涨幅排名"),
    };
}

// Null for a table that is neither of the two; callers treat that as having no rows.
const QList<QVariantMap> *QZShortcutKeyHelpVC::rowsOf(const QZTableView *tableView) const
{
    if (tableView == m_tableView)
        return &m_dataArr;
    if (tableView == m_numsTableView)
        return &m_numsDataArr;
    return nullptr;
}

// Points into the member itself, so changeSelectedRow can write through it; null for an unknown
// table.
int *QZShortcutKeyHelpVC::selectionOf(const QZTableView *tableView)
{
    if (tableView == m_tableView)
        return &m_selectedRow;
    if (tableView == m_numsTableView)
        return &m_numsSelectedRow;
    return nullptr;
}

QColor QZShortcutKeyHelpVC::rowViewBgColorWithIndex(int row)
{
    return row % 2 == 0 ? oddColor() : eventColor();
}

int QZShortcutKeyHelpVC::numberOfRowsInTableView(QZTableView *tableView)
{
    const QList<QVariantMap> *rows = rowsOf(tableView);
    return rows ? int(rows->size()) : 0;
}

QWidget *QZShortcutKeyHelpVC::viewForTableColumn(QZTableView *tableView, int column, int row)
{
    (void)column;
    const QList<QVariantMap> *rows = rowsOf(tableView);
    // The range check comes first because QList::at requires a valid index.
    if (!rows || row < 0 || row >= rows->size())
        return nullptr;
    auto *cell = qobject_cast<QZShortcutKeyHelpCell *>(
        tableView->makeViewWithIdentifier(QLatin1String(kHelpCellIdentifier)));
    // Only the texts are set here; the text colour follows in paintRow once the row has been
    // added.
    if (cell)
        cell->setObjDict(rows->at(row));
    return cell;
}

QWidget *QZShortcutKeyHelpVC::rowViewForRow(QZTableView *tableView, int row)
{
    auto *rowView = new QZTableRowView(QRectF(0, 0, tableView->width(), tableView->rowHeight()));
    const QColor stripe = rowViewBgColorWithIndex(row);
    rowView->setSelColor(selTableColor());
    // Hover and default colour are the same stripe, so both start from the unselected look;
    // paintRow replaces the default for a chosen row.
    rowView->setHoverColor(stripe);
    rowView->setDefBgColor(stripe);
    return rowView;
}

void QZShortcutKeyHelpVC::tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row)
{
    (void)rowView;
    const int *selected = selectionOf(tableView);
    // Pooled cells may come back from a selected row: every added row is painted.
    paintRow(tableView, row, selected && *selected == row);
}

void QZShortcutKeyHelpVC::tableViewSelectionDidChange(QZTableView *tableView)
{
    int *stored = selectionOf(tableView);
    if (!stored)
        return;
    const int row = tableView->selectedRow();
    // A report that repeats the stored row needs no repainting.
    if (row == *stored)
        return;
    changeSelectedRow(row, tableView);
}

// Changes the stored index and the colours, not the table's own selection. Going from row 3 to row
// 5 of 12 gives row 3 its grey stripe and black text back, then paints row 5 blue with white text.
void QZShortcutKeyHelpVC::changeSelectedRow(int row, QZTableView *tableView)
{
    int *stored = selectionOf(tableView);
    if (!stored)
        return;
    const int count = numberOfRowsInTableView(tableView);
    // The old index may be -1 or beyond the present rows, and is then not painted.
    if (*stored >= 0 && *stored < count)
        paintRow(tableView, *stored, false);
    *stored = row >= 0 && row < count ? row : -1;
    // An index out of range was stored as -1, as row 12 of 12 would be, which leaves no row
    // marked.
    if (*stored >= 0)
        paintRow(tableView, *stored, true);
}

void QZShortcutKeyHelpVC::paintRow(QZTableView *tableView, int row, bool chosen)
{
    auto *rowView = qobject_cast<QZTableRowView *>(tableView->rowViewAtRow(row, false));
    // A row without a row view is skipped without losing anything: tableViewDidAddRowView paints
    // it from the stored index when it is added.
    if (!rowView)
        return;
    rowView->setDefBgColor(chosen ? selTableColor() : rowViewBgColorWithIndex(row));
    rowView->setIsChoosed(chosen);
    if (auto *cell = qobject_cast<QZShortcutKeyHelpCell *>(tableView->viewAtColumn(0, row, false)))
        cell->setTextColor(chosen ? QColor(Qt::white) : QColor(Qt::black));
}
