#pragma once

#include <QList>
#include <QString>
#include <Qt>

namespace qz {

// Every shortcut of the application, in one table: which key press does what,
// and when. The rows are tried top down; the first row whose key matches
// decides, acting only when its condition holds. Plain data: the main window
// controller fills the context from its widgets and carries the action out.
class QZShortcutTable
{
public:
    enum class Action {
        None,
        CloseKeyWindow,
        ListWindow,
        MiniWindow,
        DetailF5,
        WatchlistAllGroup,
        LogF10,
        DetailF12,
        DetailForwardAdjust,  // Ctrl+B
        DetailBackwardAdjust, // Ctrl+V
        StockWarning,
        DetailEnter,
        AddOptionalStock,
        SpecifiedSections,
        Escape,
        DeleteOptionalStock,
        TradeCopyPanel,  // "c", with or without Ctrl
        TradePastePanel, // "v", with or without Ctrl
    };

    // What the conditions read, at the moment of the key press.
    struct Context
    {
        qint64 module = 0;             // 0 market, 1 stock, 2 screener, 3 trade, 4 messages
        bool inText = false;           // the main window's focus is in a text field
        bool mainWindowVisible = true; // shown and not minimised
        bool mainIsKey = true;         // the active window is the main window
        bool modalWindowOpen = false;
        bool detailPageExists = false;
        bool alertViewVisible = false; // the controller's confirmation prompt
        bool drawEditorOpen = false;   // the detail page's K-line drawing editor
    };

    // One key with the modifiers it needs. Only the modifiers in `mask` are
    // compared; Keypad never is.
    struct Chord
    {
        int key = 0;
        Qt::KeyboardModifiers required;
        Qt::KeyboardModifiers mask;
    };

    enum class RowKind {
        Act,  // the action when the condition holds, else nothing
        Gate, // any key: the rows below need the condition; nothing without it
        Pass, // the action when the condition holds, else the rows below decide
    };

    struct Row
    {
        RowKind kind = RowKind::Act;
        QList<Chord> chords;                          // empty for a gate
        bool (*condition)(const Context &) = nullptr; // none: always
        Action action = Action::None;
    };

    static const QList<Row> &rows();

    // The action for a key press; None when no row acts. A press without a
    // key of its own (a dead or unknown key, no text) ends the handling.
    static Action decide(int key, Qt::KeyboardModifiers modifiers, const QString &text,
                         const Context &context);

    // Whether a row of the table is about this key press, whatever its
    // condition: the typing redirection leaves such keys to the table. A
    // passing row counts only where its condition holds (the context's
    // form), so its letters still type elsewhere.
    static bool hasRowForKey(int key, Qt::KeyboardModifiers modifiers);
    static bool hasRowForKey(int key, Qt::KeyboardModifiers modifiers, const Context &context);

    static bool matches(const Chord &chord, int key, Qt::KeyboardModifiers modifiers);
};

} // namespace qz
