#pragma once

#include <string>
#include <string_view>

namespace Loomkit::Utils::Store {

// The store page of an application, opened by rating prompts and cross-promotion.
class StoreURL {
public:
    static constexpr std::string_view STORE_URL_PREFIX = "market://details?id=";

    static std::string GetStoreURL(std::string_view bundleID) {
        return std::string(STORE_URL_PREFIX) + std::string(bundleID);
    }
};

} // namespace Loomkit::Utils::Store
