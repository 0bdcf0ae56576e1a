/*
 * Plays the game without a person by driving a single simulated finger through TouchFeed. Step is
 * the entry point: it first records where the characters are and how they move, then advances a
 * small state machine that taps, aims, lifts or waits. When idle it deals with whatever is on top,
 * in order: loading screen, panels, start panel, and then the shot chosen by MakePlan. A shot runs
 * from BeginAim through SteerAim to Release, after which Step judges hit or miss and lets things
 * settle. Planning and aiming both read _seen and _now, so these must be refreshed before either
 * runs.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "_Game/Scripts/GamePlay/Character/MainCharacterController.h"
#include "_Game/Scripts/GamePlay/Character/MainCharacterSettingSO.h"
#include "_Game/Scripts/GamePlay/Emoji/UIEmojiController.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"
#include "_Game/Scripts/GamePlay/Weapon/BulletController.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponController.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponManager.h"
#include "_Game/Scripts/UI/ButtonSelectLanguageController.h"
#include "_Game/Scripts/UI/CanvasBowProgressController.h"
#include "_Game/Scripts/UI/CanvasBowShopController.h"
#include "_Game/Scripts/UI/CanvasGamePlayController.h"
#include "_Game/Scripts/UI/CanvasVictoryController.h"
#include "_Game/Scripts/UI/GameLoadingManager.h"
#include "_Game/Scripts/UI/UITriggerAreaController.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/MobileAdsSdk.h"
#include "engine/ui/UIElement.h"
#include "velmora/Core/Game/Game.h"
#include "velmora/Core/Screen/ScreenExtensions.h"
#include "velmora/Core/UI/ButtonController.h"
#include "velmora/_Game/Ads/Ads.h"

namespace app {

namespace {

using engine::Vector2;
using engine::Vector3;

// fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
// enough. A difference of 370 becomes 10, and -190 becomes 170. Without this the aim could turn
// the long way round when two yaws lie on either side of the seam.
float Wrap180(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// Yaw and pitch (degrees, pitch negative up) of a direction.
Vector2 Angles(Vector3 d) {
    const float length = d.Magnitude();
    if (length <= 0) return {0, 0};
    d = d * (1.0f / length);
    // After the division rounding can leave y a hair beyond 1, for which asin returns NaN, hence
    // the clamp. Direction (1, 0, 1) gives yaw 45 and pitch 0; straight up gives pitch -90.
    return {std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg,
            std::asin(std::clamp(-d.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg};
}

// Height is left out so that a projectile at chest height can be compared with a character's
// position at any height; callers that care about height test it themselves.
float Horizontal(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Observation and planning both measure through here, so a character has one position in all
// distance tests: the node from MoveTransform when there is one, else its own transform.
Vector3 PositionOf(const game::NpcController& npc) {
    const engine::Transform* node = npc.MoveTransform();
    return node ? node->Position() : npc.GetTransform().Position();
}

// Emojis are compared by pointer, so two assets with equal contents still count as different. A
// null emoji would match characters that carry none.
bool FreeCarrier(const game::NpcController& npc, const std::shared_ptr<game::EmojiDataSO>& emoji) {
    return npc.CurrentEmoji() == emoji && !npc.IsInCouple();
}

// The scene is searched on each call and nothing is kept, so the result can be null at any time
// and callers test it.
game::MainCharacterController* Player() {
    return engine::FindObjectOfType<game::MainCharacterController>();
}

game::WeaponController* Bow() {
    game::MainCharacterController* player = Player();
    return player ? player->Weapon() : nullptr;
}

// Where a live framework button can be tapped: the centre of the rectangle the layout gave its object,
// once it has one; nothing for a button that is hidden or refuses clicks now.
std::optional<Vector2> TapPoint(const ButtonController& button) {
    const engine::GameObject& object = button.GetGameObject();
    if (!object.ActiveInHierarchy() || !button.IsEnabled() || !button.IsActive() || !button.IsOn())
        return std::nullopt;
    const engine::UIElement* element = object.GetComponent<engine::UIElement>();
    if (!element || element->ScreenRect().width <= 0 || element->ScreenRect().height <= 0)
        return std::nullopt;
    return element->ScreenRect().Center();
}

// The tap point of the first live framework button at or under root.
std::optional<Vector2> LiveButtonUnder(engine::GameObject* root) {
    if (!root || !root->ActiveInHierarchy()) return std::nullopt;
    for (ButtonController* button : root->GetComponentsInChildren<ButtonController>())
        if (const auto at = TapPoint(*button)) return at;
    return std::nullopt;
}

// The tap point of the first live framework button on an object of that name at or under root.
std::optional<Vector2> LiveButtonNamed(engine::GameObject& root, std::string_view name) {
    if (!root.ActiveInHierarchy()) return std::nullopt;
    // A hidden or disabled button with the right name does not end the search; a later one with
    // the same name can still answer.
    for (ButtonController* button : root.GetComponentsInChildren<ButtonController>())
        if (button->GetGameObject().Name() == name)
            if (const auto at = TapPoint(*button)) return at;
    return std::nullopt;
}

// The coins of the save record (none without one).
std::int64_t Coins() {
    game::UserManager* user = game::UserManager::Ins.Get();
    return user ? user->UserData().CurrencyData.Count : 0;
}

// Whether some bow of the catalogue is still locked.
bool BowLocked() {
    game::UserManager* user = game::UserManager::Ins.Get();
    game::WeaponManager* weapons = game::WeaponManager::Ins.Get();
    if (!user || !weapons) return false;
    const auto& unlocked = user->UserData().WeaponStorageData.WeaponUnlockeds;
    // Only the counts are compared: 3 unlocked bows against a catalogue of 5 means some are
    // locked. A missing list counts as zero unlocked.
    return (unlocked ? unlocked->size() : 0) < weapons->WeaponDataSos().size();
}

// Degrees of yaw and of pitch that one pixel of drag gives in a frame of dt seconds, by the tuning
// the player's aim itself reads; zero without a player or a tuning.
Vector2 DegreesPerPixel(float dt) {
    // The gain grows with the frame time, so it has to be computed anew in the frame that uses it.
    // With a multiplier of 1, 100 dots per inch, a speed of 500 and a frame of 0.02 s, one pixel
    // gives 0.01 * 0.02 * 500 = 0.1 degrees.
    const game::MainCharacterController* player = Player();
    const game::MainCharacterSettingSO* setting = player ? player->MainCharacterSettingSo().get() : nullptr;
    if (!setting) return {0, 0};
    const float m = setting->GetMulSensorBaseOnScreenWidth();
    const float inch = 1.0f / velmora::ScreenExtensions::DPI();
    return {inch * m * dt * setting->RotateXSpeed(), inch * m * dt * setting->RotateYSpeed()};
}

// SolveAim and Blocked both use the closed form for constant acceleration, so gravity and the
// projectile's lift are folded into one vector here. The two must share it, or the path checked
// for obstacles would differ from the path aimed. Standard gravity stands in when there is no
// physics system.
Vector3 Acceleration() {
    Vector3 gravity{0, -9.81f, 0};
    if (engine::World* world = engine::World::Current())
        if (auto* physics = world->FindSystem<engine::PhysicsWorld>()) gravity = physics->Gravity();
    return gravity + Vector3{0, game::BulletController::LiftForce, 0};
}

}  // namespace

// Follows a circular arc at constant horizontal speed, with TurnRate in radians per second and
// heading 0 along z. Speed 2, rate 1 and heading 0 give radius 2, so after a quarter turn (t =
// 1.57) the point has moved 2 in x and 2 in z. The radius divides by the turn rate, which is why a
// nearly straight walk takes the linear formula.
Vector3 Motion::At(double seconds) const {
    const float t = static_cast<float>(seconds);
    const float speed = std::sqrt(Velocity.x * Velocity.x + Velocity.z * Velocity.z);
    if (std::abs(TurnRate) < 1e-3f || speed < 1e-4f) return Position + Velocity * t;
    const float heading = std::atan2(Velocity.x, Velocity.z);
    const float r = speed / TurnRate;
    return {Position.x + r * (std::cos(heading) - std::cos(heading + TurnRate * t)),
            Position.y + Velocity.y * t,
            Position.z + r * (std::sin(heading + TurnRate * t) - std::sin(heading))};
}

std::optional<AimSolution> SolveAim(Vector3 origin, float speed, Vector3 accel, const Motion& target,
                                    Vector3 raise, float lead, float maxTime) {
    // Written as a negated comparison so that NaN is refused as well as zero and negative speeds.
    if (!(speed > 0)) return std::nullopt;
    // The displacement the launch velocity alone must supply in t seconds: the way to the raised
    // target, less what acceleration contributes. The target is read lead seconds later than the
    // projectile's own clock, because the shot leaves a little after this calculation.
    auto launch = [&](double t) {
        return target.At(t + lead) + raise - origin - accel * static_cast<float>(0.5 * t * t);
    };
    // Positive while the projectile is still too slow to cover the way in t seconds, zero at an
    // exact meeting. For a still target 20 units away, speed 20 and no acceleration, it is 400 at
    // t = 0 and reaches 0 at t = 1.
    auto miss = [&](double t) {
        return static_cast<double>(launch(t).SqrMagnitude()) - static_cast<double>(speed) * speed * t * t;
    };
    // Scanning upwards from zero finds the earliest crossing seen at this step, so the quick flat
    // shot is preferred to a high lob that would land later. Bisection needs the bracket this
    // leaves: miss positive at low and not positive at high.
    constexpr double Step = 0.01;
    double low = 0, high = -1;
    for (double t = Step; t <= maxTime + 1e-9; t += Step) {
        if (miss(t) <= 0) {
            high = t;
            break;
        }
        low = t;
    }
    if (high < 0) return std::nullopt;
    // Each round halves the 0.01 s bracket and keeps its two signs, so after 40 rounds the
    // remaining error is far below float precision.
    for (int i = 0; i < 40; ++i) {
        const double mid = (low + high) / 2;
        (miss(mid) <= 0 ? high : low) = mid;
    }
    // At the solution this vector's length is about speed times flight time, so dividing by its
    // own length yields the launch direction.
    const Vector3 way = launch(high);
    const Vector2 angles = Angles(way);
    return AimSolution{angles.x, angles.y, way * (1.0f / way.Magnitude()), static_cast<float>(high)};
}

void AutoPlayer::Observe(double now) {
    game::GamePlayManager* level = game::GamePlayManager::Ins.Get();
    std::vector<Seen> seen;
    if (level)
        for (const auto& handle : level->NpcControllers())
            if (game::NpcController* npc = handle.Get()) {
                Seen s;
                // Copies the record from the previous Step, so history, miss count and timers
                // survive. Find still reads the old list here, which is why _seen is replaced only
                // after the loop. Characters no longer in the level drop out because the new list
                // never receives them.
                if (const Seen* before = Find(*npc)) s = *before;
                s.Npc = handle;
                // Newest first.
                for (int i = History - 1; i > 0; --i) {
                    // Runs from the oldest slot towards the newest, so no sample is overwritten
                    // before it has been copied on.
                    s.Positions[i] = s.Positions[i - 1];
                    s.Times[i] = s.Times[i - 1];
                }
                s.Positions[0] = PositionOf(*npc);
                s.Times[0] = now;
                s.Count = std::min(s.Count + 1, History);
                const game::EmojiDataSO* carried = npc->CurrentEmoji().get();
                // The clock restarts on a different emoji, and also when the same one returns
                // after a Step without any, since losing it clears s.Emoji. TickMayCome measures
                // from this moment.
                if (carried && carried != s.Emoji) s.EmojiSince = now;
                s.Emoji = carried;
                if (npc->IsInCouple() && !s.InCouple) s.CoupleSince = now;
                s.InCouple = npc->IsInCouple();
                // A character counts as standing still until enough samples exist for a velocity,
                // so SolveFor can already aim at a newcomer.
                s.Now = Motion{s.Positions[0], Vector3::Zero(), 0};
                // The velocity over the newest Span frames; the turn rate from the heading of the
                // oldest Span frames to it (paths are walked as straight pieces: a short look sees no turn).
                if (s.Count > Span && s.Times[0] > s.Times[Span]) {
                    // More than Span samples are needed because index Span is read, and the strict
                    // time test above keeps this divisor from being zero.
                    const float span = static_cast<float>(s.Times[0] - s.Times[Span]);
                    s.Now.Velocity = (s.Positions[0] - s.Positions[Span]) * (1.0f / span);
                    const int last = s.Count - 1;
                    // The older window must not reach into the newest one. If Span were 3, at
                    // least 7 samples would be needed: the windows then run over samples 0 to 3
                    // and 3 to 6.
                    if (last - Span >= Span && s.Times[last - Span] > s.Times[last]) {
                        const Vector3 older =
                            (s.Positions[last - Span] - s.Positions[last]) *
                            (1.0f / static_cast<float>(s.Times[last - Span] - s.Times[last]));
                        const float speedNow = std::hypot(s.Now.Velocity.x, s.Now.Velocity.z);
                        const float speedOld = std::hypot(older.x, older.z);
                        // Each velocity belongs to the middle of its window, so the turn is
                        // divided by the time between the two middles. Windows of 1.0 to 1.2 s and
                        // 0.4 to 0.6 s lie 0.6 s apart; a 30 degree change of heading between them
                        // gives about 0.87 radians per second.
                        const double between =
                            (s.Times[0] + s.Times[Span]) / 2 - (s.Times[last] + s.Times[last - Span]) / 2;
                        // At very low speed the heading is mostly noise and would produce wild
                        // turn rates, so the character is then predicted in a straight line.
                        if (speedNow > 0.1f && speedOld > 0.1f && between > 0) {
                            const float turn = Wrap180((std::atan2(s.Now.Velocity.x, s.Now.Velocity.z) -
                                                        std::atan2(older.x, older.z)) *
                                                       engine::Mathf::Rad2Deg);
                            s.Now.TurnRate = std::clamp(
                                turn * engine::Mathf::Deg2Rad / static_cast<float>(between), -2.0f, 2.0f);
                        }
                    }
                }
                seen.push_back(s);
            }
    _seen = std::move(seen);
}

// The pointer refers into _seen and is valid only until Observe replaces the list. Null means the
// character was not there at the latest observation; callers then fall back to its current
// position or a neutral answer.
const AutoPlayer::Seen* AutoPlayer::Find(const game::NpcController& npc) const {
    for (const Seen& s : _seen)
        if (s.Npc.Get() == &npc) return &s;
    return nullptr;
}

// True while a character that recently got its emoji may still earn its tick, which keeps MakePlan
// from shooting it again. Step restarts the period when a projectile disappears beside such a
// carrier. An unobserved character is not waited for.
bool AutoPlayer::TickMayCome(const game::NpcController& npc) const {
    const Seen* seen = Find(npc);
    return seen && _now - seen->EmojiSince < TickWait;
}

bool AutoPlayer::CoupleMayReport(const game::NpcController& npc) const {
    const Seen* seen = Find(npc);
    return seen && _now - seen->CoupleSince < CoupleWait;
}

void AutoPlayer::AnswerLoadingScreen(const game::GameLoadingManager& screen) {
    for (ButtonController* button : screen.GetGameObject().GetComponentsInChildren<ButtonController>()) {
        const std::optional<Vector2> at = TapPoint(*button);
        if (!at) continue;
        // Until a language has been tapped, buttons of the other sort are passed over; afterwards
        // language buttons are passed over and one other button is tapped. The function returns
        // after a single tap because there is just one finger, and once both flags are set it does
        // nothing more.
        const bool language = button->GetGameObject().GetComponent<game::ButtonSelectLanguageController>();
        // The first language offered, once; then the age as the slider stands, once.
        if (language ? _languageTapped : (!_languageTapped || _ageTapped)) continue;
        (language ? _languageTapped : _ageTapped) = true;
        Tap(*at);
        return;
    }
}

// Takes the longer of the two default ad lengths and adds a second, so the wait outlasts an ad
// from either source. Lengths of 5 and 8 would give 9.
double AutoPlayer::DefaultAdWait() {
    return std::max(engine::MobileAdsSettings{}.AdLength, engine::AdMediationSettings{}.AdLength) + 1.0;
}

bool AutoPlayer::FullScreenAdOpen() {
    // The facade's shared clock is stamped when a full-screen ad is displayed and when it closes; its
    // two events are heard (never raised), once per World.
    if (!engine::World::Current()) return false;
    // The flag lives in a shared pointer that both handlers copy, so it stays valid for them
    // independently of this slot. Listening starts with the first call, and Step calls this before
    // anything else so that the handlers are in place early.
    std::shared_ptr<bool>& open = _adOpen.Ref();
    if (!open) {
        open = std::make_shared<bool>(false);
        Ads::FullSceneAds::EventAdsFullScreenDisplayed().Add([open] { *open = true; });
        Ads::FullSceneAds::EventAdsFullScreenClose().Add([open] { *open = false; });
    }
    return *open;
}

// The record of attempts belongs to one showing of a panel. A different panel object, or none at
// all, starts a new record, so the ad offer is tried again the next time the panel appears.
AutoPlayer::Opening& AutoPlayer::Follow(Opening& opening, engine::GameObject* panel) {
    if (!panel || opening.Panel.Get() != panel) opening = Opening{engine::Handle<engine::GameObject>(panel)};
    return opening;
}

bool AutoPlayer::StepPanels(double now) {
    auto* victory = engine::FindObjectOfType<game::CanvasVictoryController>();
    auto* progress = engine::FindObjectOfType<game::CanvasBowProgressController>();
    // Both records are updated before either panel is handled. The early returns below would
    // otherwise leave the record of a closed panel standing while the other one has the turn.
    Follow(_victory, victory ? &victory->GetGameObject() : nullptr);
    Follow(_bowProgress, progress ? &progress->GetGameObject() : nullptr);
    if (victory && StepVictory(victory->GetGameObject(), now)) return true;
    if (progress && StepBowProgress(progress->GetGameObject(), now)) return true;
    if (auto* shop = engine::FindObjectOfType<game::CanvasBowShopController>())
        return StepShop(shop->GetGameObject());
    return false;
}

bool AutoPlayer::StepVictory(engine::GameObject& panel, double now) {
    // A panel opened in this frame is laid out by its end: until one of its buttons can be tapped,
    // none is known to be missing.
    if (!LiveButtonUnder(&panel)) return true;
    if (!_victory.AdTried) {
        // Set whether or not the ad button is found, so the offer is considered once per opening
        // and the plain claim follows.
        _victory.AdTried = true;
        if (const auto x5 = LiveButtonNamed(panel, "ClaimX5")) {
            _victory.AdTriedAt = now;
            Tap(*x5);
            return true;
        }
    }
    // Both taps hold back the plain claim, which also gives it a slow retry. With a wait of 9 s
    // and the ad button tapped at 100, the claim is tapped from 109 and, if the panel is still up,
    // again from 118. Returning true meanwhile keeps Step from touching the level behind the
    // panel.
    if (now - _victory.AdTriedAt < _adWait || now - _victory.PlainTappedAt < _adWait) return true;
    if (const auto claim = LiveButtonNamed(panel, "Claim")) {
        _victory.PlainTappedAt = now;
        Tap(*claim);
    }
    return true;
}

bool AutoPlayer::StepBowProgress(engine::GameObject& panel, double now) {
    if (!LiveButtonUnder(&panel)) return true;
    // Unlike on the victory panel, the attempt is recorded only when the button can actually be
    // tapped, so an ad button that comes alive later is still used.
    if (!_bowProgress.AdTried)
        if (const auto ads = LiveButtonNamed(panel, "ClaimByAds")) {
            _bowProgress.AdTried = true;
            _bowProgress.AdTriedAt = now;
            Tap(*ads);
            return true;
        }
    if (now - _bowProgress.AdTriedAt < _adWait || now - _bowProgress.PlainTappedAt < _adWait) return true;
    std::optional<Vector2> at;
    // The coin button is looked up only when the balance covers BowPrice; if it is not live even
    // then, the panel is closed instead, so this step cannot get stuck on an unusable button.
    if (Coins() >= BowPrice) at = LiveButtonNamed(panel, "ClaimByCoin");
    if (!at) at = LiveButtonNamed(panel, "Close");
    if (at) {
        _bowProgress.PlainTappedAt = now;
        Tap(*at);
    }
    return true;
}

// Buys while the coins cover BowPrice and the unlock button is live, otherwise goes back. Step
// opens the shop under the same price test, so it does not enter with too few coins. No waiting is
// needed between taps beyond the pause that follows each one.
bool AutoPlayer::StepShop(engine::GameObject& panel) {
    std::optional<Vector2> at;
    if (Coins() >= BowPrice) at = LiveButtonNamed(panel, "UseCoinToUnlock");
    if (!at) at = LiveButtonNamed(panel, "Back");
    if (at) Tap(*at);
    return true;
}

// Only presses. The lift comes from the TapUp state in a later Step, at the position kept in
// _finger, so the UI gets to see press and release separately. A finger that is already down makes
// this a no-op, which protects a running drag.
void AutoPlayer::Tap(Vector2 at) {
    if (engine::TouchFeed::IsDown(FingerId)) return;
    engine::TouchFeed::Begin(FingerId, at);
    _finger = at;
    _state = State::TapUp;
}

std::optional<AimSolution> AutoPlayer::SolveFor(const game::NpcController& npc) const {
    game::WeaponController* bow = Bow();
    game::BulletController* bullet = bow ? bow->CurBullet() : nullptr;
    if (!bullet) return std::nullopt;
    const Seen* seen = Find(npc);
    const Motion motion = seen ? seen->Now : Motion{PositionOf(npc), Vector3::Zero(), 0};
    // A projectile already in flight says nothing about where the next one will start, so the
    // holder's position is used while the bow is not loaded.
    const Vector3 origin = bullet->IsFlied() && bow->BulletHolder() ? bow->BulletHolder()->Position()
                                                                    : bullet->GetTransform().Position();
    // Allows one and a half frames plus 10 ms between this calculation and the shot leaving the
    // bow. At 60 frames per second that is 0.0167 * 1.5 + 0.01, about 0.035 s.
    const float lead = static_cast<float>(engine::Time::DeltaTime()) * 1.5f + 0.01f;
    auto solution = SolveAim(origin, bullet->InitVelocity(), Acceleration(), motion, Vector3{0, AimHeight, 0},
                             lead, game::BulletController::LifeTime);
    // Solutions within a degree of the pitch limits are refused, because the aim would have to
    // settle right against a stop to reach them.
    if (solution && (solution->Pitch < game::MainCharacterController::MinPitch + 1 ||
                     solution->Pitch > game::MainCharacterController::MaxPitch - 1))
        return std::nullopt;
    return solution;
}

// Without a projectile nobody counts as reachable, so MakePlan finds no character to choose and
// Step tries again later.
bool AutoPlayer::Reachable(const game::NpcController& npc) const {
    const std::optional<AimSolution> aim = SolveFor(npc);
    game::WeaponController* bow = Bow();
    game::BulletController* bullet = bow ? bow->CurBullet() : nullptr;
    if (!aim || !bullet) return false;
    return !Blocked(npc, bullet->GetTransform().Position(), bullet->InitVelocity(), *aim);
}

bool AutoPlayer::Blocked(const game::NpcController& npc, Vector3 origin, float speed,
                         const AimSolution& aim) const {
    const Vector3 accel = Acceleration();
    const Seen* target = Find(npc);
    constexpr float Body = 0.55f;  // a character's radius, the projectile's and a margin
    // An unobserved target is treated as standing still where it is now.
    auto goalAt = [&](double t) { return target ? target->Now.At(t) : PositionOf(npc); };
    // Everyone near the target where the projectile meets it would take the emoji too.
    auto crowded = [&](double t) {
        const Vector3 goal = goalAt(t);
        for (const Seen& other : _seen)
            if (other.Npc.Get() != &npc && Horizontal(goal, other.Now.At(t)) < CrowdDistance) return true;
        return false;
    };
    // Walks the same curve that SolveAim solved, with everybody moved to the same moment, in steps
    // of 10 ms. At 30 units per second the samples lie 0.3 apart, less than the Body radius, so
    // the path does not jump over a character standing squarely in it.
    for (double t = 0; t < aim.FlightTime; t += 0.01) {
        const Vector3 at = origin + aim.Direction * (speed * static_cast<float>(t)) +
                           accel * static_cast<float>(0.5 * t * t);
        // Outside this height band the projectile passes over heads or is below the ground, so
        // nobody there can stop it.
        if (at.y < -0.2f || at.y > 2.0f) continue;
        if (Horizontal(at, goalAt(t)) < Body) return crowded(t);  // it reaches its character first
        for (const Seen& other : _seen)
            if (other.Npc.Get() != &npc && Horizontal(at, other.Now.At(t)) < Body) return true;
    }
    return crowded(aim.FlightTime);
}

// Looks ahead to the moment of impact, whereas nobodyNear in MakePlan looks at positions now: a
// carrier that walks up during the flight would pair with the target instead of the intended
// partner. Plans that accept any partner skip the test, since every pairing serves them.
bool AutoPlayer::Clashes(const game::NpcController& npc, double t) const {
    if (_plan.AnyPartner) return false;
    const Seen* target = Find(npc);
    const Vector3 goal = target ? target->Now.At(t) : PositionOf(npc);
    for (const Seen& other : _seen) {
        const game::NpcController* carrier = other.Npc.Get();
        if (carrier && carrier != &npc && carrier != _plan.Partner.Get() &&
            FreeCarrier(*carrier, _plan.Emoji) && Vector3::Distance(other.Now.At(t), goal) < MatchDistance)
            return true;
    }
    return false;
}

int AutoPlayer::Misses(const game::NpcController& npc) const {
    const Seen* seen = Find(npc);
    return seen ? seen->Misses : 0;
}

// Works the open targets in list order and returns the first one that has a reachable character.
// An empty result covers both nothing to do and something worth waiting for; Step asks again in
// its next idle turn either way, so no plan is carried over between shots.
std::optional<AutoPlayer::Plan> AutoPlayer::MakePlan() const {
    game::GamePlayManager* level = game::GamePlayManager::Ins.Get();
    game::LevelController* content = level ? level->CurLevel() : nullptr;
    if (!content) return std::nullopt;
    std::vector<game::NpcController*> npcs;
    for (const auto& handle : level->NpcControllers())
        if (game::NpcController* npc = handle.Get()) npcs.push_back(npc);
    const Vector3 from = Player() ? Player()->GetTransform().Position() : Vector3::Zero();

    // The except argument is the partner that is meant to be close; any other free carrier of the
    // emoji within MatchDistance would pair with the target first.
    auto nobodyNear = [&](const game::NpcController& npc, const std::shared_ptr<game::EmojiDataSO>& emoji,
                          const game::NpcController* except) {
        for (game::NpcController* other : npcs)
            if (other != &npc && other != except && FreeCarrier(*other, emoji) &&
                Vector3::Distance(PositionOf(*other), PositionOf(npc)) < MatchDistance)
                return false;
        return true;
    };
    // Set when some target has a character to hit that no shot can reach just now: walks open the
    // way again, so the plan waits rather than shooting at carriers in the way.
    bool unreachable = false;
    auto nearest = [&](const std::vector<game::NpcController*>& candidates) -> game::NpcController* {
        // The flag is raised even when a character is found, but matters only when none is,
        // because callers return the plan at once on success.
        unreachable = unreachable || !candidates.empty();
        game::NpcController* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (game::NpcController* npc : candidates) {
            // Characters missed before go after the others.
            const float d = Horizontal(PositionOf(*npc), from) + 1000.0f * static_cast<float>(Misses(*npc));
            // The distance is compared first so that the costly flight calculation runs only for
            // characters that could become the new best.
            if (d < bestDistance && Reachable(*npc)) {
                best = npc;
                bestDistance = d;
            }
        }
        return best;
    };

    for (const auto& target : content->LevelTargetInfo().LevelTargetDatas) {
        if (target.IsOk || target.NpcDataSos.empty()) continue;
        const auto& emoji = target.EmojiDataSo;
        if (target.NpcDataSos.size() == 1) {
            // A single carrier keeps its emoji after its tick and would pair with any later carrier
            // of it, while a couple gives its emoji up: a couple row with the same emoji goes first.
            bool coupleFirst = false;
            for (const auto& other : content->LevelTargetInfo().LevelTargetDatas)
                coupleFirst =
                    coupleFirst || (!other.IsOk && other.NpcDataSos.size() > 1 && other.EmojiDataSo == emoji);
            if (coupleFirst) continue;
            const auto& kind = target.NpcDataSos[0];
            std::vector<game::NpcController*> candidates;
            for (game::NpcController* npc : npcs) {
                if (npc->NpcDataSo() != kind || npc->IsInCouple()) continue;
                // A carrier whose report did not come (its routine was cut short) is hit again.
                if (npc->CurrentEmoji() == emoji && TickMayCome(*npc)) return std::nullopt;
                if (!nobodyNear(*npc, emoji, nullptr)) continue;
                candidates.push_back(npc);
            }
            if (game::NpcController* chosen = nearest(candidates)) return Plan{chosen, emoji, {}};
            continue;
        }
        // A couple row is worked through its first two kinds. Its three stages below go from most
        // to least advanced: a couple already formed, one half done, then a fresh start.
        const auto& k1 = target.NpcDataSos[0];
        const auto& k2 = target.NpcDataSos[1];
        auto ofKinds = [&](const game::NpcController& npc) {
            return npc.NpcDataSo() == k1 || npc.NpcDataSo() == k2;
        };
        // A couple of the two kinds carrying E will report unless it formed too long ago.
        for (game::NpcController* a : npcs) {
            // Starting from the k1 side keeps a couple of two different kinds from being examined
            // twice. Once the waiting period has passed without the target being ticked, the row
            // is worked on again from the later stages.
            if (!a->IsInCouple() || a->CurrentEmoji() != emoji || a->NpcDataSo() != k1 ||
                !CoupleMayReport(*a))
                continue;
            for (game::NpcController* b : npcs)
                if (b != a && a->IsPairedWith(b) && b->NpcDataSo() == k2) return std::nullopt;
        }
        // A carrier waiting for its partner.
        for (game::NpcController* a : npcs) {
            if (!FreeCarrier(*a, emoji) || !ofKinds(*a)) continue;
            const auto& other = a->NpcDataSo() == k1 ? k2 : k1;
            // The second shot: the partner must be of the other kind, lack the emoji and be near
            // a. The carrier a goes into the plan as partner, so neither nobodyNear nor Clashes
            // counts it as a disturbance.
            std::vector<game::NpcController*> candidates;
            for (game::NpcController* b : npcs)
                if (b != a && b->NpcDataSo() == other && !b->IsInCouple() && b->CurrentEmoji() != emoji &&
                    Vector3::Distance(PositionOf(*a), PositionOf(*b)) < PairDistance &&
                    nobodyNear(*b, emoji, a))
                    candidates.push_back(b);
            if (game::NpcController* chosen = nearest(candidates)) return Plan{chosen, emoji, a};
        }
        // A fresh pair: the first of the two.
        std::vector<game::NpcController*> firsts;
        // The first shot of two. Once it lands, a later call finds this character as a free
        // carrier in the stage above and picks the other half beside it. Requiring a suitable
        // partner nearby now avoids giving the emoji to someone who would have nobody to pair
        // with.
        for (game::NpcController* a : npcs) {
            if (!ofKinds(*a) || a->IsInCouple() || a->CurrentEmoji() == emoji ||
                !nobodyNear(*a, emoji, nullptr))
                continue;
            const auto& other = a->NpcDataSo() == k1 ? k2 : k1;
            bool partner = false;
            for (game::NpcController* b : npcs)
                partner = partner || (b != a && b->NpcDataSo() == other && !b->IsInCouple() &&
                                      Vector3::Distance(PositionOf(*a), PositionOf(*b)) < PairDistance);
            if (partner) firsts.push_back(a);
        }
        if (game::NpcController* chosen = nearest(firsts)) return Plan{chosen, emoji, {}};
    }
    if (unreachable) return std::nullopt;
    // Nothing can be worked on: a free carrier of an emoji that a target still asks for is in the way.
    // Best, it gets an emoji that a free carrier near it holds: the two pair, and both give their
    // emojis up when the couple ends. Else it gets one that no target asks for and nobody near it
    // carries (it walks on harmless); else a character near it gets its emoji, so the two pair the
    // same way; else it gets any emoji that nobody near it carries.
    auto asked = [&](const std::shared_ptr<game::EmojiDataSO>& emoji) {
        for (const auto& target : content->LevelTargetInfo().LevelTargetDatas)
            if (!target.IsOk && target.EmojiDataSo == emoji) return true;
        return false;
    };
    auto near = [&](const game::NpcController& a, const game::NpcController& b) {
        return Vector3::Distance(PositionOf(a), PositionOf(b)) < MatchDistance;
    };
    // Fallbacks in order of preference, each keeping the first match found. The true in these
    // plans sets AnyPartner, so Clashes does not hold the shot back. A swap that pairs at once is
    // returned straight from the loop and beats all three.
    std::optional<Plan> harmless, company, other;
    for (game::NpcController* npc : npcs) {
        if (!npc->IsHaveEmoji() || npc->IsInCouple() || !asked(npc->CurrentEmoji()) || TickMayCome(*npc))
            continue;
        if (Reachable(*npc))
            for (const auto& emoji : content->LevelEmojiList()) {
                if (emoji == npc->CurrentEmoji()) continue;
                // This partner already holds the emoji about to be given, so the hit makes two
                // neighbours match immediately.
                for (game::NpcController* partner : npcs)
                    if (partner != npc && FreeCarrier(*partner, emoji) && near(*partner, *npc))
                        return Plan{npc, emoji, partner, true};
                if (!nobodyNear(*npc, emoji, nullptr)) continue;
                if (!asked(emoji) && !harmless) harmless = Plan{npc, emoji, {}, true};
                if (!other) other = Plan{npc, emoji, {}, true};
            }
        for (game::NpcController* mate : npcs)
            if (!company && mate != npc && !mate->IsInCouple() &&
                mate->CurrentEmoji() != npc->CurrentEmoji() && !TickMayCome(*mate) && near(*mate, *npc) &&
                Reachable(*mate))
                company = Plan{mate, npc->CurrentEmoji(), npc, true};
    }
    if (harmless) return harmless;
    return company ? company : other;
}

void AutoPlayer::Step() {
    if (FullScreenAdOpen()) return;  // nothing of the game can be touched, nor is watched, behind the ad
    // Unscaled time lets waits and timeouts run on even when game time is slowed or stopped. _now
    // keeps the same value for the helpers, so everything decided within one Step agrees on the
    // time.
    const double now = engine::Time::UnscaledTimeAsDouble();
    _now = now;
    Observe(now);
    auto enter = [&](State state) {
        _state = state;
        _stateSince = now;
    };

    switch (_state) {
        case State::TapUp:
            if (engine::TouchFeed::IsDown(FingerId)) engine::TouchFeed::End(FingerId, _finger);
            // A short pause after a tap gives the UI time to react before the scene is read again
            // and a second tap is considered.
            _waitUntil = now + 0.1;
            enter(State::Idle);
            return;
        case State::AimStart:
            if (Player() && Player()->IsAiming()) {
                enter(State::Aiming);
                SteerAim();
            } else if (now - _stateSince > 0.2) {
                // Release leaves the state at Flying, so Settling has to be entered after it. The
                // press never started an aim, and there is therefore no shot to follow.
                Release();
                enter(State::Settling);
                _waitUntil = now + SettleSeconds;
            }
            return;
        case State::Aiming:
            SteerAim();
            return;
        case State::Flying: {
            if (_checkShot) {
                // The lift fired when the projectile that was loaded is now in flight.
                _checkShot = false;
                // Runs once, in the first Step after the lift. If the projectile remembered by
                // Release has not left the bow, nothing was fired, and neither a hit nor a miss is
                // recorded.
                game::BulletController* shot = _pendingShot.Get();
                if (shot && shot->IsFlied()) {
                    _flying = _pendingShot;
                    _flyingAt = shot->GetTransform().Position();
                    ++_shots;
                } else {
                    enter(State::Settling);
                    _waitUntil = now + SettleSeconds;
                    return;
                }
            }
            game::BulletController* bullet = _flying.Get();
            // Keeps the last known place, which is all that is left to judge the shot by once the
            // projectile object is gone.
            if (bullet) _flyingAt = bullet->GetTransform().Position();
            if (!bullet || _flyingAt.y < -1.0f || now - _stateSince > 8.0) {
                // A projectile gone near characters carrying its emoji hit them: their routines start
                // again, and so does the wait for their report.
                bool hit = false;
                for (Seen& seen : _seen) {
                    game::NpcController* npc = seen.Npc.Get();
                    // A projectile that still exists has fallen below the ground or run out of
                    // time, so it hit nobody and every character is passed over.
                    if (bullet || !npc || npc->CurrentEmoji() != _plan.Emoji ||
                        Horizontal(seen.Now.Position, _flyingAt) >= HitReach)
                        continue;
                    seen.EmojiSince = now;
                    // Only the planned character makes the shot a hit. Somebody else who caught
                    // the emoji has the waiting period restarted, but the shot still counts as a
                    // miss of the target.
                    hit = hit || npc == _plan.Npc.Get();
                }
                // The miss count pushes this character back in the next choice made by nearest.
                // Testing the handle for null first keeps a vanished target from matching another
                // vanished character.
                if (!hit)
                    for (Seen& seen : _seen)
                        if (seen.Npc.Get() && seen.Npc.Get() == _plan.Npc.Get()) ++seen.Misses;
                enter(State::Settling);
                _waitUntil = now + SettleSeconds;
            }
            return;
        }
        case State::Settling:
        case State::Idle:
            if (now < _waitUntil) return;
            enter(State::Idle);
            break;
    }

    if (engine::TouchFeed::IsDown(FingerId)) return;
    if (auto* screen = engine::FindObjectOfType<game::GameLoadingManager>(true)) {
        AnswerLoadingScreen(*screen);
        return;
    }
    // Behind the loading screen the game keeps its input off until it has gone.
    if (velmora::Game::MainLogicRequestControl().IsHasRequest()) return;
    if (StepPanels(now)) return;
    game::GamePlayManager* level = game::GamePlayManager::Ins.Get();
    if (!level || !level->CurLevel() || level->IsWin()) return;
    if (!level->IsPlay()) {
        auto* hud = engine::FindObjectOfType<game::CanvasGamePlayController>();
        engine::GameObject* start = hud ? hud->StartPanel() : nullptr;
        if (!start) return;
        std::optional<Vector2> at;
        // An affordable locked bow is worth a visit to the shop before the level starts;
        // otherwise, or when the shop button is not live, play begins.
        if (Coins() >= BowPrice && BowLocked()) at = LiveButtonNamed(*start, "BowShopButton");
        if (!at) at = LiveButtonNamed(*start, "StartButton");
        if (at) Tap(*at);
        return;
    }
    std::optional<Plan> plan = MakePlan();
    if (!plan) return;
    _plan = *plan;
    const auto& selected = level->RuntimeLevelData() ? level->RuntimeLevelData()->CurrentEmoji : nullptr;
    // Choosing the emoji takes a turn of its own. The tap ends this Step, and a later one plans
    // afresh and passes this test if the plan still wants the selected emoji.
    if (selected != _plan.Emoji) {
        for (auto* button : engine::FindObjectsOfType<game::UIEmojiController>())
            if (button->EmojiData() == _plan.Emoji)
                if (const auto press = LiveButtonUnder(&button->GetGameObject())) {
                    Tap(*press);
                    return;
                }
        return;
    }
    game::WeaponController* bow = Bow();
    game::BulletController* bullet = bow ? bow->CurBullet() : nullptr;
    // Selecting an emoji is not enough: the projectile on the bow must carry it too and not have
    // left yet. Aiming earlier would send the wrong emoji.
    if (!bullet || bullet->IsFlied() || bullet->Emoji() != _plan.Emoji) return;
    if (!(engine::Time::GetTime() - bow->LastFireTime() > bow->FireRate())) return;
    BeginAim();
}

void AutoPlayer::BeginAim() {
    game::NpcController* npc = _plan.Npc.Get();
    engine::Camera* camera = engine::Camera::Main();
    auto* area = engine::FindObjectOfType<game::UITriggerAreaController>();
    engine::UIElement* surface = area ? area->GetComponent<engine::UIElement>() : nullptr;
    if (!npc || !camera || !surface) return;
    const std::optional<AimSolution> aim = SolveFor(*npc);
    if (!aim) return;
    const Vector2 now = Angles(camera->GetTransform().Forward());
    const Vector2 gain = DegreesPerPixel(static_cast<float>(engine::Time::DeltaTime()));
    // Both gains are divisors below. They are zero without a player or a tuning, or in a frame
    // that took no time, and the aim then waits for another Step.
    if (!(gain.x > 0) || !(gain.y > 0)) return;
    // The whole drag in pixels that would bring the camera onto the target. Raising the finger's y
    // lowers the pitch value, hence the minus sign: from pitch -4 to -10 at 0.05 degrees per pixel
    // needs 120 pixels in y.
    const float needX = Wrap180(aim->Yaw - now.x) / gain.x;
    const float needY = -(aim->Pitch - now.y) / gain.y;
    const engine::Rect& r = surface->ScreenRect();
    // Starting half the drag before the centre places the stroke evenly over the surface. With the
    // centre at 540 and 200 pixels to go, the finger runs from 440 to 640. The clamp keeps the
    // press inside the area that accepts aiming.
    const Vector2 start{std::clamp(r.Center().x - needX / 2, r.XMin() + 2, r.XMax() - 3),
                        std::clamp(r.Center().y - needY / 2, r.YMin() + 2, r.YMax() - 3)};
    engine::TouchFeed::Begin(FingerId, start);
    _finger = start;
    _turnStroke = false;
    _state = State::AimStart;
    _stateSince = _now;
}

void AutoPlayer::SteerAim() {
    game::NpcController* npc = _plan.Npc.Get();
    engine::Camera* camera = engine::Camera::Main();
    std::optional<AimSolution> aim = npc ? SolveFor(*npc) : std::nullopt;
    // The outer limit is twice AimTimeout, so even a downward stroke that never finishes ends with
    // the finger lifted.
    if (!npc || !camera || !aim || _now - _stateSince > 2 * AimTimeout) {
        // Nothing to aim at any more: lift, so a shot, if any, goes where the bow points.
        Release();
        return;
    }
    // No clear shot in time: the bow turns down so the shot hits the ground near the player's feet.
    if (_now - _stateSince > AimTimeout) _turnStroke = true;
    if (_turnStroke) aim->Pitch = game::MainCharacterController::MaxPitch;
    const Vector2 now = Angles(camera->GetTransform().Forward());
    const Vector2 gain = DegreesPerPixel(static_cast<float>(engine::Time::DeltaTime()));
    const float errYaw = Wrap180(aim->Yaw - now.x);
    const float errPitch = aim->Pitch - now.y;
    game::WeaponController* bow = Bow();
    game::BulletController* bullet = bow ? bow->CurBullet() : nullptr;
    const bool loaded = bullet && !bullet->IsFlied() && bullet->Emoji() == _plan.Emoji &&
                        engine::Time::GetTime() - bow->LastFireTime() > bow->FireRate();
    // A character turning hard is waited for (while the aim follows it) until it walks straighter, for
    // as long as half the aim's time allows.
    const Seen* seen = Find(*npc);
    const float speed = seen ? std::hypot(seen->Now.Velocity.x, seen->Now.Velocity.z) : 0.0f;
    // Half of turn rate times speed times flight time squared is how far a turning character
    // strays sideways from a straight line during the flight. Rate 1, speed 2 and 0.5 s give 0.25
    // units; the larger this is, the less the prediction can be relied on.
    const float drift =
        seen ? 0.5f * std::abs(seen->Now.TurnRate) * speed * aim->FlightTime * aim->FlightTime : 0.0f;
    const bool steady = drift < MaxDrift || _now - _stateSince > AimTimeout / 2;
    // Fires only when the view is on target and nothing spoils the shot. The loaded test has to
    // come before Blocked, because the bullet pointer is used there and may be null otherwise.
    if (!_turnStroke && std::abs(errYaw) < AimTolerance && std::abs(errPitch) < AimTolerance && loaded &&
        steady && !Blocked(*npc, bullet->GetTransform().Position(), bullet->InitVelocity(), *aim) &&
        !Clashes(*npc, aim->FlightTime)) {
        Release();
        return;
    }
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // The full correction is asked for at once but limited per frame, so a large error is worked
    // off over several frames and the solution is renewed in each of them.
    const float dx = std::clamp(errYaw / gain.x, -MaxDragPerFrame, MaxDragPerFrame);
    const float dy = std::clamp(-errPitch / gain.y, -MaxDragPerFrame, MaxDragPerFrame);
    const Vector2 next{std::clamp(_finger.x + dx, 1.0f, w - 2), std::clamp(_finger.y + dy, 1.0f, h - 2)};
    // The finger wants to go sideways but the screen edge holds it, so the yaw cannot be reached
    // in this stroke. The attempt is turned into the downward stroke rather than waiting for the
    // timeout.
    const bool stuck = std::abs(next.x - _finger.x) < 0.5f && std::abs(dx) >= 0.5f;
    if (stuck && !_turnStroke) _turnStroke = true;
    // The downward stroke ends when the pitch is within a degree of the lowest aim, or when the
    // edge of the screen stops the finger first.
    if (_turnStroke &&
        (std::abs(errPitch) < 1.0f || (std::abs(next.y - _finger.y) < 0.5f && std::abs(dy) >= 0.5f))) {
        Release();
        return;
    }
    if (next.x != _finger.x || next.y != _finger.y) {
        engine::TouchFeed::Move(FingerId, next);
        _finger = next;
    }
}

// Lifting the finger may or may not fire, and this method cannot tell yet. It therefore remembers
// the projectile on the bow and leaves the first Flying step to see whether that one has left.
// With none loaded the handle is empty, which is later read as no shot. Callers that want another
// state must set it afterwards.
void AutoPlayer::Release() {
    if (engine::TouchFeed::IsDown(FingerId)) engine::TouchFeed::End(FingerId, _finger);
    game::WeaponController* bow = Bow();
    game::BulletController* loaded = bow ? bow->CurBullet() : nullptr;
    _flying = {};
    _state = State::Flying;
    _stateSince = _now;
    _checkShot = true;
    _pendingShot = loaded && !loaded->IsFlied() ? engine::Handle<game::BulletController>(loaded)
                                                : engine::Handle<game::BulletController>();
}

}  // namespace app
