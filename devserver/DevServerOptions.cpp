/*
 * Turns the command line into a DevServerOptions value, or into a message to print when the
 * program should not start. parse() starts from defaults, including the data directory worked out
 * from the environment and the client key of the build, and lets each argument override one field.
 * It stops at the first help, unknown or invalid argument, and usage() supplies the text for
 * several of those cases.
 */
#include "DevServerOptions.h"

#include "ZentuBuildSettings.h"

#include <charconv>
#include <cstdlib>

namespace zentu::devserver {

// Tries XDG_DATA_HOME, then HOME, then a directory relative to the working directory. A variable
// set to an empty string counts as unset; otherwise the result would be a path directly under the
// root.
std::string DevServerOptions::defaultDataDir() {
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/zentu-devserver";
    if (const char *home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/zentu-devserver";
    return "./zentu-devserver-data";
}

// Built on each call, so the data directory shown is the one this environment would really use.
std::string DevServerOptions::usage() {
    return "Usage: zentu-devserver [options]\n"
           "  --host ADDR            address to listen on (default 127.0.0.1); any other than\n"
           "                         a loopback address lets anyone who reaches it sign in as\n"
           "                         the demo account\n"
           "  --port N               port to listen on, 0 for any free port (default 8787)\n"
           "  --data-dir DIR         database, media and artwork cache (default " +
           defaultDataDir() +
           ")\n"
           "  --client-key KEY       X-API-Token expected on /api routes (default: the build's)\n"
           "  --media-profile P      full (1080p/720p clips), tiny (few-second small clips for\n"
           "                         tests) or small (small clips as long as full ones)\n"
           "  --no-prepare-media     encode clips only when first requested\n"
           "  --clip-wait SECONDS    how long a request waits for a clip being made (default "
           "30)\n"
           "  --help                 show this text\n";
}

std::optional<DevServerOptions> DevServerOptions::parse(const std::vector<std::string> &args,
                                                        std::string &message) {
    DevServerOptions options;
    // Filled in before the loop so that arguments can replace them; the struct itself leaves these
    // two empty.
    options.dataDir = defaultDataDir();
    options.clientKey = build::kClientKey;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Takes the argument after the current one and advances i, so the loop does not read it
        // again as an option. The value is taken as it stands, even if it begins with dashes. On
        // null, message is already filled and the caller only has to return.
        auto value = [&]() -> const std::string * {
            if (i + 1 >= args.size()) {
                message = "Missing value for " + arg + "\n" + usage();
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            message = usage();
            return std::nullopt;
        } else if (arg == "--host") {
            const auto *v = value();
            if (!v)
                return std::nullopt;
            options.host = *v;
        } else if (arg == "--port") {
            const auto *v = value();
            if (!v)
                return std::nullopt;
            int port = -1;
            const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), port);
            // Checking end rejects trailing text: "80x" parses as 80 but stops before the x.
            // "70000" parses whole and fails the range check, and 0 is allowed because it asks for
            // any free port.
            if (ec != std::errc() || end != v->data() + v->size() || port < 0 || port > 65535) {
                message = "Invalid port: " + *v + "\n";
                return std::nullopt;
            }
            options.port = port;
        } else if (arg == "--data-dir") {
            const auto *v = value();
            if (!v)
                return std::nullopt;
            options.dataDir = *v;
        } else if (arg == "--client-key") {
            const auto *v = value();
            if (!v)
                return std::nullopt;
            options.clientKey = *v;
        } else if (arg == "--media-profile") {
            const auto *v = value();
            if (!v)
                return std::nullopt;
            // Checked here so that a misspelt profile stops the start instead of reaching the
            // MediaLibrary.
            if (*v != "full" && *v != "tiny" && *v != "small") {
                message = "Unknown media profile: " + *v + " (full, tiny or small)\n";
                return std::nullopt;
            }
            options.mediaProfile = *v;
        } else if (arg == "--clip-wait") {
            const auto *v = value();
            if (!v)
                return std::nullopt;
            // Parses straight into the options; a rejected value goes no further, because nullopt
            // is returned in their place.
            const auto [end, ec] =
                std::from_chars(v->data(), v->data() + v->size(), options.clipWaitSeconds);
            if (ec != std::errc() || end != v->data() + v->size() || options.clipWaitSeconds < 0 ||
                options.clipWaitSeconds > 3600) {
                message = "Invalid clip wait: " + *v + " (0 to 3600 seconds)\n";
                return std::nullopt;
            }
        } else if (arg == "--no-prepare-media") {
            options.prepareMedia = false;
        } else {
            // Also reached by plain words without dashes, as there are no positional arguments.
            message = "Unknown option: " + arg + "\n" + usage();
            return std::nullopt;
        }
    }
    // When an option is repeated, the last value wins.
    return options;
}

} // namespace zentu::devserver
