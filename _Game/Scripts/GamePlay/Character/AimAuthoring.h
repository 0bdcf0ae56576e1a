#pragma once
// Makes the player's aim authorable: the aim setting's data-asset type, the animator assets the bows
// use, and the component types the character, bow, projectile and hit-effect templates carry (with
// the engine components they refer to: virtual cameras, animators, trails, sphere colliders and
// particle systems). Call before loading asset folders and template files; calling it again changes
// nothing.
namespace game {

void RegisterAimTypes();

}  // namespace game
