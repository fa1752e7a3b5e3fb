#include "KeychainTokenStore.h"

#include "LogCategories.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QSettings>

#include <qt6keychain/keychain.h>

namespace zentu {

namespace {

const QString kSecretKey = QStringLiteral("zentu_auth_token");

QSettings preferences() {
    return QSettings(QStringLiteral("ZENTU"), QStringLiteral("ZENTU"));
}

// Jobs report through a signal; awaiting it keeps the UI thread free while the store
// (a D-Bus round trip on Linux) answers. The wait is resumed by a call queued to the job
// after the signal, so the job must outlive that call: it does not delete itself (a flush
// of deferred deletions in between would delete it and drop the call, and the wait would
// never end). Its owner deletes it once it has been read.
struct LaterDeleter {
    void operator()(QObject *object) const { object->deleteLater(); }
};
using JobPointer = std::unique_ptr<QKeychain::Job, LaterDeleter>;

template <typename Job>
QCoro::Task<void> run(Job *job) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    // Listen before starting, in case a backend reports at once.
    auto finished = qCoro(job, &QKeychain::Job::finished);
    job->start();
    co_await finished;
}

class QtKeychainBackend final : public KeychainTokenStore::Backend {
public:
    explicit QtKeychainBackend(QString service)
        : m_service(std::move(service)) {}

    QCoro::Task<Result> read() override {
        auto *job = new QKeychain::ReadPasswordJob(m_service);
        const JobPointer owner(job);
        job->setKey(kSecretKey);
        auto runTask = run(job);
        co_await runTask;
        if (job->error() == QKeychain::NoError)
            co_return Result{true, job->textData(), {}};
        if (job->error() == QKeychain::EntryNotFound)
            co_return Result{true, std::nullopt, {}};
        co_return Result{false, std::nullopt, job->errorString()};
    }

    QCoro::Task<Result> write(QString value) override {
        auto *job = new QKeychain::WritePasswordJob(m_service);
        const JobPointer owner(job);
        job->setKey(kSecretKey);
        job->setTextData(value);
        auto runTask = run(job);
        co_await runTask;
        if (job->error() == QKeychain::NoError)
            co_return Result{true, std::nullopt, {}};
        co_return Result{false, std::nullopt, job->errorString()};
    }

    QCoro::Task<Result> remove() override {
        auto *job = new QKeychain::DeletePasswordJob(m_service);
        const JobPointer owner(job);
        job->setKey(kSecretKey);
        auto runTask = run(job);
        co_await runTask;
        // Deleting what is not there is success for us.
        if (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound)
            co_return Result{true, std::nullopt, {}};
        co_return Result{false, std::nullopt, job->errorString()};
    }

private:
    QString m_service;
};

} // namespace

KeychainTokenStore::KeychainTokenStore(QString service)
    : KeychainTokenStore(std::make_unique<QtKeychainBackend>(std::move(service))) {}

KeychainTokenStore::KeychainTokenStore(std::unique_ptr<Backend> backend)
    : m_backend(std::move(backend)) {}

KeychainTokenStore::~KeychainTokenStore() = default;

QCoro::Task<std::optional<QString>> KeychainTokenStore::load() {
    auto migrateLegacyTokenTask = migrateLegacyToken();
    co_await migrateLegacyTokenTask;
    auto catchUpTask = catchUp();
    const bool caughtUp = co_await catchUpTask;
    if (!caughtUp)
        co_return m_clearPending ? std::nullopt : m_memory.value();
    auto readTask = m_backend->read();
    const Backend::Result result = co_await readTask;
    if (!result.ok) {
        fallBackToMemory(result.error);
        co_return m_memory.value();
    }
    storeAnswered();
    co_return result.value;
}

QCoro::Task<void> KeychainTokenStore::save(QString token) {
    m_clearPending = false;
    // The newest token replaces any that waited for the store.
    m_memory.set(std::nullopt);
    auto writeTask = writeSecret(token);
    const bool stored = co_await writeTask;
    if (!stored)
        m_memory.set(std::move(token));
}

QCoro::Task<void> KeychainTokenStore::clear() {
    m_memory.set(std::nullopt);
    {
        QSettings settings = preferences();
        settings.remove(QString::fromLatin1(kLegacySettingsKey));
    }
    auto removeTask = m_backend->remove();
    const Backend::Result removed = co_await removeTask;
    m_clearPending = !removed.ok;
    if (removed.ok)
        storeAnswered();
    else
        fallBackToMemory(removed.error);
}

QCoro::Task<bool> KeychainTokenStore::catchUp() {
    if (m_clearPending) {
        auto removeTask = m_backend->remove();
        const Backend::Result removed = co_await removeTask;
        if (!removed.ok)
            co_return false;
        m_clearPending = false;
    }
    if (const std::optional<QString> waiting = m_memory.value()) {
        auto writeTask = writeSecret(*waiting);
        const bool stored = co_await writeTask;
        if (!stored)
            co_return false;
        m_memory.set(std::nullopt);
    }
    co_return true;
}

QCoro::Task<void> KeychainTokenStore::migrateLegacyToken() {
    QString legacy;
    {
        QSettings settings = preferences();
        const QVariant value = settings.value(QString::fromLatin1(kLegacySettingsKey));
        if (!value.isValid())
            co_return;
        legacy = value.toString();
    }
    if (!legacy.isEmpty()) {
        auto writeTask = writeSecret(legacy);
        bool stored = co_await writeTask;
        if (stored) {
            auto readTask = m_backend->read();
            const Backend::Result check = co_await readTask;
            stored = check.ok && check.value == legacy;
            if (!stored)
                fallBackToMemory(u"the stored token did not read back"_qs);
        }
        if (!stored)
            m_memory.set(legacy);
    }
    // Either the store holds it now, or this run does until the store answers; the plain
    // copy goes in both cases.
    QSettings settings = preferences();
    settings.remove(QString::fromLatin1(kLegacySettingsKey));
    settings.sync();
}

QCoro::Task<bool> KeychainTokenStore::writeSecret(QString token) {
    // Once more at once: a store that stumbles (a D-Bus time-out, a busy wallet) often
    // answers the second time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto writeTask = m_backend->write(token);
        const Backend::Result written = co_await writeTask;
        if (written.ok) {
            storeAnswered();
            co_return true;
        }
        if (attempt == 1)
            fallBackToMemory(written.error);
    }
    co_return false;
}

void KeychainTokenStore::fallBackToMemory(const QString &reason) {
    if (m_useMemory)
        return;
    m_useMemory = true;
    // The reason comes from the store, never from the token.
    qCWarning(lcApi).noquote() << "[ApiService] No credential store is available (" + reason +
                                      "); the access token is kept in memory and the store is "
                                      "tried again on its next use.";
}

void KeychainTokenStore::storeAnswered() {
    if (!m_useMemory || m_memory.value() || m_clearPending)
        return;
    m_useMemory = false;
    qCInfo(lcApi).noquote() << "[ApiService] The credential store answers again; the access "
                               "token is kept there.";
}

} // namespace zentu
