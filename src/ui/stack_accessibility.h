#pragma once

namespace orbel {

// Gives every PageStack (page_stack.h) that carries an accessible role a node of its own in the
// accessibility tree, one that lists only what its top page holds (while a page change runs, what
// every page that shows holds). Qt Quick lists every item of the window, hidden or not, so
// without it the pages a stack keeps beneath its top one (the sign-in box under the home screen,
// say) stay in the tree and a screen reader offers their controls on every later screen.
// Call before the first QML engine builds a window; calling it again does nothing.
void installStackAccessibility();

} // namespace orbel
