// Signing in against zentu-devserver by every path the client offers (pasted token,
// activation code confirmed on the web page or by a signed-in device, QR link), the linked
// devices of the account with remote sign-out, and the profile endpoints with the service's
// own refusals reaching the caller.
#include "ApiConstantsTesting.h"
#include "ApiError.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "CoroutineWaiting.h"
#include "DevServerProcess.h"
#include "DevServerSignIn.h"
#include "LoopbackFetch.h"
#include "RecordFields.h"
#include "TaskWaiting.h"

#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// Confirming on the web page or through the QR link is expected to sign in this account, although
// the tests pass no user name there.
const QString kDemoUser = u"zentu_demo"_s;
const QString kGuestUser = u"zentu_invitado"_s;
// Compared letter by letter with the service's reply, so a change of wording or accents on either
// side fails activationCode.
const QString kLinkedMessage =
    u"¡Dispositivo vinculado exitosamente! La sesión se inició en tu pantalla."_s;

} // namespace

// One server process serves all the tests, so what a test leaves behind is there for the next. The
// profile tests count on the demo account holding Ana, Leo and Peques in that order and on the
// guest account holding only Invitado; a test that adds or changes profiles has to undo it before
// it ends. The saved token in m_env stands for "which device is speaking", and tests switch roles
// by replacing it.
class TestContractAccount : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs this before each data row, not just once per function, so a row can leave any
    // token behind.
    void init();
    void cleanupTestCase();

    void validateToken_data();
    void validateToken();
    void currentUser_data();
    void currentUser();
    void activationCode_data();
    void activationCode();
    void linkRefusals_data();
    void linkRefusals();
    void qrSession();
    void devicesAndRemoteSignOut();

    void demoProfiles();
    void profileWrites();
    void profileRefusals_data();
    void profileRefusals();

private:
    ApiService *api() const { return ApiService::instance(); }
    // Turns the "who" text of a data row into a token.
    QString tokenFor(const QString &who) const;
    // A new device of the demo account signed in by code; its token, or empty.
    QString signInByCode(const QString &deviceName, const QString &deviceType);
    // The identifier of the profile of that name in either account; the name itself when
    // there is none (an identifier no one has).
    QString profileId(const QString &name);
    // The profiles of the demo account followed by those of the guest account, for comparing the
    // state before and after a call.
    QList<AccountProfile> bothAccountsProfiles();

    // Declared before m_env, so that it is destroyed after it.
    DevServerProcess m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;
};

// A failed check here stops the whole run before the first test. The two account tokens are
// checked at once because init() and most data rows are built on them; an empty one would
// otherwise show up later as a puzzling refusal.
void TestContractAccount::initTestCase() {
    QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
    QVERIFY(!m_server.demoToken().isEmpty());
    QVERIFY(!m_server.guestToken().isEmpty());
    m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(15));
    ApiConstantsTesting::setBaseUrl(m_server.baseUrl());
}

void TestContractAccount::init() {
    // Tests start as the signed-in demo device; those that need another role set it themselves.
    m_env->setToken(m_server.demoToken());
}

void TestContractAccount::cleanupTestCase() {
    // Qt Test also gets here when initTestCase failed early; reset() on an empty pointer does
    // nothing then.
    m_env.reset();
    m_server.stop();
}

QString TestContractAccount::tokenFor(const QString &who) const {
    if (who == u"demo")
        return m_server.demoToken();
    if (who == u"guest")
        return m_server.guestToken();
    // Any other text is itself the token, which lets a row carry a made-up one such as
    // "zentu-caducado". Callers turn an empty text into "no token" before they come here.
    return who;
}

// Plays both sides of the activation by swapping the saved token: the new device asks for a code
// without a token, the demo device confirms it, and the new device polls without a token again.
// The demo token is back in place on return, whatever the outcome.
QString TestContractAccount::signInByCode(const QString &deviceName, const QString &deviceType) {
    m_env->setToken(std::nullopt);
    const auto generated = waitForTask(api()->generateActivationCode());
    // When no code was generated this is empty, the linking below then has nothing valid to
    // confirm, and the caller sees an empty token.
    const QString code = generated.value_or(QVariantMap()).value(u"code"_s).toString();
    m_env->setToken(m_server.demoToken());
    const QVariantMap linked = waitForTask(api()->linkDeviceWithCode(code, deviceName, deviceType));
    // Cleared before polling, so that the token read afterwards is the one the poll saved and not
    // the demo device's.
    m_env->setToken(std::nullopt);
    const auto user = waitForTask(api()->checkActivationCode(code));
    const QString token = user ? m_env->token().value_or(QString()) : QString();
    m_env->setToken(m_server.demoToken());
    // Only logged, since QVERIFY expands to a plain return and cannot be used in a function with a
    // result. The caller checks the returned token instead.
    if (!linked.value(u"success"_s).toBool())
        qWarning() << "linking failed:" << linked;
    return token;
}

