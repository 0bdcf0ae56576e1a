/*
 * A plain spec in metres and degrees becomes JSON, the JSON becomes text, and the engine's
 * template reader builds the objects from that text. Kinds travel separately: MakeKind creates one
 * in the asset database and the template refers to it by name alone, so a kind has to exist before
 * the character that names it. Spawn joins the two halves and hands back the controller inside the
 * new hierarchy. Objects in a template refer to each other by path below the root, so the names
 * given to children and the paths written into fields must agree.
 */
#pragma once
// Characters built from template text for the character tests: a kind of known speeds, an optional
// spline path with stop points, and the character itself with its animators, so a test states its
// geometry in metres and steps time by hand.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "_Game/Scripts/GamePlay/NPC/NpcDataSO.h"
#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"
#include "engine/core/Math.h"
#include "engine/data/DataAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateFile.h"
#include "engine/scene/Transform.h"
#include "tests/_Game/support/GameTestWorld.h"

namespace npctest {

using engine::Vector3;
using Json = nlohmann::ordered_json;

inline Json Point(Vector3 p) {
    return Json::array({p.x, p.y, p.z});
}

// Knots and stops share one set of coordinates: CharacterTemplate gives no position to the root,
// Path or Stops, so nothing shifts one against the other. Without stops the Stops object is still
// written, only with no children.
struct PathSpec {
    std::vector<Vector3> Knots;
    bool Closed = false;
    std::vector<Vector3> Stops;
};

// Designated initialisers must follow declaration order, so moving a field here can stop the
// tests' Spawn({.Name = ..., .Position = ...}) calls from compiling.
struct CharacterSpec {
    std::string Name = "Npc";
    Vector3 Position;
    float Yaw = 0;  // degrees about the world's up
    std::string Kind = "walker_kind";
    std::optional<PathSpec> Path;
};

// An extra shown during some emojis: hidden until then.
inline Json Extra(const char* name) {
    return {{"name", name},
            {"active", false},
            {"components",
             Json::array({{{"type", "Animator"}, {"fields", {{"controller", "npc_extra_controller"}}}}})}};
}

// The template text of one character (and its path, when it has one) as a level would author it.
inline Json CharacterTemplate(const CharacterSpec& spec) {
    Json children = Json::array();
    if (spec.Path) {
        Json stops = Json::array();
        for (std::size_t i = 0; i < spec.Path->Stops.size(); ++i)
            stops.push_back({{"name", "Stop" + std::to_string(i)}, {"position", Point(spec.Path->Stops[i])}});
        Json knots = Json::array();
        for (Vector3 k : spec.Path->Knots) knots.push_back(Point(k));
        // Path is a sibling of the character and not its child, so the spline stays put while the
        // character walks along it.
        children.push_back(
            {{"name", "Path"},
             {"components", Json::array({{{"type", "SplineContainer"},
                                          {"fields", {{"knots", knots}, {"closed", spec.Path->Closed}}}},
                                         {{"type", "NpcPathController"},
                                          {"fields",
                                           {{"_spline", {{"object", "Path"}}},
                                            {"_pointContainerTf", {{"object", "Path/Stops"}}}}}}})},
             {"children", Json::array({{{"name", "Stops"}, {"children", stops}}})}});
    }
    // References start with the character's own name because paths begin below the root: for "A"
    // the face is "A/Body/Face".
    const std::string n = spec.Name;
    Json controller = {{"_npcData", spec.Kind},
                       {"_npcAnimController", {{"object", n}}},
                       {"_topHolder", {{"object", n + "/Top"}}},
                       {"_faceAnimController", {{"object", n + "/Body/Face"}}},
                       {"_boxingAnimator", {{"object", n + "/Boxing"}}},
                       {"_evilTransformAniamtor", {{"object", n + "/EvilTransform"}}},
                       {"_evilWeaponAnimator", {{"object", n + "/EvilWeapon"}}}};
    // Added afterwards so that a character without a path has no such key, instead of a reference
    // to an object that was not written.
    if (spec.Path) controller["_npcPathController"] = {{"object", "Path"}};
    children.push_back(
        {{"name", n},
         {"position", Point(spec.Position)},
         {"rotation", Json::array({0, spec.Yaw, 0})},
         {"components", Json::array({{{"type", "NpcVeskaController"}, {"fields", controller}},
                                     {{"type", "NPCAnimController"},
                                      {"fields",
                                       {{"_bodyAnimator", {{"object", n + "/Body"}}},
                                        {"_faceAnimator", {{"object", n + "/Body/Face"}}},
                                        {"_normal", {{"object", n + "/Body/Face/Normal"}}}}}}})},
         {"children",
          Json::array(
              {{{"name", "Top"}, {"position", Json::array({0, 2, 0})}},
               Extra("Boxing"),
               Extra("EvilTransform"),
               Extra("EvilWeapon"),
               {{"name", "Body"},
                {"components",
                 Json::array({{{"type", "Animator"}, {"fields", {{"controller", "npc_body_controller"}}}}})},
                {"children",
                 Json::array({{{"name", "Face"},
                               {"components",
                                Json::array({{{"type", "Animator"},
                                              {"fields", {{"controller", "npc_face_controller"}}}},
                                             {{"type", "NPCFaceAnimController"},
                                              {"fields", {{"_npcVeskaController", {{"object", n}}}}}}})},
                               {"children", Json::array({{{"name", "Normal"}}})}}})}}})}});
    // Each Spawn gets a root of its own, so two characters' Path objects do not mix, and switching
    // that root off takes the character and its path away together.
    return {{"template", "walker"}, {"root", {{"children", children}}}};
}

class NpcTest : public gametest::GameTest {
protected:
    // A kind that walks at 2 m/s, turns with factor 10 and waits 1 s (0.7 to 1.3 s) at a stop.
    std::shared_ptr<game::NpcDataSO> MakeKind(const std::string& name, Json fields) {
        auto kind = engine::AssetDatabase::Create<game::NpcDataSO>(name);
        Json all = {{"_moveSpeed", 2.0}, {"_angularSpeed", 10.0}, {"_stopDuration", 1.0}};
        // Given fields replace defaults key by key: {"_moveSpeed", 0.4} still leaves the angular
        // speed at 10 and the wait at 1 s.
        for (auto& [k, v] : fields.items()) all[k] = v;
        kind->ReadFields(all);
        return kind;
    }
    std::shared_ptr<game::NpcDataSO> Kind() {
        // GoogleTest builds a new fixture for every test, so this makes the default kind once per
        // test, however many characters use it.
        if (!_kind) _kind = MakeKind("walker_kind", Json::object());
        return _kind;
    }

    // Builds the character in the booted world; it wakes at once and starts in the next frame.
    game::NpcVeskaController& Spawn(const CharacterSpec& spec) {
        if (spec.Kind == "walker_kind") Kind();
        auto recipe = engine::TemplateFiles::Read(CharacterTemplate(spec).dump(), "walker.json");
        engine::GameObject& root = engine::Instantiate(recipe);
        // Dereferenced without a check because CharacterTemplate always writes this component. The
        // world owns the character, so the reference must not be used after that world is
        // replaced.
        return *root.GetComponentInChildren<game::NpcVeskaController>();
    }

    static Vector3 Position(const game::NpcVeskaController& npc) { return npc.GetTransform().Position(); }

    std::shared_ptr<game::NpcDataSO> _kind;
};

}  // namespace npctest
