#pragma once

class TextFiledCursorSet;

// Told when a field gains or loses the focus.
class TextFiledCursorSetResponderDelegate
{
public:
    virtual ~TextFiledCursorSetResponderDelegate() = default;

    virtual void txtFieldDidBecomeFirstResponder(TextFiledCursorSet *field) { (void)field; }
    virtual void txtFieldDidResignFirstResponder(TextFiledCursorSet *field) { (void)field; }
};
