#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace zentu {

// A named, two-way channel of method calls between the app and the native window host in
// the same process: a call is a method name and one argument (maps, booleans and integers)
// and gives back one value. Each side installs the handler for the calls it receives; a
// call nobody handles is answered "not implemented", which callers treat as "not
// available". Channels are looked up by name and live for the whole process.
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
    // Handles calls for which the receiving side has nothing to answer.
    using Listener = std::function<void(const QString &method, const QVariant &argument)>;

    static MethodChannel &named(const QString &name);

    [[nodiscard]] QString name() const { return m_name; }

    // App side: calls the host. Never throws.
    Result invokeHost(const QString &method, const QVariant &argument = {}) const;
    // App side: receives the host's calls; a later listener replaces the earlier one.
    void setAppListener(Listener listener);

    // Host side: answers the app's calls (an empty handler withdraws it).
    void setHostHandler(Handler handler);
    [[nodiscard]] bool hasHostHandler() const { return static_cast<bool>(m_hostHandler); }
    // Host side: tells the app something; false when nobody listens.
    bool notifyApp(const QString &method, const QVariant &argument = {}) const;

    MethodChannel(const MethodChannel &) = delete;
    MethodChannel &operator=(const MethodChannel &) = delete;

private:
    explicit MethodChannel(QString name)
        : m_name(std::move(name)) {}

    QString m_name;
    Handler m_hostHandler;
    Listener m_appListener;
};

} // namespace zentu
