#include "PipWindowHost.h"

#include "LogCategories.h"
#include "MethodChannel.h"
#include "ZentuBuildSettings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zentu {

namespace {

// Waits until the window manager has carried out a change: until the window reports a move,
// resize or change of state after which `done` holds, or until the time is up (a window
// manager may refuse, or change the window otherwise). Only the window's reports count: the
// geometry a window gives right after it was asked for one is the one asked for. Its state
// lives on the heap, shared by the wake-ups, and nothing of the waiting coroutine is touched
// after it is resumed: it may finish, and free this awaiter, inside the change that woke it.
class WindowSettled {
public:
    struct Outcome {
        // `done` held after a report of the window.
        bool reached = false;
        // The window reported any change at all.
        bool changed = false;
    };

    WindowSettled(QWindow *window, std::function<bool()> done, std::chrono::milliseconds timeout)
        : m_window(window)
        , m_done(std::move(done))
        , m_timeout(timeout) {}

    [[nodiscard]] bool await_ready() const noexcept { return m_window.isNull(); }

    void await_suspend(std::coroutine_handle<> awaiting) {
        m_state = std::make_shared<State>();
        m_state->awaiting = awaiting;
        m_state->done = m_done;
        auto wake = [state = m_state](bool timedOut) {
            if (state->woken)
                return;
            if (!timedOut) {
                state->outcome.changed = true;
                if (!state->done())
                    return;
                state->outcome.reached = true;
            }
            state->woken = true;
            for (const QMetaObject::Connection &connection : state->connections)
                QObject::disconnect(connection);
            state->awaiting.resume();
        };
        QWindow *window = m_window.data();
        const auto check = [wake] { wake(false); };
        m_state->connections = {
            QObject::connect(window, &QWindow::xChanged, window, check),
            QObject::connect(window, &QWindow::yChanged, window, check),
            QObject::connect(window, &QWindow::widthChanged, window, check),
            QObject::connect(window, &QWindow::heightChanged, window, check),
            QObject::connect(window, &QWindow::windowStateChanged, window, check),
            // A window closed meanwhile never changes again.
            QObject::connect(window, &QObject::destroyed, QCoreApplication::instance(),
                             [wake] { wake(true); }),
        };
        QTimer::singleShot(m_timeout, QCoreApplication::instance(), [wake] { wake(true); });
    }

