/*
 * Feeds a table from one of two lists, chosen by m_tempIndex, and reports the picked row to a
 * SearchViewDelegate. Setting either list switches the mode, drops the selection and reloads. The
 * table then calls back for the row count, cells and row views, with textOfRow supplying the text.
 * Picks are reported in tableViewShouldSelectRow and coloured in tableViewSelectionDidChange.
 * m_selectedRow keeps the choice across the delayed reload that scrolling sets off.
 */
#include "uikit/search/QZSearchVC.h"

#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "uikit/QZLabel.h"
#include "uikit/search/SearchViewDelegate.h"
#include "uikit/views/QZAlertRowColorTbView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableRowView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace {

QColor searchVcHex(const char *hex)
{
    return QZColorHexString::colorWithHexString(QLatin1String(hex));
}

// The maker registered in the constructor and the request in viewForTableColumn must use the same
// identifier.
constexpr const char *kSearchVcCellIdentifier = "txtPriceCell";

} // namespace

QZSearchVC::QZSearchVC(bool holdTheme, QWidget *parent) : QWidget(parent), m_holdTheme(holdTheme)
{
    m_scrollView = new QZScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("searchScroll"));
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView = new QZAlertRowColorTbView;
    m_tableView->setObjectName(QStringLiteral("QZSearchTableView"));
    m_tableView->setRowHeight(20);
    m_tableView->setBackgroundColor(searchVcHex(kRowColor));
    m_tableView->setUsesAlternatingRowBackgroundColors(true);
    m_tableView->setOddRowColor(searchVcHex(kRowColor));
    m_tableView->setEvenRowColor(searchVcHex(kRowColor));
    // The maker builds an empty cell; viewForTableColumn finds the label by its object name and
    // sets the text, so renaming the label in one place would leave rows blank.
    m_tableView->registerViewMaker(QLatin1String(kSearchVcCellIdentifier), [] {
        auto *cell = new QWidget;
        auto *label = new QZLabel(cell);
        label->setObjectName(QStringLiteral("txtPrice"));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setTextColor(Qt::black);
        QFont font = label->font();
        font.setPixelSize(12);
        label->setFont(font);
        auto *layout = new QHBoxLayout(cell);
        layout->setContentsMargins(6, 0, 6, 0);
        layout->addWidget(label);
        return cell;
    });
    m_scrollView->setDocumentView(m_tableView);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    connect(m_scrollView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &QZSearchVC::clipViewBoundsDidChange);
}

QZSearchVC::~QZSearchVC()
{
    if (m_reloadTimer)
        m_reloadTimer->invalidate();
    // The scroll view is a child and is destroyed in ~QWidget, after this class's members are
    // gone, so the table must let go of its callbacks here.
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
}

QZSearchVC *QZSearchVC::loadSearchViewIsHoldTheme(bool holdTheme)
{
    return new QZSearchVC(holdTheme);
}

QString QZSearchVC::emptyText() const
{
    return m_holdTheme ? QStringLiteral("请输入股票代码搜索.") : QStringLiteral("无匹配股票!");
}

// The selection is reset before the reload, because tableViewDidAddRowView compares against
// m_selectedRow and would colour a new row by the old choice. The prompt is refreshed just for an
// empty list, the one case in which textOfRow reads it.
void QZSearchVC::setTempDataArray(const QList<QZSearchStockData> &rows)
{
    m_tempDataArray = rows;
    m_tempIndex = 1;
    m_selectedRow = -1;
    if (rows.isEmpty())
        m_tempStr = emptyText();
    m_tableView->reloadData();
}

// Code rows set earlier stay stored but are not read in mode 2. An empty list here gives no rows,
// without the prompt row of mode 1.
void QZSearchVC::setTypeArray(const QStringList &texts)
{
    m_typeArray = texts;
    m_tempIndex = 2;
    m_selectedRow = -1;
    m_tableView->reloadData();
}

// Rows out of range give an empty string. With no code rows in mode 1, row 0 gives the prompt and
// row 1 gives nothing.
QString QZSearchVC::textOfRow(int row) const
{
    if (m_tempIndex == 2)
        return row >= 0 && row < m_typeArray.size() ? m_typeArray.at(row) : QString();
    if (m_tempDataArray.isEmpty())
        return row == 0 ? m_tempStr : QString();
    if (row < 0 || row >= m_tempDataArray.size())
        return QString();
    const QZSearchStockData &item = m_tempDataArray.at(row);
    // The two-argument arg() fills both places in one pass, so a "%2" inside a code would stay
    // plain text.
    return QStringLiteral("%1 %2").arg(item.codeShowed(), item.cnName());
}

