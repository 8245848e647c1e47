#include "framework/config/AbstractConfig.h"

#include "engine/base/JsonInput.h"

namespace Loomkit::Config {

void AbstractConfig::ApplyJson(std::string_view json) {
    if (json.empty())
        return;
    OrderedJson parsed;
    try {
        parsed = Loom::JsonInput::Parse(json, configID, MAX_JSON_BYTES);
    } catch (const Loom::JsonInputError& error) {
        throw std::invalid_argument(error.what());
    }
    // Written back whole when the new values do not fit, so a half-applied value never stays.
    const OrderedJson before = ToJson();
    try {
        ReadJson(parsed, "$");
    } catch (const std::invalid_argument& error) {
        ReadJson(before, "$");
        throw std::invalid_argument(configID + ": " + error.what());
    }
    OnChanged.Dispatch(*this);
}

} // namespace Loomkit::Config
