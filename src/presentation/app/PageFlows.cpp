/*
 * Runs journeys between pages as coroutines: a page is pushed through PageNavigator, the journey
 * suspends until it is popped, and the QVariant handed back becomes a typed answer where one is
 * expected. Journeys build on each other: resume() goes through ensureSignedIn(), which falls back
 * to signIn(), which runs setUpAccount() before emitting signedIn. Tasks are held in locals before
 * co_await for the GCC 12 reason given in PageNavigator::push.
 */
#include "PageFlows.h"

#include "ApiService.h"
#include "LogCategories.h"
#include "PageNavigator.h"
#include "PlayerPageProperties.h"
#include "ProfileService.h"

#include <QQmlEngine>

namespace zentu {

PageFlows *PageFlows::instance() {
    static auto *const s_instance = new PageFlows();
    return s_instance;
}

PageFlows *PageFlows::create(QQmlEngine *, QJSEngine *) {
    auto *self = instance();
    // Without this, the QML engine could take ownership and delete the one instance that C++
    // callers still use.
    QQmlEngine::setObjectOwnership(self, QQmlEngine::CppOwnership);
    return self;
}

QCoro::Task<AccountSetup> PageFlows::setUpAccount(bool askWhoIsWatching) {
    ProfileService *profiles = ProfileService::instance();
    AccountSetup setup;
    auto load =
        profiles->tryLoadProfiles(askWhoIsWatching ? ProfileService::UnknownAccount::LeaveUnchosen
                                                   : ProfileService::UnknownAccount::ActivateFirst);
    setup.profiles = co_await load;
    // Needs the profiles loaded above. One profile never opens the picker; two with none active
    // do.
    if (!profiles->hasActiveProfile() && profiles->profiles().size() > 1) {
        auto choice = _pickProfile(true);
        co_await choice;
        // Closed without a choice: the viewer still watches as someone.
        if (!profiles->hasActiveProfile())
            profiles->activateRememberedOrFirst();
        // The picker may have added or changed profiles.
        setup.profiles.value = profiles->profiles();
    }
    // Comes last because the lists belong to whichever profile is active by now.
    auto lists = LibrarySync::instance()->syncActiveProfile();
    setup.lists = co_await lists;
    co_return setup;
}

QCoro::Task<std::optional<UserProfile>> PageFlows::signIn() {
    auto page = PageNavigator::instance()->push(kSignInPage);
    const QVariant result = co_await page;
    // A page closed without a result gives an invalid QVariant, which cannot convert, so no setup
    // runs.
    if (!result.canConvert<UserProfile>())
        co_return std::nullopt;
    const UserProfile user = result.value<UserProfile>();
    qCDebug(lcApp) << "signed in: making the account ready";
    auto setup = setUpAccount(true);
    co_await setup;
    // The setup's outcome is not examined: this is emitted even when loading the profiles failed.
    emit signedIn(user);
    co_return user;
}

QCoro::Task<bool> PageFlows::ensureSignedIn() {
    auto tokenRequest = ApiService::instance()->getSavedToken();
    const std::optional<QString> token = co_await tokenRequest;
    if (token && !token->isEmpty())
        co_return true;
    auto signingIn = signIn();
    const std::optional<UserProfile> user = co_await signingIn;
    co_return user.has_value();
}

QCoro::Task<void> PageFlows::showTitle(MediaItem item) {
    auto page =
        PageNavigator::instance()->push(kTitlePage, {{u"item"_qs, QVariant::fromValue(item)}});
    co_await page;
}

QCoro::Task<QVariant> PageFlows::play(QVariantMap properties) {
    auto page = PageNavigator::instance()->push(kPlayerPage, properties);
    co_return co_await page;
}

QCoro::Task<bool> PageFlows::resume(WatchHistoryItem entry) {
    auto signedIn = ensureSignedIn();
    if (!co_await signedIn)
        co_return false;
    auto page = play(withResumeProperties({}, entry));
    co_await page;
    co_return true;
}

QCoro::Task<void> PageFlows::showAccount() {
    auto page = PageNavigator::instance()->push(kAccountPage);
    co_await page;
}

QCoro::Task<std::optional<AccountProfile>> PageFlows::chooseProfile() {
    // Not a coroutine itself: the task started by _pickProfile goes straight to the caller.
    return _pickProfile(false);
}

QCoro::Task<std::optional<AccountProfile>> PageFlows::_pickProfile(bool afterSignIn) {
    auto page = PageNavigator::instance()->push(kPickerPage, {{u"afterSignIn"_qs, afterSignIn}});
    const QVariant chosen = co_await page;
    if (!chosen.canConvert<AccountProfile>())
        co_return std::nullopt;
    co_return chosen.value<AccountProfile>();
}

QCoro::Task<void> PageFlows::showSearch() {
    auto page = PageNavigator::instance()->push(kSearchPage);
    co_await page;
}

void PageFlows::openTitle(const QVariant &item) {
    // Other types are ignored. Dropping the task does not cancel it: a QCoro coroutine starts at
    // once and keeps its own copy of the item.
    if (item.canConvert<MediaItem>())
        static_cast<void>(showTitle(item.value<MediaItem>()));
}

} // namespace zentu
