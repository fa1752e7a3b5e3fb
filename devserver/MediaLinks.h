#pragma once

#include <map>
#include <optional>
#include <string>

namespace zentu::devserver {

// The three kinds of raw part address the catalogue hands out, and the download tokens they
// resolve to. A download token names a clip and carries an HMAC under the server's secret, so
// "/dl?token=" serves only what this server issued and the links stay valid across restarts.
class MediaLinks {
public:
    // The bot form of the demo's private channel ("-100" followed by its number).
    static constexpr const char *kChannelNumber = "1876543210";
    static constexpr const char *kChannelChatId = "-1001876543210";

    explicit MediaLinks(std::string secret);

    std::string downloadToken(const std::string &clipKey) const;
    std::optional<std::string> clipForToken(const std::string &token) const;

    // Kind 1: an address only the stream endpoint understands.
    static std::string streamAddress(const std::string &clipKey, const std::string &titleId,
                                     int part);
    static std::optional<std::string> clipForStreamAddress(const std::string &address);
    // Kind 2: a Telegram private-channel message link, exchanged through POST /token.
    std::string telegramAddress(int messageId, const std::string &clipKey);
    std::optional<std::string> clipForMessage(const std::string &chatId,
                                              const std::string &messageId) const;
    // Kind 3: a relative download link, playable as it is. The title and part make each
    // address unique, because the client keys watch history by raw address.
    std::string downloadAddress(const std::string &clipKey, const std::string &titleId,
                                int part) const;

private:
    std::string m_secret;
    std::map<std::string, std::string> m_messages; // message id -> clip key
};

} // namespace zentu::devserver
