#include "NetworkImageRequest.h"

#include "ImageDecodeWorker.h"
#include "ImageLoaderService.h"

#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QSize>

#include <exception>
#include <utility>

namespace zentu {

NetworkImageRequest::NetworkImageRequest(QObject *parent)
    : QObject(parent) {}

NetworkImageRequest::~NetworkImageRequest() {
    _cancelPending();
}

void NetworkImageRequest::setImageUrl(const QString &url) {
    if (url == m_imageUrl) {
        return;
    }
    m_imageUrl = url;
    emit imageUrlChanged();
    if (!m_started) {
        return;
    }
    _cancelPending();
    m_bytes.reset();
    m_loading = true;
    _fetch();
}

void NetworkImageRequest::setMemCacheWidth(int width) {
    if (width == m_memCacheWidth) {
        return;
    }
    m_memCacheWidth = width;
    emit memCacheWidthChanged();
    _redecodeIfShown();
}

void NetworkImageRequest::setMemCacheHeight(int height) {
    if (height == m_memCacheHeight) {
        return;
    }
    m_memCacheHeight = height;
    emit memCacheHeightChanged();
    _redecodeIfShown();
}

void NetworkImageRequest::setAlignment(int alignment) {
    const auto value = static_cast<Qt::Alignment>(alignment);
    if (value == m_alignment) {
        return;
    }
    m_alignment = value;
    emit alignmentChanged();
    _redecodeIfShown();
}

void NetworkImageRequest::start() {
    if (m_started) {
        return;
    }
    m_started = true;
    _fetch();
}

void NetworkImageRequest::_fetch() {
    const quint64 generation = ++m_generation;
    if (m_imageUrl.isEmpty()) {
        m_loading = false;
        _setStatus(Status::Failed);
        return;
    }
    if (auto cached = ImageLoaderService::instance()->getFromMemory(m_imageUrl)) {
        m_bytes = std::move(cached);
        m_loading = false;
        _decode(generation);
        return;
    }
    m_loading = true;
    _setStatus(Status::Loading);
    _load(m_imageUrl, generation);
}

QCoro::Task<void> NetworkImageRequest::_load(QString url, quint64 generation) {
    QPointer<NetworkImageRequest> self(this);
    ImageLoaderService::Bytes bytes;
    try {
        QCoro::Task<ImageLoaderService::Bytes> load = ImageLoaderService::instance()->loadImage(
            url, [self, generation](ImageLoaderService::CancelHandle cancel) {
                if (self && self->m_generation == generation) {
                    self->m_cancel = std::move(cancel);
                } else {
                    cancel(); // nobody wants this image any more
                }
            });
        bytes = co_await std::move(load);
    } catch (const std::exception &) {
        bytes.reset();
    }
    if (!self || m_generation != generation) {
        co_return;
    }
    m_cancel = nullptr;
    m_loading = false;
    if (bytes && !bytes->isEmpty()) {
        m_bytes = std::move(bytes);
        _decode(generation);
    } else {
        _setStatus(Status::Failed);
    }
}

QCoro::Task<void> NetworkImageRequest::_decode(quint64 generation) {
    _setStatus(Status::Decoding);
    QPointer<NetworkImageRequest> self(this);
    const QFuture<QImage> decoded =
        ImageDecodeWorker::decode(*m_bytes, QSize(m_memCacheWidth, m_memCacheHeight), m_alignment);
    const QImage image = co_await decoded;
    if (!self || m_generation != generation) {
        co_return;
    }
    if (image.isNull()) {
        _setStatus(Status::Failed);
        co_return;
    }
    m_image = image;
    emit imageChanged();
    _setStatus(Status::Ready);
}

void NetworkImageRequest::_redecodeIfShown() {
    if (m_started && m_bytes) {
        _decode(++m_generation);
    }
}

void NetworkImageRequest::_cancelPending() {
    if (auto cancel = std::exchange(m_cancel, nullptr)) {
        cancel();
    }
}

void NetworkImageRequest::_setStatus(Status status) {
    m_animateChanges = m_shownSomething;
    if (status != Status::Decoding) {
        m_shownSomething = true;
    }
    if (status == m_status && status != Status::Decoding) {
        return;
    }
    m_status = status;
    emit statusChanged();
}

} // namespace zentu