    Outcome await_resume() const noexcept { return m_state ? m_state->outcome : Outcome{}; }

private:
    struct State {
        std::coroutine_handle<> awaiting;
        std::function<bool()> done;
        std::vector<QMetaObject::Connection> connections;
        Outcome outcome;
        bool woken = false;
    };
    QPointer<QWindow> m_window;
    std::function<bool()> m_done;
    std::chrono::milliseconds m_timeout;
    std::shared_ptr<State> m_state;
};

MethodChannel &channel() {
    return MethodChannel::named(QString::fromUtf8(build::kPipChannel));
}

constexpr Qt::WindowStates kCoveringStates = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

PipWindowHost *PipWindowHost::instance() {
    // Lives until the process ends, like the channel it answers.
    static auto *const s_instance = new PipWindowHost();
    return s_instance;
}

void PipWindowHost::attach(QWindow *window) {
    if (window == m_window)
        return;
    disconnect(m_stateConnection);
    if (m_window && m_saved) {
        const Saved saved = *m_saved;
        restoreOptions(saved);
        m_window->setGeometry(saved.normalGeometry);
        m_window->setWindowStates(saved.states);
    }
    m_saved.reset();
    m_window = window;
    if (m_window)
        m_stateConnection = connect(m_window, &QWindow::windowStateChanged, this,
                                    &PipWindowHost::onWindowStateChanged);
    channel().setAsyncHostHandler([](const QString &method, const QVariant &argument) {
        return instance()->answer(method, argument);
    });
}

QRect PipWindowHost::pipGeometry(const QRect &available, int videoWidth, int videoHeight) {
    if (videoWidth <= 0 || videoHeight <= 0) {
        videoWidth = 16;
        videoHeight = 9;
    }
    const int room = std::max(1, available.width() - 2 * kScreenMargin);
    int width = std::clamp(available.width() / 4, std::min(kMinimumWidth, room), room);
    int height = int(qint64(width) * videoHeight / videoWidth);
    // A tall picture keeps to half the screen's height, narrower.
    const int maxHeight = std::max(1, available.height() / 2);
    if (height > maxHeight) {
        height = maxHeight;
        width = std::max(1, int(qint64(height) * videoWidth / videoHeight));
    }
    return {available.x() + available.width() - kScreenMargin - width,
            available.y() + available.height() - kScreenMargin - height, width, height};
}

QCoro::Task<QVariant> PipWindowHost::answer(QString method, QVariant argument) {
    if (method == u"enterPip") {
        const QVariantMap size = argument.toMap();
        auto change = enter(size.value(u"width"_qs).toInt(), size.value(u"height"_qs).toInt());
        const bool changed = co_await change;
        co_return QVariant(changed);
    }
    if (method == u"exitPip") {
        auto change = leave();
        const bool changed = co_await change;
        co_return QVariant(changed);
    }
    // Nothing else is ours to answer.
    co_return QVariant();
}

QCoro::Task<bool> PipWindowHost::enter(int videoWidth, int videoHeight) {
    QPointer<QWindow> window = m_window;
    if (!window || !window->isVisible() || m_saved || m_changing)
        co_return false;
    m_changing = true;
    Saved saved;
    saved.states = window->windowStates() & kCoveringStates;
    saved.flags = window->flags();
    saved.minimumSize = window->minimumSize();
    saved.maximumSize = window->maximumSize();
    // The geometry to come back to is the normal one, under any maximised or full-screen
    // state; the window manager knows it, so the window goes there first.
    if ((window->windowStates() & (kCoveringStates | Qt::WindowMinimized)) != 0) {
        const QRect covering = window->geometry();
        window->setWindowStates(Qt::WindowNoState);
        WindowSettled normal(
            window, [window, covering] { return !window || window->geometry() != covering; },
            kSettleTime);
        co_await normal;
        if (!window) {
            m_changing = false;
            co_return false;
        }
    }
    saved.normalGeometry = window->geometry();
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        m_changing = false;
        co_return false;
    }
    const QRect target = pipGeometry(screen->availableGeometry(), videoWidth, videoHeight);
    window->setMinimumSize(QSize(1, 1));
    window->setFlags(saved.flags | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setGeometry(target);
    WindowSettled small(
        window, [window, target] { return !window || window->geometry() == target; }, kSettleTime);
    const WindowSettled::Outcome shrunk = co_await small;
    if (!window) {
        m_changing = false;
        co_return false;
    }
    m_changing = false;
    if (!shrunk.changed) {
        // The window manager kept the window as it was: no picture-in-picture.
        qCWarning(lcWindow) << "picture-in-picture: the window did not change";
        window->setGeometry(saved.normalGeometry);
        restoreOptions(saved);
        window->setWindowStates(saved.states);
        co_return false;
    }
    m_saved = saved;
    emit pipChanged(true);
    co_return true;
}

QCoro::Task<bool> PipWindowHost::leave() {
    QPointer<QWindow> window = m_window;
    if (!window || !m_saved || m_changing)
        co_return false;
    m_changing = true;
    const Saved saved = *m_saved;
    window->setGeometry(saved.normalGeometry);
    restoreOptions(saved);
    WindowSettled normal(
        window,
        [window, target = saved.normalGeometry] { return !window || window->geometry() == target; },
        kSettleTime);
    co_await normal;
    if (window && (saved.states & kCoveringStates) != 0) {
        window->setWindowStates(saved.states);
        WindowSettled covering(
            window,
            [window, normal = saved.normalGeometry] {
                return !window || window->geometry() != normal;
            },
            kSettleTime);
        co_await covering;
    }
    m_changing = false;
    m_saved.reset();
    emit pipChanged(false);
    co_return true;
}

void PipWindowHost::restoreOptions(const Saved &saved) {
    if (!m_window)
        return;
    m_window->setFlags(saved.flags);
    m_window->setMinimumSize(saved.minimumSize);
    m_window->setMaximumSize(saved.maximumSize);
}

void PipWindowHost::onWindowStateChanged(Qt::WindowState state) {
    // Our own changes are awaited where they are made.
    if (!m_saved || m_changing)
        return;
    if ((Qt::WindowStates(state) & kCoveringStates) == 0)
        return;
    // The window manager maximised or full-screened the small window: it is a normal
    // window again, where the window manager put it.
    const Saved saved = *m_saved;
    m_saved.reset();
    restoreOptions(saved);
    emit pipChanged(false);
    channel().notifyApp(QStringLiteral("onPipModeChanged"), false);
}

} // namespace zentu
