#pragma once

// What the list window's content asks of its owner.
class listWinVCDelegate
{
public:
    virtual ~listWinVCDelegate() = default;

    // The content's layout changed: the title bar is laid out again.
    virtual void setListWinVCFrame() = 0;
};
