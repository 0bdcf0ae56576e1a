#pragma once
// Moves an object along the line between two marks by an image's fill amount (a marker riding a
// progress bar).
//
// Contract:
// - Late in every frame (LateUpdate, after every component's Update), when objectAttach is set: its
//   scene position = p + (q - p) x (the fill amount of `image` clamped to 0..1), p and q the scene
//   positions of `from` and `to`. Nothing when `from`, `to` or `image` is missing.
// - Swap() exchanges `from` and `to`.
// - Authored fields: "from", "to", "objectAttach" ({"object": path}), "image".
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIImage.h"

namespace engine {
template <typename T>
class FieldList;
}

class ProgressAttachComponent : public engine::Behaviour {
public:
    static void AuthoredFields(engine::FieldList<ProgressAttachComponent>& fields);

    engine::Handle<engine::GameObject> from;
    engine::Handle<engine::GameObject> to;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::GameObject> objectAttach;

    void Swap() { std::swap(from, to); }
    void LateUpdate() override;
};
