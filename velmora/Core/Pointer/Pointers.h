#pragma once
// Tiny holders that are shared by reference.

namespace velmora {

// A flag that one side raises and another watches; share it (e.g. through std::shared_ptr) so both
// see the same Value.
class BoolPointer {
public:
    explicit BoolPointer(bool value) : Value(value) {}

    bool Value;
};

// An object with no members, used where only identity matters.
class SimplePointers {};

}  // namespace velmora
