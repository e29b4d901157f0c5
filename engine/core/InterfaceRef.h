// InterfaceRef: a weak handle to an interface that an Object implements (the HUD behind
// MatchHud, the results flow behind MatchResults). It keeps the implementing object's
// Ref beside the interface pointer and hands the pointer out only while that object
// exists, so an installed implementation that is destroyed reads as null, never dangles.
//
// What must stay true: the interface pointer is never returned once its owner is gone;
// only Objects (components, or any class deriving engine::Object) can be held.
#pragma once

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}  // NOLINT: a null handle converts from nullptr like a pointer
    /// Holds `impl` for as long as it exists as an Object.
    template <class T>
    requires(std::is_base_of_v<Object, T>&& std::is_convertible_v<T*, I*>) InterfaceRef(T* impl)
        : _owner(static_cast<Object*>(impl)), _impl(impl) {}  // NOLINT

    /// The interface, or null once its object is gone.
    I* get() const { return _owner.get() ? _impl : nullptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// True when this names `impl` (and it still exists).
    bool Is(const I* impl) const { return impl && get() == impl; }

private:
    Ref<Object> _owner;
    I* _impl = nullptr;
};

}  // namespace engine
