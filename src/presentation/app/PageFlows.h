#pragma once

#include "AccountProfile.h"
#include "ApiResult.h"
#include "LibrarySync.h"
#include "MediaItem.h"
#include "UserProfile.h"
#include "WatchHistoryItem.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace zentu {

// What making the account ready gave: the profiles as loaded (failed when the service gave
// no answer) and the active profile's lists.
struct AccountSetup {
    ApiResult<QList<AccountProfile>> profiles;
    LibrarySyncResult lists;
};

// The journeys between pages. Any page opens a title, the player, the sign-in page, the
// account page, the profile picker or search through here, whoever opened that page, and
// awaits the result; what must follow a page is done here once, for every opener. Above
// all a sign-in: whichever page asked for it and whichever method the viewer used, the
// account is made ready exactly as at start-up (its profiles, the active one, its history
// and watchlist) before the opener goes on, so that what the viewer plays next is kept
// under their profile.
//
// Pages never hold a pointer to the page that opened them: they reach this object, which
// lives as long as the process.
class PageFlows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The pages, by the names of their views.
    static inline const QString kTitlePage = QStringLiteral("DetailScreenView");
    static inline const QString kPlayerPage = QStringLiteral("PlayerScreenView");
    static inline const QString kSignInPage = QStringLiteral("LoginScreenView");
    static inline const QString kAccountPage = QStringLiteral("ProfileScreenView");
    static inline const QString kPickerPage = QStringLiteral("ProfilePickerScreenView");
    static inline const QString kSearchPage = QStringLiteral("SearchScreenView");

    static PageFlows *instance();
    static PageFlows *create(QQmlEngine *, QJSEngine *);

    // The account's profiles and the active one (the one this device remembers, else the
    // first), then the active profile's history and watchlist with the service. Start-up
    // comes through here; so does every sign-in, with `askWhoIsWatching`: an account of
    // two or more profiles of which this device remembers none shows the profile picker
    // first, and the first profile is taken when the viewer closes it without choosing.
    QCoro::Task<AccountSetup> setUpAccount(bool askWhoIsWatching);

    // The sign-in page. After a sign-in, the account is made ready (setUpAccount, asking
    // who is watching) and signedIn is emitted before this completes. Gives the signed-in
    // account, or nothing when the viewer left without signing in.
    QCoro::Task<std::optional<UserProfile>> signIn();
    // True when a token is stored; otherwise the sign-in page, and true when the viewer
    // signed in there.
    QCoro::Task<bool> ensureSignedIn();

    // A title's page; completes when it closes.
    QCoro::Task<void> showTitle(MediaItem item);
    // The player page with those properties; gives what it handed back ("next",
    // "previous" or nothing). The caller has made sure the viewer is signed in.
    QCoro::Task<QVariant> play(QVariantMap properties);
    // A history entry in the player at its saved position, after a sign-in when no token
    // is stored. False when nothing was played (the viewer did not sign in).
    QCoro::Task<bool> resume(WatchHistoryItem entry);
    // The account page ("Mi Perfil"); completes when it closes.
    QCoro::Task<void> showAccount();
    // The profile picker; gives the profile the viewer chose, or nothing.
    QCoro::Task<std::optional<AccountProfile>> chooseProfile();
    // The search page; completes when it closes.
    QCoro::Task<void> showSearch();

    // From a view: a title's page, not awaited (a search result, a category card).
    Q_INVOKABLE void openTitle(const QVariant &item);

signals:
    // A viewer signed in and the account is ready: pages that show the account or its
    // lists bring them up to date, wherever the sign-in was started.
    void signedIn(const zentu::UserProfile &user);

private:
    PageFlows() = default;

    QCoro::Task<std::optional<AccountProfile>> _pickProfile(bool afterSignIn);
};

} // namespace zentu
