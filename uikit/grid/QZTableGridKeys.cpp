#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZScrollViewContent.h"
#include "uikit/grid/QZTableGridCellGeometry.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/views/QZTextAlignment.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

// Keyboard moves, selection actions and editing in place.

namespace {

using GridKeyAction = void (QZTableGrid::*)();

constexpr Qt::KeyboardModifiers kGridKeyAllModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// A key matches when the event's modifiers, masked, equal `modifiers`: a
// mask of none takes the key with any modifiers.
struct GridKeyBinding
{
    int key;
    Qt::KeyboardModifiers modifiers;
    Qt::KeyboardModifiers mask;
    GridKeyAction action;
};

// The one table of the keys the grid handles, first match wins: the page
// keys whatever is held, Alt with the vertical arrows, then the exact chords.
// Select-all is Ctrl+Shift+A: Ctrl+A belongs to the main window outside text.
const GridKeyBinding kGridKeyBindings[] = {
    {Qt::Key_PageDown, {}, {}, &QZTableGrid::pageDown},
    {Qt::Key_PageUp, {}, {}, &QZTableGrid::pageUp},
    {Qt::Key_Down, Qt::AltModifier, Qt::AltModifier, &QZTableGrid::scrollToBottomOfContent},
    {Qt::Key_Up, Qt::AltModifier, Qt::AltModifier, &QZTableGrid::scrollToTopOfContent},
    {Qt::Key_Up, {}, kGridKeyAllModifiers, &QZTableGrid::moveUp},
    {Qt::Key_Down, {}, kGridKeyAllModifiers, &QZTableGrid::moveDown},
    {Qt::Key_Left, {}, kGridKeyAllModifiers, &QZTableGrid::moveLeft},
    {Qt::Key_Right, {}, kGridKeyAllModifiers, &QZTableGrid::moveRight},
    {Qt::Key_Up, Qt::ShiftModifier, kGridKeyAllModifiers, &QZTableGrid::moveUpAndModifySelection},
    {Qt::Key_Down, Qt::ShiftModifier, kGridKeyAllModifiers, &QZTableGrid::moveDownAndModifySelection},
    {Qt::Key_Left, Qt::ShiftModifier, kGridKeyAllModifiers, &QZTableGrid::moveLeftAndModifySelection},
    {Qt::Key_Right, Qt::ShiftModifier, kGridKeyAllModifiers, &QZTableGrid::moveRightAndModifySelection},
    {Qt::Key_Tab, {}, kGridKeyAllModifiers, &QZTableGrid::insertTab},
    {Qt::Key_Backtab, {}, kGridKeyAllModifiers, &QZTableGrid::insertBacktab},
    {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, kGridKeyAllModifiers, &QZTableGrid::selectAll},
    {Qt::Key_Backspace, {}, kGridKeyAllModifiers, &QZTableGrid::deleteBackward},
    {Qt::Key_Delete, {}, kGridKeyAllModifiers, &QZTableGrid::deleteBackward},
};

Qt::KeyboardModifiers gridKeyModifiers(const QKeyEvent *event)
{
    Qt::KeyboardModifiers modifiers = event->modifiers() & kGridKeyAllModifiers;
    // Backtab comes with Shift held; the key alone says it.
    if (event->key() == Qt::Key_Backtab)
        modifiers &= ~Qt::ShiftModifier;
    return modifiers;
}

const GridKeyBinding *gridKeyBindingFor(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = gridKeyModifiers(event);
    const auto found = std::find_if(std::begin(kGridKeyBindings), std::end(kGridKeyBindings),
                                    [&](const GridKeyBinding &binding) {
                                        return binding.key == event->key()
                                            && (modifiers & binding.mask) == binding.modifiers;
                                    });
    return found == std::end(kGridKeyBindings) ? nullptr : &*found;
}

// Text typed into a cell: printable, without a command chord.
bool gridKeyIsText(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.isPrint(); });
}

