#pragma once
// Makes the ready-made channel types known to the asset database, so channel assets can be authored
// as data files: {"type": "Float_Channel_SO", "name": "...", "fields": {"description": "...",
// "Value": 0.5}}. The type names are the class names: "Void_Channel_SO", "Boolean_Channel_SO",
// "Float_Channel_SO", "Int_Channel_SO", "String_Channel_SO". The generic channels (one to four
// payloads of any type) are authored through types derived from them, registered by their owners.
// Calling it again changes nothing.
namespace velmora {

void RegisterChannelAssetTypes();

}  // namespace velmora
