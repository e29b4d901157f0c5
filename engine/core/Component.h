// Components and behaviours: the units of game logic attached to a GameObject.
//
// Lifecycle of a Behaviour (driven by World, written down once here):
//   created ─▶ Awake ─▶ OnEnable ─▶ Start ─▶ { Update, LateUpdate }* ─▶ OnDisable ─▶ OnDestroy
// - Awake runs once, when the component's object is first active in the hierarchy
//   (at once for an active object, at its first activation otherwise).
// - OnEnable / OnDisable run each time the behaviour becomes live / stops being live;
//   live means enabled and its object active in the hierarchy.
// - Start runs once, before the first Update the behaviour gets. A behaviour that
//   becomes live during a frame's update phase starts on the next frame.
// - Update / LateUpdate run every frame while live and started.
// - OnDestroy runs when the object is deleted at the end of the frame, for
//   components whose Awake ran.
// Routines started by a behaviour stop when it stops being live or is destroyed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider2D;
struct ComponentType;
class Routine;
class RoutineHandle;

/// Categories a component can belong to, so hot walks (rendering) can skip objects
/// without any type test. Set by the category's base class constructor.
enum ComponentCategory : uint8_t {
    CATEGORY_RENDERER = 1 << 0,
    CATEGORY_CANVAS_ELEMENT = 1 << 1,
};

/// Base of everything attached to a GameObject.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    /// The dynamic type's registration (name, authored fields, factory).
    const ComponentType& type() const { return *_type; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    bool CompareTag(std::string_view tag) const;
    bool HasCategory(uint8_t c) const { return (_categories & c) != 0; }

protected:
    Component() = default;
    /// For category base classes (Renderer, ...), from their constructor.
    void AddCategory(uint8_t c) { _categories |= c; }

private:
    friend class GameObject;
    friend class World;
    friend struct ComponentType;
    GameObject* _gameObject = nullptr;
    const ComponentType* _type = nullptr;
    bool _awoken = false;
    uint8_t _categories = 0;
};

/// A component with an enabled flag and the lifecycle hooks.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return _enabled; }
    /// Enables or disables; runs OnEnable / OnDisable when liveness changes.
    void SetEnabled(bool value);
    /// Enabled and its object active in the hierarchy, i.e. receiving Update.
    bool isActiveAndEnabled() const { return _live; }

    // Lifecycle hooks; see the header comment for when each runs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Trigger contacts, delivered to live behaviours on both objects.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

    // Application events, broadcast to every live behaviour.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    /// Starts a routine owned by this behaviour and runs it to its first wait.
    /// Refused (returns an empty handle, logs) when the behaviour is not live.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

private:
    friend class World;
    friend class RoutineScheduler;
    bool _enabled = true;
    bool _live = false;
    bool _started = false;
    bool _inStartQueue = false;
    int32_t _updateSlot = -1;
    int32_t _lateUpdateSlot = -1;
    uint32_t _routineCount = 0;  // routines owned; lets disable skip the scheduler when 0
    int32_t _routineHead = -1;   // first slot of the owner's list in the scheduler
};

}  // namespace engine
