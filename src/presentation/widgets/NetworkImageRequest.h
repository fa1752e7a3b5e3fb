#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QImage>
#include <QObject>
#include <QQmlParserStatus>
#include <QSize>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace zentu {

// What a ZentuNetworkImage shows, and why: it asks ImageLoaderService for the view's
// address, cancels the request when the address changes or the view goes away, and has the
// bytes decoded off the UI thread at the view's pixel size.
//
// The decoded picture is handed to the view, not kept: the view draws it and lets it go once
// the texture holds it. The bytes stay, so the picture can be decoded again (`restore`).
//
// status:
//   Loading   no bytes yet, a request is pending (the placeholder shows)
//   Decoding  bytes arrived, the picture is being decoded (nothing new shows yet)
//   Ready     the picture went out with `imageDecoded`
//   Failed    no address, no bytes, or bytes that are not a picture (the error view shows)
class NetworkImageRequest : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(QString imageUrl READ imageUrl WRITE setImageUrl NOTIFY imageUrlChanged)
    Q_PROPERTY(
        int memCacheWidth READ memCacheWidth WRITE setMemCacheWidth NOTIFY memCacheWidthChanged)
    Q_PROPERTY(
        int memCacheHeight READ memCacheHeight WRITE setMemCacheHeight NOTIFY memCacheHeightChanged)
    Q_PROPERTY(int alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QSize imageSize READ imageSize NOTIFY imageSizeChanged)
    // False while the view has shown nothing but a decoding picture: its first picture then
    // appears at once instead of fading in, so a cached image has no placeholder frame.
    Q_PROPERTY(bool animateChanges READ animateChanges NOTIFY statusChanged)

public:
    enum class Status { Loading, Decoding, Ready, Failed };
    Q_ENUM(Status)

    explicit NetworkImageRequest(QObject *parent = nullptr);
    ~NetworkImageRequest() override;

    [[nodiscard]] QString imageUrl() const { return _imageUrl; }
    void setImageUrl(const QString &url);
    [[nodiscard]] int memCacheWidth() const { return _memCacheWidth; }
    void setMemCacheWidth(int width);
    [[nodiscard]] int memCacheHeight() const { return _memCacheHeight; }
    void setMemCacheHeight(int height);
    [[nodiscard]] int alignment() const { return static_cast<int>(_alignment); }
    void setAlignment(int alignment);

    [[nodiscard]] Status status() const { return _status; }
    // The size of the last decoded picture.
    [[nodiscard]] QSize imageSize() const { return _imageSize; }
    [[nodiscard]] bool animateChanges() const { return _animateChanges; }
    [[nodiscard]] bool hasBytes() const { return _bytes.has_value(); }
    [[nodiscard]] bool isLoading() const { return _loading; }

    // The view is shown: the first fetch. QML calls it when the view is complete; C++
    // owners call it themselves.
    Q_INVOKABLE void start();
    // The view lost the picture it was drawing: decode the same one again and hand it over
    // with `imageRestored`, without a change of status. Nothing happens unless a picture
    // is shown (a newer one on its way arrives by itself).
    Q_INVOKABLE void restore();

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void imageUrlChanged();
    void memCacheWidthChanged();
    void memCacheHeightChanged();
    void alignmentChanged();
    void statusChanged();
    void imageSizeChanged();
    // A new picture to show.
    void imageDecoded(const QImage &image);
    // The picture already shown, decoded again for `restore`.
    void imageRestored(const QImage &image);

private:
    void _fetch();
    QCoro::Task<void> _load(QString url, quint64 generation);
    QCoro::Task<void> _decode(quint64 generation);
    QCoro::Task<void> _decodeAgain(quint64 generation);
    Q_SLOT void _restoreQueued();
    [[nodiscard]] QFuture<QImage> _startDecoding() const;
    void _cancelPending();
    void _redecodeIfShown();
    void _setStatus(Status status);

    QString _imageUrl;
    int _memCacheWidth = 0;
    int _memCacheHeight = 0;
    Qt::Alignment _alignment = Qt::AlignCenter;

    bool _started = false;
    std::optional<QByteArray> _bytes;
    bool _loading = true;
    std::function<void()> _cancel;
    // Bumped whenever what is wanted changes, so a late result of an older request or
    // decode (one that could not be cancelled) never replaces the current one.
    quint64 _generation = 0;
    // The generation a queued restore belongs to.
    quint64 _restoreGeneration = 0;

    Status _status = Status::Loading;
    QSize _imageSize;
    bool _animateChanges = false;
    bool _shownSomething = false;
};

} // namespace zentu
