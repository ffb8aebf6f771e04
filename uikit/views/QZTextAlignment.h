#pragma once

#include <Qt>

namespace qz {

// The screens' text alignment numbers: 0 left, 1 right, 2 centre,
// 3 justified, 4 natural (left here: the texts run left to right). Anything
// else reads as left. Horizontal flags only; the caller adds the vertical one.
enum class TextAlignment : unsigned { Left = 0, Right = 1, Center = 2, Justified = 3, Natural = 4 };

Qt::Alignment alignmentFlags(unsigned alignment);
inline Qt::Alignment alignmentFlags(TextAlignment alignment)
{
    return alignmentFlags(static_cast<unsigned>(alignment));
}

} // namespace qz
