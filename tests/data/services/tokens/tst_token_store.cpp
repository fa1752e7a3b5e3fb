// The access token in the system's credential store (the test session's Secret Service):
// saved, read anew by every call, moved out of the old plain preference, and never
// written to a file of ours.
#include "ApiService.h"
#include "ApiServiceTesting.h"
#include "ApiTestEnvironment.h"
#include "KeychainTokenStore.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace zentu;
using namespace zentu::test;

namespace {

// Every file under dir that contains needle.
QStringList filesContaining(const QString &dir, const QByteArray &needle) {
    QStringList hits;
    // Hidden files and subfolders are included, since a settings file may lie in either.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened counts as no hit.
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle))
            hits.append(file.fileName());
    }
    return hits;
}

// A new object for each call, handed over without a copy, as QSettings cannot be copied.
QSettings preferences() {
    return QSettings(QStringLiteral("ZENTU"), QStringLiteral("ZENTU"));
}

} // namespace

// Qt Test calls cleanup after each test, even a failed one, so no token is left for the next test
// or in the user's session.
class TestTokenStore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void everyReadGoesToTheStore();
    void plainValueIsMovedIntoTheStore();
    void signInKeepsTheTokenOutOfOurFiles();

private:
    QTemporaryDir m_preferences;
    QString m_service;
};

void TestTokenStore::initTestCase() {
    QVERIFY(m_preferences.isValid());
    // Must come before the first QSettings is made, or the real preferences would be read and
    // changed.
    ApiTestEnvironment::isolatePreferences(m_preferences.path());
    // The process number gives each run its own entry, so runs side by side do not disturb each
    // other.
    m_service = QStringLiteral("ZENTU-test-%1").arg(QCoreApplication::applicationPid());
    KeychainTokenStore probe(m_service);
    // Only an attempt to save shows whether a credential store is there: without one the token
    // store falls back to process memory. Skipping here skips the whole suite.
    QCoro::waitFor(probe.save(QStringLiteral("probe")));
    if (probe.usesProcessMemory())
        QSKIP("No credential store in this session (run the suite under dbus-run-session with "
              "gnome-keyring)");
    QCoro::waitFor(probe.clear());
}

void TestTokenStore::cleanup() {
    KeychainTokenStore store(m_service);
    QCoro::waitFor(store.clear());
}

// With two objects, a value cached by one would show: the reader has already loaded "first" when
// the writer saves "second".
void TestTokenStore::everyReadGoesToTheStore() {
    KeychainTokenStore writer(m_service);
    KeychainTokenStore reader(m_service);
    QCOMPARE(QCoro::waitFor(reader.load()), std::optional<QString>());
    QCoro::waitFor(writer.save(QStringLiteral("first")));
    QCOMPARE(QCoro::waitFor(reader.load()), std::optional<QString>("first"));
    QCoro::waitFor(writer.save(QStringLiteral("second")));
    QCOMPARE(QCoro::waitFor(reader.load()), std::optional<QString>("second"));
    QCoro::waitFor(reader.clear());
    QCOMPARE(QCoro::waitFor(writer.load()), std::optional<QString>());
    // Makes sure the values went through the credential store and not through the fallback.
    QVERIFY(!writer.usesProcessMemory());
}

void TestTokenStore::plainValueIsMovedIntoTheStore() {
    {
        // The inner block ends the QSettings object, which writes its values out before the token
        // store looks for the old one.
        QSettings settings = preferences();
        settings.setValue(KeychainTokenStore::kLegacySettingsKey, QStringLiteral("legacy-secret"));
        settings.setValue(QStringLiteral("zentu_active_profile_id"), QStringLiteral("p1"));
    }
    KeychainTokenStore store(m_service);
    QCOMPARE(QCoro::waitFor(store.load()), std::optional<QString>("legacy-secret"));
    QSettings settings = preferences();
    // Reads the file again, so the check sees what the store removed.
    settings.sync();
    QVERIFY(!settings.contains(KeychainTokenStore::kLegacySettingsKey));
    // Other preferences are left alone.
    QCOMPARE(settings.value("zentu_active_profile_id").toString(), QStringLiteral("p1"));
    // Searches the files themselves, since a key could be gone from memory and still be on disk.
    QCOMPARE(filesContaining(m_preferences.path(), "legacy-secret"), QStringList());
    // Another reader finds it in the credential store.
    KeychainTokenStore other(m_service);
    QCOMPARE(QCoro::waitFor(other.load()), std::optional<QString>("legacy-secret"));
}

void TestTokenStore::signInKeepsTheTokenOutOfOurFiles() {
    ApiTestEnvironment env;
    QVERIFY(env.isReady());
    // Set after the environment is up, so the calls below use the real credential store.
    ApiServiceTesting::setTokenStore(std::make_unique<KeychainTokenStore>(m_service));
    env.server().setHandler([](const RecordedRequest &request) {
        if (request.path == "/api/auth/token")
            return ScriptedResponse::json(200, R"({"authenticated": true, "user": {}})");
        return ScriptedResponse::json(200,
                                      R"({"authenticated": true, "user": {"first_name": "Ana"}})");
    });
    ApiService *api = ApiService::instance();
    QVERIFY(QCoro::waitFor(api->validateToken("the-real-secret")));
    QCOMPARE(QCoro::waitFor(api->getSavedToken()), std::optional<QString>("the-real-secret"));
    QVERIFY(QCoro::waitFor(api->getCurrentUser()));
    QCOMPARE(env.server().lastRequest().header("Authorization"),
             QByteArray("Bearer the-real-secret"));
    // Writes out pending settings first, so a token waiting in memory would be found by the
    // search.
    preferences().sync();
    QCOMPARE(filesContaining(m_preferences.path(), "the-real-secret"), QStringList());
    QCoro::waitFor(api->clearToken());
    QCOMPARE(QCoro::waitFor(api->getSavedToken()), std::optional<QString>());
}

QTEST_GUILESS_MAIN(TestTokenStore)
#include "tst_token_store.moc"
