#include "SignInConstants.h"

#include "ZentuBuildSettings.h"

namespace zentu {

QString SignInConstants::telegramBotHandle() {
    // A handle configured as "@Bot" or as "Bot" reads the same on screen.
    QString handle = QString::fromUtf8(build::kTelegramBotHandle).trimmed();
    while (handle.startsWith(u'@'))
        handle.remove(0, 1);
    return handle;
}

QString SignInConstants::telegramBotLink() {
    return QString::fromUtf8(build::kTelegramBotLink);
}

QString SignInConstants::webActivationUrl() {
    return QString::fromUtf8(build::kWebActivationUrl);
}

} // namespace zentu
