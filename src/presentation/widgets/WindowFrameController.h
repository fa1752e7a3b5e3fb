#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zentu {

// Holds the process-wide full-screen flag. The player sets it when it enters or leaves
// full screen; every AppWindowFrame hides or shows its title bar accordingly. Setting it
// does not change the window itself.
class WindowFrameController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isFullScreenNotifier READ isFullScreen NOTIFY isFullScreenNotifierChanged)

public:
    static WindowFrameController *instance();
    static WindowFrameController *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool isFullScreen() const { return m_fullScreen; }
    // Observers are told only when the value actually changes.
    Q_INVOKABLE void setFullScreen(bool value);

signals:
    void isFullScreenNotifierChanged(bool value);

private:
    WindowFrameController() = default;
    bool m_fullScreen = false;
};

} // namespace zentu