// Looks through the demo account and then the guest account, whichever one is signed in. That is
// how a row can aim at a profile its own account does not have: "Leo" resolves to the demo
// account's identifier even when the guest asks. If both accounts had a profile of that name, the
// guest's would win, as the last match overwrites the earlier one.
QString TestContractAccount::profileId(const QString &name) {
    const std::optional<QString> saved = m_env->token();
    QString id = name;
    for (const QString &token : {m_server.demoToken(), m_server.guestToken()}) {
        m_env->setToken(token);
        for (const AccountProfile &profile : waitForTask(api()->getProfiles())) {
            if (profile.name == name)
                id = profile.id;
        }
    }
    // The search changed the saved token; callers rely on finding their own again.
    m_env->setToken(saved);
    return id;
}

// The accounts are read in a fixed order, so two results can be compared index by index. The saved
// token is put back at the end.
QList<AccountProfile> TestContractAccount::bothAccountsProfiles() {
    const std::optional<QString> saved = m_env->token();
    QList<AccountProfile> profiles;
    for (const QString &token : {m_server.demoToken(), m_server.guestToken()}) {
        m_env->setToken(token);
        profiles += waitForTask(api()->getProfiles());
    }
    m_env->setToken(saved);
    return profiles;
}

// An empty username marks a row whose token must be refused; "stored" is the token expected to be
// saved after the call.
void TestContractAccount::validateToken_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("stored");
    const QString demo = m_server.demoToken();
    QTest::newRow("demo") << demo << kDemoUser << demo;
    QTest::newRow("guest") << m_server.guestToken() << kGuestUser << m_server.guestToken();
    // Blanks and a line break around a copied token are expected to be trimmed both for the check
    // and for what is saved.
    QTest::newRow("pasted with spaces") << u"  "_s + demo + u" \n"_s << kDemoUser << demo;
    QTest::newRow("unknown") << u"zentu-no-es-un-token"_s << QString() << QString();
    // Two characters short of a valid token: a match on the beginning alone must not be enough.
    QTest::newRow("another token's prefix") << demo.left(demo.size() - 2) << QString() << QString();
}

void TestContractAccount::validateToken() {
    QFETCH(QString, pasted);
    QFETCH(QString, username);
    QFETCH(QString, stored);
    // Starting without a token means that a saved one can only come from this call, and that
    // refused rows can expect none.
    m_env->setToken(std::nullopt);
    const auto user = waitForTask(api()->validateToken(pasted));
    QCOMPARE(user.has_value(), !username.isEmpty());
    QCOMPARE(m_env->token().value_or(QString()), stored);
    // Refused rows end here; the rest needs a user.
    if (!user)
        return;
    QCOMPARE(user->username, username);
    QCOMPARE(user->firstName, username == kDemoUser ? u"Demo"_s : u"Invitado"_s);
    // The account page shows this photo.
    QVERIFY2(user->photoUrl.startsWith(m_server.baseUrl() + u'/'), qPrintable(user->photoUrl));
    // The picture is really fetched, because a well-formed address alone does not show that an
    // image is served there.
    const auto photo = waitForTask(LoopbackFetch::get(QUrl(user->photoUrl)));
    QCOMPARE(photo.status, 200);
    QVERIFY(photo.header("Content-Type").startsWith("image/"));
}

// "saved" goes through tokenFor, so it is an account's short name or a literal token; empty stands
// for a device that never signed in.
void TestContractAccount::currentUser_data() {
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("username");
    QTest::newRow("demo") << u"demo"_s << kDemoUser;
    QTest::newRow("guest") << u"guest"_s << kGuestUser;
    QTest::newRow("nothing saved") << QString() << QString();
    QTest::newRow("refused token") << u"zentu-caducado"_s << QString();
}

