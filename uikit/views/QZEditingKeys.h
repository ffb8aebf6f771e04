#pragma once

#include <QKeySequence>
#include <QList>

#include <functional>

class QKeyEvent;
class QWidget;

namespace qz {

// The keys an edit field acts on itself while it is the one being edited. The
// editing keys are the platform's standard ones; Ctrl+Q belongs to the
// application; Ctrl+Shift+W closes the field's window (Ctrl+W is the main
// window's price alert). The shell's shortcut list shows this table as it is.
class QZEditingKeys
{
public:
    QZEditingKeys() = delete;

    enum class Action { Cut, Copy, Paste, Undo, SelectAll, PassOn, CloseWindow };

    struct Key
    {
        // QKeySequence::UnknownKey when the key is the fixed sequence below.
        QKeySequence::StandardKey standardKey;
        QKeySequence sequence;
        Action action;
        // Whether the field answers that it handled the key.
        bool handled;
        const char *description;
    };

    static const QList<Key> &table();
    // The row of the key, or nullptr for a key the table does not list.
    static const Key *keyForEvent(const QKeyEvent *event);

    enum class Answer { Handled, NotHandled, NotListed };
    // What a field does with a key: nothing (NotHandled) unless it is being
    // edited, then the row's action (the editing ones through `edit`) and the
    // row's answer; a key the table does not list is NotListed, for the
    // field's own handling.
    static Answer perform(const QKeyEvent *event, bool editing, QWidget *field,
                          const std::function<void(Action)> &edit);
};

} // namespace qz
