#pragma once

#include <QString>

// What the trigger time picker tells its owner. Optional.
class DatePickerDelegate
{
public:
    virtual ~DatePickerDelegate() = default;

    // 0.5 s after the member's last change: the time as "HHmmss".
    virtual void datePickerTimeStr(const QString &text) { (void)text; }
};
