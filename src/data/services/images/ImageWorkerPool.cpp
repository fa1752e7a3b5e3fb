#include "ImageWorkerPool.h"

#include <QThread>

#include <algorithm>

namespace zentu {

QThreadPool *ImageWorkerPool::pool() {
    // Never destroyed, like the services that use it: there is no shutdown step, and a
    // pool destroyed at exit would wait for a decoder that nobody needs any more.
    static QThreadPool *const instance = [] {
        auto *threads = new QThreadPool();
        threads->setObjectName(QStringLiteral("ImageWorkerPool"));
        threads->setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 2, 4));
        return threads;
    }();
    return instance;
}

} // namespace zentu
