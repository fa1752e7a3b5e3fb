// A credential store that fails for a moment: the token store keeps the sign-in in memory,
// says so once on the console (never the token), tries the store again on every later use,
// and hands it what it missed as soon as it answers, so the sign-in outlives the run. The
// store here is scripted: no real one fails and recovers on demand.
#include "KeychainTokenStore.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace zentu;

namespace {

class ScriptedBackend final : public KeychainTokenStore::Backend {
public:
    bool failing = false;
    std::optional<QString> stored;
    int writes = 0;

    QCoro::Task<Result> read() override {
        if (failing)
            co_return Result{false, std::nullopt, u"the wallet is busy"_qs};
        co_return Result{true, stored, {}};
    }
    QCoro::Task<Result> write(QString value) override {
        ++writes;
        if (failing)
            co_return Result{false, std::nullopt, u"the wallet is busy"_qs};
        stored = value;
        co_return Result{true, std::nullopt, {}};
    }
    QCoro::Task<Result> remove() override {
        if (failing)
            co_return Result{false, std::nullopt, u"the wallet is busy"_qs};
        stored.reset();
        co_return Result{true, std::nullopt, {}};
    }
};

} // namespace

class TestTokenStoreRecovery : public QObject {
    Q_OBJECT

private slots:
    void aSignInDuringAFailureReachesTheStoreLater() {
        auto owned = std::make_unique<ScriptedBackend>();
        ScriptedBackend &backend = *owned;
        KeychainTokenStore store(std::move(owned));

        backend.failing = true;
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"No credential store is available \\(the wallet "
                                                u"is busy\\)"_qs));
        QCoro::waitFor(store.save(u"ztk_signed_in"_qs));
        QVERIFY(store.usesProcessMemory());
        QCOMPARE(QCoro::waitFor(store.load()), std::optional<QString>(u"ztk_signed_in"_qs));
        QVERIFY(!backend.stored);

        // The store answers again: the next use hands it the token, and from then on the
        // store is where the token lives.
        backend.failing = false;
        QTest::failOnWarning(QRegularExpression(u"ztk_signed_in"_qs));
        QCOMPARE(QCoro::waitFor(store.load()), std::optional<QString>(u"ztk_signed_in"_qs));
        QCOMPARE(backend.stored, std::optional<QString>(u"ztk_signed_in"_qs));
        QVERIFY(!store.usesProcessMemory());
    }

    void aSignOutDuringAFailureIsNotUndoneByTheStore() {
        auto owned = std::make_unique<ScriptedBackend>();
        ScriptedBackend &backend = *owned;
        backend.stored = u"ztk_old"_qs;
        KeychainTokenStore store(std::move(owned));

        backend.failing = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"No credential store"_qs));
        QCoro::waitFor(store.clear());
        QCOMPARE(QCoro::waitFor(store.load()), std::optional<QString>());

        backend.failing = false;
        QCOMPARE(QCoro::waitFor(store.load()), std::optional<QString>());
        QVERIFY(!backend.stored);
    }

    // One stumble of the store is tried again at once: nothing falls back to memory.
    void aSingleFailedWriteIsRetried() {
        class FailsOnce final : public KeychainTokenStore::Backend {
        public:
            std::optional<QString> stored;
            bool failed = false;
            QCoro::Task<Result> read() override { co_return Result{true, stored, {}}; }
            QCoro::Task<Result> write(QString value) override {
                if (!failed) {
                    failed = true;
                    co_return Result{false, std::nullopt, u"D-Bus timed out"_qs};
                }
                stored = value;
                co_return Result{true, std::nullopt, {}};
            }
            QCoro::Task<Result> remove() override { co_return Result{true, std::nullopt, {}}; }
        };
        auto owned = std::make_unique<FailsOnce>();
        FailsOnce &backend = *owned;
        KeychainTokenStore store(std::move(owned));
        QTest::failOnWarning(QRegularExpression(u"credential store"_qs));
        QCoro::waitFor(store.save(u"ztk_new"_qs));
        QCOMPARE(backend.stored, std::optional<QString>(u"ztk_new"_qs));
        QVERIFY(!store.usesProcessMemory());
    }
};

QTEST_GUILESS_MAIN(TestTokenStoreRecovery)
#include "tst_token_store_recovery.moc"
