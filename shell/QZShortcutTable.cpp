#include "shell/QZShortcutTable.h"

namespace qz {

namespace {

using Row = QZShortcutTable::Row;
using Chord = QZShortcutTable::Chord;
using Context = QZShortcutTable::Context;
using Action = QZShortcutTable::Action;

constexpr Qt::KeyboardModifiers kShortcutModifierMask =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
// Control rows ignore Shift, as a Control character does.
constexpr Qt::KeyboardModifiers kControlRowMask =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

Chord plainKey(int key)
{
    return Chord{key, Qt::NoModifier, Qt::NoModifier};
}

Chord controlKey(int key)
{
    return Chord{key, Qt::ControlModifier, kControlRowMask};
}

Row actRow(QList<Chord> chords, bool (*condition)(const Context &), Action action)
{
    return Row{QZShortcutTable::RowKind::Act, std::move(chords), condition, action};
}

bool noModalWindow(const Context &c)
{
    return !c.modalWindowOpen;
}

bool mainWindowVisible(const Context &c)
{
    return c.mainWindowVisible;
}

bool detailPageOnStockModule(const Context &c)
{
    return c.detailPageExists && c.module == 1;
}

bool detailPageExists(const Context &c)
{
    return c.detailPageExists;
}

// On Linux Ctrl+V also pastes: pasting a code into a field must not flip the
// K-line's price adjustment.
bool detailPageOnStockModuleNotInText(const Context &c)
{
    return !c.inText && detailPageOnStockModule(c);
}

bool notInTextListModule(const Context &c)
{
    return !c.inText && c.module <= 2;
}

bool listModule(const Context &c)
{
    return c.module <= 2;
}

// The trading page's panel copy and paste: the page shown in the key main
// window and no text field being edited.
bool tradePageKeys(const Context &c)
{
    return !c.inText && c.mainIsKey && c.module == 3;
}

Row tradePanelRow(int key, Action action)
{
    // The letter alone or with Ctrl; other modifiers make it another key.
    return Row{QZShortcutTable::RowKind::Pass,
               {Chord{key, Qt::NoModifier, kShortcutModifierMask},
                Chord{key, Qt::ControlModifier, kShortcutModifierMask}},
               tradePageKeys,
               action};
}

bool canDeleteOptionalStock(const Context &c)
{
    return !c.inText && c.mainIsKey && c.module <= 2 && !c.alertViewVisible && !c.drawEditorOpen;
}

QList<Row> makeShortcutRows()
{
    QList<Row> rows;
    // Up ends the handling: it never reaches a row below.
    rows << actRow({plainKey(Qt::Key_Up)}, nullptr, Action::None);
    rows << actRow(
        {Chord{Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier, kShortcutModifierMask}},
        noModalWindow, Action::CloseKeyWindow);
    rows << actRow({controlKey(Qt::Key_L)}, nullptr, Action::ListWindow);
    rows << actRow({controlKey(Qt::Key_M), controlKey(Qt::Key_Return)}, nullptr,
                   Action::MiniWindow);
    rows << Row{QZShortcutTable::RowKind::Gate, {}, mainWindowVisible, Action::None};
    rows << actRow({plainKey(Qt::Key_F5)}, detailPageOnStockModule, Action::DetailF5);
    rows << actRow({plainKey(Qt::Key_F6)}, nullptr, Action::WatchlistAllGroup);
    rows << actRow({plainKey(Qt::Key_F10)}, nullptr, Action::LogF10);
    rows << actRow({plainKey(Qt::Key_F12)}, detailPageExists, Action::DetailF12);
    rows << actRow({controlKey(Qt::Key_B)}, detailPageOnStockModule, Action::DetailForwardAdjust);
    // Before Ctrl+V of the detail page, which they pass on to outside the trade module.
    rows << tradePanelRow(Qt::Key_C, Action::TradeCopyPanel);
    rows << tradePanelRow(Qt::Key_V, Action::TradePastePanel);
    rows << actRow({controlKey(Qt::Key_V)}, detailPageOnStockModuleNotInText,
                   Action::DetailBackwardAdjust);
    rows << actRow({controlKey(Qt::Key_W)}, nullptr, Action::StockWarning);
    rows << actRow(
        {plainKey(Qt::Key_Return)},
        [](const Context &c) { return !c.inText && detailPageOnStockModule(c); },
        Action::DetailEnter);
    rows << actRow({controlKey(Qt::Key_A)}, notInTextListModule, Action::AddOptionalStock);
    rows << actRow({controlKey(Qt::Key_R)}, listModule, Action::SpecifiedSections);
    // A modal window's Esc is its own (it cancels it): the page behind it
    // stays where it is.
    rows << actRow({plainKey(Qt::Key_Escape)}, noModalWindow, Action::Escape);
    // Backspace is the Delete of a Mac keyboard; a PC user presses Delete.
    rows << actRow({controlKey(Qt::Key_D), plainKey(Qt::Key_Backspace), plainKey(Qt::Key_Delete)},
                   canDeleteOptionalStock, Action::DeleteOptionalStock);
    return rows;
}

const Row *firstRowForKey(int key, Qt::KeyboardModifiers modifiers, const Context *context)
{
    for (const Row &row : QZShortcutTable::rows()) {
        // A passing row is left out where it would pass the key on.
        if (row.kind == QZShortcutTable::RowKind::Pass &&
            (!context || (row.condition && !row.condition(*context))))
            continue;
        for (const Chord &chord : row.chords) {
            if (QZShortcutTable::matches(chord, key, modifiers))
                return &row;
        }
    }
    return nullptr;
}

} // namespace

const QList<QZShortcutTable::Row> &QZShortcutTable::rows()
{
    static const QList<Row> table = makeShortcutRows();
    return table;
}

bool QZShortcutTable::matches(const Chord &chord, int key, Qt::KeyboardModifiers modifiers)
{
    return chord.key == key && (modifiers & chord.mask) == chord.required;
}

QZShortcutTable::Action QZShortcutTable::decide(int key, Qt::KeyboardModifiers modifiers,
                                                const QString &text, const Context &context)
{
    if ((key == 0 || key == Qt::Key_unknown) && text.isEmpty())
        return Action::None;
    for (const Row &row : rows()) {
        if (row.kind == RowKind::Gate) {
            if (row.condition && !row.condition(context))
                return Action::None;
            continue;
        }
        for (const Chord &chord : row.chords) {
            if (!matches(chord, key, modifiers))
                continue;
            if (row.condition && !row.condition(context)) {
                if (row.kind == RowKind::Pass)
                    break;
                return Action::None;
            }
            return row.action;
        }
    }
    return Action::None;
}

bool QZShortcutTable::hasRowForKey(int key, Qt::KeyboardModifiers modifiers)
{
    const Row *row = firstRowForKey(key, modifiers, nullptr);
    return row && row->action != Action::None;
}

bool QZShortcutTable::hasRowForKey(int key, Qt::KeyboardModifiers modifiers, const Context &context)
{
    const Row *row = firstRowForKey(key, modifiers, &context);
    return row && row->action != Action::None;
}

} // namespace qz
