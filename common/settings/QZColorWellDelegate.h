#pragma once

#include <QColor>
#include <QString>

class QZColorWell;

// Told of every colour the user picks from a well's palette. The text is the
// palette's own form of the colour, "#######" for no colour.
class QZColorWellDelegate
{
public:
    virtual ~QZColorWellDelegate() = default;

    virtual void colorWell(QZColorWell *well, const QColor &selectColorCallBack,
                           const QString &hexColorStr)
    {
        (void)well;
        (void)selectColorCallBack;
        (void)hexColorStr;
    }
};
