#pragma once

#include "ImageLoaderService.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace zentu::test {

// One loadImage call run in the background: the test keeps spinning the event loop
// (QTRY_*) and looks at the outcome and at the cancel handle it was given.
struct LoadProbe {
    bool done = false;
    std::optional<QByteArray> bytes;
    ImageLoaderService::CancelHandle cancel;

    static std::shared_ptr<LoadProbe> start(const QString &url) {
        auto probe = std::make_shared<LoadProbe>();
        run(url, probe);
        return probe;
    }

private:
    static QCoro::Task<void> run(QString url, std::shared_ptr<LoadProbe> probe) {
        QCoro::Task<std::optional<QByteArray>> load = ImageLoaderService::instance()->loadImage(
            url, [probe](ImageLoaderService::CancelHandle handle) {
                probe->cancel = std::move(handle);
            });
        probe->bytes = co_await std::move(load);
        probe->done = true;
    }
};

} // namespace zentu::test
