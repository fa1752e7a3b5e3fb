/*
 * Builds the fixed table of profile avatars and looks presets up by id. The table is a
 * function-local static filled through the preset helper on the first call, and later calls return
 * the same list. Lookup scans that list and hands out a reference into it, so callers get shared
 * entries rather than copies. The display names are translated while the table is built, so the
 * first call must come after the translator is installed.
 */
#include "ProfileAvatarPreset.h"

#include <QCoreApplication>

namespace zentu {

namespace {

// The names are shown to the viewer; the list is built on first use, after the translator
// is installed.
ProfileAvatarPreset preset(const char *id, const char *name, QRgb c1, QRgb c2, QRgb c3,
                           const char *icon, bool isKids) {
    // The ids and icon names are plain ASCII, so Latin-1 decoding is enough; the names hold
    // accented letters and go through translate, whose context must equal the one in the
    // QT_TRANSLATE_NOOP marks. fromRgba keeps the top byte as alpha: 0xFFFFE066 becomes opaque
    // with red 255, green 224 and blue 102.
    return ProfileAvatarPreset{QString::fromLatin1(id),
                               QCoreApplication::translate("zentu::ProfileAvatarPreset", name),
                               {QColor::fromRgba(c1), QColor::fromRgba(c2), QColor::fromRgba(c3)},
                               QString::fromLatin1(icon),
                               isKids};
}

} // namespace

const QList<ProfileAvatarPreset> &ProfileAvatarPreset::all() {
    static const QList<ProfileAvatarPreset> s_presets{
        preset("horus_gold", QT_TRANSLATE_NOOP("zentu::ProfileAvatarPreset", "Horus Dorado"),
               0xFFFFE066, 0xFFD4AF37, 0xFF8C6D15, "crown", false),
        preset("amun_cyan", QT_TRANSLATE_NOOP("zentu::ProfileAvatarPreset", "Amun Neón"),
               0xFF00E5FF, 0xFF007AFF, 0xFF0044B2, "sparkles", false),
        preset("anubis_purple", QT_TRANSLATE_NOOP("zentu::ProfileAvatarPreset", "Anubis Púrpura"),
               0xFFD080FF, 0xFF8E2DE2, 0xFF4A00E0, "moon", false),
        preset("bastet_pink", QT_TRANSLATE_NOOP("zentu::ProfileAvatarPreset", "Bastet Carmín"),
               0xFFFF6584, 0xFFFF2A6D, 0xFFB5074B, "heart", false),
        preset("osiris_emerald",
               QT_TRANSLATE_NOOP("zentu::ProfileAvatarPreset", "Osiris Esmeralda"), 0xFF00F2FE,
               0xFF4FACFE, 0xFF0072B2, "shield", false),
        preset("ra_solar", QT_TRANSLATE_NOOP("zentu::ProfileAvatarPreset", "Ra Solar"), 0xFFFFB347,
               0xFFFF7E40, 0xFFFF3366, "sun", false),
        preset("kids_sparkle", QT_TRANSLATE_NOOP("zentu::ProfileAvatarPreset", "Mundo Niños"),
               0xFFFF6FD8, 0xFF3813C2, 0xFF10E7FF, "gamepad-2", true),
    };
    return s_presets;
}

const ProfileAvatarPreset &ProfileAvatarPreset::getPresetById(const QString &id) {
    const auto &presets = all();
    // The loop variable has to stay a reference, because the method returns a reference to the
    // entry itself.
    for (const auto &p : presets) {
        if (p.id == id) {
            return p;
        }
    }
    // The fallback needs a non-empty table; with the present order it gives "horus_gold", so
    // reordering the list changes what unknown ids show.
    return presets.first();
}

} // namespace zentu
