#pragma once

class QQuickWindow;

namespace zentu::test {

// True when every network image inside the window's visible area has finished (drawn, or
// given up), and there is at least one. Screenshots and start-up timings wait for this
// instead of guessing how long the artwork takes to arrive.
bool networkImagesSettled(QQuickWindow *window);

} // namespace zentu::test
