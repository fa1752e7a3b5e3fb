#pragma once

#include "AccountProfile.h"
#include "LinkedDevices.h"
#include "MediaItem.h"
#include "UserProfile.h"
#include "WatchHistoryItem.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zentu {

// "Mi Perfil", the account page: who is signed in (or an invitation to sign in), the active
// viewer profile, sign-out, and the tabs of the active profile's watchlist and history, the
// account's linked devices (LinkedDevices) and its profiles. ProfileScreenView draws it;
// everything here runs without a window.
//
// The watchlist and history are the device's own lists, synchronised from the service when
// someone is signed in, so they are shown signed out too. A read from the service that got
// no answer is shown as such, with a way to try again: the account (in place of the
// sign-in invitation), the profiles, the devices, and a synchronisation of the lists (a
// notice over what the device holds, or in place of an empty list).
//
// Every asynchronous step drops its result when the page was closed meanwhile.
class ProfileScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    // A UserProfile, or undefined for a guest.
    Q_PROPERTY(QVariant currentUser READ currentUserValue NOTIFY currentUserChanged)
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY currentUserChanged)
    // A token is stored but the service could not say whose it is.
    Q_PROPERTY(bool accountUnreachable READ accountUnreachable NOTIFY currentUserChanged)
    Q_PROPERTY(QVariant activeProfile READ activeProfileValue NOTIFY activeProfileChanged)
    Q_PROPERTY(QString activeProfileId READ activeProfileId NOTIFY activeProfileChanged)
    // AccountProfile values.
    Q_PROPERTY(QVariantList profiles READ profileValues NOTIFY profilesChanged)
    Q_PROPERTY(bool profilesFailed READ profilesFailed NOTIFY profilesChanged)
    Q_PROPERTY(QString profilesSummary READ profilesSummary NOTIFY profilesChanged)
    // MediaItem values, newest first.
    Q_PROPERTY(QVariantList watchlist READ watchlistValues NOTIFY watchlistChanged)
    Q_PROPERTY(bool watchlistSyncFailed READ watchlistSyncFailed NOTIFY watchlistChanged)
    Q_PROPERTY(QString watchlistHeading READ watchlistHeading NOTIFY watchlistChanged)
    // WatchHistoryItem values, in the stored order.
    Q_PROPERTY(QVariantList history READ historyValues NOTIFY historyChanged)
    Q_PROPERTY(bool historySyncFailed READ historySyncFailed NOTIFY historyChanged)
    Q_PROPERTY(QString historyHeading READ historyHeading NOTIFY historyChanged)
    Q_PROPERTY(int selectedSection READ selectedSection WRITE setSelectedSection NOTIFY
                   selectedSectionChanged)
    // Which content is on view: 0 watchlist, 1 history, 2 devices, 3 profiles.
    Q_PROPERTY(int shownSection READ shownSection NOTIFY selectedSectionChanged)
    // The tab row: maps with "index", "label", "icon", "count" and "text".
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged)
    Q_PROPERTY(bool clearHistoryDialogOpen READ clearHistoryDialogOpen NOTIFY
                   clearHistoryDialogOpenChanged)
    Q_PROPERTY(bool dialogOpen READ dialogOpen NOTIFY dialogOpenChanged)
    Q_PROPERTY(zentu::LinkedDevices *linkedDevices READ linkedDevices CONSTANT)

