#pragma once
// List slicing.
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace velmora {

class ListExtensions {
public:
    ListExtensions() = delete;

    // Elements startIndex..endIndex, both included, as a new list. Throws std::out_of_range unless
    // 0 <= startIndex <= endIndex < list.size().
    template <typename T>
    static std::vector<T> GetSubList(const std::vector<T>& list, int startIndex, int endIndex) {
        if (startIndex < 0 || endIndex < startIndex || static_cast<std::size_t>(endIndex) >= list.size())
            throw std::out_of_range("Chỉ số bắt đầu hoặc kết thúc không hợp lệ.");
        return std::vector<T>(list.begin() + startIndex, list.begin() + endIndex + 1);
    }
};

}  // namespace velmora