void TestContractAccount::currentUser() {
    QFETCH(QString, saved);
    QFETCH(QString, username);
    // An empty column becomes no token at all rather than an empty token, and the last comparison
    // of the test keeps the two apart.
    const std::optional<QString> token =
        saved.isEmpty() ? std::nullopt : std::optional(tokenFor(saved));
    m_env->setToken(token);
    const auto user = waitForTask(api()->getCurrentUser());
    QCOMPARE(user.has_value(), !username.isEmpty());
    if (user)
        QCOMPARE(user->username, username);
    // A refusal never signs the device out by itself.
    QCOMPARE(m_env->token(), token);
}

// In the web page row the name and type are not sent by the test: they are what the service is
// expected to give a device confirmed there. "typedLoosely" matters only for rows confirmed by a
// signed-in device.
void TestContractAccount::activationCode_data() {
    QTest::addColumn<bool>("fromWebPage");
    QTest::addColumn<bool>("typedLoosely");
    QTest::addColumn<QString>("deviceName");
    QTest::addColumn<QString>("deviceType");
    QTest::newRow("web activation page") << true << false << u"Smart TV"_s << u"tv"_s;
    QTest::newRow("signed-in device, code as shown")
        << false << false << u"Televisor del salón"_s << u"tv"_s;
    QTest::newRow("signed-in device, lower case without prefix")
        << false << true << u"Tableta"_s << u"tablet"_s;
}

// Follows one code through its whole life: generated, polled while pending, confirmed, polled once
// with success and polled again in vain. The saved token tells which device acts at each step, so
// the setToken calls must stay where they are.
void TestContractAccount::activationCode() {
    QFETCH(bool, fromWebPage);
    QFETCH(bool, typedLoosely);
    QFETCH(QString, deviceName);
    QFETCH(QString, deviceType);

    // The television: no token, shows the code and polls.
    m_env->setToken(std::nullopt);
    const auto generated = waitForTask(api()->generateActivationCode());
    QVERIFY(generated);
    const QString code = generated->value(u"code"_s).toString();
    // The loose typing below cuts off exactly these four characters.
    QVERIFY2(code.startsWith(u"ZEN-"), qPrintable(code));
    QVERIFY(generated->value(u"expires_in"_s).toInt() > 0);
    // A pending code must yield no user and, as the next check shows, must not save a token
    // either.
    QVERIFY(!waitForTask(api()->checkActivationCode(code)));
    QVERIFY(!m_env->token());

    // Someone confirms it elsewhere.
    if (fromWebPage) {
        const auto page =
            DevServerSignIn::confirmOnPage(m_server.url(u"/activate"_s), {{u"code"_s, code}});
        QCOMPARE(page.status, 200);
    } else {
        m_env->setToken(m_server.demoToken());
        // For example "ZEN-AB12" is typed as "ab12".
        const QString typed = typedLoosely ? code.mid(4).toLower() : code;
        const QVariantMap linked =
            waitForTask(api()->linkDeviceWithCode(typed, deviceName, deviceType));
        QCOMPARE(linked.value(u"success"_s).toBool(), true);
        QCOMPARE(linked.value(u"device_name"_s).toString(), deviceName);
        QCOMPARE(linked.value(u"message"_s).toString(), kLinkedMessage);
        // Back to the television, which still has no token; polling with the demo token in place
        // would prove nothing about the one it receives.
        m_env->setToken(std::nullopt);
    }

    // The next poll signs the television in with a token of its own, exactly once.
    const auto user = waitForTask(api()->checkActivationCode(code));
    QVERIFY(user);
    QCOMPARE(user->username, kDemoUser);
    const QString token = m_env->token().value_or(QString());
    QVERIFY(!token.isEmpty());
    // The television must get a session of its own, so that signing it out later leaves the
    // confirming device alone.
    QVERIFY(token != m_server.demoToken());
    // The code is spent: a second poll gives no user, and the token saved by the first one must
    // survive it.
    QVERIFY(!waitForTask(api()->checkActivationCode(code)));
    QCOMPARE(m_env->token(), token);

    const QList<UserDevice> devices = waitForTask(api()->getDevices());
    // The saved token is the television's by now, so the device marked as current has to be the
    // one just linked.
    const auto current = std::find_if(devices.cbegin(), devices.cend(),
                                      [](const UserDevice &device) { return device.isCurrent; });
    QVERIFY(current != devices.cend());
    QCOMPARE(current->deviceName, deviceName);
    QCOMPARE(current->deviceType, deviceType);
}

