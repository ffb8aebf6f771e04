#pragma once

#include <QKeySequence>
#include <QList>

#include <functional>

class QEvent;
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

    // perform() on a Qt editor (QLineEdit, QPlainTextEdit ...), whose own
    // slots do the editing; a read-only text is never changed, copy and
    // select-all still work. True when the key counts as handled.
    template <class Editor>
    static bool performOn(Editor *editor, const QKeyEvent *event, bool editing)
    {
        const Answer answer = perform(event, editing, editor, [editor](Action action) {
            const bool writable = !editor->isReadOnly();
            switch (action) {
            case Action::Cut:
                if (writable)
                    editor->cut();
                break;
            case Action::Copy:
                editor->copy();
                break;
            case Action::Paste:
                if (writable)
                    editor->paste();
                break;
            case Action::Undo:
                if (writable)
                    editor->undo();
                break;
            case Action::SelectAll:
                editor->selectAll();
                break;
            default:
                break;
            }
        });
        return answer == Answer::Handled;
    }

    // A field's ShortcutOverride while it is edited: true when the key is in
    // the table, with the event accepted (it comes back as a key press) for
    // the keys the field handles and left for the shortcuts otherwise.
    static bool overrideShortcut(QEvent *event, bool editing);
};

} // namespace qz
