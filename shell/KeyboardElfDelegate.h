#pragma once

class QKeyEvent;
class QZKeyboardElf;

// What the keyboard spirit tells the main window controller. Both optional.
class KeyboardElfDelegate
{
public:
    virtual ~KeyboardElfDelegate() = default;

    // Every key press of the application.
    virtual void keyboardElfDidEvent(QZKeyboardElf *elf, QKeyEvent *event)
    {
        (void)elf;
        (void)event;
    }
    // Plain typing in the main window: no Control, Alt, Meta or keypad
    // modifier, and not a movement or function key.
    virtual void keyboardElfDidInput(QZKeyboardElf *elf, QKeyEvent *event)
    {
        (void)elf;
        (void)event;
    }
};