// "codeKind" says how the code is prepared: "unknown" uses a fixed one, "fresh" generates one and
// leaves it unused, "used" generates one and links a device with it first. "who" is the account or
// token that then tries to link, empty for nobody. The last two rows use a fresh code so that only
// the session can be the reason for the refusal.
void TestContractAccount::linkRefusals_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("codeKind");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown code") << u"demo"_s << u"unknown"_s << u"Código inválido o expirado"_s;
    QTest::newRow("code already used")
        << u"demo"_s << u"used"_s << u"Este código ya se ha utilizado"_s;
    QTest::newRow("service refuses the token")
        << u"zentu-caducado"_s << u"fresh"_s << u"Sesión no válida o caducada"_s;
    QTest::newRow("not signed in")
        << QString() << u"fresh"_s << u"Debes iniciar sesión para vincular dispositivos"_s;
}

void TestContractAccount::linkRefusals() {
    QFETCH(QString, who);
    QFETCH(QString, codeKind);
    QFETCH(QString, message);
    // Has the usual prefix but was not generated here; the other kinds replace it.
    QString code = u"ZEN-QQQQ"_s;
    if (codeKind != u"unknown") {
        // Codes are requested the way a new device does it, without a token.
        m_env->setToken(std::nullopt);
        code = waitForTask(api()->generateActivationCode())
                   .value_or(QVariantMap())
                   .value(u"code"_s)
                   .toString();
        QVERIFY(!code.isEmpty());
    }
    if (codeKind == u"used") {
        // The first linking must succeed, or the refusal below would be for another reason than a
        // spent code.
        m_env->setToken(m_server.demoToken());
        QVERIFY(waitForTask(api()->linkDeviceWithCode(code, u"TV"_s, u"tv"_s))
                    .value(u"success"_s)
                    .toBool());
    }
    m_env->setToken(who.isEmpty() ? std::nullopt : std::optional(tokenFor(who)));
    // Linking reports a refusal inside its result map, with "success" false and a message, whereas
    // the profile calls raise an ApiError.
    const QVariantMap result = waitForTask(api()->linkDeviceWithCode(code, u"TV"_s, u"tv"_s));
    QCOMPARE(result.value(u"success"_s).toBool(), false);
    QCOMPARE(result.value(u"message"_s).toString(), message);
}

// The same course as a typed code, with a session identifier to poll and a link to open: nothing
// before the confirmation, a user and a new token once after it, then nothing again.
void TestContractAccount::qrSession() {
    m_env->setToken(std::nullopt);
    const auto session = waitForTask(api()->generateTelegramQrSession());
    QVERIFY(session);
    const QString id = session->value(u"session_id"_s).toString();
    const QString link = session->value(u"qr_link"_s).toString();
    QVERIFY(!id.isEmpty());
    QVERIFY2(link.startsWith(m_server.baseUrl() + u'/'), qPrintable(link));
    // Not confirmed yet, so neither a user nor a saved token may appear.
    QVERIFY(!waitForTask(api()->checkTelegramQrSession(id)));
    QVERIFY(!m_env->token());

    // The phone opens the link from the QR code and confirms on that page.
    const auto page = DevServerSignIn::confirmOnPage(QUrl(link));
    QCOMPARE(page.status, 200);

    const auto user = waitForTask(api()->checkTelegramQrSession(id));
    QVERIFY(user);
    QCOMPARE(user->username, kDemoUser);
    const QString token = m_env->token().value_or(QString());
    QVERIFY(!token.isEmpty());
    QVERIFY(token != m_server.demoToken());
    // A session signs in one device only once.
    QVERIFY(!waitForTask(api()->checkTelegramQrSession(id)));
    // Shows that the token kept from the first poll really works. A missing user becomes an empty
    // profile, so the comparison fails cleanly instead of reading an empty optional.
    QCOMPARE(waitForTask(api()->getCurrentUser()).value_or(UserProfile()).username, kDemoUser);
}

