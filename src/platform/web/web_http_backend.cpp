/*
 * Makes the web build's general HTTP client a NoNetworkHttpClient, owned by the caller.
 */
#include "platform/http_backend.h"
#include "platform/web/no_network_http_client.h"

namespace platform {

std::unique_ptr<IHttpClient> CreateHttpClient() { return std::make_unique<NoNetworkHttpClient>(); }

}  // namespace platform
