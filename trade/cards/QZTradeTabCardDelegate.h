#pragma once

#include <QString>

// What a card tab tells its strip. All optional.
class QZTradeTabCardDelegate
{
public:
    virtual ~QZTradeTabCardDelegate() = default;

    virtual void clickTradeTabCardAction(qint64 position) { (void)position; }
    // The close button; nothing is asked first.
    virtual void delTradeTabCardAction(qint64 position) { (void)position; }
    // The tab shows the new name already.
    virtual void reNameTabCardAction(qint64 position, const QString &reNameTitle)
    {
        (void)position;
        (void)reNameTitle;
    }
};
