#pragma once
// Shows notifications through the desktop's notification service (libnotify, over
// D-Bus). Without a session bus or a running service a show fails and returns false; the
// notification store then keeps the notification and asks again later.
#include <map>
#include <memory>
#include <string>

#include "platform/files/file_notifications.h"

namespace platform {

// The presenter, or null when this build has no libnotify.
std::unique_ptr<INotificationPresenter> CreateDesktopNotificationPresenter(
    const std::string& appName);

}  // namespace platform
