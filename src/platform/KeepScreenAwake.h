#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zentu {

class ScreenSaverInhibitor;

// A QML element that keeps the screen awake while `active` is true and for as long as it
// exists; it lets go when `active` turns false or the element is destroyed.
//
//     KeepScreenAwake { active: videoView.visible }
class KeepScreenAwake : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY reasonChanged)

public:
    explicit KeepScreenAwake(QObject *parent = nullptr);
    // For tests: a given implementation instead of the platform's.
    KeepScreenAwake(std::unique_ptr<ScreenSaverInhibitor> inhibitor, QObject *parent = nullptr);
    ~KeepScreenAwake() override;

    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] QString reason() const { return m_reason; }
    void setReason(const QString &reason);
    [[nodiscard]] bool isInhibiting() const;

signals:
    void activeChanged();
    void reasonChanged();

private:
    std::unique_ptr<ScreenSaverInhibitor> m_inhibitor;
    bool m_active = false;
    QString m_reason;
};

} // namespace zentu
