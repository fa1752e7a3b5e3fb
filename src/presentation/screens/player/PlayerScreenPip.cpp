// Picture-in-picture: the window host shrinks the app into a small always-on-top window and
// back (PipService); the page follows the mode, tells the window frame, and runs the compact
// controls drawn over the small window.
#include "PlayerScreen.h"

#include "LogCategories.h"
#include "PipService.h"
#include "PlayerWindowChanges.h"
#include "WindowFrameController.h"

namespace zentu {

void PlayerScreen::_togglePip() {
    if (_isOpen)
        static_cast<void>(_changePip());
}

QCoro::Task<void> PlayerScreen::_changePip() {
    // One change at a time: P pressed again while the window host works is dropped.
    if (_isChangingPip)
        co_return;
    _isChangingPip = true;
    QPointer<PlayerScreen> self(this);

    if (_isFullscreen) {
        auto change = changeNativeFullScreen(_window, false);
        const std::optional<QString> failure = co_await change;
        WindowFrameController::instance()->setFullScreen(false);
        if (!self)
            co_return;
        if (failure)
            qCWarning(lcPlayer).noquote()
                << QString::fromUtf8("Error al alternar pantalla completa: ") + *failure;
        if (_isOpen) {
            _isFullscreen = false;
            emit controlsChanged();
        }
    }

    if (_isPipMode) {
        // Whatever the host answers, the page is a normal page again.
        auto leave = PipService::exitPip();
        co_await leave;
        WindowFrameController::instance()->setFullScreen(false);
        if (!self)
            co_return;
        _isChangingPip = false;
        if (!_isOpen)
            co_return;
        _setPipMode(false);
        _showFeedback(tr("Ventana normal"));
        co_return;
    }

    auto enter = PipService::enterPip(_videoWidth.value_or(kDefaultPipWidth),
                                      _videoHeight.value_or(kDefaultPipHeight));
    const bool ok = co_await enter;
    if (!self || !_isOpen) {
        // The page closed while the host was shrinking the window: its tear-down saw no
        // picture-in-picture to leave, so the window would stay small and on top over the
        // page below. It comes back here.
        if (ok)
            static_cast<void>(PipService::exitPip());
        if (self)
            _isChangingPip = false;
        co_return;
    }
    _isChangingPip = false;
    if (ok) {
        // The frame shows the page without its title bar in the small window.
        WindowFrameController::instance()->setFullScreen(true);
        _setPipMode(true);
    }
    _showFeedback(ok ? tr("Picture-in-Picture") : tr("PiP no disponible"));
}

void PlayerScreen::_onPipModeChanged(bool inPip) {
    if (!_isOpen || inPip == _isPipMode)
        return;
    // The host changed the mode by itself (the window manager restored the window): the
    // frame is told too, or its title bar would never come back.
    WindowFrameController::instance()->setFullScreen(inPip);
    _setPipMode(inPip);
}

void PlayerScreen::_setPipMode(bool inPip) {
    _isPipMode = inPip;
    _pipControlsTimer.stop();
    _showPipControls = false;
    if (inPip) {
        _showControls = false;
        _hideControlsTimer.stop();
        // Sheets belong to the normal window.
        closeSpeedSheet();
        closeTrackSheet();
    } else {
        _showControls = true;
        _resetHideControlsTimer();
    }
    emit controlsChanged();
}

// --- The compact controls ---

void PlayerScreen::_resetPipControlsTimer() {
    _pipControlsTimer.stop();
    _pipControlsTimer.start();
}

void PlayerScreen::pipPointerEntered() {
    if (!_isOpen || !_isPipMode)
        return;
    if (!_showPipControls) {
        _showPipControls = true;
        emit controlsChanged();
    }
    _resetPipControlsTimer();
}

void PlayerScreen::pipPointerMoved() {
    pipPointerEntered();
}

void PlayerScreen::pipTapped() {
    if (!_isOpen || !_isPipMode)
        return;
    _showPipControls = !_showPipControls;
    emit controlsChanged();
    if (_showPipControls)
        _resetPipControlsTimer();
    else
        _pipControlsTimer.stop();
}

void PlayerScreen::pipSeek(int seconds) {
    if (!_isOpen)
        return;
    _seekRelative(seconds);
    _resetPipControlsTimer();
}

void PlayerScreen::pipTogglePlayPause() {
    if (!_isOpen)
        return;
    _togglePlayPause();
    _resetPipControlsTimer();
}

void PlayerScreen::closeFromPip() {
    if (_isOpen)
        static_cast<void>(_closeFromPip());
}

QCoro::Task<void> PlayerScreen::_closeFromPip() {
    QPointer<PlayerScreen> self(this);
    auto leave = PipService::exitPip();
    co_await leave;
    if (!self || !_isOpen)
        co_return;
    // Left already: the tear-down has nothing more to undo.
    _isPipMode = false;
    goBack();
}

} // namespace zentu
