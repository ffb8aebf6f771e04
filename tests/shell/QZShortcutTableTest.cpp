// The shortcut table: every row, its conditions and its order.

#include "shell/QZShortcutTable.h"

#include <QKeySequence>

#include <gtest/gtest.h>

#include <functional>

namespace {

using qz::QZShortcutTable;
using Action = QZShortcutTable::Action;
using Context = QZShortcutTable::Context;

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

struct ShortcutCase
{
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::function<void(Context &)> setUp; // from a visible, key main window on the market module
    Action expected;
};

void onStock(Context &c)
{
    c.module = 1;
}

TEST(QZShortcutTableTest, EveryRowActsOnlyUnderItsCondition)
{
    const auto nothing = [](Context &) {};
    const ShortcutCase cases[] = {
        // Up ends the handling.
        {"Up", Qt::Key_Up, kNone, nothing, Action::None},
        {"Alt+Up", Qt::Key_Up, Qt::AltModifier, nothing, Action::None},
        // Ctrl+Shift+W: the key window, unless a modal window is open.
        {"Ctrl+Shift+W", Qt::Key_W, kCtrl | Qt::ShiftModifier, nothing, Action::CloseKeyWindow},
        {"Ctrl+Shift+W hidden main", Qt::Key_W, kCtrl | Qt::ShiftModifier,
         [](Context &c) { c.mainWindowVisible = false; }, Action::CloseKeyWindow},
        {"Ctrl+Shift+W modal", Qt::Key_W, kCtrl | Qt::ShiftModifier,
         [](Context &c) { c.modalWindowOpen = true; }, Action::None},
        // The compact windows work while the main window is hidden.
        {"Ctrl+L", Qt::Key_L, kCtrl, nothing, Action::ListWindow},
        {"Ctrl+L hidden main", Qt::Key_L, kCtrl, [](Context &c) { c.mainWindowVisible = false; },
         Action::ListWindow},
        {"Ctrl+L in text", Qt::Key_L, kCtrl, [](Context &c) { c.inText = true; },
         Action::ListWindow},
        {"Ctrl+Shift+L", Qt::Key_L, kCtrl | Qt::ShiftModifier, nothing, Action::ListWindow},
        {"Ctrl+Alt+L", Qt::Key_L, kCtrl | Qt::AltModifier, nothing, Action::None},
        {"plain L", Qt::Key_L, kNone, nothing, Action::None},
        {"Ctrl+M", Qt::Key_M, kCtrl, nothing, Action::MiniWindow},
        {"Ctrl+Return", Qt::Key_Return, kCtrl, onStock, Action::MiniWindow},
        {"Ctrl+M hidden main", Qt::Key_M, kCtrl, [](Context &c) { c.mainWindowVisible = false; },
         Action::MiniWindow},
        // Below the gate: nothing while the main window is hidden.
        {"F6 hidden main", Qt::Key_F6, kNone, [](Context &c) { c.mainWindowVisible = false; },
         Action::None},
        {"Esc hidden main", Qt::Key_Escape, kNone, [](Context &c) { c.mainWindowVisible = false; },
         Action::None},
        {"Ctrl+W hidden main", Qt::Key_W, kCtrl, [](Context &c) { c.mainWindowVisible = false; },
         Action::None},
        // F5: the detail page on the stock module.
        {"F5 stock", Qt::Key_F5, kNone, onStock, Action::DetailF5},
        {"F5 market", Qt::Key_F5, kNone, nothing, Action::None},
        {"F5 no page", Qt::Key_F5, kNone,
         [](Context &c) {
             onStock(c);
             c.detailPageExists = false;
         },
         Action::None},
        {"F6", Qt::Key_F6, kNone, [](Context &c) { c.module = 3; }, Action::WatchlistAllGroup},
        {"F10", Qt::Key_F10, kNone, nothing, Action::LogF10},
        // F12: the detail page in any module.
        {"F12 trade", Qt::Key_F12, kNone, [](Context &c) { c.module = 3; }, Action::DetailF12},
        {"F12 no page", Qt::Key_F12, kNone, [](Context &c) { c.detailPageExists = false; },
         Action::None},
        {"Ctrl+B stock", Qt::Key_B, kCtrl, onStock, Action::DetailForwardAdjust},
        {"Ctrl+B market", Qt::Key_B, kCtrl, nothing, Action::None},
        {"Ctrl+V stock", Qt::Key_V, kCtrl, onStock, Action::DetailBackwardAdjust},
        {"Ctrl+V pastes in text", Qt::Key_V, kCtrl,
         [](Context &c) {
             onStock(c);
             c.inText = true;
         },
         Action::None},
        {"Ctrl+V market", Qt::Key_V, kCtrl, nothing, Action::None},
        {"Ctrl+W", Qt::Key_W, kCtrl, [](Context &c) { c.module = 3; }, Action::StockWarning},
        {"Ctrl+W in text", Qt::Key_W, kCtrl, [](Context &c) { c.inText = true; },
         Action::StockWarning},
        // Return: the detail page, not while typing.
        {"Return stock", Qt::Key_Return, kNone, onStock, Action::DetailEnter},
        {"Return in text", Qt::Key_Return, kNone,
         [](Context &c) {
             onStock(c);
             c.inText = true;
         },
         Action::None},
        {"Return market", Qt::Key_Return, kNone, nothing, Action::None},
        {"Return no page", Qt::Key_Return, kNone,
         [](Context &c) {
             onStock(c);
             c.detailPageExists = false;
         },
         Action::None},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, onStock, Action::None},
        // Ctrl+A: the list modules, not while typing.
        {"Ctrl+A market", Qt::Key_A, kCtrl, nothing, Action::AddOptionalStock},
        {"Ctrl+A screener", Qt::Key_A, kCtrl, [](Context &c) { c.module = 2; },
         Action::AddOptionalStock},
        {"Ctrl+A trade", Qt::Key_A, kCtrl, [](Context &c) { c.module = 3; }, Action::None},
        {"Ctrl+A in text", Qt::Key_A, kCtrl, [](Context &c) { c.inText = true; }, Action::None},
        // Ctrl+R: the list modules, typing or not.
        {"Ctrl+R in text", Qt::Key_R, kCtrl, [](Context &c) { c.inText = true; },
         Action::SpecifiedSections},
        {"Ctrl+R stock", Qt::Key_R, kCtrl, onStock, Action::SpecifiedSections},
        {"Ctrl+R messages", Qt::Key_R, kCtrl, [](Context &c) { c.module = 4; }, Action::None},
        {"Esc", Qt::Key_Escape, kNone, nothing, Action::Escape},
        {"Esc in text", Qt::Key_Escape, kNone, [](Context &c) { c.inText = true; }, Action::Escape},
        // The modal window's Esc cancels it and walks back nothing (the page
        // behind a cancelled prompt once went back to the market).
        {"Esc modal", Qt::Key_Escape, kNone, [](Context &c) { c.modalWindowOpen = true; },
         Action::None},
        // Ctrl+D, Backspace and Delete: remove from the watchlist.
        {"Ctrl+D", Qt::Key_D, kCtrl, nothing, Action::DeleteOptionalStock},
        {"Backspace", Qt::Key_Backspace, kNone, [](Context &c) { c.module = 2; },
         Action::DeleteOptionalStock},
        {"Delete", Qt::Key_Delete, kNone, onStock, Action::DeleteOptionalStock},
        {"Backspace in text", Qt::Key_Backspace, kNone, [](Context &c) { c.inText = true; },
         Action::None},
        {"Backspace not key", Qt::Key_Backspace, kNone, [](Context &c) { c.mainIsKey = false; },
         Action::None},
        {"Backspace trade", Qt::Key_Backspace, kNone, [](Context &c) { c.module = 3; },
         Action::None},
        {"Backspace download prompt", Qt::Key_Backspace, kNone,
         [](Context &c) { c.alertViewVisible = true; }, Action::None},
        {"Delete drawing editor", Qt::Key_Delete, kNone,
         [](Context &c) { c.drawEditorOpen = true; }, Action::None},
        {"Ctrl+D download prompt", Qt::Key_D, kCtrl, [](Context &c) { c.alertViewVisible = true; },
         Action::None},
        // Anything else.
        {"F7", Qt::Key_F7, kNone, onStock, Action::None},
        {"F8", Qt::Key_F8, kNone, onStock, Action::None},
        {"F9", Qt::Key_F9, kNone, onStock, Action::None},
        {"F11", Qt::Key_F11, kNone, onStock, Action::None},
        {"plain 0", Qt::Key_0, kNone, nothing, Action::None},
        {"Ctrl+X", Qt::Key_X, kCtrl, nothing, Action::None},
        {"Down", Qt::Key_Down, kNone, nothing, Action::None},
    };
    for (const ShortcutCase &c : cases) {
        Context context;
        context.detailPageExists = true;
        c.setUp(context);
        const QString text = QKeySequence(c.key).toString().size() == 1
                                 ? QKeySequence(c.key).toString().toLower()
                                 : QString();
        EXPECT_EQ(QZShortcutTable::decide(c.key, c.modifiers, text, context), c.expected) << c.name;
    }
}

