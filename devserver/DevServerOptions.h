#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zentu::devserver {

// What the command line asked for. Defaults match the app's default build settings, so a bare
// `zentu-devserver` is the peer of a freshly built client.
struct DevServerOptions {
    std::string host = "127.0.0.1";
    int port = 8787;
    std::string dataDir;
    std::string clientKey;
    // "full" makes the 1080p/720p clips of a real run; "tiny" makes few-second, small clips
    // for tests, and "small" small clips as long as the full ones.
    std::string mediaProfile = "full";
    bool prepareMedia = true;
    // How long a request for a clip that is being made waits for it before answering 503.
    int clipWaitSeconds = 30;

    // Parses argv; on a bad or help option returns nullopt and fills `message` with the text
    // to print (usage or error).
    static std::optional<DevServerOptions> parse(const std::vector<std::string> &args,
                                                 std::string &message);
    static std::string defaultDataDir();
    static std::string usage();
};

} // namespace zentu::devserver
