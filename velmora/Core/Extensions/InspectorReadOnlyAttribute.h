#pragma once
// Marks an authored field that the editor shows read-only. It has no effect at run time.
namespace velmora {

struct InspectorReadOnlyAttribute {};

}  // namespace velmora
