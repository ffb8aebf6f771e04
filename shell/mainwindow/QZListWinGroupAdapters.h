#pragma once

#include "quote/floating/QZListWinGroupParts.h"

#include <functional>
#include <memory>

class QZOptionalGroupOperateVC;
class QZOptionalGroupWindow;

namespace qz {

// The watchlist's compact group strip and its group dialog in the shape the
// list window drives them; the dialog's window and content come from the
// given makers.
QZListWinGroupParts listWinGroupParts(std::function<std::unique_ptr<QZOptionalGroupWindow>()> makeWindow,
                                      std::function<std::unique_ptr<QZOptionalGroupOperateVC>(qint64)> makeContent);

} // namespace qz
