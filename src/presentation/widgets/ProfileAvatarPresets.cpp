/*
 * Hands the avatar preset table to QML: boxes each preset in a QVariant for the list and forwards
 * lookups by id.
 */
#include "ProfileAvatarPresets.h"

namespace zentu {

QVariantList ProfileAvatarPresets::presets() {
    QVariantList list;
    for (const auto &preset : ProfileAvatarPreset::all()) {
        list.append(QVariant::fromValue(preset));
    }
    return list;
}

ProfileAvatarPreset ProfileAvatarPresets::getPresetById(const QString &id) {
    return ProfileAvatarPreset::getPresetById(id);
}

} // namespace zentu
