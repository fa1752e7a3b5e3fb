/*
 * Reaches into the process-wide ApiService to swap its token store or empty its caption cache
 * between tests.
 */
#include "ApiServiceTesting.h"

#include "ApiService.h"
#include "TokenStore.h"

namespace zentu {

void ApiServiceTesting::setTokenStore(std::unique_ptr<TokenStore> store) {
    ApiService::instance()->m_tokenStore = std::move(store);
}

void ApiServiceTesting::clearCaptionCache() {
    ApiService::instance()->_captionCache.clear();
}

} // namespace zentu
