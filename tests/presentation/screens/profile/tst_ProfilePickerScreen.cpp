// The profile picker's logic against zentu-devserver on 127.0.0.1: the account rules on the
// device (five profiles, one for kids) as one table, creating, editing and deleting
// profiles, a blank or padded name, a change the service refuses, manage mode and Escape,
// and a chosen profile becoming active and remembered by the next run of the program.
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "DevServerProcess.h"
#include "IsolatedPreferences.h"
#include "ProfilePickerScreen.h"
#include "ProfileService.h"
#include "TaskWaiting.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

const QString kActiveKey = QString::fromLatin1(ProfileService::kActiveProfileKey);

// Set only in the child process of aChosenProfileIsActiveAndRemembered.
const char *const kChildPreferences = "ZENTU_PICKER_CHILD_PREFERENCES";
const char *const kChildBaseUrl = "ZENTU_PICKER_CHILD_BASE_URL";
const char *const kChildToken = "ZENTU_PICKER_CHILD_TOKEN";
const char *const kChildExpected = "ZENTU_PICKER_CHILD_EXPECTED";

bool isChild() {
    return qEnvironmentVariableIsSet(kChildPreferences);
}

bool settle(const ProfilePickerScreen &screen) {
    return QTest::qWaitFor([&] { return !screen.isLoading(); }, 20000);
}

int indexWhere(const ProfilePickerScreen &screen,
               const std::function<bool(const AccountProfile &)> &test) {
    const QList<AccountProfile> &profiles = screen.profiles();
    for (int i = 0; i < profiles.size(); ++i) {
        if (test(profiles.at(i)))
            return i;
    }
    return -1;
}

int indexOfName(const ProfilePickerScreen &screen, const QString &name) {
    return indexWhere(screen, [&](const AccountProfile &p) { return p.name == name; });
}

QStringList namesOf(const QList<AccountProfile> &profiles) {
    QStringList names;
    for (const AccountProfile &profile : profiles)
        names.append(profile.name);
    return names;
}

} // namespace

class TestProfilePickerScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;

    // Signs in with the account's token and opens a picker on its profiles.
    bool openFor(ProfilePickerScreen &screen, const QString &token) {
        m_env->setToken(token);
        screen.open();
        return settle(screen) && !screen.hasError();
    }

