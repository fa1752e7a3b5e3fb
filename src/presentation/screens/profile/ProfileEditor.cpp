/*
 * Holds the values a profile sheet edits and ties the kids flag and avatar to the account's other
 * profiles. The two factories work out the fixed rules once from the profile list; afterwards only
 * name, avatar and kids flag change, through setters that signal real changes only. Nothing is
 * saved here: the owner reads the values back.
 */
#include "ProfileEditor.h"

#include "ProfileAvatarPreset.h"

#include <algorithm>

namespace zentu {

ProfileEditor::ProfileEditor(QObject *parent)
    : QObject(parent) {}

ProfileEditor *ProfileEditor::forCreating(const QList<AccountProfile> &profiles, QObject *parent) {
    const bool hasKids = std::any_of(profiles.cbegin(), profiles.cend(),
                                     [](const AccountProfile &p) { return p.isKids; });
    // Fields are written without signals, since nothing is connected yet. Without a parent, the
    // caller owns the editor.
    auto *editor = new ProfileEditor(parent);
    editor->_isCreating = true;
    editor->_name = QString();
    editor->_avatar = hasKids ? kDefaultAvatarBesideKids : kDefaultAvatar;
    editor->_isKids = false;
    editor->_kidsSwitchAllowed = !hasKids;
    editor->_canDelete = false;
    return editor;
}

ProfileEditor *ProfileEditor::forEditing(const AccountProfile &profile,
                                         const QList<AccountProfile> &profiles, QObject *parent) {
    // The profile's own id is left out: if A is the kids profile and B is not, editing A may turn
    // the flag off, but editing B can't turn it on.
    const bool otherIsKids =
        std::any_of(profiles.cbegin(), profiles.cend(),
                    [&profile](const AccountProfile &p) { return p.isKids && p.id != profile.id; });
    auto *editor = new ProfileEditor(parent);
    editor->_isCreating = false;
    editor->_profile = profile;
    editor->_name = profile.name;
    editor->_avatar = profile.avatar;
    editor->_isKids = profile.isKids;
    editor->_kidsSwitchAllowed = !otherIsKids;
    // The account keeps at least one profile.
    editor->_canDelete = profiles.size() > 1;
    return editor;
}

void ProfileEditor::setName(const QString &name) {
    if (name == _name)
        return;
    // Stored untrimmed, so a space typed between two words survives.
    _name = name;
    emit nameChanged();
}

void ProfileEditor::chooseAvatar(const QString &id) {
    _setAvatar(id);
    // Sets the flag directly, because setKidsFlag(true) would replace the chosen avatar with
    // kKidsAvatar. This runs even when the avatar is unchanged, so tapping a kids avatar again
    // turns a switched-off flag back on.
    if (_isCreating && _kidsSwitchAllowed && !_isKids &&
        ProfileAvatarPreset::getPresetById(id).isKids) {
        _isKids = true;
        emit kidsChanged();
    }
}

void ProfileEditor::setKidsFlag(bool on) {
    if (!_kidsSwitchAllowed || on == _isKids)
        return;
    _isKids = on;
    emit kidsChanged();
    if (on)
        _setAvatar(kKidsAvatar);
}

void ProfileEditor::_setAvatar(const QString &id) {
    if (id == _avatar)
        return;
    _avatar = id;
    emit avatarChanged();
}

QString ProfileEditor::title() const {
    return _isCreating ? tr("Nuevo Perfil") : tr("Editar Perfil");
}

QString ProfileEditor::description() const {
    return tr("Personaliza el nombre, avatar y preferencias de visualización");
}

QString ProfileEditor::nameLabel() const {
    return tr("Nombre del perfil");
}

QString ProfileEditor::nameHint() const {
    return _isCreating ? tr("Ej. Juan, Familia, Niños") : QString();
}

QString ProfileEditor::avatarLabel() const {
    return _isCreating ? tr("Elige un Avatar") : tr("Avatar");
}

QString ProfileEditor::kidsTitle() const {
    return tr("Perfil de Niños");
}

QString ProfileEditor::kidsText() const {
    // Both flags are fixed by the factories, so this text can be a CONSTANT property.
    if (_kidsSwitchAllowed)
        return tr("Muestra únicamente contenido infantil, animación y anime.");
    return _isCreating ? tr("Ya existe un perfil de niños en esta cuenta (máx. 1).")
                       : tr("Ya existe otro perfil de niños en la cuenta.");
}

} // namespace zentu
