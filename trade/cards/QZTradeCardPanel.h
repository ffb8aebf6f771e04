#pragma once

#include <QString>

class QWidget;

// What a trade card needs of each of its panels, whatever their kind: the
// view it lays into the frame, the identifier (the panel's position in the
// card), the card's appearance handed on (the panel's screen lifetime) and
// a refresh pass's re-queries, as bits of QZTradeCardLogic::Reload.
class QZTradeCardPanel
{
public:
    virtual ~QZTradeCardPanel() = default;

    virtual QWidget *panelView() = 0;
    virtual QString identifier() const = 0;
    virtual void setIdentifier(const QString &identifier) = 0;
    // The card came on screen or went off it.
    virtual void panelAppear() = 0;
    virtual void panelDisappear() = 0;
    virtual void reloadPanelData(unsigned actions) = 0;
    // The trading lock changed; the panel redraws for it.
    virtual void lockStateChanged(bool unlocked) { (void)unlocked; }
};
