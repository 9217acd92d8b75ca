/*
 * Makes the libcurl client the one that CreateHttpClient() hands out.
 */
#include "platform/curl/curl_http_client.h"
#include "platform/http_backend.h"

namespace platform {

std::unique_ptr<IHttpClient> CreateHttpClient() { return std::make_unique<CurlHttpClient>(); }

}  // namespace platform
