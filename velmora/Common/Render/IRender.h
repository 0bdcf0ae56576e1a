#pragma once
// Something that names the authored template it is shown with.
#include <memory>

#include "engine/scene/Template.h"

namespace velmora {

class IRender {
public:
    virtual ~IRender() = default;
    virtual std::shared_ptr<const engine::Template> GetPrefab() = 0;
};

}  // namespace velmora
