#pragma once

#include <QString>

// Told of a click on a broker queue cell's code or name text.
class TradeBrokerCellDelegate
{
public:
    virtual ~TradeBrokerCellDelegate() = default;
    virtual void clickTextFieldCallBack(const QString &text) { (void)text; }
};
