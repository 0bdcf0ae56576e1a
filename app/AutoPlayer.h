#pragma once
// The player stand-in: plays the running level as a person would, through the engine's touch feed
// only. It reads the scene (the HUD's and panels' rectangles, the characters, the player's bow, the
// main camera, the save record's coins and bows) and never writes game state; of the ads facade it
// only hears the shared clock's displayed and closed events (two listeners, added once per World).
//
// Rules:
// - Step() is called once between two World steps; the touches it queues show in the next frame
//   (engine/input/Input.h). One finger (FingerId) is used; a tap is a press in one frame and a lift
//   in the next.
// - What it does, first match wins, one action at a time:
//   0. while the loading screen is there, it answers its questions as a person would and does nothing
//      else: it taps the first language button once, then (the buttons refuse clicks while the game
//      holds its input gate, so the 0.5 s after the language tap are waited out) the age panel's
//      confirming button once; afterwards, and while the game's "main_logic" gate is held, it waits.
//      It taps only live ButtonControllers (shown, on, not gated) at the centre of their laid-out
//      rectangles.
//   1. while a full-screen ad is open (the ads facade's shared clock has seen one displayed and not
//      yet closed) it waits, before all else (a drag in progress stays where it is): the ad has the
//      screen.
//   2. the panels after a win, each claim tried as a person would, ad-backed first. "Coins" are the
//      save record's; a panel's opening lasts while it stays open:
//      - the victory panel: once per opening, its "ClaimX5" button (the rewarded five-fold claim);
//        when the panel is still there AdWait() later (nothing was granted), its "Claim" button
//        (the plain claim behind the interstitial), tapped again only if the panel is still there
//        AdWait() after that;
//      - a panel none of whose buttons can be tapped yet (opened in this frame, laid out at its end)
//        is waited for;
//      - the bow-progress panel: once per opening, its "ClaimByAds" button when it is live (the full
//        bar's rewarded claim), then, AdWait() later and if the panel is still there, "ClaimByCoin"
//        when it holds BowPrice coins, else (once it shows, 3 s of real time after the opening) the
//        "Close" button; a plain tap is repeated only AdWait() after the last one;
//      - the bow shop while open: "UseCoinToUnlock" while it holds BowPrice coins and the button is
//        live (a bow is still locked), else "Back".
//      With no ad network bound a rewarded request is refused at once, so the plain claim follows
//      AdWait() after the ad-backed tap.
//   3. the running level is set up and not playing: with BowPrice coins and a bow still locked, the
//      start panel's "BowShopButton" (the shop opens, see 2); otherwise the start panel's button;
//   4. playing and not won: follow the plan. The plan takes the first target row that is not ticked
//      and can be worked on now, and names the character to hit and the emoji; a single row waits
//      while a couple row with its emoji is not ticked (a single carrier keeps the emoji after its
//      tick and would pair with the couple's characters):
//      - a single target (kind K, emoji E): a character of kind K, in no couple, not carrying E, with
//        no other character carrying E and in no couple within MatchDistance (it would pair with
//        it before showing E for its second);
//      - a couple target (kinds K1, K2, emoji E): when one character of those kinds carries E and is
//        in no couple, a character of the other kind within PairDistance of it that no other carrier
//        of E is near; otherwise a character of one kind that has a partner of the other kind within
//        PairDistance and no carrier of E near.
//      It waits (no shot) while the tick can still come: while a character of the target's kind, in
//      no couple, took E less than TickWait ago (a character reports its emoji 1 s after the hit),
//      or while a couple of the target's two kinds carrying E formed less than CoupleWait ago (it
//      reports 1 s after the two meet). A wait ends when that can no longer happen (the carrier has
//      paired, or its emoji routine was cut short, e.g. by a reaction to another couple, so the
//      report never came): such a single carrier is a candidate again, a new hit restarting its
//      routine. A character is seen to take an emoji when the emoji it carries changes, or when a
//      projectile ends within HitReach of it while it carries the projectile's emoji.
//      Among candidates it takes the nearest one it can reach with no other character in the
//      projectile's way nor within CrowdDistance of the target where the projectile meets it (a hit
//      gives the emoji to everyone within 0.5 m); characters it has missed come after the others.
//      While a target has such a character and no shot can reach it now, it waits (walks open the
//      way). When no target can be worked on, a free carrier of an emoji that an unticked target asks
//      for is in the way (e.g. a stray hit on a character walking into the shot): first choice, it
//      gets an emoji that a free carrier within MatchDistance of it holds, so the two pair and both
//      drop their emojis when the couple ends; else an emoji that no unticked target asks for and
//      nobody near it carries; else a character near it gets its emoji, pairing the same way; else it
//      gets any emoji that nobody near it carries. For these shots the lift does not wait for other
//      carriers to walk away (below): a pairing with any of them clears emojis just as well.
//      When the selected emoji is not E, it taps E's button first.
//   5. A shot: a press on the aiming area, then a drag steered every frame until the bow points
//      where the projectile will meet the character, then the lift (which fires). The aim inverts
//      the drag rule (yaw degrees = inches x sensitivity x frame time x yaw speed; pitch the same
//      with the pitch speed, dragging up aims up) and the flight (launch speed along the bow's
//      forward, gravity against BulletController::LiftForce); the meeting point leads a walking
//      character by its velocity and turn rate seen over the last half second; the lift waits while
//      a turning walk would leave the lead by more than MaxDrift (at most half of AimTimeout), and
//      while the launch, checked again at the lift, would touch another character on the way or
//      meet the target with another within CrowdDistance, or when a carrier of E other than the
//      meant partner would be within MatchDistance of the target then (walks change distances
//      while the aim is taken). With no clear shot after AimTimeout the
//      bow turns down and the lift sends the shot into the ground near the player's feet. A turn
//      too wide for one drag across the screen is made in several drags, the earlier ones aimed
//      down at the ground near the player's feet.
//   6. After a shot it waits until the projectile is gone (a hit or its life's end) or has fallen
//      below the ground, then SettleSeconds, then plans again: a miss (the projectile did not end
//      within HitReach of the character aimed at) is simply tried again.
// - Shots() counts the lifts that fired a projectile.
// - AdWait() (seconds of real time) is the setting it is made with: by default DefaultAdWait(), the
//   ad SDK stand-ins' default ad length (engine/sdk: MobileAdsSettings, AdMediationSettings) + 1 s,
//   the longest a granted reward takes to arrive after the tap.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WorldLocal.h"

