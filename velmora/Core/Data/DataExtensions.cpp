#include "velmora/Core/Data/DataExtensions.h"

#include <cstdint>
#include <vector>

namespace velmora::detail {
namespace {
struct Range {
    std::uintptr_t Begin;
    std::uintptr_t End;
};

// The objects the current thread is writing, outermost first. Conversions nest only as deep as the
// records do, so a plain list is enough.
std::vector<Range>& Active() {
    thread_local std::vector<Range> active;
    return active;
}

Range RangeOf(const void* object, std::size_t size) {
    const auto begin = reinterpret_cast<std::uintptr_t>(object);
    return {begin, begin + (size == 0 ? 1 : size)};
}
}  // namespace

JsonWriteScope::JsonWriteScope(const void* object, std::size_t size) {
    Active().push_back(RangeOf(object, size));
}

JsonWriteScope::~JsonWriteScope() {
    Active().pop_back();
}

bool JsonWriteScope::IsBeingWritten(const void* object) {
    const auto at = reinterpret_cast<std::uintptr_t>(object);
    for (const Range& r : Active())
        if (at >= r.Begin && at < r.End) return true;
    return false;
}

}  // namespace velmora::detail
