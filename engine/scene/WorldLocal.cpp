/*
 * Numbers WorldLocals from 0 upward; the ids index each World's values.
 */
#include "engine/scene/WorldLocal.h"

namespace engine {

std::size_t detail::NextWorldLocalId() {
    static std::size_t next = 0;
    return next++;
}

}  // namespace engine
