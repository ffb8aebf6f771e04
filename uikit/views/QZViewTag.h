#pragma once

#include <QtGlobal>

class QWidget;

namespace qz {

// The kit's writable view tag. Owners find their children by it (a tab strip
// finds its buttons by tag) instead of keeping pointers that can go stale.
// A widget that never had a tag answers -1; the kit's base view starts at 0.
qint64 viewTag(const QWidget *view);
void setViewTag(QWidget *view, qint64 tag);

// The view itself when it carries the tag, else the first descendant that
// does, depth first in stacking order (bottom first). Child windows are not
// searched. Null when none does.
QWidget *viewWithTag(QWidget *view, qint64 tag);

} // namespace qz
