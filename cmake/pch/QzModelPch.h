// Precompiled for the model library and its tests: the base set plus the few
// Qt Gui value types the records and skins use.
#pragma once

#include "cmake/pch/QzBasePch.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