namespace game {
class BulletController;
class GameLoadingManager;
class EmojiDataSO;
class NpcController;
}  // namespace game

namespace app {

// How a character is seen to move: walking at a steady speed along a heading that turns at a steady
// rate (radians per second about the up axis, positive turning from +z towards +x), heights kept.
struct Motion {
    engine::Vector3 Position;
    engine::Vector3 Velocity;
    float TurnRate = 0;

    engine::Vector3 At(double seconds) const;
};

// The launch needed to meet a point: bow yaw and pitch in degrees (pitch negative up), the launch
// direction and the flight time. Empty when the speed cannot reach it.
struct AimSolution {
    float Yaw = 0;
    float Pitch = 0;
    engine::Vector3 Direction;
    float FlightTime = 0;
};

// Solves origin + speed * direction * t + accel * t² / 2 = target.At(t + lead) (plus raise) for the
// earliest t in (0, maxTime].
std::optional<AimSolution> SolveAim(engine::Vector3 origin, float speed, engine::Vector3 accel,
                                    const Motion& target, engine::Vector3 raise, float lead, float maxTime);

class AutoPlayer {
public:
    static constexpr int BowPrice = 500;
    static double DefaultAdWait();

    explicit AutoPlayer(double adWait = DefaultAdWait()) : _adWait(adWait) {}
    double AdWait() const { return _adWait; }

