/*
 * Sends picture-in-picture requests to the window host over a named method channel, turns each
 * answer into a plain bool, and passes the host's mode reports to a listener.
 */
#include "PipService.h"

#include "MethodChannel.h"
#include "ZentuBuildSettings.h"

#include <QVariantMap>

namespace zentu {

namespace {

MethodChannel &channel() {
    return MethodChannel::named(PipService::channelName());
}

// Only a boolean true counts: no answer, another type or a failed call is "no".
bool answeredTrue(const MethodChannel::Result &result) {
    // The type is checked before toBool(), which would also turn the number 1 or the text "yes"
    // into true.
    return result.isSuccess() && result.value.typeId() == QMetaType::Bool && result.value.toBool();
}

} // namespace

QString PipService::channelName() {
    return QString::fromUtf8(build::kPipChannel);
}

QCoro::Task<bool> PipService::enterPip(int width, int height) {
    const QVariantMap size{{u"width"_qs, width}, {u"height"_qs, height}};
    auto call = channel().invokeHostAsync(u"enterPip"_qs, size);
    const MethodChannel::Result result = co_await call;
    co_return answeredTrue(result);
}

QCoro::Task<bool> PipService::exitPip() {
    auto call = channel().invokeHostAsync(u"exitPip"_qs);
    const MethodChannel::Result result = co_await call;
    co_return answeredTrue(result);
}

void PipService::setPipModeListener(std::function<void(bool)> listener) {
    channel().setAppListener(
        [listener = std::move(listener)](const QString &method, const QVariant &argument) {
            // Other method names are ignored, and an empty listener makes the report do nothing,
            // where calling it would throw std::bad_function_call.
            if (method != u"onPipModeChanged" || !listener)
                return;
            // An absent argument is "not in picture-in-picture".
            listener(argument.isValid() && argument.toBool());
        });
}

} // namespace zentu