void TestContractAccount::devicesAndRemoteSignOut() {
    // Linked as type "tv" on purpose: the later "desktop" can then only come from
    // syncCurrentDeviceInfo.
    const QString laptop = signInByCode(u"Portátil"_s, u"tv"_s);
    QVERIFY(!laptop.isEmpty());

    // The new device reports itself as this desktop client.
    m_env->setToken(laptop);
    waitForTask(api()->syncCurrentDeviceInfo());
    const QList<UserDevice> seenByLaptop = waitForTask(api()->getDevices());
    // Points into seenByLaptop, which must stay alive and unchanged while "self" is used further
    // down.
    const auto self = std::find_if(seenByLaptop.cbegin(), seenByLaptop.cend(),
                                   [](const UserDevice &device) { return device.isCurrent; });
    QVERIFY(self != seenByLaptop.cend());
    QCOMPARE(self->deviceName, u"Windows PC (Escritorio)"_s);
    QCOMPARE(self->deviceType, u"desktop"_s);
    // Identifies the laptop in the steps below, where other devices hold the saved token.
    const QString laptopId = self->deviceId;
    QVERIFY(!laptopId.isEmpty());

    // From the demo device: one current device (itself), the laptop among the others.
    m_env->setToken(m_server.demoToken());
    const QList<UserDevice> devices = waitForTask(api()->getDevices());
    // Being current depends on who asks: the laptop saw itself marked, and here only the demo
    // device may be.
    QCOMPARE(std::count_if(devices.cbegin(), devices.cend(),
                           [](const UserDevice &device) { return device.isCurrent; }),
             qsizetype(1));
    const auto listed = std::find_if(devices.cbegin(), devices.cend(),
                                     [&](const UserDevice &d) { return d.deviceId == laptopId; });
    QVERIFY(listed != devices.cend());
    QVERIFY(!listed->isCurrent);
    QCOMPARE(listed->deviceName, self->deviceName);
    const QDateTime now = QDateTime::currentDateTime();
    // Allows five minutes back and one minute ahead, for a slow run and small clock differences. A
    // time read in the wrong zone would be off by far more and fail.
    QVERIFY2(listed->lastActive > now.addSecs(-300) && listed->lastActive < now.addSecs(60),
             qPrintable(listed->lastActive.toString(Qt::ISODate)));
    // Read from the service's whole-second time, not made up at reading.
    QCOMPARE(listed->lastActive.time().msec(), 0);

    // Another account cannot sign the laptop out.
    m_env->setToken(m_server.guestToken());
    // Answered as if the device did not exist, with the same message as a second sign-out below.
    const QVariantMap foreign = waitForTask(api()->revokeDevice(laptopId));
    QCOMPARE(foreign.value(u"success"_s).toBool(), false);
    QCOMPARE(foreign.value(u"message"_s).toString(), u"Dispositivo no encontrado"_s);
    // The laptop's session must have survived the foreign attempt. A successful validateToken also
    // saves the token it was given, so from here on the laptop is the one speaking.
    QVERIFY(waitForTask(api()->validateToken(laptop)));

    // Needed after the validation above: without it the laptop would sign itself out, and the test
    // would no longer cover a remote sign-out.
    m_env->setToken(m_server.demoToken());
    const QVariantMap revoked = waitForTask(api()->revokeDevice(laptopId));
    QCOMPARE(revoked.value(u"success"_s).toBool(), true);
    QCOMPARE(revoked.value(u"message"_s).toString(), u"Sesión remota cerrada exitosamente"_s);
    // Repeating the sign-out is a refusal, not a second success.
    const QVariantMap again = waitForTask(api()->revokeDevice(laptopId));
    QCOMPARE(again.value(u"success"_s).toBool(), false);
    QCOMPARE(again.value(u"message"_s).toString(), u"Dispositivo no encontrado"_s);

    // The laptop's token is dead; the demo device is untouched.
    QVERIFY(!waitForTask(api()->validateToken(laptop)));
    m_env->setToken(laptop);
    QVERIFY(!waitForTask(api()->getCurrentUser()));
    // With a dead token the device list comes back empty rather than raising an error.
    QVERIFY(waitForTask(api()->getDevices()).isEmpty());
    m_env->setToken(m_server.demoToken());
    QVERIFY(waitForTask(api()->getCurrentUser()));
}

