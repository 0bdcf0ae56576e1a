/*
 * Sets the framework up in two steps: its types are registered right away, and its long-lived
 * objects are left to start-up hooks that the engine runs for each World. Install ties the two
 * together behind a run-once flag.
 */
#include "velmora/FrameworkStartup.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/data/DataAsset.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/Audio/AudioAssetTypes.h"
#include "velmora/Core/Channels/ChannelAssetTypes.h"
#include "velmora/Core/ComponentMap/ComponentCacheManager.h"
#include "velmora/Core/Data/PlayerPrefDatatTypeSO.h"
#include "velmora/Core/Debug/DebugExtensions.h"
#include "velmora/Core/Obj/ObjDependencyManager.h"
#include "velmora/Core/Reward/RewardAssetTypes.h"
#include "velmora/Core/UI/UIKitTypes.h"
#include "velmora/_Game/Ads/Ads.h"

namespace velmora {

void FrameworkStartup::RegisterAssetTypes() {
    engine::AudioClip::RegisterAssetType();
    engine::AudioMixer::RegisterAssetType();
    engine::Sprite::RegisterAssetType();
    engine::AssetDatabase::RegisterType<PlayerPrefDatatTypeSO>("PlayerPrefDatatTypeSO");
    RegisterChannelAssetTypes();
    RegisterRewardAssetTypes();
    RegisterAudioAssetTypes();
    // Despite this function's name, this call also registers components and event methods, not
    // just assets.
    RegisterUIKitTypes();
}

void FrameworkStartup::Install() {
    // The flag belongs to the process, not to a World: adding the hooks a second time would run
    // each of them twice per World.
    static bool installed = false;
    if (installed) return;
    installed = true;
    RegisterAssetTypes();
    using engine::StartupPhase;
    engine::World::AddStartupHook(StartupPhase::AfterCodeLoaded, &ComponentCacheManager::CreateAtStartup);
    // The hooks of this phase are added in the order in which they are meant to run, so keep the
    // sequence when inserting one.
    engine::World::AddStartupHook(StartupPhase::BeforeFirstScene, &::ScheduleManager::CreateAtStartup);
    engine::World::AddStartupHook(StartupPhase::BeforeFirstScene, &DebugExtensions::OnFirstSceneLoaded);
    engine::World::AddStartupHook(StartupPhase::BeforeFirstScene, &ObjDependencyManager::CreateAtStartup);
    engine::World::AddStartupHook(StartupPhase::BeforeFirstScene, &::Ads::AppOpen::RuntimeInit);
}

}  // namespace velmora
