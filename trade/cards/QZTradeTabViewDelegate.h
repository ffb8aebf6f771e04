#pragma once

#include <QStringList>

class QZTradeTabView;

// What the card strip tells the trading page. All optional. The names are
// the strip's whole list after the change.
class QZTradeTabViewDelegate
{
public:
    virtual ~QZTradeTabViewDelegate() = default;

    // After a click on another tab, after selectTabCard(), and last after an
    // add or a close.
    virtual void tradeTabView(QZTradeTabView *tabView, qint64 didSelectIndex)
    {
        (void)tabView;
        (void)didSelectIndex;
    }
    virtual void addCardTabView(QZTradeTabView *tabView, const QStringList &cardsNameArray, qint64 didAddIndex)
    {
        (void)tabView;
        (void)cardsNameArray;
        (void)didAddIndex;
    }
    virtual void removeTabView(QZTradeTabView *tabView, const QStringList &cardsNameArray, qint64 didSelectIndex,
                               qint64 didRemoveIndex)
    {
        (void)tabView;
        (void)cardsNameArray;
        (void)didSelectIndex;
        (void)didRemoveIndex;
    }
    virtual void changeCardTabView(QZTradeTabView *tabView, const QStringList &cardsNameArray,
                                   qint64 didChangeIndex)
    {
        (void)tabView;
        (void)cardsNameArray;
        (void)didChangeIndex;
    }
    // A module of the bar for the selected card.
    virtual void createDesignationModuleView(qint64 module, qint64 currentSelectCard)
    {
        (void)module;
        (void)currentSelectCard;
    }
    // After each magnet click.
    virtual void setHasAdsorb() {}
};
