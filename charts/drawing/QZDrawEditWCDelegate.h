#pragma once

#include <QColor>
#include <QtGlobal>

class QZDrawEditWC;

// What the drawing edit window tells the chart; every message is optional.
// The style messages come after the item and "QZKDrawPre" were rewritten.
class QZDrawEditWCDelegate
{
public:
    virtual ~QZDrawEditWCDelegate() = default;
    virtual void kDrawEditWcClickColor(QZDrawEditWC *wc, const QColor &color)
    {
        (void)wc;
        (void)color;
    }
    virtual void kDrawEditWcClickLineWidth(QZDrawEditWC *wc, double width)
    {
        (void)wc;
        (void)width;
    }
    virtual void kDrawEditWcClickLineType(QZDrawEditWC *wc, qint64 type)
    {
        (void)wc;
        (void)type;
    }
    virtual void kDrawEditWcClickFontSize(QZDrawEditWC *wc, double size)
    {
        (void)wc;
        (void)size;
    }
    virtual void kDrawEditWcClickEdit(QZDrawEditWC *wc) { (void)wc; }
    virtual void kDrawEditClickedDelete(QZDrawEditWC *wc) { (void)wc; }
};
