#pragma once

// What the condition-order form tells the screen that embeds it. Both calls
// are optional.
class CondOrderDelegate
{
public:
    virtual ~CondOrderDelegate() = default;

    // The member started working in the form.
    virtual void condOrderHandleCallBack() {}
    // The form showed a message or its confirmation window closed.
    virtual void condOrderResultCallBack() {}
};
