#pragma once

#include "trade/orders/QZOrderListLogic.h"

#include <QPointer>
#include <QWidget>

// The trading lists' alerts in the kit's alert window, so they follow the
// skin; modal, "不再提示" a check box, the choice kept in the member's
// preferences.
class QZTradeListMessagePrompts : public QZTradeListPrompts
{
public:
    explicit QZTradeListMessagePrompts(QWidget *parent) : m_parent(parent) {}

    bool confirm(const QString &title, const QString &informative, bool *suppress) override;
    void fail(const QString &title, const QString &informative) override;
    bool isSuppressed(const QString &key) override;
    void setSuppressed(const QString &key) override;

private:
    QPointer<QWidget> m_parent;
};
