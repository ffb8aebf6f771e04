#pragma once

#include <QUrl>

#include <memory>
#include <optional>

class QZWebWindowCtr;

namespace qz {

// Shows a screen's F10 (company-profile) window: made on first use ("F10",
// at least 880 x 620) and kept in `window` for later opens, pushed on the
// navigation stack unless it is on top already, then the page loaded. With
// no address the window still opens, empty or on its last page.
void showCompanyProfileWindow(std::unique_ptr<QZWebWindowCtr> &window, const std::optional<QUrl> &url);

} // namespace qz
