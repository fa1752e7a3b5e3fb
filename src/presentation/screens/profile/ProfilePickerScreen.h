#pragma once

#include "AccountProfile.h"
#include "ProfileEditor.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zentu {

class ApiError;

// "¿Quién está viendo?": the account's viewer profiles, choosing the active one, and, in
// manage mode, creating, editing and deleting them within the account rules (at most five
// profiles, at most one for kids). ProfilePickerScreenView draws it; everything here runs
// without a window.
//
// A load that got no answer is told apart from an account without profiles: it shows the
// failure and "Reintentar", and nothing can be created until a load succeeds, since the
// rules would otherwise be checked against an empty list. A refused or failed change keeps
// the list as it was and shows, for a moment, why (the service's own words).
//
// The sheets are state here too: `sheetOpen` says whether the create or edit sheet is up,
// `editor` holds its working values (kept after the sheet closes, so the sheet can slide
// away showing them, until the next sheet replaces them), and `confirmingDelete` is the
// delete confirmation over the edit sheet. Escape closes the innermost.
class ProfilePickerScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // AccountProfile values in the service's order.
    Q_PROPERTY(QVariantList profiles READ _profileValues NOTIFY profilesChanged)
    // Set by the opener before open(): right after a sign-in, this device may remember none
    // of the account's profiles, and then its loads leave the choice to the viewer instead
    // of activating the first.
    Q_PROPERTY(
        bool leaveUnchosen READ leaveUnchosen WRITE setLeaveUnchosen NOTIFY leaveUnchosenChanged)
    Q_PROPERTY(int profileCount READ profileCount NOTIFY profilesChanged)
    Q_PROPERTY(bool canAddProfile READ canAddProfile NOTIFY profilesChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadStateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY loadStateChanged)
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadStateChanged)
    Q_PROPERTY(bool isManaging READ isManaging NOTIFY managingChanged)
    Q_PROPERTY(QString title READ title NOTIFY managingChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY managingChanged)
    Q_PROPERTY(QString modeButtonText READ modeButtonText NOTIFY managingChanged)
    Q_PROPERTY(QString activeProfileId READ activeProfileId NOTIFY activeProfileChanged)
    Q_PROPERTY(zentu::ProfileEditor *editor READ editor NOTIFY editorChanged)
    Q_PROPERTY(bool sheetOpen READ sheetOpen NOTIFY sheetOpenChanged)
    Q_PROPERTY(bool confirmingDelete READ confirmingDelete NOTIFY confirmingDeleteChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY confirmingDeleteChanged)
    // A change the service refused or that failed, shown for a moment; empty otherwise.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)

public:
    static constexpr int kMaxProfiles = 5;
    static constexpr int kNoticeMs = 4000;

    explicit ProfilePickerScreen(QObject *parent = nullptr);
    ~ProfilePickerScreen() override;

    [[nodiscard]] const QList<AccountProfile> &profiles() const { return _profiles; }
    [[nodiscard]] int profileCount() const { return static_cast<int>(_profiles.size()); }
    // The add card: only after a load that succeeded, and below five profiles.
    [[nodiscard]] bool canAddProfile() const;
    [[nodiscard]] bool isLoading() const { return _isLoading; }
    [[nodiscard]] bool hasError() const { return _loadError.has_value(); }
    [[nodiscard]] QString loadError() const { return _loadError.value_or(QString()); }
    [[nodiscard]] bool isManaging() const { return _isManaging; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString modeButtonText() const;
    [[nodiscard]] QString activeProfileId() const;
    [[nodiscard]] ProfileEditor *editor() const { return _editor; }
    [[nodiscard]] bool sheetOpen() const { return _sheetOpen; }
    [[nodiscard]] bool confirmingDelete() const { return _confirmingDelete; }
    [[nodiscard]] QString deleteTitle() const;
    [[nodiscard]] QString notice() const { return _notice; }

    // Opening: follow the active profile and load the profiles.
    Q_INVOKABLE void open();
    // Closing: answers still on their way are dropped.
    Q_INVOKABLE void close();
    [[nodiscard]] bool isOpen() const { return _isOpen; }

    // "Reintentar".
    Q_INVOKABLE void reload();
    // A tap (or Enter) on the card of the profile at `index`: choose it, or edit it in
    // manage mode.
    Q_INVOKABLE void selectProfile(int index);
    // The add card.
    Q_INVOKABLE void openCreateProfile();
    // The mode button.
    Q_INVOKABLE void toggleManaging();
    // The sheet's buttons.
    Q_INVOKABLE void saveEditor();
    Q_INVOKABLE void cancelEditor();
    Q_INVOKABLE void requestDelete();
    // The delete confirmation's buttons.
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    // The close button: back without a profile.
    Q_INVOKABLE void dismiss();
    // Escape: the confirmation, else the sheet, else the page.
    Q_INVOKABLE void escape();

    static inline const QString kLoadErrorPrefix =
        QStringLiteral("No se pudieron cargar los perfiles: ");

    [[nodiscard]] bool leaveUnchosen() const { return _leaveUnchosen; }
    void setLeaveUnchosen(bool leave);

signals:
    void leaveUnchosenChanged();
    void profilesChanged();
    void loadStateChanged();
    void managingChanged();
    void activeProfileChanged();
    void editorChanged();
    void sheetOpenChanged();
    void confirmingDeleteChanged();
    void noticeChanged();
    // The page closes: `result` is the chosen AccountProfile, or invalid for none.
    void finished(const QVariant &result);
    // A load ended and its result was taken (the list or the failure).
    void loadFinished();

private:
    QCoro::Task<void> _loadProfiles();
    void _selectProfile(const AccountProfile &profile);
    void _openCreateProfileModal();
    void _openEditProfileModal(const AccountProfile &profile);
    void _confirmDeleteProfile();
    QCoro::Task<void> _createProfile(QString avatar, bool isKids, QString name);
    QCoro::Task<void> _updateProfile(QString id, QString avatar, bool isKids, QString name);
    QCoro::Task<void> _deleteProfile(QString id);

    // A change that did not happen: the loading state ends, the list stays, the reason
    // shows for a moment.
    void _changeFailed(const QString &reason);
    [[nodiscard]] static QString _reasonOf(const ApiError &error);
    void _setLoading(bool loading);
    void _openSheet(ProfileEditor *editor);
    void _closeSheet();
    void _setConfirmingDelete(bool confirming);
    void _showNotice(const QString &text);
    void _finish(const QVariant &result);
    [[nodiscard]] QVariantList _profileValues() const;

    QList<AccountProfile> _profiles;
    bool _isLoading = true;
    bool _isManaging = false;
    std::optional<QString> _loadError;
    // A load has answered since the page opened: the account rules have a list to go by.
    bool _hasLoaded = false;
    bool _leaveUnchosen = false;
    QPointer<ProfileEditor> _editor;
    bool _sheetOpen = false;
    bool _confirmingDelete = false;
    QString _notice;
    QTimer _noticeTimer;
    bool _isOpen = false;
    // The page handed back its result; later taps are ignored.
    bool _isFinished = false;
    // Number of the newest load; older loads drop their results.
    quint64 _loadGeneration = 0;
    QMetaObject::Connection _profileConnection;
};

} // namespace zentu
