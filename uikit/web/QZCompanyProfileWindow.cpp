/*
 * Reuses the caller's controller: the title and minimum size are set only when it is made, and a
 * later call just pushes, shows and loads again.
 */
#include "uikit/web/QZCompanyProfileWindow.h"

#include "uikit/QZStackArea.h"
#include "uikit/web/QZWebWindowCtr.h"

#include <QWidget>

namespace qz {

void showCompanyProfileWindow(std::unique_ptr<QZWebWindowCtr> &window, const std::optional<QUrl> &url)
{
    if (!window) {
        window = std::make_unique<QZWebWindowCtr>(false);
        if (QWidget *widget = window->window()) {
            widget->setWindowTitle(QStringLiteral("F10"));
            widget->setMinimumSize(880, 620);
        }
    }
    QWidget *widget = window->window();
    QZStackArea::shareStackManager()->pushWindow(widget);
    if (widget)
        widget->show();
    // Fully encoded, so the query's percent escapes survive the trip through text.
    if (url)
        window->setConnectUrl(url->toString(QUrl::FullyEncoded));
}

} // namespace qz