// Checks the profiles the server starts with. The names are compared first, as a whole and in
// order, so the indexed checks after them are known to have three entries.
void TestContractAccount::demoProfiles() {
    const QList<AccountProfile> profiles = waitForTask(api()->getProfiles());
    QCOMPARE(fieldOf(profiles, &AccountProfile::name),
             (QStringList{u"Ana"_s, u"Leo"_s, u"Peques"_s}));
    QCOMPARE(profiles[0].avatar, u"horus_gold"_s);
    QCOMPARE(profiles[2].avatar, u"kids_sparkle"_s);
    QCOMPARE(std::count_if(profiles.cbegin(), profiles.cend(),
                           [](const AccountProfile &p) { return p.isKids; }),
             qsizetype(1));
    QVERIFY(profiles[2].isKids);
    // Creation times come from the service: reading them again gives the same instants.
    const QList<AccountProfile> again = waitForTask(api()->getProfiles());
    for (int i = 0; i < profiles.size(); ++i) {
        QVERIFY(!profiles[i].id.isEmpty());
        QCOMPARE(again[i].id, profiles[i].id);
        QCOMPARE(again[i].createdAt, profiles[i].createdAt);
    }

    m_env->setToken(m_server.guestToken());
    QCOMPARE(fieldOf(waitForTask(api()->getProfiles()), &AccountProfile::name),
             QStringList{u"Invitado"_s});
    m_env->setToken(std::nullopt);
    // Without a session the list is empty; no error is raised.
    QVERIFY(waitForTask(api()->getProfiles()).isEmpty());
}

// Takes one new profile through creation, change and removal, and reads the list again after the
// main steps to see that the service kept what it answered. The account must end with its three
// original profiles, because the refusal rows count on them.
void TestContractAccount::profileWrites() {
    // The blanks around the name are sent on purpose; the service's answer is expected without
    // them.
    const auto created = waitForTask(api()->createProfile(u"ra_solar"_s, false, u"  Invitada "_s));
    QVERIFY(created);
    QCOMPARE(created->name, u"Invitada"_s);
    QCOMPARE(created->avatar, u"ra_solar"_s);
    QVERIFY(!created->isKids);
    QVERIFY(!created->id.isEmpty());
    QList<AccountProfile> profiles = waitForTask(api()->getProfiles());
    QCOMPARE(fieldOf(profiles, &AccountProfile::name),
             (QStringList{u"Ana"_s, u"Leo"_s, u"Peques"_s, u"Invitada"_s}));
    // New profiles go to the end of the list, which is why last() finds this one here and below.
    QCOMPARE(profiles.last().id, created->id);
    QCOMPARE(profiles.last().createdAt, created->createdAt);

    const auto updated =
        waitForTask(api()->updateProfile(created->id, u"osiris_emerald"_s, false, u" Marta "_s));
    QVERIFY(updated);
    QCOMPARE(updated->id, created->id);
    QCOMPARE(updated->name, u"Marta"_s);
    QCOMPARE(updated->avatar, u"osiris_emerald"_s);
    profiles = waitForTask(api()->getProfiles());
    QCOMPARE(profiles.last().name, u"Marta"_s);
    QCOMPARE(profiles.last().avatar, u"osiris_emerald"_s);

    // The kids profile can become a grown-up one and another can then be the kids one.
    const QString kidsId = profiles[2].id;
    // An account may have only one kids profile, so the order counts: Peques gives the role up
    // before Marta takes it, and Marta gives it back before Peques is restored. Swapping either
    // pair would meet the refusal tested in profileRefusals.
    QVERIFY(waitForTask(api()->updateProfile(kidsId, u"kids_sparkle"_s, false, u"Peques"_s)));
    const auto kids =
        waitForTask(api()->updateProfile(created->id, u"kids_sparkle"_s, true, u"Marta"_s));
    QVERIFY(kids && kids->isKids);
    QVERIFY(waitForTask(api()->updateProfile(created->id, u"osiris_emerald"_s, false, u"Marta"_s)));
    QVERIFY(waitForTask(api()->updateProfile(kidsId, u"kids_sparkle"_s, true, u"Peques"_s)));

    // Brings the account back to its original three profiles.
    QVERIFY(waitForTask(api()->deleteProfile(created->id)));
    QCOMPARE(fieldOf(waitForTask(api()->getProfiles()), &AccountProfile::name),
             (QStringList{u"Ana"_s, u"Leo"_s, u"Peques"_s}));
}

