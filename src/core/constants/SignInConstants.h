#pragma once

#include <QString>

namespace zentu {

// The service's sign-in addresses shown and encoded by the sign-in page, fixed when the
// program is built (ZentuBuildSettings.h).
class SignInConstants {
public:
    SignInConstants() = delete;

    // The service's Telegram bot, without a leading "@" (texts write it as "@" + handle).
    static QString telegramBotHandle();
    // The bot's link: what the QR code holds when no sign-in session could be created.
    static QString telegramBotLink();
    // The web page where a viewer confirms a TV activation code.
    static QString webActivationUrl();
};

} // namespace zentu
