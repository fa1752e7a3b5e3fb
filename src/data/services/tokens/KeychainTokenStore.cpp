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
// (a D-Bus round trip on Linux) answers. We are resumed inside that signal, so the job
// must outlive it: it deletes itself later (auto-delete) and is read before that.
template <typename Job>
QCoro::Task<void> run(Job *job) {
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    // Listen before starting, in case a backend reports at once.
    auto finished = qCoro(job, &QKeychain::Job::finished);
    job->start();
    co_await finished;
}

} // namespace

KeychainTokenStore::KeychainTokenStore(QString service)
    : m_service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainTokenStore::load() {
    auto migrateLegacyTokenTask = migrateLegacyToken();
    co_await migrateLegacyTokenTask;
    if (m_useMemory)
        co_return m_memory.value();
    auto readSecretTask = readSecret();
    const ReadResult result = co_await readSecretTask;
    if (!result.ok)
        co_return m_memory.value();
    co_return result.token;
}

QCoro::Task<void> KeychainTokenStore::save(QString token) {
    if (!m_useMemory) {
        auto writeSecretTask = writeSecret(token);
        const bool stored = co_await writeSecretTask;
        if (stored)
            co_return;
    }
    m_memory.set(std::move(token));
}

QCoro::Task<void> KeychainTokenStore::clear() {
    m_memory.set(std::nullopt);
    {
        QSettings settings = preferences();
        settings.remove(QString::fromLatin1(kLegacySettingsKey));
    }
    if (!m_useMemory) {
        auto deleteSecretTask = deleteSecret();
        co_await deleteSecretTask;
    }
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
    if (!m_useMemory && !legacy.isEmpty()) {
        auto writeSecretTask = writeSecret(legacy);
        const bool stored = co_await writeSecretTask;
        if (stored) {
            auto readSecretTask = readSecret();
            const ReadResult check = co_await readSecretTask;
            if (!check.ok || check.token != legacy)
                fallBackToMemory(u"the stored token did not read back"_qs);
        }
    }
    if (m_useMemory && !legacy.isEmpty())
        m_memory.set(legacy);
    // Either the store holds it now, or this run does; the plain copy goes in both cases.
    QSettings settings = preferences();
    settings.remove(QString::fromLatin1(kLegacySettingsKey));
    settings.sync();
}

QCoro::Task<KeychainTokenStore::ReadResult> KeychainTokenStore::readSecret() {
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(kSecretKey);
    auto runTask = run(job);
    co_await runTask;
    if (job->error() == QKeychain::NoError)
        co_return ReadResult{true, job->textData()};
    if (job->error() == QKeychain::EntryNotFound)
        co_return ReadResult{true, std::nullopt};
    fallBackToMemory(job->errorString());
    co_return ReadResult{};
}

QCoro::Task<bool> KeychainTokenStore::writeSecret(QString token) {
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(kSecretKey);
    job->setTextData(token);
    auto runTask = run(job);
    co_await runTask;
    if (job->error() == QKeychain::NoError)
        co_return true;
    fallBackToMemory(job->errorString());
    co_return false;
}

QCoro::Task<bool> KeychainTokenStore::deleteSecret() {
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(kSecretKey);
    auto runTask = run(job);
    co_await runTask;
    // Deleting what is not there is success for us.
    co_return job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
}

void KeychainTokenStore::fallBackToMemory(const QString &reason) {
    if (m_useMemory)
        return;
    m_useMemory = true;
    // The reason comes from the store, never from the token.
    qCWarning(lcApi).noquote() << "[ApiService] No credential store is available (" + reason +
                                      "); the access token is kept for this session only.";
}

} // namespace zentu
