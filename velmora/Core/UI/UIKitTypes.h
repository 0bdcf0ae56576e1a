#pragma once
// Makes the UI kit available to authored content: its components to template files (under their
// class names), the methods authored events may call on them, and the EffectCallerSO asset type.
// Registering again replaces the same entries.
namespace velmora {

void RegisterUIKitTypes();

}  // namespace velmora
