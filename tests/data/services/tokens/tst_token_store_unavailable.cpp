// Without any credential store the token lives for this run only: it is never written in
// the clear, an old plain copy is taken out of the preferences, and the console hears
// about it once.
#include "ApiTestEnvironment.h"
#include "KeychainTokenStore.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace zentu;
using namespace zentu::test;

namespace {

bool anyFileContains(const QString &dir, const QByteArray &needle) {
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle))
            return true;
    }
    return false;
}

QSettings preferences() {
    return QSettings(QStringLiteral("ZENTU"), QStringLiteral("ZENTU"));
}

} // namespace

class TestTokenStoreUnavailable : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keptForThisRunOnly();

private:
    QTemporaryDir m_preferences;
};

void TestTokenStoreUnavailable::initTestCase() {
    QVERIFY(m_preferences.isValid());
    ApiTestEnvironment::isolatePreferences(m_preferences.path());
}

void TestTokenStoreUnavailable::keptForThisRunOnly() {
    {
        QSettings settings = preferences();
        settings.setValue(KeychainTokenStore::kLegacySettingsKey,
                          QStringLiteral("old-plain-secret"));
    }
    KeychainTokenStore store(QStringLiteral("ZENTU-test-unavailable"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No credential store is available"));
    QCOMPARE(QCoro::waitFor(store.load()), std::optional<QString>("old-plain-secret"));
    QVERIFY(store.usesProcessMemory());
    QTest::failOnWarning(QRegularExpression("credential store"));

    QCoro::waitFor(store.save(QStringLiteral("new-secret")));
    QCOMPARE(QCoro::waitFor(store.load()), std::optional<QString>("new-secret"));
    preferences().sync();
    QVERIFY(!preferences().contains(KeychainTokenStore::kLegacySettingsKey));
    QVERIFY(!anyFileContains(m_preferences.path(), "old-plain-secret"));
    QVERIFY(!anyFileContains(m_preferences.path(), "new-secret"));

    QCoro::waitFor(store.clear());
    QCOMPARE(QCoro::waitFor(store.load()), std::optional<QString>());
}

int main(int argc, char **argv) {
    // No session bus: every credential store backend fails, as on a system without one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zentu-test-bus");
    QCoreApplication app(argc, argv);
    TestTokenStoreUnavailable test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_token_store_unavailable.moc"
