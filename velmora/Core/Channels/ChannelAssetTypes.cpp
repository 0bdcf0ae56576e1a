/*
 * Ties the type names used in channel asset files to their C++ classes.
 */
#include "velmora/Core/Channels/ChannelAssetTypes.h"

#include "engine/data/DataAsset.h"
#include "velmora/Core/Channels/Boolean_Channel_SO.h"
#include "velmora/Core/Channels/Float_Channel_SO.h"
#include "velmora/Core/Channels/Int_Channel_SO.h"
#include "velmora/Core/Channels/String_Channel_SO.h"
#include "velmora/Core/Channels/Void_Channel_SO.h"

namespace velmora {

// Has to run before channel files are loaded, since their "type" is matched against these strings.
// Changing a string cuts off the files already written with it.
void RegisterChannelAssetTypes() {
    engine::AssetDatabase::RegisterType<Void_Channel_SO>("Void_Channel_SO");
    engine::AssetDatabase::RegisterType<Boolean_Channel_SO>("Boolean_Channel_SO");
    engine::AssetDatabase::RegisterType<Float_Channel_SO>("Float_Channel_SO");
    engine::AssetDatabase::RegisterType<Int_Channel_SO>("Int_Channel_SO");
    engine::AssetDatabase::RegisterType<String_Channel_SO>("String_Channel_SO");
}

}  // namespace velmora