TEST(QZShortcutTableTest, EveryActionOfTheTableHasARowInTheOrderOfTheTable)
{
    const QList<QZShortcutTable::Row> &rows = QZShortcutTable::rows();
    QList<Action> actions;
    for (const QZShortcutTable::Row &row : rows)
        actions << row.action;
    const QList<Action> expected = {
        Action::None,
        Action::CloseKeyWindow,
        Action::ListWindow,
        Action::MiniWindow,
        Action::None, // the gate
        Action::DetailF5,
        Action::WatchlistAllGroup,
        Action::LogF10,
        Action::DetailF12,
        Action::DetailForwardAdjust,
        Action::TradeCopyPanel,
        Action::TradePastePanel,
        Action::DetailBackwardAdjust,
        Action::StockWarning,
        Action::DetailEnter,
        Action::AddOptionalStock,
        Action::SpecifiedSections,
        Action::Escape,
        Action::DeleteOptionalStock,
    };
    EXPECT_EQ(actions, expected);
    EXPECT_EQ(rows[4].kind, QZShortcutTable::RowKind::Gate);
    EXPECT_EQ(rows[10].kind, QZShortcutTable::RowKind::Pass);
    EXPECT_EQ(rows[11].kind, QZShortcutTable::RowKind::Pass);
}

