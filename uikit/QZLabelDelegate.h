#pragma once

class QZLabel;

// Told when a label takes the focus.
class QZLabelDelegate
{
public:
    virtual ~QZLabelDelegate() = default;

    virtual void qzLabelDidBecomeFirstResponder(QZLabel *label) { (void)label; }
};
