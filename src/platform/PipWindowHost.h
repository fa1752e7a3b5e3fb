#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVariant>
#include <QWindow>

#include <chrono>
#include <optional>

namespace zentu {

// The window host's side of the picture-in-picture channel (PipService is the app's): it
// turns the application window into a small frameless, always-on-top window of about a
// quarter of its screen's width, shaped to the video, in the bottom-right corner of the
// screen it is on, and puts back exactly the geometry and state (normal, maximised, full
// screen) the window had before. Its answers say whether the window really changed. When
// the window leaves the small form by other means (the window manager maximises or
// full-screens it), it gives the window its normal options back and tells the app
// "onPipModeChanged" false.
//
// One host serves the process, attached to the window the app shows; attaching another
// window first returns the previous one to normal.
class PipWindowHost : public QObject {
    Q_OBJECT

public:
    static PipWindowHost *instance();

    // Answers the channel for this window from now on.
    void attach(QWindow *window);
    [[nodiscard]] QWindow *window() const { return m_window; }
    [[nodiscard]] bool isInPip() const { return m_saved.has_value(); }
    // A change of the window is under way.
    [[nodiscard]] bool isChanging() const { return m_changing; }

    // The small window for a video of this size (16:9 when unknown), on `available` (the
    // screen's free area): a quarter of its width, kept between 320 and half its height.
    [[nodiscard]] static QRect pipGeometry(const QRect &available, int videoWidth, int videoHeight);

    // How long the window manager gets to carry out one change.
    static constexpr std::chrono::milliseconds kSettleTime{2000};
    static constexpr int kScreenMargin = 24;
    static constexpr int kMinimumWidth = 320;

signals:
    void pipChanged(bool inPip);

private:
    PipWindowHost() = default;

    struct Saved {
        // The normal (not maximised, not full-screen) geometry, and the state on top of it.
        QRect normalGeometry;
        Qt::WindowStates states;
        Qt::WindowFlags flags;
        QSize minimumSize;
        QSize maximumSize;
    };

    QCoro::Task<QVariant> answer(QString method, QVariant argument);
    QCoro::Task<bool> enter(int videoWidth, int videoHeight);
    QCoro::Task<bool> leave();
    void restoreOptions(const Saved &saved);
    void onWindowStateChanged(Qt::WindowState state);

    QPointer<QWindow> m_window;
    QMetaObject::Connection m_stateConnection;
    std::optional<Saved> m_saved;
    bool m_changing = false;
};

} // namespace zentu
