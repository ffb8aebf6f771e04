/*
 * Matches key events against one table of editing keys. Qt sends a ShortcutOverride before the key
 * press, so overrideShortcut() first settles who gets the key and perform() then acts on the
 * press. Both look the row up with keyForEvent(), and both follow its handled flag, so their
 * answers agree.
 */
#include "uikit/views/QZEditingKeys.h"

#include <QKeyEvent>
#include <QWidget>

namespace qz {

const QList<QZEditingKeys::Key> &QZEditingKeys::table()
{
    // Built once and never changed, so the row pointers handed out by keyForEvent() stay valid.
    static const QList<Key> keys = {
        {QKeySequence::Cut, QKeySequence(QKeySequence::Cut), Action::Cut, true, "Cut"},
        {QKeySequence::Copy, QKeySequence(QKeySequence::Copy), Action::Copy, true, "Copy"},
        {QKeySequence::Paste, QKeySequence(QKeySequence::Paste), Action::Paste, true, "Paste"},
        {QKeySequence::Undo, QKeySequence(QKeySequence::Undo), Action::Undo, true, "Undo"},
        {QKeySequence::SelectAll, QKeySequence(QKeySequence::SelectAll), Action::SelectAll, true,
         "Select all"},
        {QKeySequence::UnknownKey, QKeySequence(Qt::CTRL | Qt::Key_Q), Action::PassOn, false,
         "Quit (left to the application)"},
        {QKeySequence::UnknownKey, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W),
         Action::CloseWindow, false, "Close the window"},
    };
    return keys;
}

const QZEditingKeys::Key *QZEditingKeys::keyForEvent(const QKeyEvent *event)
{
    if (!event || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return nullptr;
    // The keypad flag is dropped because it would keep a key from equalling a fixed sequence.
    const QKeyCombination pressed(event->modifiers() & ~Qt::KeypadModifier,
                                  Qt::Key(event->key()));
    for (const Key &key : table()) {
        // A standard key may have several bindings on a platform; matches() tests them all, while
        // the row's sequence holds one.
        const bool matches = key.standardKey != QKeySequence::UnknownKey
                                 ? event->matches(key.standardKey)
                                 : QKeySequence(pressed) == key.sequence;
        if (matches)
            return &key;
    }
    return nullptr;
}

QZEditingKeys::Answer QZEditingKeys::perform(const QKeyEvent *event, bool editing, QWidget *field,
                                             const std::function<void(Action)> &edit)
{
    if (!editing)
        return Answer::NotHandled;
    const Key *key = keyForEvent(event);
    if (!key)
        return Answer::NotListed;
    switch (key->action) {
    case Action::PassOn:
        break;
    case Action::CloseWindow:
        // A null field or a hidden window closes nothing.
        if (QWidget *window = field ? field->window() : nullptr; window && window->isVisible())
            window->close();
        break;
    default:
        if (edit)
            edit(key->action);
        break;
    }
    // A listed key may still give NotHandled, as Ctrl+Q does; NotListed means no row matched.
    return key->handled ? Answer::Handled : Answer::NotHandled;
}

bool QZEditingKeys::overrideShortcut(QEvent *event, bool editing)
{
    if (event->type() != QEvent::ShortcutOverride || !editing)
        return false;
    const Key *row = keyForEvent(static_cast<QKeyEvent *>(event));
    if (!row)
        return false;
    // Accepting makes Qt deliver the key as a normal press instead of running a shortcut. The
    // return value says only that a row decided, even when it left the event unaccepted.
    event->setAccepted(row->handled);
    return true;
}

} // namespace qz
