#pragma once
// Makes the characters authorable: the data-asset types their files use (character kinds, emojis,
// animator controllers and clips, the framework's sound assets) and the component types their
// templates carry (the character and its parts, and the engine components they refer to: animators,
// splines, particle systems, skinned meshes, the body's capsule collider with its "center",
// "isTrigger", "radius", "height" and "direction"). Call before loading asset folders and template files;
// calling it again changes nothing.
namespace game {

void RegisterNpcTypes();

}  // namespace game
