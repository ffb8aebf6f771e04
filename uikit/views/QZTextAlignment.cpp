#include "uikit/views/QZTextAlignment.h"

namespace qz {

Qt::Alignment alignmentFlags(unsigned alignment)
{
    switch (static_cast<TextAlignment>(alignment)) {
    case TextAlignment::Right:
        return Qt::AlignRight;
    case TextAlignment::Center:
        return Qt::AlignHCenter;
    case TextAlignment::Justified:
        return Qt::AlignJustify;
    case TextAlignment::Left:
    case TextAlignment::Natural:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace qz