public:
    static constexpr int kMaxProfiles = 5;

    explicit ProfileScreen(QObject *parent = nullptr);
    ~ProfileScreen() override;

    [[nodiscard]] bool isLoading() const { return _isLoading; }
    [[nodiscard]] const std::optional<UserProfile> &currentUser() const { return _currentUser; }
    [[nodiscard]] bool isSignedIn() const { return _currentUser.has_value(); }
    [[nodiscard]] bool accountUnreachable() const { return _accountUnreachable; }
    [[nodiscard]] QString activeProfileId() const;
    [[nodiscard]] const QList<AccountProfile> &profiles() const { return _profiles; }
    [[nodiscard]] bool profilesFailed() const { return _profilesFailed; }
    [[nodiscard]] QString profilesSummary() const;
    [[nodiscard]] const QList<MediaItem> &watchlist() const { return _watchlist; }
    [[nodiscard]] bool watchlistSyncFailed() const { return _watchlistSyncFailed; }
    [[nodiscard]] QString watchlistHeading() const;
    [[nodiscard]] const QList<WatchHistoryItem> &history() const { return _history; }
    [[nodiscard]] bool historySyncFailed() const { return _historySyncFailed; }
    [[nodiscard]] QString historyHeading() const;
    [[nodiscard]] int selectedSection() const { return _selectedSection; }
    void setSelectedSection(int section);
    [[nodiscard]] int shownSection() const;
    [[nodiscard]] QVariantList tabs() const;
    [[nodiscard]] bool clearHistoryDialogOpen() const { return _clearHistoryDialogOpen; }
    [[nodiscard]] bool dialogOpen() const;
    [[nodiscard]] LinkedDevices *linkedDevices() const { return _linkedDevices; }

    // Opening: load everything (the placeholder shows meanwhile).
    Q_INVOKABLE void open();
    // Closing: answers still on their way are dropped.
    Q_INVOKABLE void close();
    [[nodiscard]] bool isOpen() const { return _isOpen; }

    // "Reintentar" where the account itself could not be read: everything again.
    Q_INVOKABLE void reload();
    // "Reintentar" over the lists: synchronise them again.
    Q_INVOKABLE void retryLists();
    // "Reintentar" in the profiles tab.
    Q_INVOKABLE void retryProfiles();

    // Actions of the view. The pages opened from here get this screen as their `home`, so a
    // title's page or the player asking for sign-in comes back here.
    Q_INVOKABLE void openLogin();
    Q_INVOKABLE void logout();
    Q_INVOKABLE void openProfilePicker();
    Q_INVOKABLE void activateProfile(const QVariant &profile);
    Q_INVOKABLE void openDetail(const QVariant &item);
    Q_INVOKABLE void removeFromWatchlist(const QVariant &item);
    Q_INVOKABLE void resumeFromHistory(const QVariant &entry);
    Q_INVOKABLE void removeFromHistory(const QVariant &entry);
    // "Borrar historial" asks first; the dialog's "Borrar" and "Cancelar".
    Q_INVOKABLE void requestClearHistory();
    Q_INVOKABLE void confirmClearHistory();
    Q_INVOKABLE void dismissClearHistory();
    // Escape: the open dialog goes; false when there was none.
    Q_INVOKABLE bool dismissDialog();

    // Texts and layout rules of the view.
    Q_INVOKABLE [[nodiscard]] static QString formatTimeAgo(const QDateTime &time);
    [[nodiscard]] static QString _formatTimeAgo(const QDateTime &time, const QDateTime &now);
    // "42% completado • Hace 5 min".
    Q_INVOKABLE [[nodiscard]] static QString historyDetail(const QVariant &entry);
    [[nodiscard]] static QString historyDetail(const WatchHistoryItem &entry, const QDateTime &now);
    // The whole percentage watched, rounded down.
    [[nodiscard]] static int progressPercent(const WatchHistoryItem &entry);
    // The line under a profile's name in the profiles tab. Whether it is the active one is
    // an argument, so that a view's binding follows the active profile.
    Q_INVOKABLE [[nodiscard]] static QString profileStatus(const QVariant &profile, bool isActive);
    Q_INVOKABLE [[nodiscard]] static int watchlistColumns(qreal width);
    // The content offset that brings [itemTop, itemTop + itemHeight] into a view of
    // viewHeight scrolled to contentY, keeping margin around it; contentY when it shows.
    Q_INVOKABLE [[nodiscard]] static qreal revealOffset(qreal contentY, qreal viewHeight,
                                                        qreal contentHeight, qreal itemTop,
                                                        qreal itemHeight, qreal margin);

signals:
    void isLoadingChanged();
    void currentUserChanged();
    void activeProfileChanged();
    void profilesChanged();
    void watchlistChanged();
    void historyChanged();
    void selectedSectionChanged();
    void tabsChanged();
    void clearHistoryDialogOpenChanged();
    void dialogOpenChanged();
    // The opening load (or a full reload) stored its results.
    void loaded();
    // The watchlist and history were read again.
    void listsRefreshed();

private:
    QCoro::Task<void> _loadAllData();
    // Synchronises both lists with the service (signed in and when asked), then reads them
    // from the device.
    QCoro::Task<void> _refreshLists(bool synchronise = true);
    QCoro::Task<void> _openLogin();
    void _onSignedIn(const UserProfile &user);
    QCoro::Task<void> _takeSignedInUser(UserProfile user);
    QCoro::Task<void> _logout();
    QCoro::Task<void> _openProfilePicker();
    QCoro::Task<void> _activateProfile(AccountProfile profile);
    QCoro::Task<void> _resumeFromHistory(WatchHistoryItem entry);
    QCoro::Task<void> _openDetail(MediaItem item);
    QCoro::Task<void> _reloadProfiles();
    void _confirmClearHistory();
    QCoro::Task<void> _clearHistory();
    // Tells the service this device is alive, without waiting for its answer.
    static void _reportCurrentDevice();

    void _setLoading(bool loading);
    void _setUser(std::optional<UserProfile> user, bool unreachable);
    void _setProfiles(const QList<AccountProfile> &profiles, bool failed);
    void _setLists(const QList<MediaItem> &watchlist, bool watchlistFailed,
                   const QList<WatchHistoryItem> &history, bool historyFailed);

    [[nodiscard]] QVariant currentUserValue() const;
    [[nodiscard]] QVariant activeProfileValue() const;
    [[nodiscard]] QVariantList profileValues() const;
    [[nodiscard]] QVariantList watchlistValues() const;
    [[nodiscard]] QVariantList historyValues() const;

    bool _isLoading = true;
    std::optional<UserProfile> _currentUser;
    bool _accountUnreachable = false;
    QList<AccountProfile> _profiles;
    bool _profilesFailed = false;
    QList<MediaItem> _watchlist;
    bool _watchlistSyncFailed = false;
    QList<WatchHistoryItem> _history;
    bool _historySyncFailed = false;
    int _selectedSection = 0;
    bool _clearHistoryDialogOpen = false;
    LinkedDevices *_linkedDevices;

    bool _isOpen = false;
    // Number of the newest full load; an older one drops its results.
    quint64 _loadGeneration = 0;
    QList<QMetaObject::Connection> _connections;
};

} // namespace zentu
