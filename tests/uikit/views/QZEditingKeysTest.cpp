/*
 * Checks the table of editing shortcuts and what perform does with a key press, both while a field
 * is being edited and while it is not. The cases run twice: first keyForEvent has to find the
 * right row and perform has to give the expected answer, then the same presses must do nothing
 * when editing is off. Edits come back through a callback, and closing the window is seen by its
 * visibility.
 */
#include "uikit/views/QZEditingKeys.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Action = qz::QZEditingKeys::Action;
using Answer = qz::QZEditingKeys::Answer;

struct EditingKeyCase
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Empty when the key has no row in the table, which goes with the answer NotListed.
    std::optional<Action> action;
    Answer answerWhileEditing;
};

// Closing the window is carried out but still answered NotHandled, so the answer alone does not
// tell whether something happened.
const std::vector<EditingKeyCase> &editingKeyCases()
{
    static const std::vector<EditingKeyCase> cases = {
        {"cut", Qt::Key_X, Qt::ControlModifier, Action::Cut, Answer::Handled},
        {"copy", Qt::Key_C, Qt::ControlModifier, Action::Copy, Answer::Handled},
        {"paste", Qt::Key_V, Qt::ControlModifier, Action::Paste, Answer::Handled},
        {"undo", Qt::Key_Z, Qt::ControlModifier, Action::Undo, Answer::Handled},
        {"select all", Qt::Key_A, Qt::ControlModifier, Action::SelectAll, Answer::Handled},
        {"quit passes on", Qt::Key_Q, Qt::ControlModifier, Action::PassOn, Answer::NotHandled},
        {"close window", Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier, Action::CloseWindow,
         Answer::NotHandled},
        // Ctrl+W is the main window's price alert, not the field's.
        {"ctrl w", Qt::Key_W, Qt::ControlModifier, std::nullopt, Answer::NotListed},
        {"ctrl b", Qt::Key_B, Qt::ControlModifier, std::nullopt, Answer::NotListed},
        {"plain c", Qt::Key_C, Qt::NoModifier, std::nullopt, Answer::NotListed},
    };
    return cases;
}

QKeyEvent pressOf(const EditingKeyCase &c)
{
    return QKeyEvent(QEvent::KeyPress, c.key, c.modifiers);
}

TEST(QZEditingKeys, TableRowsAndAnswersWhileEditing)
{
    QWidget window;
    window.show();
    for (const EditingKeyCase &c : editingKeyCases()) {
        SCOPED_TRACE(c.name);
        const QKeyEvent press = pressOf(c);
        const auto *row = qz::QZEditingKeys::keyForEvent(&press);
        // Stops here on a mismatch, since the comparison below reads c.action, which must hold a
        // value whenever a row was found.
        ASSERT_EQ(row != nullptr, c.action.has_value());
        if (row) {
            EXPECT_EQ(row->action, *c.action);
        }

        std::vector<Action> edits;
        const Answer answer = qz::QZEditingKeys::perform(&press, true, &window,
                                                         [&](Action a) { edits.push_back(a); });
        EXPECT_EQ(answer, c.answerWhileEditing);
        // The callback runs once for a Handled answer and not at all otherwise, so passing on and
        // closing never reach it as edits.
        const bool edits_expected = c.answerWhileEditing == Answer::Handled;
        EXPECT_EQ(edits.size(), edits_expected ? 1u : 0u);
        if (edits_expected && !edits.empty()) {
            EXPECT_EQ(edits.front(), *c.action);
        }
        // An empty optional is unequal to CloseWindow, so for unlisted keys the window is expected
        // to stay open too.
        EXPECT_EQ(window.isVisible(), c.action != Action::CloseWindow);
        // Opens the window again after the closing case, so the next case starts from a visible
        // one.
        window.show();
    }
}

TEST(QZEditingKeys, NothingIsHandledWhenNotEditing)
{
    QWidget window;
    window.show();
    for (const EditingKeyCase &c : editingKeyCases()) {
        SCOPED_TRACE(c.name);
        const QKeyEvent press = pressOf(c);
        bool edited = false;
        // With editing off, unlisted keys also answer NotHandled instead of NotListed, and the
        // close shortcut leaves the window open.
        EXPECT_EQ(qz::QZEditingKeys::perform(&press, false, &window, [&](Action) { edited = true; }),
                  Answer::NotHandled);
        EXPECT_FALSE(edited);
        EXPECT_TRUE(window.isVisible());
    }
}

TEST(QZEditingKeys, EveryRowHasItsKeysForTheShortcutList)
{
    // Rows without a key sequence or a description would show up as blank entries in a list built
    // from the table.
    for (const auto &row : qz::QZEditingKeys::table()) {
        SCOPED_TRACE(row.description);
        EXPECT_FALSE(row.sequence.isEmpty());
        EXPECT_NE(QString::fromLatin1(row.description), QString());
    }
    // Ctrl+W stays free for the main window.
    for (const auto &row : qz::QZEditingKeys::table())
        EXPECT_NE(row.sequence, QKeySequence(Qt::CTRL | Qt::Key_W));
}

} // namespace
