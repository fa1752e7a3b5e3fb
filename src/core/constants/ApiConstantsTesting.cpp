/*
 * Fills the three static overrides in ApiConstants, which it reaches as a friend of that class. A
 * value set here lasts for the whole process until reset empties all three, so one test's setting
 * reaches the next.
 */
#include "ApiConstantsTesting.h"

#include "ApiConstants.h"

namespace zentu {

void ApiConstantsTesting::setBaseUrl(const QString &baseUrl) {
    ApiConstants::s_baseUrlOverride = baseUrl;
}

void ApiConstantsTesting::setRequestTimeout(std::chrono::milliseconds timeout) {
    ApiConstants::s_requestTimeoutOverride = timeout;
}

void ApiConstantsTesting::setDeviceReportTimeout(std::chrono::milliseconds timeout) {
    ApiConstants::s_deviceReportTimeoutOverride = timeout;
}

void ApiConstantsTesting::reset() {
    ApiConstants::s_baseUrlOverride.reset();
    ApiConstants::s_requestTimeoutOverride.reset();
    ApiConstants::s_deviceReportTimeoutOverride.reset();
}

} // namespace zentu
