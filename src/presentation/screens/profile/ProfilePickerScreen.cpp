/*
 * Runs the choice of a viewer profile and the sheets that create, edit or delete one, as state a
 * view can bind to. open() starts a load through ProfileService; a tap then ends in finished()
 * with the chosen record or, in manage mode, in an editor sheet whose values go to a write
 * coroutine. A write that succeeds loads the list again, one that fails leaves it alone and raises
 * a notice. Loads and writes share one loading flag, which blocks taps and new sheets while set.
 * Answers arriving after the page was closed or destroyed are dropped.
 */
#include "ProfilePickerScreen.h"

#include "ApiError.h"
#include "LogCategories.h"
#include "ProfileService.h"

#include <QPointer>

namespace zentu {

namespace {

// What a write that gave nothing back means: no stored token, so nobody is signed in.
QString signedOutReason() {
    return ProfilePickerScreen::tr("Inicia sesión para administrar los perfiles.");
}

} // namespace

ProfilePickerScreen::ProfilePickerScreen(QObject *parent)
    : QObject(parent) {
    _noticeTimer.setSingleShot(true);
    _noticeTimer.setInterval(kNoticeMs);
    // An empty text is how a notice is taken down, so the timeout goes through the same path as
    // showing one and observers hear of it.
    connect(&_noticeTimer, &QTimer::timeout, this, [this] { _showNotice(QString()); });
}

ProfilePickerScreen::~ProfilePickerScreen() {
    close();
}

bool ProfilePickerScreen::canAddProfile() const {
    // With four profiles this holds, with five it does not. An account that loaded empty may add,
    // but a list that is empty because no load succeeded may not.
    return _hasLoaded && !_loadError && _profiles.size() < kMaxProfiles;
}

QString ProfilePickerScreen::title() const {
    return _isManaging ? tr("Administrar Perfiles") : tr("¿Quién está viendo?");
}

QString ProfilePickerScreen::subtitle() const {
    return _isManaging ? tr("Selecciona un perfil para editar su nombre, avatar o eliminarlo")
                       : tr("Elige tu perfil para continuar con tus recomendaciones e historial");
}

QString ProfilePickerScreen::modeButtonText() const {
    return _isManaging ? tr("Listo") : tr("Administrar Perfiles");
}

QString ProfilePickerScreen::activeProfileId() const {
    return ProfileService::instance()->activeProfileId().value_or(QString());
}

QString ProfilePickerScreen::deleteTitle() const {
    if (!_editor)
        return {};
    return tr("¿Eliminar perfil \"%1\"?").arg(_editor->profile().name);
}

// The value is read when a load starts, so a change during a load counts from the next one.
void ProfilePickerScreen::setLeaveUnchosen(bool leave) {
    if (leave == _leaveUnchosen)
        return;
    _leaveUnchosen = leave;
    emit leaveUnchosenChanged();
}

void ProfilePickerScreen::open() {
    if (_isOpen)
        return;
    _isOpen = true;
    // Cleared here so that a page opened again after handing back a result can hand back another.
    _isFinished = false;
    _profileConnection = connect(ProfileService::instance(), &ProfileService::activeProfileChanged,
                                 this, &ProfilePickerScreen::activeProfileChanged);
    // The task is dropped on purpose: a QCoro task starts at once and runs on without its handle.
    // The same holds for the other discarded tasks here.
    static_cast<void>(_loadProfiles());
}

void ProfilePickerScreen::close() {
    if (!_isOpen)
        return;
    _isOpen = false;
    disconnect(_profileConnection);
    _noticeTimer.stop();
}

void ProfilePickerScreen::reload() {
    if (_isOpen)
        static_cast<void>(_loadProfiles());
}

QCoro::Task<void> ProfilePickerScreen::_loadProfiles() {
    QPointer<ProfilePickerScreen> self(this);
    // Each load takes the next number. If reload() starts load 2 while load 1 waits, load 1 finds
    // 2 in the member and leaves without touching anything, the loading flag included, which load
    // 2 will clear.
    const quint64 generation = ++_loadGeneration;
    _loadError.reset();
    _isLoading = true;
    emit loadStateChanged();

    auto load = ProfileService::instance()->tryLoadProfiles(
        _leaveUnchosen ? ProfileService::UnknownAccount::LeaveUnchosen
                       : ProfileService::UnknownAccount::ActivateFirst);
    const ApiResult<QList<AccountProfile>> loaded = co_await load;
    // `self` has to be tested first, since the other two conditions read members of a page that
    // may be gone.
    if (!self || !_isOpen || generation != _loadGeneration)
        co_return;

    // Taken before the result is stored. A first load that returns no profiles leaves the list
    // equal to the old one, yet turns adding from refused to allowed, and profilesChanged must go
    // out for that too.
    const bool couldAdd = canAddProfile();
    bool listChanged = false;
    if (loaded.failed) {
        // No answer is not "no profiles": say so, and keep the rules from working on an
        // empty list.
        qCWarning(lcApp) << "Profile picker: the profiles could not be loaded";
        _loadError = kLoadErrorPrefix + tr("error al conectar con los servicios de ZENTU.");
    } else {
        _hasLoaded = true;
        listChanged = _profiles != loaded.value;
        _profiles = loaded.value;
    }
    _isLoading = false;
    emit loadStateChanged();
    if (listChanged || couldAdd != canAddProfile())
        emit profilesChanged();
    emit loadFinished();
}

void ProfilePickerScreen::selectProfile(int index) {
    // With three profiles, indices 0 to 2 pass. A tap during a load or a write is dropped, because
    // the list under the index may be about to change.
    if (!_isOpen || _isFinished || _isLoading || _loadError || index < 0 ||
        index >= _profiles.size())
        return;
    _selectProfile(_profiles.at(index));
}

void ProfilePickerScreen::_selectProfile(const AccountProfile &profile) {
    if (_isManaging) {
        _openEditProfileModal(profile);
        return;
    }
    // The answer is taken first: observers of the change may reload the list the record
    // came from.
    const QVariant chosen = QVariant::fromValue(profile);
    ProfileService::instance()->setActiveProfile(profile);
    _finish(chosen);
}

void ProfilePickerScreen::openCreateProfile() {
    if (_isOpen && !_isFinished)
        _openCreateProfileModal();
}

void ProfilePickerScreen::_openCreateProfileModal() {
    // Also guards a list that never loaded: the rules need the account's real profiles.
    if (_isLoading || _sheetOpen || !canAddProfile())
        return;
    _openSheet(ProfileEditor::forCreating(_profiles, this));
}

void ProfilePickerScreen::_openEditProfileModal(const AccountProfile &profile) {
    // Unlike creating, editing does not ask canAddProfile(): an account with all five profiles can
    // still change them.
    if (_isLoading || _sheetOpen)
        return;
    _openSheet(ProfileEditor::forEditing(profile, _profiles, this));
}

void ProfilePickerScreen::toggleManaging() {
    _isManaging = !_isManaging;
    emit managingChanged();
}

void ProfilePickerScreen::saveEditor() {
    // While the delete confirmation is up, the sheet beneath it cannot save.
    if (!_sheetOpen || !_editor || _confirmingDelete)
        return;
    const QString name = _editor->trimmedName();
    // A blank name is never sent; the sheet stays open.
    if (name.isEmpty())
        return;
    // The values are copied out before the sheet closes, because a listener to sheetOpenChanged
    // could open another sheet and so replace the editor.
    const bool creating = _editor->isCreating();
    const QString id = _editor->profile().id;
    const QString avatar = _editor->avatar();
    const bool kids = _editor->isKids();
    _closeSheet();
    if (creating)
        static_cast<void>(_createProfile(avatar, kids, name));
    else
        static_cast<void>(_updateProfile(id, avatar, kids, name));
}

void ProfilePickerScreen::cancelEditor() {
    // The confirmation goes first, so that it is not left standing over a closed sheet.
    _setConfirmingDelete(false);
    _closeSheet();
}

void ProfilePickerScreen::requestDelete() {
    _confirmDeleteProfile();
}

void ProfilePickerScreen::_confirmDeleteProfile() {
    if (_sheetOpen && _editor && _editor->canDelete())
        _setConfirmingDelete(true);
}

void ProfilePickerScreen::confirmDelete() {
    if (!_confirmingDelete || !_editor)
        return;
    // Copied before the signals below, for the same reason as in saveEditor().
    const QString id = _editor->profile().id;
    _setConfirmingDelete(false);
    _closeSheet();
    static_cast<void>(_deleteProfile(id));
}

void ProfilePickerScreen::cancelDelete() {
    _setConfirmingDelete(false);
}

void ProfilePickerScreen::dismiss() {
    // An invalid variant stands for "no profile"; the active profile is not touched.
    _finish(QVariant());
}

void ProfilePickerScreen::escape() {
    if (_confirmingDelete)
        cancelDelete();
    else if (_sheetOpen)
        cancelEditor();
    else
        dismiss();
}

// The strings come by value because the coroutine outlives the call that started it. Three
// outcomes are told apart: a record means success, an ApiError gives its reason, and no record
// without an error means nobody is signed in. _updateProfile() and _deleteProfile() follow the
// same pattern.
QCoro::Task<void> ProfilePickerScreen::_createProfile(QString avatar, bool isKids, QString name) {
    QPointer<ProfilePickerScreen> self(this);
    _setLoading(true);
    std::optional<AccountProfile> created;
    QString reason;
    try {
        auto request =
            ProfileService::instance()->createProfile(std::move(avatar), isKids, std::move(name));
        created = co_await request;
    } catch (const ApiError &error) {
        // _reasonOf() is static and needs no page, so it can run before the check that the page
        // still exists.
        reason = _reasonOf(error);
    }
    if (!self || !_isOpen)
        co_return;
    if (!created) {
        _changeFailed(reason.isEmpty() ? signedOutReason() : reason);
        co_return;
    }
    // The loading flag stays set from the write into this load, which clears it, so no tap gets in
    // between.
    auto load = _loadProfiles();
    co_await load;
}

QCoro::Task<void> ProfilePickerScreen::_updateProfile(QString id, QString avatar, bool isKids,
                                                      QString name) {
    QPointer<ProfilePickerScreen> self(this);
    _setLoading(true);
    std::optional<AccountProfile> updated;
    QString reason;
    try {
        auto request = ProfileService::instance()->updateProfile(std::move(id), std::move(avatar),
                                                                 isKids, std::move(name));
        updated = co_await request;
    } catch (const ApiError &error) {
        reason = _reasonOf(error);
    }
    if (!self || !_isOpen)
        co_return;
    if (!updated) {
        _changeFailed(reason.isEmpty() ? signedOutReason() : reason);
        co_return;
    }
    auto load = _loadProfiles();
    co_await load;
}

QCoro::Task<void> ProfilePickerScreen::_deleteProfile(QString id) {
    QPointer<ProfilePickerScreen> self(this);
    _setLoading(true);
    // Here the answer is a bool: false without an error is read as signed out.
    bool deleted = false;
    QString reason;
    try {
        auto request = ProfileService::instance()->deleteProfile(std::move(id));
        deleted = co_await request;
    } catch (const ApiError &error) {
        reason = _reasonOf(error);
    }
    if (!self || !_isOpen)
        co_return;
    if (!deleted) {
        _changeFailed(reason.isEmpty() ? signedOutReason() : reason);
        co_return;
    }
    auto load = _loadProfiles();
    co_await load;
}

QString ProfilePickerScreen::_reasonOf(const ApiError &error) {
    // The transport's own words are not for viewers (and not in Spanish).
    if (error.kind() == ApiError::Kind::Network)
        return tr("No hay conexión con los servicios de ZENTU. Inténtalo de nuevo.");
    return error.message();
}

void ProfilePickerScreen::_changeFailed(const QString &reason) {
    qCInfo(lcApp) << "Profile picker: a profile change did not happen";
    // Loading ends before the reason shows, so the list can be used again while the notice is up.
    _setLoading(false);
    _showNotice(reason);
}

void ProfilePickerScreen::_setLoading(bool loading) {
    if (loading == _isLoading)
        return;
    _isLoading = loading;
    emit loadStateChanged();
}

void ProfilePickerScreen::_openSheet(ProfileEditor *editor) {
    // The replaced editor is deleted later, not at once, since a view may still be bound to it
    // until editorChanged has been handled.
    if (_editor && _editor != editor)
        _editor->deleteLater();
    _editor = editor;
    emit editorChanged();
    // Set after the new editor is announced, so that a sheet reacting to sheetOpenChanged finds
    // its values in place.
    _sheetOpen = true;
    emit sheetOpenChanged();
}

void ProfilePickerScreen::_closeSheet() {
    if (!_sheetOpen)
        return;
    _sheetOpen = false;
    emit sheetOpenChanged();
}

void ProfilePickerScreen::_setConfirmingDelete(bool confirming) {
    if (confirming == _confirmingDelete)
        return;
    _confirmingDelete = confirming;
    emit confirmingDeleteChanged();
}

void ProfilePickerScreen::_showNotice(const QString &text) {
    if (text.isEmpty())
        _noticeTimer.stop();
    else
        _noticeTimer.start();
    if (text == _notice)
        return;
    _notice = text;
    emit noticeChanged();
}

void ProfilePickerScreen::_finish(const QVariant &result) {
    if (_isFinished)
        return;
    // Set before the signal, so that a listener that calls back into the page cannot finish it
    // twice.
    _isFinished = true;
    emit finished(result);
}

QVariantList ProfilePickerScreen::_profileValues() const {
    QVariantList values;
    values.reserve(_profiles.size());
    for (const AccountProfile &profile : _profiles)
        values.append(QVariant::fromValue(profile));
    return values;
}

} // namespace zentu
