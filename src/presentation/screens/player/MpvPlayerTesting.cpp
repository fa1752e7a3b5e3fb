/*
 * Holds one process-wide option set in a function-local static, built on first use; setting
 * replaces the whole set and resetting empties it.
 */
#include "MpvPlayerTesting.h"

namespace zentu {

namespace {

MpvHandle::Options &storedOptions() {
    static MpvHandle::Options s_options;
    return s_options;
}

} // namespace

void MpvPlayerTesting::setExtraOptions(const MpvHandle::Options &options) {
    storedOptions() = options;
}

const MpvHandle::Options &MpvPlayerTesting::extraOptions() {
    return storedOptions();
}

void MpvPlayerTesting::reset() {
    storedOptions().clear();
}

} // namespace zentu
