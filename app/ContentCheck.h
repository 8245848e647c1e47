#pragma once

#include <filesystem>

namespace Loom {

// Reads every content file the game cannot start without (the configuration objects with the
// level packs, the board colour schemes, the generator's parameter sets) once, before the first
// screen, so that broken content ends start-up naming its file even on a first run, before the
// consent notice. Throws the content errors the program reports as "loom: bad content: …".
void CheckContent(const std::filesystem::path& contentFolder);

} // namespace Loom
