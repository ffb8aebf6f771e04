#pragma once

class PwdView;

// Told when the mouse enters or presses a password background view.
class PwdDrawDelegate
{
public:
    virtual ~PwdDrawDelegate() = default;
    virtual void mouseDownClick(PwdView *view) = 0;
};
