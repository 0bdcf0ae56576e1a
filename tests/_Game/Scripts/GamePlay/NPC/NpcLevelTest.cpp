// The authored characters: their kinds cover every emoji, the first level's characters walk their
// paths at their kinds' speeds, their faces and effects follow the presentation rules, and a
// projectile-like trigger that reaches one's body is reported once, after the physics step.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "_Game/Scripts/GamePlay/Emoji/EmojiListDataSO.h"
#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "tests/_Game/support/GameTestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr double Dt = 1.0 / 60;

// Boots the game in SetUp and leaves the level to the tests, which call Level() for a fresh
// instance. The lookups by name throw when nothing matches, so a test ends with the missing name
// in its message instead of going on with a null.
class NpcLevelTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        BootEmpty();
    }
    GameObject& Level() {
        auto level = engine::TemplateLibrary::Find("level_2");
        EXPECT_TRUE(level);
        return engine::Instantiate(level);
    }
    static NpcVeskaController& Npc(GameObject& level, const std::string& name) {
        for (NpcVeskaController* npc : level.GetComponentsInChildren<NpcVeskaController>())
            if (npc->GetGameObject().Name() == name) return *npc;
        throw std::runtime_error("no character " + name);
    }
    // The object at a slash-separated path of child names below root.
    static GameObject& At(GameObject& root, const std::string& path) {
        engine::Transform* node = &root.GetTransform();
        std::size_t from = 0;
        // The bound is inclusive so that the last name, which has no slash after it, ends the
        // loop: for "a/b" the name a moves from to 2, then find gives npos, min cuts it to 3, b is
        // read and from becomes 4, past the size. An empty path still makes one turn and looks for
        // a child with an empty name.
        while (from <= path.size()) {
            const std::size_t to = std::min(path.find('/', from), path.size());
            const std::string name = path.substr(from, to - from);
            engine::Transform* next = nullptr;
            for (std::size_t i = 0; i < node->ChildCount() && !next; ++i)
                if (node->GetChild(i).GetGameObject().Name() == name) next = &node->GetChild(i);
            if (!next) throw std::runtime_error("no object " + path);
            node = next;
            from = to + 1;
        }
        return node->GetGameObject();
    }
    static std::vector<std::shared_ptr<EmojiDataSO>> Emojis() {
        return engine::AssetDatabase::FindAll<EmojiDataSO>();
    }
};

TEST_F(NpcLevelTest, EveryKindHasASettingForEachOfTheSevenEmojisAndEveryNameItSetsIsATrigger) {
    const auto kinds = engine::AssetDatabase::FindAll<NpcDataSO>();
    // Both counts are asserted first because the loops below would pass without checking anything
    // if a search of the asset database came back empty.
    ASSERT_EQ(kinds.size(), 3u);
    ASSERT_EQ(Emojis().size(), 7u);
    GameObject& level = Level();
    NPCAnimController& anim = *Npc(level, "Npc1").AnimController();
    for (const auto& kind : kinds) {
        for (const auto& emoji : Emojis()) {
            SCOPED_TRACE(kind->Name() + " " + emoji->Name());
            const NpcEmojiSettingData& setting = kind->NpcEmojiSettingInfo().GetEmojiSettingData(emoji);
            EXPECT_EQ(setting.NpcEmojiType, emoji);
            EXPECT_TRUE(setting.Sprite);
            EXPECT_GT(setting.Duration, 1.0f);
            // A new capture for each emoji keeps the count to this one pair of kind and emoji. It
            // has to exist before the first SetAnimName, since a logged warning is the sign looked
            // for of a name that is no trigger.
            engine::LogCapture log;
            anim.SetAnimName(emoji->EmojiAnimationName());
            for (const auto* list : {&setting.AnimReactToMaleMaleCouple, &setting.AmimReactToFemaleMaleCouple,
                                     &setting.AnimReactToFemaleFemaleCouple})
                for (const std::string& name : *list) anim.SetAnimName(name);
            EXPECT_EQ(log.Count(engine::LogKind::Warning), 0u) << "an animation name that is no trigger";
        }
        for (auto* sound : {&kind->KissSound, &kind->FightSound, &kind->AngrySound, &kind->BgEvilSound,
                            &kind->BgHiphopSound, &kind->CrySound, &kind->CrySoundBig, &kind->LaughterSound,
                            &kind->VimitSound})
            EXPECT_TRUE(*sound) << kind->Name();
    }
}

TEST_F(NpcLevelTest, AKindWithoutASettingForAnEmojiIsAnErrorNamingTheEmoji) {
    NpcEmojiSettingInfo info;
    info.NpcEmojiSettingDataList.push_back({});  // an entry without an emoji matches nothing
    const auto happy = engine::AssetDatabase::Find<EmojiDataSO>("emoji_happy");
    try {
        info.GetEmojiSettingData(happy);
        ADD_FAILURE() << "expected a failure";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("emoji_happy"), std::string::npos) << e.what();
    }
    // The list does hold an entry whose emoji was never set, so a plain comparison would pair it
    // with null. The lookup must throw instead of returning that blank setting.
    EXPECT_THROW(info.GetEmojiSettingData(nullptr), engine::InvalidOperationError);
}

