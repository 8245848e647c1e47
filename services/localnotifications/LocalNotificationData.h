#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// One reminder handed to the device's notification service: when (a local date and time), its general id
// (pool entry id x 100 + the day it was planned for) and its texts, already translated.
struct LocalNotificationData {
    std::chrono::system_clock::time_point notificationTime;
    std::int32_t generalNotificationID = 0;
    std::string title;
    std::string text;
};