private slots:
    void initTestCase() {
        if (isChild())
            return;
        m_preferences = std::make_unique<IsolatedPreferences>();
        QVERIFY(m_preferences->isValid());
    }

    // Every test changes the accounts: each one gets a service of its own.
    void init() {
        if (isChild() || qstrcmp(QTest::currentTestFunction(), "childStartsWithTheChosen") == 0)
            return;
        m_preferences->reset();
        m_server = std::make_unique<DevServerProcess>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
    }

    void cleanup() {
        m_env.reset();
        m_server.reset();
    }

    // The account rules as the sheets apply them, for accounts of one to five profiles
    // with and without a kids profile.
    void accountRules_data() {
        QTest::addColumn<bool>("demo");
        // Profiles added to the account before the picker opens (true: for kids).
        QTest::addColumn<QList<bool>>("added");
        QTest::addColumn<bool>("canAdd");
        QTest::addColumn<QString>("createAvatar");
        QTest::addColumn<bool>("createKidsAllowed");
        // In the edit sheet of the first profile that is not for kids.
        QTest::addColumn<bool>("editKidsAllowed");
        QTest::addColumn<bool>("canDelete");
        QTest::newRow("one profile, no kids")
            << false << QList<bool>{} << true << "amun_cyan" << true << true << false;
        QTest::newRow("two, one of them for kids")
            << false << QList<bool>{true} << true << "bastet_pink" << false << false << true;
        QTest::newRow("three, one for kids")
            << true << QList<bool>{} << true << "bastet_pink" << false << false << true;
        QTest::newRow("four, one for kids")
            << true << QList<bool>{false} << true << "bastet_pink" << false << false << true;
        QTest::newRow("five, one for kids")
            << true << QList<bool>{false, false} << false << "" << false << false << true;
        QTest::newRow("five, none for kids") << false << QList<bool>{false, false, false, false}
                                             << false << "" << false << true << true;
    }

    void accountRules() {
        QFETCH(bool, demo);
        QFETCH(QList<bool>, added);
        QFETCH(bool, canAdd);
        QFETCH(QString, createAvatar);
        QFETCH(bool, createKidsAllowed);
        QFETCH(bool, editKidsAllowed);
        QFETCH(bool, canDelete);
        const QString token = demo ? m_server->demoToken() : m_server->guestToken();
        m_env->setToken(token);
        for (int i = 0; i < added.size(); ++i) {
            const auto created = waitForTask(ApiService::instance()->createProfile(
                u"horus_gold"_s, added.at(i), u"Extra %1"_s.arg(i)));
            QVERIFY(created);
        }

        ProfilePickerScreen screen;
        QVERIFY(openFor(screen, token));
        const int count = (demo ? 3 : 1) + static_cast<int>(added.size());
        QCOMPARE(screen.profileCount(), count);
        QCOMPARE(screen.canAddProfile(), canAdd);

        screen.openCreateProfile();
        QCOMPARE(screen.sheetOpen(), canAdd);
        if (canAdd) {
            ProfileEditor *editor = screen.editor();
            QVERIFY(editor && editor->isCreating());
            QCOMPARE(editor->avatar(), createAvatar);
            QVERIFY(!editor->isKids());
            QCOMPARE(editor->kidsSwitchAllowed(), createKidsAllowed);
            QCOMPARE(editor->kidsText(),
                     createKidsAllowed
                         ? u"Muestra únicamente contenido infantil, animación y anime."_s
                         : u"Ya existe un perfil de niños en esta cuenta (máx. 1)."_s);
            // The switch chooses the kids avatar; another avatar afterwards keeps the flag.
            editor->setKidsFlag(true);
            QCOMPARE(editor->isKids(), createKidsAllowed);
            QCOMPARE(editor->avatar(), createKidsAllowed ? u"kids_sparkle"_s : createAvatar);
            editor->chooseAvatar(u"horus_gold"_s);
            QCOMPARE(editor->avatar(), u"horus_gold"_s);
            QCOMPARE(editor->isKids(), createKidsAllowed);
            screen.cancelEditor();
            QVERIFY(!screen.sheetOpen());

            // Choosing the kids avatar turns the flag on, where it may be on.
            screen.openCreateProfile();
            editor = screen.editor();
            editor->chooseAvatar(u"kids_sparkle"_s);
            QCOMPARE(editor->avatar(), u"kids_sparkle"_s);
            QCOMPARE(editor->isKids(), createKidsAllowed);
            screen.cancelEditor();
        } else {
            QVERIFY(!screen.sheetOpen());
        }

        // Editing: the switch of a profile that is not for kids, and the delete button.
        screen.toggleManaging();
        const int adult = indexWhere(screen, [](const AccountProfile &p) { return !p.isKids; });
        screen.selectProfile(adult);
        QVERIFY(screen.sheetOpen());
        ProfileEditor *editor = screen.editor();
        QVERIFY(editor && !editor->isCreating());
        QCOMPARE(editor->name(), screen.profiles().at(adult).name);
        QCOMPARE(editor->kidsSwitchAllowed(), editKidsAllowed);
        QCOMPARE(editor->canDelete(), canDelete);
        if (!editKidsAllowed)
            QCOMPARE(editor->kidsText(), u"Ya existe otro perfil de niños en la cuenta."_s);
        editor->setKidsFlag(true);
        QCOMPARE(editor->isKids(), editKidsAllowed);
        screen.cancelEditor();

        // The kids profile itself can be turned back into a regular one.
        const int kids = indexWhere(screen, [](const AccountProfile &p) { return p.isKids; });
        if (kids >= 0) {
            screen.selectProfile(kids);
            editor = screen.editor();
            QVERIFY(editor->kidsSwitchAllowed());
            QVERIFY(editor->isKids());
            editor->setKidsFlag(false);
            QVERIFY(!editor->isKids());
            QCOMPARE(editor->avatar(), screen.profiles().at(kids).avatar);
            screen.cancelEditor();
        }
        // Nothing was sent: the account is as it was.
        QCOMPARE(waitForTask(ApiService::instance()->getProfiles()).size(), count);
    }

    void createWithAPaddedName() {
        ProfilePickerScreen screen;
        QVERIFY(openFor(screen, m_server->demoToken()));
        const QString activeBefore = screen.activeProfileId();
        screen.openCreateProfile();
        ProfileEditor *editor = screen.editor();
        editor->setName(u"  Sofía  "_s);
        editor->chooseAvatar(u"ra_solar"_s);
        screen.saveEditor();
        QVERIFY(!screen.sheetOpen());
        QVERIFY(screen.isLoading());
        QVERIFY(settle(screen));
        QVERIFY(screen.notice().isEmpty());
        QCOMPARE(namesOf(screen.profiles()),
                 (QStringList{u"Ana"_s, u"Leo"_s, u"Peques"_s, u"Sofía"_s}));
        const AccountProfile &created = screen.profiles().last();
        QCOMPARE(created.avatar, u"ra_solar"_s);
        QVERIFY(!created.isKids);
        // Creating does not change who is watching.
        QCOMPARE(screen.activeProfileId(), activeBefore);
    }

    void aBlankNameIsNeverSent() {
        ProfilePickerScreen screen;
        QVERIFY(openFor(screen, m_server->demoToken()));
        screen.openCreateProfile();
        screen.editor()->setName(u"   "_s);
        QVERIFY(!screen.editor()->canSave());
        screen.saveEditor();
        QVERIFY(screen.sheetOpen());
        QVERIFY(!screen.isLoading());
        // Nor in the edit sheet.
        screen.cancelEditor();
        screen.toggleManaging();
        screen.selectProfile(0);
        screen.editor()->setName(u"\t "_s);
        screen.saveEditor();
        QVERIFY(screen.sheetOpen());
        QCOMPARE(namesOf(waitForTask(ApiService::instance()->getProfiles())),
                 (QStringList{u"Ana"_s, u"Leo"_s, u"Peques"_s}));
    }

    void editTheActiveProfile() {
        ProfilePickerScreen screen;
        QVERIFY(openFor(screen, m_server->demoToken()));
        const int ana = indexOfName(screen, u"Ana"_s);
        QCOMPARE(screen.activeProfileId(), screen.profiles().at(ana).id);
        screen.toggleManaging();
        screen.selectProfile(ana);
        ProfileEditor *editor = screen.editor();
        editor->setName(u" Ana María "_s);
        editor->chooseAvatar(u"osiris_emerald"_s);
        QSignalSpy activeChanged(ProfileService::instance(), &ProfileService::activeProfileChanged);
        screen.saveEditor();
        QVERIFY(settle(screen));
        const AccountProfile &edited = screen.profiles().at(ana);
        QCOMPARE(edited.name, u"Ana María"_s);
        QCOMPARE(edited.avatar, u"osiris_emerald"_s);
        // Who is watching sees the new name and avatar.
        QVERIFY(activeChanged.count() >= 1);
        QCOMPARE(ProfileService::instance()->activeProfile()->name, u"Ana María"_s);
        QCOMPARE(ProfileService::instance()->activeProfile()->avatar, u"osiris_emerald"_s);
        // Manage mode stays on after a change.
        QVERIFY(screen.isManaging());
    }

    void makeAnotherProfileTheKidsOne() {
        ProfilePickerScreen screen;
        QVERIFY(openFor(screen, m_server->demoToken()));
        screen.toggleManaging();
        // The kids flag moves from Peques to Leo: off first, then on.
        screen.selectProfile(indexOfName(screen, u"Peques"_s));
        screen.editor()->setKidsFlag(false);
        screen.saveEditor();
        QVERIFY(settle(screen));
        screen.selectProfile(indexOfName(screen, u"Leo"_s));
        QVERIFY(screen.editor()->kidsSwitchAllowed());
        screen.editor()->setKidsFlag(true);
        QCOMPARE(screen.editor()->avatar(), u"kids_sparkle"_s);
        screen.saveEditor();
        QVERIFY(settle(screen));
        QVERIFY(screen.notice().isEmpty());
        const AccountProfile &leo = screen.profiles().at(indexOfName(screen, u"Leo"_s));
        QVERIFY(leo.isKids);
        QVERIFY(!screen.profiles().at(indexOfName(screen, u"Peques"_s)).isKids);
    }

    void deleteAfterConfirming() {
        ProfilePickerScreen screen;
        QVERIFY(openFor(screen, m_server->demoToken()));
        screen.toggleManaging();
        screen.selectProfile(indexOfName(screen, u"Leo"_s));
        screen.requestDelete();
        QVERIFY(screen.confirmingDelete());
        QCOMPARE(screen.deleteTitle(), u"¿Eliminar perfil \"Leo\"?"_s);
        // "Cancelar" leaves the sheet open.
        screen.cancelDelete();
        QVERIFY(!screen.confirmingDelete());
        QVERIFY(screen.sheetOpen());
        screen.requestDelete();
        screen.confirmDelete();
        QVERIFY(!screen.confirmingDelete());
        QVERIFY(!screen.sheetOpen());
        QVERIFY(settle(screen));
        QCOMPARE(namesOf(screen.profiles()), (QStringList{u"Ana"_s, u"Peques"_s}));

        // Deleting who is watching hands the account to a remaining profile.
        const int ana = indexOfName(screen, u"Ana"_s);
        QCOMPARE(screen.activeProfileId(), screen.profiles().at(ana).id);
        screen.selectProfile(ana);
        screen.requestDelete();
        screen.confirmDelete();
        QVERIFY(settle(screen));
        QCOMPARE(namesOf(screen.profiles()), QStringList{u"Peques"_s});
        QCOMPARE(screen.activeProfileId(), screen.profiles().first().id);

        // The last profile has no delete button, and asking anyway does nothing.
        screen.selectProfile(0);
        QVERIFY(!screen.editor()->canDelete());
        screen.requestDelete();
        QVERIFY(!screen.confirmingDelete());
    }

    // Another device added a kids profile after the list was loaded: the service refuses a
    // second one, the picker says so for a moment, and the list stays as it was.
    void aRefusedChangeSaysWhy() {
        ProfilePickerScreen screen;
        QVERIFY(openFor(screen, m_server->guestToken()));
        QCOMPARE(screen.profileCount(), 1);
        QVERIFY(waitForTask(
            ApiService::instance()->createProfile(u"kids_sparkle"_s, true, u"Peques"_s)));

        screen.openCreateProfile();
        ProfileEditor *editor = screen.editor();
        QVERIFY(editor->kidsSwitchAllowed());
        editor->setName(u"Niños"_s);
        editor->setKidsFlag(true);
        QSignalSpy notices(&screen, &ProfilePickerScreen::noticeChanged);
        screen.saveEditor();
        QVERIFY(screen.isLoading());
        QVERIFY(settle(screen));
        QCOMPARE(screen.notice(), u"Solo se permite un perfil infantil por cuenta"_s);
        QCOMPARE(screen.profileCount(), 1);
        QVERIFY(!screen.hasError());
        // Only for a moment.
        QTRY_VERIFY_WITH_TIMEOUT(screen.notice().isEmpty(), ProfilePickerScreen::kNoticeMs + 2000);
        QCOMPARE(notices.count(), 2);
    }

    void manageModeEditsAndEscapeClosesTheInnermost() {
        ProfilePickerScreen screen;
        QVERIFY(openFor(screen, m_server->demoToken()));
        QCOMPARE(screen.title(), u"¿Quién está viendo?"_s);
        QCOMPARE(screen.modeButtonText(), u"Administrar Perfiles"_s);
        QSignalSpy finished(&screen, &ProfilePickerScreen::finished);
        screen.toggleManaging();
        QCOMPARE(screen.title(), u"Administrar Perfiles"_s);
        QCOMPARE(screen.subtitle(),
                 u"Selecciona un perfil para editar su nombre, avatar o eliminarlo"_s);
        QCOMPARE(screen.modeButtonText(), u"Listo"_s);
        // A tap edits instead of choosing.
        screen.selectProfile(1);
        QVERIFY(screen.sheetOpen());
        QCOMPARE(screen.editor()->title(), u"Editar Perfil"_s);
        QCOMPARE(finished.count(), 0);
        screen.requestDelete();
        screen.escape();
        QVERIFY(!screen.confirmingDelete());
        QVERIFY(screen.sheetOpen());
        screen.escape();
        QVERIFY(!screen.sheetOpen());
        QCOMPARE(finished.count(), 0);
        screen.escape();
        QCOMPARE(finished.count(), 1);
        QVERIFY(!finished.first().first().isValid());
    }

    // A pick makes the profile active and hands it back; the next run of the program
    // (a child process with its own ProfileService reading the same preferences) starts
    // with it.
    void aChosenProfileIsActiveAndRemembered() {
        if (isChild())
            QSKIP("parent only");
        ProfilePickerScreen screen;
        QVERIFY(openFor(screen, m_server->demoToken()));
        const int kids = indexWhere(screen, [](const AccountProfile &p) { return p.isKids; });
        const AccountProfile peques = screen.profiles().at(kids);
        QVERIFY(screen.activeProfileId() != peques.id);
        QSignalSpy finished(&screen, &ProfilePickerScreen::finished);
        screen.selectProfile(kids);
        QCOMPARE(finished.count(), 1);
        const QVariant result = finished.first().first();
        QVERIFY(result.canConvert<AccountProfile>());
        QCOMPARE(result.value<AccountProfile>(), peques);
        QCOMPARE(ProfileService::instance()->activeProfileId(), peques.id);
        QVERIFY(ProfileService::instance()->isKidsActive());
        QCOMPARE(IsolatedPreferences::read(kActiveKey), peques.id);
        // A second pick on a closing page changes nothing.
        screen.selectProfile(0);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(ProfileService::instance()->activeProfileId(), peques.id);

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildPreferences), m_preferences->path());
        environment.insert(QString::fromLatin1(kChildBaseUrl), m_server->baseUrl());
        environment.insert(QString::fromLatin1(kChildToken), m_server->demoToken());
        environment.insert(QString::fromLatin1(kChildExpected), peques.id);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {u"childStartsWithTheChosen"_s});
        child.waitForFinished(-1);
        const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        QVERIFY2(passed, child.readAll().constData());
    }

    void childStartsWithTheChosen() {
        if (!isChild())
            QSKIP("child process only");
        ApiTestEnvironment::isolatePreferences(qEnvironmentVariable(kChildPreferences));
        ApiTestEnvironment env;
        ApiConstantsTesting::setBaseUrl(qEnvironmentVariable(kChildBaseUrl));
        env.setToken(qEnvironmentVariable(kChildToken));
        QVERIFY(!ProfileService::instance()->hasActiveProfile());
        waitForTask(ProfileService::instance()->loadProfiles());
        QCOMPARE(ProfileService::instance()->activeProfileId(),
                 qEnvironmentVariable(kChildExpected));
        QVERIFY(ProfileService::instance()->isKidsActive());
    }
};

QTEST_GUILESS_MAIN(TestProfilePickerScreen)
#include "tst_ProfilePickerScreen.moc"
