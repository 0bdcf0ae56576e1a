#pragma once
// Makes the running level, its levels and panels authorable: the data-asset types (the level list,
// textures, shaders and materials of baked lighting), the game's level, HUD, panel and service
// components, the characters' types (RegisterNpcTypes), and the engine components their templates
// carry (canvases with their UI-layer marker, images, texts, mesh renderers, lights). Call before
// loading asset folders and template files; calling it again changes nothing.
namespace game {

void RegisterLevelTypes();

}  // namespace game
