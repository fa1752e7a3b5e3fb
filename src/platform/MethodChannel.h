#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

#include <functional>

namespace zentu {

// A named, two-way channel of method calls between the app and the native window host in
// the same process: a call is a method name and one argument (maps, booleans and integers)
// and gives back one value. Each side installs the handler for the calls it receives; a
// call nobody handles is answered "not implemented", which callers treat as "not
// available". Channels are looked up by name and live for the whole process.
//
// A host may answer at once or later: changing a native window takes the window manager a
// moment, and the caller awaits the answer (invokeHostAsync) meanwhile.
class MethodChannel {
public:
    struct Result {
        enum class Status { Success, NotImplemented, Failed };
        Status status = Status::NotImplemented;
        QVariant value;
        QString error;

        [[nodiscard]] bool isSuccess() const { return status == Status::Success; }
    };
    // Answers one call; may throw, which the caller sees as a failed call.
    using Handler = std::function<QVariant(const QString &method, const QVariant &argument)>;
    // Answers one call later; may throw as well.
    using AsyncHandler =
        std::function<QCoro::Task<QVariant>(const QString &method, const QVariant &argument)>;
    // Handles calls for which the receiving side has nothing to answer.
    using Listener = std::function<void(const QString &method, const QVariant &argument)>;

    static MethodChannel &named(const QString &name);

    [[nodiscard]] QString name() const { return m_name; }

    // App side: calls a host that answers at once. Never throws.
    Result invokeHost(const QString &method, const QVariant &argument = {}) const;
    // App side: calls the host, whichever way it answers. Never throws.
    QCoro::Task<Result> invokeHostAsync(QString method, QVariant argument = {}) const;
    // App side: receives the host's calls; a later listener replaces the earlier one.
    void setAppListener(Listener listener);

    // Host side: answers the app's calls (an empty handler withdraws it). Either kind
    // replaces the handler installed before.
    void setHostHandler(Handler handler);
    void setAsyncHostHandler(AsyncHandler handler);
    [[nodiscard]] bool hasHostHandler() const {
        return static_cast<bool>(m_hostHandler) || static_cast<bool>(m_asyncHostHandler);
    }
    // Host side: tells the app something; false when nobody listens.
    bool notifyApp(const QString &method, const QVariant &argument = {}) const;

    MethodChannel(const MethodChannel &) = delete;
    MethodChannel &operator=(const MethodChannel &) = delete;

private:
    explicit MethodChannel(QString name)
        : m_name(std::move(name)) {}

    QString m_name;
    Handler m_hostHandler;
    AsyncHandler m_asyncHostHandler;
    Listener m_appListener;
};

} // namespace zentu
