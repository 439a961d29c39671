#pragma once

#include <atomic>
#include <cassert>
#include <cstdint>
#include <memory>

namespace sprinkles {

// Shared between an object and every reference to it; cleared the moment the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// Base of everything a weak reference can point at (scene objects and components).
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    // False from the moment the object is destroyed.
    bool Alive() const { return !dead; }
    // The token references share.
    const std::shared_ptr<LifeToken>& Token() const { return token; }
    // Counts every object destroyed so far: whoever keeps references can tell whether any of
    // them may have gone empty since it last looked.
    static std::uint64_t Deaths() { return deaths.load(std::memory_order_relaxed); }

protected:
    // Marks the object dead for every reference.
    void MarkDead() {
        token->alive = false;
        dead = true;
        deaths.fetch_add(1, std::memory_order_relaxed);
    }

private:
    std::shared_ptr<LifeToken> token = std::make_shared<LifeToken>();
    // The token's answer kept beside the object, so that asking costs no extra load.
    bool dead = false;
    inline static std::atomic<std::uint64_t> deaths{0};
};

// A weak handle to a scene object or component: reads empty once its target is destroyed,
// even before the memory is freed at the end of the frame.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr(target), token(target ? target->Token() : nullptr) {}
    template <class U> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The target, or null once it is destroyed.
    T* Get() const { return token && token->alive ? ptr : nullptr; }
    T* operator->() const {
        assert(Get() && "dereferenced an empty Ref");
        return Get();
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when both refer to the same live target, or both are empty.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    // Forgets the target.
    void Reset() {
        ptr = nullptr;
        token.reset();
    }

private:
    T* ptr = nullptr;
    std::shared_ptr<LifeToken> token;
};

} // namespace sprinkles
