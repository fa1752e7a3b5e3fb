/*
 * Builds the addresses for clips and turns them back into clip keys. Stream addresses carry the
 * key as plain text, while download tokens are recomputed from key and secret, so no list of
 * issued tokens is kept. Message links resolve through a table in memory, so telegramAddress()
 * must run for a message before clipForMessage() can find it.
 */
#include "MediaLinks.h"

#include "Crypto.h"
#include "MediaLibrary.h"
#include "ZentuBuildSettings.h"

namespace zentu::devserver {

namespace {
constexpr const char *kStreamPrefix = "zentu://media/";
constexpr size_t kMacLength = 24;
} // namespace

MediaLinks::MediaLinks(std::string secret)
    : m_secret(std::move(secret)) {}

std::string MediaLinks::downloadToken(const std::string &clipKey) const {
    // For c1-720 the HMAC covers "dl:c1-720", and the token is "c1-720." plus the first 24 hex
    // digits.
    return clipKey + "." + Crypto::hmacSha256Hex(m_secret, "dl:" + clipKey).substr(0, kMacLength);
}

std::optional<std::string> MediaLinks::clipForToken(const std::string &token) const {
    const auto dot = token.rfind('.');
    if (dot == std::string::npos)
        return std::nullopt;
    const std::string clipKey = token.substr(0, dot);
    // The whole token is compared in constant time, so the response time does not tell how many
    // characters matched.
    if (!MediaLibrary::isKnown(clipKey) ||
        !Crypto::constantTimeEquals(token, downloadToken(clipKey)))
        return std::nullopt;
    return clipKey;
}

std::string MediaLinks::streamAddress(const std::string &clipKey, const std::string &titleId,
                                      int part) {
    return kStreamPrefix + clipKey + "?title=" + titleId + "&part=" + std::to_string(part);
}

std::optional<std::string> MediaLinks::clipForStreamAddress(const std::string &address) {
    const std::string prefix = kStreamPrefix;
    if (address.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    // Without a "?" the count stays huge after the subtraction, and substr() takes everything up
    // to the end.
    const std::string clipKey = address.substr(prefix.size(), address.find('?') - prefix.size());
    if (!MediaLibrary::isKnown(clipKey))
        return std::nullopt;
    return clipKey;
}

std::string MediaLinks::telegramAddress(int messageId, const std::string &clipKey) {
    // Using a message id again replaces its clip, so ids must be unique across the catalogue.
    m_messages[std::to_string(messageId)] = clipKey;
    return std::string("https://") + build::kTelegramLinkHost + "/c/" + kChannelNumber + "/" +
           std::to_string(messageId);
}

std::optional<std::string> MediaLinks::clipForMessage(const std::string &chatId,
                                                      const std::string &messageId) const {
    if (chatId != kChannelChatId)
        return std::nullopt;
    const auto it = m_messages.find(messageId);
    if (it == m_messages.end())
        return std::nullopt;
    return it->second;
}

std::string MediaLinks::downloadAddress(const std::string &clipKey, const std::string &titleId,
                                        int part) const {
    return "/dl?token=" + downloadToken(clipKey) + "&title=" + titleId +
           "&part=" + std::to_string(part);
}

} // namespace zentu::devserver
