/*
 * Decides what an account's avatar shows from its photo text and name. Both setters emit one
 * shared signal; kind() classifies the photo by its prefix, and imageUrl() follows that choice.
 * Nothing is cached: an inline photo is decoded again on each call to kind() or imageUrl().
 */
#include "UserAvatarSource.h"

#include "InlineImageProvider.h"

namespace zentu {

void UserAvatarSource::setPhoto(const QString &photo) {
    if (photo == m_photo) {
        return;
    }
    m_photo = photo;
    emit changed();
}

void UserAvatarSource::setName(const QString &name) {
    if (name == m_name) {
        return;
    }
    m_name = name;
    emit changed();
}

QString UserAvatarSource::initialOf(const QString &name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        return QStringLiteral("U");
    }
    // A whole character, even outside the Basic Multilingual Plane.
    const qsizetype length = trimmed.at(0).isHighSurrogate() && trimmed.size() > 1 ? 2 : 1;
    // Upper-casing can lengthen the text: "ß" becomes "SS".
    return trimmed.left(length).toUpper();
}

QByteArray UserAvatarSource::inlineBytes(const QString &photo) {
    if (!photo.startsWith(QLatin1String("data:"))) {
        return {};
    }
    const qsizetype comma = photo.indexOf(QLatin1Char(','));
    const QString payload = comma < 0 ? photo : photo.mid(comma + 1);
    // Strict decoding: one illegal character gives an empty result, and kind() then falls back to
    // the initial.
    const auto decoded =
        QByteArray::fromBase64Encoding(payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

UserAvatarSource::Kind UserAvatarSource::kind() const {
    if (m_photo.isEmpty()) {
        return Kind::Initials;
    }
    if (m_photo.startsWith(QLatin1String("data:"))) {
        return inlineBytes(m_photo).isEmpty() ? Kind::Initials : Kind::Inline;
    }
    if (m_photo.startsWith(QLatin1String("http://")) ||
        m_photo.startsWith(QLatin1String("https://"))) {
        return Kind::Network;
    }
    // Other text, such as a bare file path, counts as no photo.
    return Kind::Initials;
}

QUrl UserAvatarSource::imageUrl() const {
    switch (kind()) {
    case Kind::Inline:
        return InlineImageProvider::urlFor(inlineBytes(m_photo));
    case Kind::Network:
        return QUrl(m_photo);
    case Kind::Initials:
        break;
    }
    return {};
}

} // namespace zentu
