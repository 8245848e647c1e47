#include "engine/render/Drawing.h"

namespace Loom {

namespace {
std::vector<Drawing*>& Registry() {
    // Never destroyed: scene objects still alive at exit unregister after other statics are gone.
    static auto* drawings = new std::vector<Drawing*>();
    return *drawings;
}
std::uint64_t lastCreation = 0;
} // namespace

Drawing::Drawing() : creation(++lastCreation), index(Registry().size()) {
    Registry().push_back(this);
}

Drawing::~Drawing() {
    // Swap-remove keeps unregistering constant-time when a whole board goes at once.
    auto& drawings = Registry();
    Drawing* last = drawings.back();
    drawings[index] = last;
    last->index = index;
    drawings.pop_back();
}

const std::vector<Drawing*>& Drawing::All() {
    return Registry();
}

} // namespace Loom
