/*
 * Takes an image address through fetching and decoding, and reports progress as a status. A fetch
 * first tries the memory cache and otherwise awaits the loader; either way the bytes end in
 * _decode, which sends out the picture. Each new fetch or decode takes a new _generation, and
 * every coroutine compares its own number after waiting, so outdated results are dropped. Nothing
 * is fetched before start(), which lets the properties be set in any order first.
 */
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
    if (url == _imageUrl) {
        return;
    }
    _imageUrl = url;
    emit imageUrlChanged();
    // Before start() the address is only remembered; start() fetches whatever is set by then.
    if (!_started) {
        return;
    }
    _cancelPending();
    // Without bytes, a size or alignment change cannot decode the previous address's picture, nor
    // raise the generation and so discard the load about to begin.
    _bytes.reset();
    _loading = true;
    _fetch();
}

void NetworkImageRequest::setMemCacheWidth(int width) {
    if (width == _memCacheWidth) {
        return;
    }
    _memCacheWidth = width;
    emit memCacheWidthChanged();
    _redecodeIfShown();
}

void NetworkImageRequest::setMemCacheHeight(int height) {
    if (height == _memCacheHeight) {
        return;
    }
    _memCacheHeight = height;
    emit memCacheHeightChanged();
    _redecodeIfShown();
}

void NetworkImageRequest::setAlignment(int alignment) {
    const auto value = static_cast<Qt::Alignment>(alignment);
    if (value == _alignment) {
        return;
    }
    _alignment = value;
    emit alignmentChanged();
    _redecodeIfShown();
}

void NetworkImageRequest::start() {
    if (_started) {
        return;
    }
    _started = true;
    _fetch();
}

void NetworkImageRequest::_fetch() {
    const quint64 generation = ++_generation;
    if (_imageUrl.isEmpty()) {
        _loading = false;
        _setStatus(Status::Failed);
        return;
    }
    // A memory hit skips the Loading status, so the view goes straight to Decoding without a
    // placeholder.
    if (auto cached = ImageLoaderService::instance()->getFromMemory(_imageUrl)) {
        _bytes = std::move(cached);
        _loading = false;
        _decode(generation);
        return;
    }
    _loading = true;
    _setStatus(Status::Loading);
    _load(_imageUrl, generation);
}

// The address is taken by value because the coroutine outlives the caller's string once it
// suspends.
QCoro::Task<void> NetworkImageRequest::_load(QString url, quint64 generation) {
    QPointer<NetworkImageRequest> self(this);
    ImageLoaderService::Bytes bytes;
    try {
        QCoro::Task<ImageLoaderService::Bytes> load = ImageLoaderService::instance()->loadImage(
            url, [self, generation](ImageLoaderService::CancelHandle cancel) {
                // The handle is kept only while this request is still the wanted one; a late
                // handle must not overwrite that of a newer load.
                if (self && self->_generation == generation) {
                    self->_cancel = std::move(cancel);
                } else {
                    cancel(); // nobody wants this image any more
                }
            });
        bytes = co_await std::move(load);
    } catch (const std::exception &) {
        bytes.reset();
    }
    // The object may have been destroyed during the wait, so self is tested before any member is
    // read.
    if (!self || _generation != generation) {
        co_return;
    }
    _cancel = nullptr;
    _loading = false;
    if (bytes && !bytes->isEmpty()) {
        _bytes = std::move(bytes);
        _decode(generation);
    } else {
        _setStatus(Status::Failed);
    }
}

QFuture<QImage> NetworkImageRequest::_startDecoding() const {
    return ImageDecodeWorker::decode(*_bytes, QSize(_memCacheWidth, _memCacheHeight), _alignment);
}

QCoro::Task<void> NetworkImageRequest::_decode(quint64 generation) {
    _setStatus(Status::Decoding);
    QPointer<NetworkImageRequest> self(this);
    const QFuture<QImage> decoded = _startDecoding();
    const QImage image = co_await decoded;
    if (!self || _generation != generation) {
        co_return;
    }
    if (image.isNull()) {
        _setStatus(Status::Failed);
        co_return;
    }
    if (image.size() != _imageSize) {
        _imageSize = image.size();
        emit imageSizeChanged();
    }
    // The picture goes out before the status, so handlers of Ready come after those of
    // imageDecoded.
    emit imageDecoded(image);
    _setStatus(Status::Ready);
}

void NetworkImageRequest::restore() {
    if (_status == Status::Ready && _bytes) {
        // The same generation: anything newer that starts meanwhile wins. Never from inside
        // this call, even when the decoder is quicker than the caller: the picture comes
        // back on a later turn of the event loop, as the view expects.
        _restoreGeneration = _generation;
        QMetaObject::invokeMethod(this, "_restoreQueued", Qt::QueuedConnection);
    }
}

void NetworkImageRequest::_restoreQueued() {
    static_cast<void>(_decodeAgain(_restoreGeneration));
}

QCoro::Task<void> NetworkImageRequest::_decodeAgain(quint64 generation) {
    QPointer<NetworkImageRequest> self(this);
    const QFuture<QImage> decoded = _startDecoding();
    const QImage image = co_await decoded;
    // A failed repeat decode is dropped silently and the status stays Ready, unlike in _decode,
    // where it becomes Failed.
    if (!self || _generation != generation || _status != Status::Ready || image.isNull()) {
        co_return;
    }
    emit imageRestored(image);
}

void NetworkImageRequest::_redecodeIfShown() {
    if (_started && _bytes) {
        // Raising the generation discards a decode still running for the old size or alignment;
        // the kept bytes spare a new download.
        _decode(++_generation);
    }
}

void NetworkImageRequest::_cancelPending() {
    // The member is emptied before the call, so a handle is used at most once even if cancelling
    // leads back here.
    if (auto cancel = std::exchange(_cancel, nullptr)) {
        cancel();
    }
}

void NetworkImageRequest::_setStatus(Status status) {
    // Takes the flag as it was before this change. For a cached first picture it is false at
    // Decoding and still false at Ready; after a Loading status it is already true at Decoding.
    _animateChanges = _shownSomething;
    if (status != Status::Decoding) {
        _shownSomething = true;
    }
    // Decoding is announced even when repeated, while other repeats stay silent.
    if (status == _status && status != Status::Decoding) {
        return;
    }
    _status = status;
    emit statusChanged();
}

} // namespace zentu
