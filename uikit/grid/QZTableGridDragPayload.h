#pragma once

#include "uikit/grid/QZIndexSet.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace qz {

// What a grid puts on its own column or row drags: the dragged indexes and
// the token of the drag, so the grid can tell its own drag from anybody
// else's. Plain JSON; anything that does not read back exactly is no payload.
struct QZTableGridDragPayload
{
    QString token;
    QZIndexSet indexes;

    QByteArray encode() const;
    static std::optional<QZTableGridDragPayload> decode(const QByteArray &data);
};

} // namespace qz
