#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// What UserAvatar shows for an account: its photo (an inline "data:" image or a web
// address) or, failing that, the initial of its name.
class UserAvatarSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString photo READ photo WRITE setPhoto NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString initial READ initial NOTIFY changed)
    Q_PROPERTY(Kind kind READ kind NOTIFY changed)
    Q_PROPERTY(QUrl imageUrl READ imageUrl NOTIFY changed)

public:
    enum class Kind { Initials, Inline, Network };
    Q_ENUM(Kind)

    using QObject::QObject;

    [[nodiscard]] const QString &photo() const { return m_photo; }
    void setPhoto(const QString &photo);
    [[nodiscard]] const QString &name() const { return m_name; }
    void setName(const QString &name);

    [[nodiscard]] QString initial() const { return initialOf(m_name); }
    [[nodiscard]] Kind kind() const;
    // Inline: an image://zentuinline address; network: the photo address; else empty.
    [[nodiscard]] QUrl imageUrl() const;

    // The first character of the trimmed name, upper-cased; "U" for a blank name.
    static QString initialOf(const QString &name);
    // The bytes of a "data:" photo (the text after the first comma, or all of it, as
    // Base64), or empty when it does not decode.
    static QByteArray inlineBytes(const QString &photo);

signals:
    void changed();

private:
    QString m_photo;
    QString m_name;
};

} // namespace zentu
