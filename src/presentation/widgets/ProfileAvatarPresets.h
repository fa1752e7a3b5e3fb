/*
 * Declares the QML singleton that exposes the avatar presets as a constant list, with lookup by
 * id.
 */
#pragma once

#include "ProfileAvatarPreset.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The avatar preset table for views.
class ProfileAvatarPresets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)
    Q_PROPERTY(qreal iconStrokeWidth READ iconStrokeWidth CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QVariantList presets();
    [[nodiscard]] static qreal iconStrokeWidth() { return ProfileAvatarPreset::kIconStrokeWidth; }
    // The namespace is spelled out because moc records the type name as it is written.
    Q_INVOKABLE [[nodiscard]] static zentu::ProfileAvatarPreset getPresetById(const QString &id);
};

} // namespace zentu
