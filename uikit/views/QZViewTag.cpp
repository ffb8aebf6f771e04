/*
 * Keeps an integer tag on any widget as a dynamic property, so no special base class is needed,
 * and searches a widget tree for it recursively.
 */
#include "uikit/views/QZViewTag.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char *kViewTagProperty = "qzViewTag";

} // namespace

namespace qz {

qint64 viewTag(const QWidget *view)
{
    if (!view)
        return -1;
    const QVariant value = view->property(kViewTagProperty);
    // An unset property reads as invalid, which keeps a tag of 0 distinct from no tag.
    return value.isValid() ? value.toLongLong() : -1;
}

void setViewTag(QWidget *view, qint64 tag)
{
    if (view)
        view->setProperty(kViewTagProperty, QVariant::fromValue(tag));
}

QWidget *viewWithTag(QWidget *view, qint64 tag)
{
    if (!view)
        return nullptr;
    if (viewTag(view) == tag)
        return view;
    for (QObject *child : view->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // children() also lists layouts and other objects that aren't widgets.
        if (!widget || widget->isWindow())
            continue;
        if (QWidget *found = viewWithTag(widget, tag))
            return found;
    }
    return nullptr;
}

} // namespace qz
