/*
 * Converts a clip and its volume to and from JSON, storing the clip by name and loading it by that
 * name on reading.
 */
#include "framework/audio/AudioClipData.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioResources.h"

namespace Loomkit::Audio {

using Utils::Structures::OrderedJson;

OrderedJson AudioClipData::WriteJsonValue() const {
    OrderedJson json = OrderedJson::object();
    json["clip"] = clip ? clip->Name() : std::string();
    json["volume"] = Utils::Structures::ToJsonValue(volume);
    return json;
}

void AudioClipData::ReadJsonValue(const OrderedJson& json, const std::string& path) {
    if (!json.is_object())
        Utils::Structures::Detail::Mismatch(path, "an object", json);
    // Both locals start from the current values, so a field the reader leaves untouched keeps its
    // setting.
    std::string name = clip ? clip->Name() : std::string();
    float read = volume;
    Utils::Structures::JsonReader reader(json, path);
    reader("clip", name)("volume", read);
    // The negated range test also rejects NaN, and it runs before either member is changed.
    if (!(read >= 0.0f && read <= 1.0f))
        throw std::invalid_argument(path + ".volume: expected a volume from 0 to 1");
    volume = read;
    if (name.empty())
        clip.reset();
    else if (!clip || clip->Name() != name)
        clip = Loom::AudioResources::Load(name);
}

} // namespace Loomkit::Audio