// The in-place editor's frame, and the room QLineEdit keeps inside it.
constexpr int kGridEditorBorder = 1;
constexpr int kGridEditorInnerMargin = 2;

QString gridEditorCss(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// Shift with the arrow toward an axis' end (down, right): from the sticky
// far edge the selection gives up its first index, else it takes one more
// up to the last. The new first and last; nullopt when nothing moves.
std::optional<std::pair<qint64, qint64>> tableGridKeysGrowTowardEnd(const qz::QZIndexSet &selected,
                                                                    qint64 &sticky, qint64 nearEdge,
                                                                    qint64 farEdge, qint64 count)
{
    if (selected.isEmpty())
        return std::nullopt;
    qint64 first = selected.firstIndex();
    qint64 last = selected.lastIndex();
    if (selected.count() == 1)
        sticky = nearEdge;
    if (sticky == farEdge) {
        ++first;
    } else {
        if (last >= count - 1)
            return std::nullopt;
        ++last;
    }
    return std::pair(first, last);
}

} // namespace

bool QZTableGrid::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Tab and Backtab are moves here, not focus changes.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
        break;
    }
    case QEvent::ShortcutOverride: {
        // A Ctrl chord of the table wins over a window shortcut while the grid has the focus.
        auto *key = static_cast<QKeyEvent *>(event);
        const GridKeyBinding *binding = gridKeyBindingFor(key);
        if (binding && (binding->modifiers & Qt::ControlModifier) && !m_contentView->isEditingInPlace()) {
            key->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QAbstractScrollArea::event(event);
}

void QZTableGrid::keyPressEvent(QKeyEvent *event)
{
    m_handleKeyDown = false;
    // The editor's keys, those it leaves alone too, end here while it is
    // open: they are neither moves nor keys for the screen.
    if (m_contentView->isEditingInPlace()) {
        event->accept();
        return;
    }
    if (const GridKeyBinding *binding = gridKeyBindingFor(event)) {
        (this->*binding->action)();
    } else if (gridKeyIsText(event)) {
        insertText(event->text());
        // The typed text went into the editor; it is not a key for anyone else.
        m_handleKeyDown = m_contentView->isEditingInPlace();
    }
    // Unhandled keys travel on to the parent.
    event->setAccepted(m_handleKeyDown);
}

void QZTableGrid::setStickyColumnRow(qint64 columnEdge, qint64 rowEdge)
{
    m_stickyColumnEdge = columnEdge;
    m_stickyRowEdge = rowEdge;
}

qint64 QZTableGrid::anchorColumn() const
{
    return m_stickyColumnEdge == StickyRight ? m_selectedColumnIndexes.lastIndex()
                                             : m_selectedColumnIndexes.firstIndex();
}

qint64 QZTableGrid::anchorRow() const
{
    return m_stickyRowEdge == StickyBottom ? m_selectedRowIndexes.lastIndex() : m_selectedRowIndexes.firstIndex();
}

void QZTableGrid::scrollCellToVisible(qint64 column, qint64 row)
{
    if (column == NotFound || row == NotFound)
        return;
    scrollToArea(m_contentView->frameOfCellAtColumn(column, row), false);
}

// Columns first, then rows: one key may post two notifications.
void QZTableGrid::selectCell(qint64 column, qint64 row)
{
    setSelectedColumnIndexes(qz::QZIndexSet(column));
    setSelectedRowIndexes(qz::QZIndexSet(row));
}

void QZTableGrid::moveUp()
{
    if (m_selectedColumnIndexes.isEmpty() || m_selectedRowIndexes.isEmpty())
        return;
    const qint64 column = anchorColumn();
    const qint64 row = anchorRow();
    if (row <= 0)
        return;
    selectCell(column, row - 1);
    scrollCellToVisible(column, row - 1);
    m_handleKeyDown = true;
}

void QZTableGrid::moveDown()
{
    if (m_selectedColumnIndexes.isEmpty() || m_selectedRowIndexes.isEmpty())
        return;
    const qint64 column = anchorColumn();
    const qint64 row = anchorRow();
    if (row >= m_numberOfRows - 1)
        return;
    selectCell(column, row + 1);
    scrollCellToVisible(column, row + 1);
    m_handleKeyDown = true;
}

// The horizontal moves step from the visible scrolling columns, unless the
// right edge is sticky. With no scrolling column in view they do nothing.
void QZTableGrid::moveLeft()
{
    if (m_selectedColumnIndexes.isEmpty() || m_selectedRowIndexes.isEmpty()
        || m_contentView->firstColumn() == NotFound)
        return;
    const qint64 row = anchorRow();
    const qint64 start =
        m_stickyColumnEdge == StickyRight ? m_selectedColumnIndexes.lastIndex() : m_contentView->firstColumn();
    if (start > m_contentView->lastFrezdCol()) {
        QRectF visible = m_contentView->visibleRect();
        visible.moveLeft(std::max(0.0, visible.x() - widthForColumn(start - 1)));
        scrollToArea(visible, false);
    }
    if (start <= 0)
        return;
    selectCell(start - 1, row);
    m_handleKeyDown = true;
}

void QZTableGrid::moveRight()
{
    if (m_selectedColumnIndexes.isEmpty() || m_selectedRowIndexes.isEmpty()
        || m_contentView->firstColumn() == NotFound)
        return;
    const qint64 row = anchorRow();
    const qint64 start =
        m_stickyColumnEdge == StickyRight ? m_selectedColumnIndexes.lastIndex() : m_contentView->lastColumn();
    if (start >= m_numberOfColumns - 1)
        return;
    selectCell(start + 1, row);
    scrollCellToVisible(start + 1, row);
    m_handleKeyDown = true;
}

void QZTableGrid::moveUpAndModifySelection()
{
    if (m_shouldOverrideModifiers) {
        // Backtab's plain move is to the left, whichever arrow comes next.
        m_shouldOverrideModifiers = false;
        moveLeft();
        return;
    }
    if (m_selectedRowIndexes.isEmpty())
        return;
    qint64 first = m_selectedRowIndexes.firstIndex();
    qint64 last = m_selectedRowIndexes.lastIndex();
    if (m_selectedRowIndexes.count() == 1)
        m_stickyRowEdge = StickyBottom;
    if (first == 0 && m_stickyRowEdge == StickyBottom)
        return;
    if (m_stickyRowEdge == StickyBottom)
        --first;
    else
        --last;
    setSelectedRowIndexes(qz::QZIndexSet::range(first, last - first + 1));
    if (first > 0)
        scrollCellToVisible(m_selectedColumnIndexes.firstIndex(), first - 1);
    m_handleKeyDown = true;
}

void QZTableGrid::moveDownAndModifySelection()
{
    if (m_shouldOverrideModifiers) {
        m_shouldOverrideModifiers = false;
        moveDown();
        return;
    }
    const auto span = tableGridKeysGrowTowardEnd(m_selectedRowIndexes, m_stickyRowEdge, StickyTop,
                                                 StickyBottom, m_numberOfRows);
    if (!span)
        return;
    const auto [first, last] = *span;
    setSelectedRowIndexes(qz::QZIndexSet::range(first, last - first + 1));
    if (last + 1 < m_numberOfRows)
        scrollCellToVisible(m_selectedColumnIndexes.lastIndex(), last + 1);
    m_handleKeyDown = true;
}

void QZTableGrid::moveLeftAndModifySelection()
{
    if (m_shouldOverrideModifiers) {
        m_shouldOverrideModifiers = false;
        moveLeft();
        return;
    }
    if (m_selectedColumnIndexes.isEmpty())
        return;
    qint64 first = m_selectedColumnIndexes.firstIndex();
    qint64 last = m_selectedColumnIndexes.lastIndex();
    if (m_selectedColumnIndexes.count() == 1)
        m_stickyColumnEdge = StickyRight;
    if (first > 0)
        scrollCellToVisible(first - 1, m_selectedRowIndexes.firstIndex());
    else if (m_stickyColumnEdge == StickyRight)
        return;
    if (m_stickyColumnEdge == StickyRight)
        --first;
    else
        --last;
    setSelectedColumnIndexes(qz::QZIndexSet::range(first, last - first + 1));
    m_handleKeyDown = true;
}

void QZTableGrid::moveRightAndModifySelection()
{
    if (m_shouldOverrideModifiers) {
        m_shouldOverrideModifiers = false;
        moveRight();
        return;
    }
    const auto span = tableGridKeysGrowTowardEnd(m_selectedColumnIndexes, m_stickyColumnEdge,
                                                 StickyLeft, StickyRight, m_numberOfColumns);
    if (!span)
        return;
    const auto [first, last] = *span;
    setSelectedColumnIndexes(qz::QZIndexSet::range(first, last - first + 1));
    if (last + 1 < m_numberOfColumns)
        scrollCellToVisible(last + 1, m_selectedRowIndexes.lastIndex());
    m_handleKeyDown = true;
}

void QZTableGrid::insertTab()
{
    moveRight();
    m_handleKeyDown = true;
}

void QZTableGrid::insertBacktab()
{
    m_shouldOverrideModifiers = true;
    moveLeft();
    m_handleKeyDown = true;
}

void QZTableGrid::selectAll()
{
    setStickyColumnRow(StickyLeft, StickyTop);
    setSelectedColumnIndexes(qz::QZIndexSet::range(0, m_numberOfColumns));
    setSelectedRowIndexes(qz::QZIndexSet::range(0, m_numberOfRows));
    m_handleKeyDown = true;
}

// Delete does nothing in the grid, but it is the grid's key.
void QZTableGrid::deleteBackward()
{
    m_handleKeyDown = true;
}

void QZTableGrid::pageDown()
{
    const QRectF visible = m_contentView->visibleRect();
    const double bottomOffset = m_contentView->frameSize().height() - visible.height();
    setContentOffset(QPointF(visible.x(), std::min(visible.y() + visible.height(), bottomOffset)));
    m_handleKeyDown = true;
}

void QZTableGrid::pageUp()
{
    const QRectF visible = m_contentView->visibleRect();
    setContentOffset(QPointF(visible.x(), std::max(0.0, visible.y() - visible.height())));
    m_handleKeyDown = true;
}

void QZTableGrid::scrollToTopOfContent()
{
    QZScrollViewContent::scrollToTop(this);
    m_handleKeyDown = true;
}

void QZTableGrid::scrollToBottomOfContent()
{
    QZScrollViewContent::scrollToBottom(this);
    m_handleKeyDown = true;
}

void QZTableGrid::insertText(const QString &text)
{
    m_contentView->editSelectedCell();
    if (m_contentView->isEditingInPlace())
        m_contentView->fieldEditor()->setText(text);
}

void QZTableGrid::endEditing()
{
    m_contentView->textDidEndEditing();
}

// ---- The content view's editor ----------------------------------------------

void QZTableGridContentView::editSelectedCell()
{
    if (isEditingInPlace())
        textDidEndEditing();
    const qz::QZIndexSet columns = m_grid->selectedColumnIndexes();
    const qz::QZIndexSet rows = m_grid->selectedRowIndexes();
    if (columns.isEmpty() || rows.isEmpty())
        return;
    const qint64 column = columns.firstIndex();
    const qint64 row = rows.firstIndex();
    // Only a cell the grid shows.
    if (column >= m_grid->numberOfColumns() || row >= m_grid->numberOfRows())
        return;
    m_editedColumn = column;
    m_editedRow = row;
    if (!m_grid->canEditCellAtColumn(column, row)) {
        m_editedColumn = NotFound;
        m_editedRow = NotFound;
        return;
    }
    if (columns.count() >= 2)
        m_grid->setSelectedColumnIndexes(qz::QZIndexSet(column));
    if (rows.count() >= 2)
        m_grid->setSelectedRowIndexes(qz::QZIndexSet(row));

    if (!m_fieldEditor) {
        m_fieldEditor = new QLineEdit(this);
        m_fieldEditor->setObjectName(QStringLiteral("gridFieldEditor"));
        m_fieldEditor->setFrame(false);
        m_fieldEditor->installEventFilter(this);
    }
    // The grid's own cell carries the value, so the editor shows its text;
    // the text looks as the cell that draws the column paints it.
    const std::shared_ptr<QZTableGridCell> gridCell = m_grid->cell();
    gridCell->setObjectValue(m_grid->objectValueForColumn(column, row));
    std::shared_ptr<QZTableGridCell> look = m_grid->dataCellForColumn(column, row);
    const qz::QZGridColumnList models = m_grid->gridColumns();
    if (!look && column < static_cast<qint64>(models->size()) && (*models)[static_cast<size_t>(column)])
        look = (*models)[static_cast<size_t>(column)]->dataCell();
    if (!look)
        look = gridCell;
    m_fieldEditor->setFont(look->font());
    m_fieldEditor->setAlignment(qz::alignmentFlags(static_cast<unsigned>(look->alignment())) | Qt::AlignVCenter);
    // A skin's edit field framed in its focus colour, so the cell reads as
    // being edited; the text starts where the cell's own text does.
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const int padding = std::max(0, static_cast<int>(qz::QZTableGridCellGeometry::kTextInset) - kGridEditorInnerMargin
                                        - kGridEditorBorder);
    m_fieldEditor->setStyleSheet(QStringLiteral("QLineEdit { border: %1px solid %2; background: %3; color: %4;"
                                                " padding: 0 %5px; }")
                                     .arg(kGridEditorBorder)
                                     .arg(gridEditorCss(skin->colorForName(qz::kTheme_f_focus)),
                                          gridEditorCss(skin->colorForName(qz::kTheme_edit_bg)),
                                          gridEditorCss(look->textColor()))
                                     .arg(padding));
    m_fieldEditor->setText(gridCell->stringValue());
    layoutFieldEditor();
    m_fieldEditor->show();
    m_fieldEditor->setFocus(Qt::OtherFocusReason);
    update();
}

void QZTableGridContentView::textDidEndEditing()
{
    if (!isEditingInPlace() || !m_fieldEditor)
        return;
    const qint64 column = m_editedColumn;
    const qint64 row = m_editedRow;
    const QString text = m_fieldEditor->text();
    // Idle first: giving the focus back takes it from the editor again.
    m_editedColumn = NotFound;
    m_editedRow = NotFound;
    m_fieldEditor->hide();
    m_grid->setFocus(Qt::OtherFocusReason);
    m_grid->setObjectValueForColumn(QVariant(text), column, row);
    update();
}

bool QZTableGridContentView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_fieldEditor)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // Return ends the edit and goes no further: the screen would take it
        // for its own Return.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            textDidEndEditing();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut
               && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        // A pop-up of the editor's own (its context menu) does not end the edit.
        textDidEndEditing();
    }
    return QWidget::eventFilter(watched, event);
}

// Over the edited cell's frame, which scrolls with the content; frozen
// columns stay put.
void QZTableGridContentView::layoutFieldEditor()
{
    if (!m_fieldEditor || !isEditingInPlace())
        return;
    const QRectF frame = frameOfCellAtColumn(m_editedColumn, m_editedRow).translated(-m_grid->contentOffset());
    m_fieldEditor->setGeometry(frame.toAlignedRect());
}
