#pragma once
// The HTTP client of this build, for the app: libcurl's on the desktop, the web backend's
// in a WebAssembly build. Each build links exactly one definition.
#include <memory>

#include "platform/http_client.h"

namespace platform {

std::unique_ptr<IHttpClient> CreateHttpClient();

}  // namespace platform