void onTradePage(Context &c)
{
    c.module = 3;
}

TEST(QZShortcutTableTest, TheTradePagesCopyAndPasteKeysPassOnOutsideTheirCondition)
{
    const auto nothing = [](Context &) {};
    const ShortcutCase cases[] = {
        {"c trade", Qt::Key_C, kNone, onTradePage, Action::TradeCopyPanel},
        {"Ctrl+C trade", Qt::Key_C, kCtrl, onTradePage, Action::TradeCopyPanel},
        {"v trade", Qt::Key_V, kNone, onTradePage, Action::TradePastePanel},
        {"Ctrl+V trade", Qt::Key_V, kCtrl, onTradePage, Action::TradePastePanel},
        // A text field keeps its own copy and paste.
        {"c trade in text", Qt::Key_C, kNone,
         [](Context &c) {
             onTradePage(c);
             c.inText = true;
         },
         Action::None},
        {"Ctrl+V trade in text", Qt::Key_V, kCtrl,
         [](Context &c) {
             onTradePage(c);
             c.inText = true;
         },
         Action::None},
        {"c trade another window key", Qt::Key_C, kNone,
         [](Context &c) {
             onTradePage(c);
             c.mainIsKey = false;
         },
         Action::None},
        {"Alt+C trade", Qt::Key_C, Qt::AltModifier, onTradePage, Action::None},
        {"Shift+V trade", Qt::Key_V, Qt::ShiftModifier, onTradePage, Action::None},
        // Elsewhere the rows below decide: Ctrl+V still adjusts the K-line.
        {"c market", Qt::Key_C, kNone, nothing, Action::None},
        {"Ctrl+V stock", Qt::Key_V, kCtrl, onStock, Action::DetailBackwardAdjust},
    };
    for (const ShortcutCase &c : cases) {
        Context context;
        context.detailPageExists = true;
        c.setUp(context);
        EXPECT_EQ(QZShortcutTable::decide(c.key, c.modifiers, QKeySequence(c.key).toString().toLower(),
                                          context),
                  c.expected)
            << c.name;
    }
    // Typing c elsewhere still goes to the stock search.
    Context market;
    EXPECT_FALSE(QZShortcutTable::hasRowForKey(Qt::Key_C, kNone, market));
    Context trade;
    onTradePage(trade);
    EXPECT_TRUE(QZShortcutTable::hasRowForKey(Qt::Key_C, kNone, trade));
    EXPECT_FALSE(QZShortcutTable::hasRowForKey(Qt::Key_C, kNone));
}

TEST(QZShortcutTableTest, AKeyWithoutAKeyOfItsOwnEndsTheHandling)
{
    Context context;
    EXPECT_EQ(QZShortcutTable::decide(0, kNone, QString(), context), Action::None);
    EXPECT_EQ(QZShortcutTable::decide(Qt::Key_unknown, kCtrl, QString(), context), Action::None);
    // A function key carries no text on Linux and still counts.
    EXPECT_EQ(QZShortcutTable::decide(Qt::Key_F6, kNone, QString(), context),
              Action::WatchlistAllGroup);
}

TEST(QZShortcutTableTest, TheTypingRedirectionLeavesTheTablesKeysAlone)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool owned;
    };
    const Case cases[] = {
        {Qt::Key_Escape, kNone, true},    {Qt::Key_Delete, kNone, true},
        {Qt::Key_Backspace, kNone, true}, {Qt::Key_Return, kNone, true},
        {Qt::Key_L, kCtrl, true},         {Qt::Key_0, kNone, false},
        {Qt::Key_A, kNone, false},        {Qt::Key_A, Qt::ShiftModifier, false},
        {Qt::Key_Up, kNone, false},       {Qt::Key_F7, kNone, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZShortcutTable::hasRowForKey(c.key, c.modifiers), c.owned)
            << QKeySequence(c.key).toString().toStdString();
}

} // namespace
