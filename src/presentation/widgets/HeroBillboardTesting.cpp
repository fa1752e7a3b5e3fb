/*
 * Changes a billboard's auto-advance period by reaching its private timer as a friend.
 */
#include "HeroBillboardTesting.h"

#include "HeroBillboard.h"

namespace zentu {

void HeroBillboardTesting::setAutoScrollInterval(HeroBillboard &billboard, int ms) {
    billboard._autoScrollTimer.setInterval(ms);
}

} // namespace zentu
