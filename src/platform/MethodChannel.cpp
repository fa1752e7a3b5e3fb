/*
 * Keeps a process-wide table of channels by name and passes calls both ways through stored
 * callables. Calls to the host come back as a Result, with exceptions from the handler turned into
 * a Failed status and a log line. Calls to the app go to one listener and return only whether
 * there was one. At most one of the two host handlers is set at a time.
 */
#include "MethodChannel.h"

#include "LogCategories.h"

#include <QHash>

#include <exception>

namespace zentu {

MethodChannel &MethodChannel::named(const QString &name) {
    // Everything runs on the UI thread; the registry and its channels are never destroyed
    // (handlers installed by long-lived objects may run until the process ends).
    static auto *const s_channels = new QHash<QString, MethodChannel *>();
    auto it = s_channels->find(name);
    if (it == s_channels->end())
        it = s_channels->insert(name, new MethodChannel(name));
    return **it;
}

MethodChannel::Result MethodChannel::invokeHost(const QString &method,
                                                const QVariant &argument) const {
    Result result;
    // The untouched Result already says NotImplemented. A host that installed only an asynchronous
    // handler gets that answer here too.
    if (!m_hostHandler)
        return result;
    // A copy: the handler may replace itself while it runs.
    const Handler handler = m_hostHandler;
    try {
        result.value = handler(method, argument);
        result.status = Result::Status::Success;
    } catch (const std::exception &error) {
        result.status = Result::Status::Failed;
        result.error = QString::fromLocal8Bit(error.what());
    } catch (...) {
        result.status = Result::Status::Failed;
        result.error = QStringLiteral("unknown failure");
    }
    if (result.status == Result::Status::Failed)
        qCWarning(lcWindow).noquote() << m_name << method << "failed:" << result.error;
    return result;
}

void MethodChannel::setAppListener(Listener listener) {
    m_appListener = std::move(listener);
}

QCoro::Task<MethodChannel::Result> MethodChannel::invokeHostAsync(QString method,
                                                                  QVariant argument) const {
    // With no asynchronous handler the synchronous path decides, so a host with neither kind still
    // yields NotImplemented.
    if (!m_asyncHostHandler)
        co_return invokeHost(method, argument);
    // A copy: the handler may be replaced while its answer is on its way.
    const AsyncHandler handler = m_asyncHostHandler;
    Result result;
    // The try spans both the call and the await: a handler may throw before it returns its task,
    // or the task may rethrow when awaited.
    try {
        auto answer = handler(method, argument);
        result.value = co_await answer;
        result.status = Result::Status::Success;
    } catch (const std::exception &error) {
        result.status = Result::Status::Failed;
        result.error = QString::fromLocal8Bit(error.what());
    } catch (...) {
        result.status = Result::Status::Failed;
        result.error = QString::fromLatin1("unknown failure");
    }
    if (result.status == Result::Status::Failed)
        qCWarning(lcWindow).noquote() << m_name << method << "failed:" << result.error;
    co_return result;
}

void MethodChannel::setHostHandler(Handler handler) {
    m_hostHandler = std::move(handler);
    // Needed because invokeHostAsync looks at the asynchronous handler first: a leftover one would
    // hide the new handler. Passing an empty handler therefore leaves the channel with none.
    m_asyncHostHandler = nullptr;
}

void MethodChannel::setAsyncHostHandler(AsyncHandler handler) {
    m_asyncHostHandler = std::move(handler);
    m_hostHandler = nullptr;
}

bool MethodChannel::notifyApp(const QString &method, const QVariant &argument) const {
    if (!m_appListener)
        return false;
    // Copied so that a listener which replaces itself during the call does not destroy the
    // callable being run.
    const Listener listener = m_appListener;
    listener(method, argument);
    return true;
}

} // namespace zentu
