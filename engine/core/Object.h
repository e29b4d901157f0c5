// Identity of everything that can die mid-frame: game objects and components.
//
// Every Object owns a slot in one process-wide handle table (index + generation).
// A Ref<T> stores that pair and answers "does it still exist?" in O(1); once the
// object is deleted its slot's generation moves on and every Ref to it reads null.
// Destruction itself is deferred to the end of the frame (see World), so within the
// frame of a Destroy call a Ref still yields the object, marked IsDestroying().
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

/// Index + generation of a live object. Generation 0 means "none".
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNone() const { return generation == 0; }
};

/// The process-wide table behind ObjectId; used by Object and Ref only.
class HandleTable {
public:
    static ObjectId Acquire(Object* object);
    static void Release(ObjectId id);
    static Object* Lookup(ObjectId id) {
        auto& slots = Slots();
        if (id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    /// Number of live handles; tests use it to prove nothing leaks.
    static size_t LiveCount();
    /// Slots the table holds, live or free (its high-water mark; it never shrinks).
    static size_t SlotCount() { return Slots().size() - 1; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };
    // Inline so that every Ref lookup is a couple of loads. Slot 0 is never handed
    // out, so a zeroed ObjectId can never match. No Object exists before main().
    static std::vector<Slot> s_slots;
    static std::vector<Slot>& Slots() { return s_slots; }
};

inline std::vector<HandleTable::Slot> HandleTable::s_slots(1);

/// Base of GameObject and Component: a stable identity and the destroy mark.
class Object {
public:
    Object() : _id(HandleTable::Acquire(this)) {}
    virtual ~Object() { HandleTable::Release(_id); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return _id; }
    /// True from the Destroy call until the object is deleted at the end of the frame.
    bool IsDestroying() const { return _destroying; }

protected:
    friend class World;
    friend class GameObject;
    bool _destroying = false;

private:
    ObjectId _id;
};

/// Weak handle to an Object (or a subclass). Reads as null once the object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null Ref converts from nullptr like a pointer
    Ref(T* object) : _id(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

    /// The object, or null if it no longer exists.
    T* get() const { return _id.IsNone() ? nullptr : static_cast<T*>(HandleTable::Lookup(_id)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// True while the object exists and has not been marked for destruction.
    bool IsAlive() const {
        T* p = get();
        return p && !static_cast<const Object*>(p)->IsDestroying();
    }
    void Reset() { _id = {}; }
    ObjectId id() const { return _id; }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    ObjectId _id;
};

}  // namespace engine
