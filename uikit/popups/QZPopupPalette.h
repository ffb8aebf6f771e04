#pragma once

#include <QPalette>

// The platform's pop-ups (a QMenu, a combo box's list) are windows of their
// own: they take the platform's light colours, or a background from their
// owner with black text, whatever the skin.
namespace qz {

// The palette with every role a pop-up may paint with in the current skin:
// the background of the key, the skin's main text, its selection.
QPalette skinPopupPalette(QPalette palette, const char *backgroundKey);

// Every QMenu, made before or after, in the current skin: text the skin's,
// and the pop-up background where its owner gives none. Called when the main
// window is built under a skin.
void applySkinToMenus();

} // namespace qz
