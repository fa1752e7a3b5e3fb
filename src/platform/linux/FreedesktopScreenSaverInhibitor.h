#pragma once

#include "ScreenSaverInhibitor.h"

#include <QDBusConnection>
#include <QObject>

#include <optional>

namespace zentu {

// Linux: the freedesktop.org screen-saver interface on the session bus (GNOME, KDE, Xfce
// and the portals answer it). Inhibit hands out a cookie that UnInhibit gives back.
class FreedesktopScreenSaverInhibitor final : public QObject, public ScreenSaverInhibitor {
    Q_OBJECT

public:
    static constexpr const char *kService = "org.freedesktop.ScreenSaver";
    static constexpr const char *kPath = "/org/freedesktop/ScreenSaver";
    static constexpr const char *kInterface = "org.freedesktop.ScreenSaver";

    explicit FreedesktopScreenSaverInhibitor(
        QDBusConnection connection = QDBusConnection::sessionBus());
    ~FreedesktopScreenSaverInhibitor() override;

    void inhibit(const QString &reason) override;
    void release() override;
    [[nodiscard]] bool isInhibiting() const override { return m_wanted; }

signals:
    // For tests: the system's answer to a request arrived (the cookie, or a failure).
    void answered();

private:
    void onInhibitAnswer(std::optional<uint> cookie);
    void sendUnInhibit(uint cookie);

    QDBusConnection m_connection;
    bool m_wanted = false;
    bool m_requestInFlight = false;
    std::optional<uint> m_cookie;
};

} // namespace zentu