TEST_F(NpcLevelTest, TheFirstLevelsCharactersWalkTheirPathsAtTheirKindsSpeed) {
    GameObject& level = Level();
    const auto characters = level.GetComponentsInChildren<NpcVeskaController>();
    ASSERT_EQ(characters.size(), 6u);
    std::map<std::string, Vector3> start;
    for (auto* npc : characters) start[npc->GetGameObject().Name()] = npc->GetTransform().Position();

    // Long enough for every approach to end; then each path character is on its path.
    _world->Simulate(12.0, Dt);
    std::map<std::string, float> fastest;
    std::map<std::string, int> moving;
    // 2400 frames of 1/60 s are 40 s, stepped singly so that the move of each frame can be
    // measured. Map entries begin at zero on first use, so a character that never moves ends with
    // a fastest step and a count of 0.
    for (int frame = 0; frame < 2400; ++frame) {
        std::map<std::string, Vector3> before;
        for (auto* npc : characters) before[npc->GetGameObject().Name()] = npc->GetTransform().Position();
        _world->StepFrames(1, Dt);
        for (auto* npc : characters) {
            const std::string& name = npc->GetGameObject().Name();
            const float step = Vector3::Distance(before[name], npc->GetTransform().Position());
            fastest[name] = std::max(fastest[name], step);
            if (step > 0) ++moving[name];
        }
    }
    for (auto* npc : characters) {
        const std::string& name = npc->GetGameObject().Name();
        SCOPED_TRACE(name);
        NpcPathController* path = npc->PathController();
        if (!path) {
            EXPECT_EQ(npc->GetTransform().Position(), start[name]) << "no path: it stays at home";
            continue;
        }
        Vector3 nearest;
        float t = 0;
        EXPECT_TRUE(path->IsOnPath(npc->GetTransform().Position(), nearest, t));
        // Metres in one frame: a speed of 1.2 would give 0.02, with a 1% band of 0.0002. The
        // largest step is compared and not the average, because stops pull an average down, while
        // a single jump would push the largest step out of the band.
        const float perFrame = npc->NpcDataSo()->MoveSpeed() * static_cast<float>(Dt);
        EXPECT_NEAR(fastest[name], perFrame, 0.01f * perFrame);
        // 1800 of 2400 frames is 30 of the 40 s; the upper bound demands at least one frame at
        // rest.
        EXPECT_GT(moving[name], 1800) << "it walks most of the time, stopping now and then";
        EXPECT_LT(moving[name], 2400);
    }
}

TEST_F(NpcLevelTest, EmojiFacesShowOnlyForTheirEmojiAndWalkOrStopBringsThePlainFaceBack) {
    GameObject& level = Level();
    NpcVeskaController& npc = Npc(level, "Npc1");
    NPCAnimController& anim = *npc.AnimController();
    GameObject& normal = *anim.Normal();
    auto mesh = [&](const char* face) {
        return At(level, std::string("Npc1/Body/EmojiFace/") + face + "/Mesh").ActiveSelf();
    };
    anim.SetAnimName("angry");
    EXPECT_FALSE(normal.ActiveSelf());
    EXPECT_TRUE(mesh("AngryFace"));
    anim.SetAnimName("cry");  // another emoji with face meshes: only its own show
    EXPECT_TRUE(mesh("CryFace"));
    EXPECT_FALSE(mesh("AngryFace"));
    anim.SetAnimName("happy");  // no face meshes: the plain face, the others left as they were
    EXPECT_TRUE(normal.ActiveSelf());
    EXPECT_TRUE(mesh("CryFace"));
    EXPECT_FALSE(anim.GetEmojiFaceAnimController()->Enable("Angry")) << "names match exactly";
    // CryFace is still showing from an earlier call, so this proves that Stop clears a leftover
    // emoji face as well as keeping the plain one on.
    anim.Stop();
    EXPECT_TRUE(normal.ActiveSelf());
    EXPECT_FALSE(mesh("CryFace"));
    anim.SetAnimName("react_shock");  // a reaction right after a stop: the plain face only
    EXPECT_TRUE(normal.ActiveSelf());
    for (const char* face : {"AngryFace", "CryFace", "ClownFace", "EvilFace"})
        EXPECT_FALSE(mesh(face)) << face;
    anim.SetCouple(true);
    EXPECT_TRUE(anim.BodyAnimator()->GetBool("couple"));
    EXPECT_TRUE(anim.FaceAnimator()->GetBool("couple"));
    anim.SetAnimName("evil");
    anim.Walk();
    EXPECT_TRUE(normal.ActiveSelf());
    EXPECT_FALSE(mesh("EvilFace"));
}

