#include "PlayerWindowChanges.h"

#include "PlayerScreen.h"

#include <QCoreApplication>
#include <QTimer>

#include <coroutine>
#include <memory>
#include <utility>

namespace zentu {

namespace {

// Waits for the window's next width change, or for the timeout. Its state lives on the heap,
// shared by the two wake-ups, and nothing of the waiting coroutine is touched after it is
// resumed: the coroutine may finish, and free this awaiter, inside the resize that woke it.
class WidthChangeOrTimeout {
public:
    WidthChangeOrTimeout(QWindow *window, std::chrono::milliseconds timeout)
        : _window(window)
        , _timeout(timeout) {}

    [[nodiscard]] bool await_ready() const noexcept { return _window.isNull(); }

    void await_suspend(std::coroutine_handle<> awaiting) {
        auto state = std::make_shared<State>();
        state->awaiting = awaiting;
        auto wake = [state] {
            if (std::exchange(state->woken, true))
                return;
            QObject::disconnect(state->resized);
            state->awaiting.resume();
        };
        state->resized =
            QObject::connect(_window.data(), &QWindow::widthChanged, _window.data(), wake);
        QTimer::singleShot(_timeout, QCoreApplication::instance(), wake);
    }

    void await_resume() const noexcept {}

private:
    struct State {
        std::coroutine_handle<> awaiting;
        QMetaObject::Connection resized;
        bool woken = false;
    };
    QPointer<QWindow> _window;
    std::chrono::milliseconds _timeout;
};

} // namespace

bool isFullScreenWindow(const QWindow *window) {
    return window && (window->windowStates() & Qt::WindowFullScreen);
}

void setNativeFullScreen(QWindow *window, bool on) {
    if (!window)
        return;
    const Qt::WindowStates states = window->windowStates();
    window->setWindowStates(on ? (states | Qt::WindowFullScreen)
                               : (states & ~Qt::WindowFullScreen));
}

QCoro::Task<std::optional<QString>> changeNativeFullScreen(QPointer<QWindow> window, bool on) {
    if (!window || isFullScreenWindow(window) == on)
        co_return std::nullopt;
    const QSize before = window->size();
    setNativeFullScreen(window, on);
    if (window->isVisible() && window->size() == before) {
        WidthChangeOrTimeout resized(window.data(), PlayerScreen::kFullScreenSettle);
        co_await resized;
    }
    if (!window)
        co_return std::optional<QString>(QString::fromLatin1("the window was closed"));
    co_return std::nullopt;
}

} // namespace zentu
