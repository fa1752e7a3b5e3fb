#pragma once

#include <QString>

#include <chrono>

namespace zentu {

// Test-only switches: point the client at a loopback server and shorten its time-outs so
// time-out cases finish quickly. Nothing in the shipped program includes this header.
class ApiConstantsTesting {
public:
    ApiConstantsTesting() = delete;

    static void setBaseUrl(const QString &baseUrl);
    static void setRequestTimeout(std::chrono::milliseconds timeout);
    static void setDeviceReportTimeout(std::chrono::milliseconds timeout);
    // Back to the built-in values.
    static void reset();
};

} // namespace zentu