// "fillTo" is the number of profiles the account must have before the attempt. The demo account
// has 3, so 3 adds none and 5 adds two; the guest account has 1. "target" goes through profileId,
// and it stays empty when a profile is to be created.
void TestContractAccount::profileRefusals_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("target"); // a profile's name, or an identifier no one has
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isKids");
    QTest::addColumn<int>("fillTo"); // profiles made beforehand (and removed afterwards)
    QTest::addColumn<QString>("message");
    const QString oneKids = u"Solo se permite un perfil infantil por cuenta"_s;
    const QString notFound = u"Perfil no encontrado"_s;
    QTest::newRow("second kids profile")
        << u"demo"_s << u"create"_s << QString() << u"Nene"_s << true << 3 << oneKids;
    // Peques already is the kids profile, so turning Ana into one breaks the same rule as creating
    // a second.
    QTest::newRow("another made kids")
        << u"demo"_s << u"update"_s << u"Ana"_s << u"Ana"_s << true << 3 << oneKids;
    QTest::newRow("sixth profile") << u"demo"_s << u"create"_s << QString() << u"Sexto"_s << false
                                   << 5 << u"Has alcanzado el máximo de 5 perfiles por cuenta"_s;
    QTest::newRow("blank name") << u"demo"_s << u"create"_s << QString() << u"   "_s << false << 3
                                << u"El nombre del perfil es obligatorio"_s;
    QTest::newRow("update unknown")
        << u"demo"_s << u"update"_s << u"p_000000000000"_s << u"X"_s << false << 3 << notFound;
    QTest::newRow("delete unknown")
        << u"demo"_s << u"delete"_s << u"p_000000000000"_s << QString() << false << 3 << notFound;
    // The guest sends the identifier of the demo account's Leo: it exists, yet the answer must be
    // the same as for an unknown one.
    QTest::newRow("another account's profile, update")
        << u"guest"_s << u"update"_s << u"Leo"_s << u"Leo"_s << false << 1 << notFound;
    QTest::newRow("another account's profile, delete")
        << u"guest"_s << u"delete"_s << u"Leo"_s << QString() << false << 1 << notFound;
    QTest::newRow("last profile of an account")
        << u"guest"_s << u"delete"_s << u"Invitado"_s << QString() << false << 1
        << u"La cuenta debe conservar al menos un perfil"_s;
}

// Fills the account up to the required number, records both accounts, makes the one call that must
// be refused, and compares both accounts again before removing the filling.
void TestContractAccount::profileRefusals() {
    QFETCH(QString, who);
    QFETCH(QString, operation);
    QFETCH(QString, target);
    QFETCH(QString, name);
    QFETCH(bool, isKids);
    QFETCH(int, fillTo);
    QFETCH(QString, message);
    m_env->setToken(tokenFor(who));
    QStringList extra;
    // With 3 profiles and fillTo 5 this creates "Relleno 4" and "Relleno 5"; their identifiers are
    // kept for the removal at the end.
    for (auto count = waitForTask(api()->getProfiles()).size(); count < fillTo; ++count) {
        const auto made = waitForTask(
            api()->createProfile(u"amun_cyan"_s, false, u"Relleno %1"_s.arg(count + 1)));
        QVERIFY(made);
        extra.append(made->id);
    }
    // Recorded after the filling, so that the extra profiles are part of both states.
    const QList<AccountProfile> before = bothAccountsProfiles();
    const QString id = target.isEmpty() ? QString() : profileId(target);

    m_env->setToken(tokenFor(who));
    std::optional<ApiError> raised;
    if (operation == u"create")
        raised = waitForError<ApiError>(api()->createProfile(u"amun_cyan"_s, isKids, name));
    else if (operation == u"update")
        raised = waitForError<ApiError>(api()->updateProfile(id, u"amun_cyan"_s, isKids, name));
    else
        raised = waitForError<ApiError>(api()->deleteProfile(id));
    QVERIFY(raised);
    // The kind sets a refusal by the service apart from other failures, and the message must be
    // the service's own text, unchanged.
    QCOMPARE(raised->kind(), ApiError::Kind::Refused);
    QCOMPARE(raised->message(), message);

    // A refusal changes nothing, in either account: the screens rely on that.
    const QList<AccountProfile> after = bothAccountsProfiles();
    // Equal sizes are checked first, which keeps the indexing of "before" in range.
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        QCOMPARE(after[i].id, before[i].id);
        QCOMPARE(after[i].name, before[i].name);
        QCOMPARE(after[i].isKids, before[i].isKids);
        QCOMPARE(after[i].avatar, before[i].avatar);
    }
    m_env->setToken(tokenFor(who));
    // Later rows expect the account at its original size, so the filling has to go.
    for (const QString &made : extra)
        QVERIFY(waitForTask(api()->deleteProfile(made)));
}

// Runs with a QCoreApplication: the waiting needs an event loop, but no window system.
QTEST_GUILESS_MAIN(TestContractAccount)
#include "tst_contract_account.moc"
