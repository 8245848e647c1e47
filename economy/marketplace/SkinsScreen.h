#pragma once

namespace Loom {
class SceneObject;
class Image;
} // namespace Loom

namespace Loomkit::Marketplace {

// The marketplace tab: the skins in a grid, each button named "Skin <id>" once it shows its skin.
void BuildMarketplaceTab(Loom::SceneObject& row);
// Makes `background` (the image behind the main interface) follow the tabs: dark on the board's.
void AddFrameworkCamera(Loom::SceneObject& backdrop, Loom::Image& background);

} // namespace Loomkit::Marketplace