    static constexpr int FingerId = 0;
    static constexpr float MatchDistance = 20.0f;
    static constexpr float PairDistance = 17.0f;
    static constexpr float SettleSeconds = 0.3f;
    static constexpr float AimTolerance = 0.25f;     // degrees
    static constexpr float MaxDragPerFrame = 40.0f;  // pixels
    static constexpr float AimTimeout = 4.0f;
    static constexpr float MaxDrift = 0.3f;     // metres a turning walk may leave the straight lead
    static constexpr float AimHeight = 0.9f;    // a character's chest above its feet
    static constexpr float TickWait = 1.5f;     // seconds from a hit to the report, with a margin
    static constexpr float CoupleWait = 12.0f;  // seconds from pairing to the couple's report, walk included
    static constexpr float CrowdDistance = 1.0f;  // metres kept between the target and others at impact
    static constexpr float HitReach = 0.9f;  // metres from a projectile's end at which a character is hit

    void Step();
    bool LanguageTapped() const { return _languageTapped; }
    int Shots() const { return _shots; }

private:
    enum class State { Idle, TapUp, AimStart, Aiming, Flying, Settling };
    void AnswerLoadingScreen(const game::GameLoadingManager& screen);
    // One panel's opening as the stand-in follows it.
    struct Opening {
        engine::Handle<engine::GameObject> Panel;
        bool AdTried = false;
        double AdTriedAt = -1e9;
        double PlainTappedAt = -1e9;
    };
    bool FullScreenAdOpen();
    bool StepPanels(double now);
    bool StepVictory(engine::GameObject& panel, double now);
    bool StepBowProgress(engine::GameObject& panel, double now);
    bool StepShop(engine::GameObject& panel);
    static Opening& Follow(Opening& opening, engine::GameObject* panel);
    double _adWait;
    Opening _victory;
    Opening _bowProgress;
    // Per World: whether a full-screen ad is open, as the facade's shared-clock events tell it (the
    // flag is shared with that World's handlers, so none outlives what it writes).
    engine::WorldLocal<std::shared_ptr<bool>> _adOpen;
    bool _languageTapped = false;
    bool _ageTapped = false;
    static constexpr int History = 61;  // frames of positions kept per character
    static constexpr int Span = 12;     // frames over which a velocity is read
    struct Seen {
        engine::Handle<game::NpcController> Npc;
        Motion Now;
        engine::Vector3 Positions[History];
        double Times[History] = {};
        int Count = 0;
        int Misses = 0;
        const game::EmojiDataSO* Emoji = nullptr;  // the emoji carried when last seen
        bool InCouple = false;
        double EmojiSince = -1e9;   // when it was last seen taking an emoji
        double CoupleSince = -1e9;  // when it was last seen entering a couple
    };
    struct Plan {
        engine::Handle<game::NpcController> Npc;
        std::shared_ptr<game::EmojiDataSO> Emoji;
        engine::Handle<game::NpcController> Partner;  // the carrier the hit character is meant to pair with
        bool AnyPartner = false;  // a pairing with whatever carrier is near is as good (it clears emojis)
    };

    void Observe(double now);
    void Tap(engine::Vector2 at);
    std::optional<Plan> MakePlan() const;
    bool Reachable(const game::NpcController& npc) const;
    // Whether a projectile on that launch would touch another character before it meets npc.
    bool Blocked(const game::NpcController& npc, engine::Vector3 origin, float speed,
                 const AimSolution& aim) const;
    // Whether, t seconds from now, a carrier of the plan's emoji other than its partner would be near
    // enough to the planned character to pair with it.
    bool Clashes(const game::NpcController& npc, double t) const;
    int Misses(const game::NpcController& npc) const;
    std::optional<AimSolution> SolveFor(const game::NpcController& npc) const;
    const Seen* Find(const game::NpcController& npc) const;
    // Whether the character took its emoji recently enough that its report may still come.
    bool TickMayCome(const game::NpcController& npc) const;
    bool CoupleMayReport(const game::NpcController& npc) const;
    void BeginAim();
    void SteerAim();
    void Release();

    State _state = State::Idle;
    double _now = 0;
    double _stateSince = 0;
    double _waitUntil = 0;
    std::vector<Seen> _seen;
    Plan _plan;
    engine::Vector2 _finger;
    bool _turnStroke = false;
    engine::Handle<game::BulletController> _flying;
    engine::Vector3 _flyingAt;  // where the projectile in flight was last seen
    engine::Handle<game::BulletController> _pendingShot;
    bool _checkShot = false;
    int _shots = 0;
};

}  // namespace app