int QZSearchVC::numberOfRowsInTableView(QZTableView *tableView)
{
    (void)tableView;
    if (m_tempIndex == 2)
        return int(m_typeArray.size());
    // The 1 stands for the prompt row; it has to agree with textOfRow.
    return m_tempDataArray.isEmpty() ? 1 : int(m_tempDataArray.size());
}

QWidget *QZSearchVC::viewForTableColumn(QZTableView *tableView, int column, int row)
{
    (void)column;
    QWidget *cell = tableView->makeViewWithIdentifier(QLatin1String(kSearchVcCellIdentifier));
    if (auto *label = cell ? cell->findChild<QZLabel *>(QStringLiteral("txtPrice")) : nullptr)
        label->setText(textOfRow(row));
    return cell;
}

QWidget *QZSearchVC::rowViewForRow(QZTableView *tableView, int row)
{
    (void)row;
    auto *rowView = new QZTableRowView(QRectF(0, 0, tableView->width(), tableView->rowHeight()));
    rowView->setMouseInBlock([](QEvent *, QZTableRowView *) {});
    return rowView;
}

// Colours a row view as it is added, so the chosen row gets its look back after a reload.
void QZSearchVC::tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row)
{
    (void)tableView;
    if (auto *view = qobject_cast<QZTableRowView *>(rowView)) {
        const bool chosen = row == m_selectedRow;
        view->setDefBgColor(chosen ? QZSkinThemeManager::shareSkinManager()->colorForName(
                                         qz::kTheme_grid_selected)
                                   : searchVcHex(kRowColor));
        view->setHoverColor(searchVcHex(kChoiceColor));
        view->setSelColor(searchVcHex(kChoiceColor));
        view->setIsChoosed(chosen);
    }
}

// The old row is cleared before the new one is lit, so picking the same row again leaves it lit. A
// row without a view is skipped and gets its colours in tableViewDidAddRowView.
void QZSearchVC::tableViewSelectionDidChange(QZTableView *tableView)
{
    const int row = tableView->selectedRow();
    if (auto *old = qobject_cast<QZTableRowView *>(tableView->rowViewAtRow(m_selectedRow, false))) {
        old->setDefBgColor(searchVcHex(kRowColor));
        old->setIsChoosed(false);
    }
    if (auto *chosen = qobject_cast<QZTableRowView *>(tableView->rowViewAtRow(row, false))) {
        chosen->setDefBgColor(
            QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_grid_selected));
        chosen->setIsChoosed(true);
    }
    m_selectedRow = row;
}

bool QZSearchVC::tableViewShouldSelectRow(QZTableView *tableView, int row)
{
    (void)tableView;
    if (!m_searchDelegate)
        return true;
    // The row number is reported first, then the item. The bounds checks keep the prompt row from
    // being reported as an item: with an empty list, row 0 fails 0 < 0.
    m_searchDelegate->selectedRowCell(row);
    if (m_tempIndex == 2) {
        if (row >= 0 && row < m_typeArray.size())
            m_searchDelegate->selectedItem(m_typeArray.at(row));
    } else if (row >= 0 && row < m_tempDataArray.size()) {
        m_searchDelegate->selectedItem(m_tempDataArray.at(row));
    }
    return true;
}

// Puts off the reload until scrolling rests: each move pushes a waiting timer back. Moves at 0 ms
// and 60 ms give one reload, at about 160 ms.
void QZSearchVC::clipViewBoundsDidChange()
{
    if (m_reloadTimer && m_reloadTimer->isValid()) {
        m_reloadTimer->setFireDate(QZClock::shared()->currentMSecsSinceEpoch() + kReloadAfterScrollMs);
        return;
    }
    const QPointer<QZSearchVC> self(this);
    m_reloadTimer = QZScheduler::shared()->scheduleTimer(kReloadAfterScrollMs, false, [self] {
        if (self)
            self->m_tableView->reloadData();
    });
}

void QZSearchVC::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Same radius as the mask in resizeEvent; change both together.
    path.addRoundedRect(QRectF(rect()), 5, 5);
    painter.fillPath(path, m_holdTheme ? QZSkinThemeManager::shareSkinManager()->colorForName(
                                             qz::kTheme_pop_bg)
                                       : searchVcHex(kRowColor));
}

void QZSearchVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scrollView->setGeometry(rect());
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 5, 5);
    // The scroll view fills the whole rectangle, and the mask cuts its square corners too. It is
    // fixed to the current size, so each resize builds a new one.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}