TEST_F(NpcLevelTest, ACryEventPlaysItsEffectOnlyWhileAHitShowsButACoupleCryAlways) {
    GameObject& level = Level();
    auto& face = *At(level, "Npc1/Body/Face").GetComponent<NPCFaceAnimController>();
    _world->StepFrames(2, Dt);
    // The precondition of the first check: DoCry is held back while no hit emoji is showing, so
    // the character must not be in one when the event arrives.
    ASSERT_FALSE(Npc(level, "Npc1").IsInEmoji());
    face.ReceiveAnimationEvent("DoCry");
    EXPECT_FALSE(face.CryParticle()->IsPlaying());
    face.ReceiveAnimationEvent("CryCouple");
    EXPECT_TRUE(face.CryParticle()->IsPlaying());
    face.ReceiveAnimationEvent("DoVomit");
    EXPECT_TRUE(face.VomitParticle()->IsPlaying());
    face.StopParticles();
    _world->Simulate(1.1, Dt);  // stopped effects let their particles die out
    EXPECT_FALSE(face.CryParticle()->IsPlaying());
    EXPECT_FALSE(face.VomitParticle()->IsPlaying());
}

// Hears the projectile's trigger contacts, noting where the projectile stood when told.
class ProjectileProbe : public engine::Behaviour, public engine::ContactReceiver {
public:
    // The three lists grow together, so the same index in each describes one contact. The position
    // is read inside the call because the projectile moves on in later steps.
    void OnTriggerEnter(engine::Collider& other) override {
        Hits.push_back(&other);
        At.push_back(GetTransform().Position());
        Steps.push_back(engine::Time::FrameCount());
    }
    std::vector<engine::Collider*> Hits;
    std::vector<Vector3> At;
    std::vector<std::int64_t> Steps;
};

TEST_F(NpcLevelTest, AProjectileThatReachesACharacterFallsAsTheClosedFormSaysAndIsReportedOnceAfterTheStep) {
    GameObject& level = Level();
    NpcVeskaController& npc = Npc(level, "Npc5");  // stands at home, (15, 0, -5)
    auto* body = npc.GetGameObject().GetComponent<engine::CapsuleCollider>();
    ASSERT_TRUE(body);
    // The float 0.02f is widened, which is not quite the double 0.02. The formula below counts
    // frames as physics steps, so it holds only while one frame runs exactly one step.
    const double dt = static_cast<double>(0.02f);  // one frame, one fixed step
    _world->StepFrames(2, dt);

    // As the aim's projectile flies: mass 1, gravity, no damping, no turning, launched by a velocity
    // change, lifted by 7.5 every step.
    GameObject& projectile = GameObject::Create("projectile");
    // This is 4 m short of the character. At 5 m/s it covers 0.1 m a step and touches once the
    // centres are 0.4 m apart along z, after about 36 steps; it has then dropped some 0.6 m, to a
    // height near 0.9.
    projectile.GetTransform().SetPosition({15, 1.5f, -9});
    auto& sphere = projectile.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.1f);
    sphere.SetIsTrigger(true);
    auto& rigidbody = projectile.AddComponent<engine::Rigidbody>();
    rigidbody.SetAngularDamping(0);
    rigidbody.SetFreezeRotation(true);
    projectile.AddComponent<engine::ConstantForce>().SetForce(Vector3::Up() * 7.5f);
    auto& probe = projectile.AddComponent<ProjectileProbe>();
    // VelocityChange adds 5 m/s whatever the mass is. Given before the first flight step, it makes
    // the speed along z the same throughout the flight, which the formula for z relies on.
    rigidbody.AddForce({0, 0, 5}, engine::ForceMode::VelocityChange);

    const std::int64_t launched = engine::Time::FrameCount();
    // Stops at the first frame with a report. 100 steps would carry the projectile 10 m, well past
    // the character, so a miss ends at the assert below instead of running on.
    for (int i = 0; i < 100 && probe.Hits.empty(); ++i) _world->StepFrames(1, dt);
    ASSERT_EQ(probe.Hits.size(), 1u);
    EXPECT_EQ(probe.Hits[0], body);
    // Each step: v += (g + 7.5) dt, then p += v dt, so after n steps
    // y = y0 + a dt^2 n (n + 1) / 2 and z = z0 + 5 n dt.
    const double n = static_cast<double>(probe.Steps[0] - launched);
    // The net acceleration at mass 1, gravity less the constant lift: -2.31 m/s per second.
    const double a = -9.81f + 7.5f;
    EXPECT_NEAR(probe.At[0].y, 1.5 + a * dt * dt * n * (n + 1) / 2, 1e-3);
    EXPECT_NEAR(probe.At[0].z, -9 + 5 * n * dt, 1e-3);
    // Reported after the step that made the overlap: the probe stood already inside reach.
    EXPECT_LT(std::abs(probe.At[0].z - (-5.0f)), 0.3f + 0.1f + 5 * dt);
    // Together the two bounds put the projectile between -5.4 and -4.5 along z. It must already be
    // within reach, so a report made from a position before the overlap, such as -5.45, would
    // fail.
    EXPECT_GT(probe.At[0].z, -5.0f - 0.3f - 0.1f);
    _world->StepFrames(10, dt);
    EXPECT_EQ(probe.Hits.size(), 1u) << "still inside: no second report";
}

}  // namespace
}  // namespace game
