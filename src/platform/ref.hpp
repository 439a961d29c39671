#pragma once

#include "platform/block_pool.hpp"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace sprinkles {

// The process's table of life slots: one per living scene object or component, holding a stamp
// (slot index and generation) that changes the moment the object dies. A weak reference keeps the
// stamp it was made with and reads empty once the slot's stamp differs, so that neither making an
// object nor copying a reference allocates. The table serves one thread.
class LifeSlots {
public:
    // Takes a free slot and returns its stamp.
    static std::uint64_t Acquire();
    // Gives a slot back: references holding its stamp read empty from now on. Free slots are reused
    // oldest first, so a generation comes round again only after 2^40 deaths in that one slot.
    static void Release(std::uint64_t stamp);
    // True while the slot of a stamp still holds it.
    static bool Holds(std::uint64_t stamp) { return stamps[stamp & IndexMask] == stamp; }

    // Bits of a stamp that hold the slot index; the rest count the slot's generations.
    static constexpr int IndexBits = 24;
    static constexpr std::uint64_t IndexMask = (std::uint64_t{1} << IndexBits) - 1;

private:
    static void Grow();

    // Plain pointers, never freed: objects that outlive static destruction may still die.
    inline static std::uint64_t* stamps = nullptr;
    // The queue of free slots, linked through nextFree.
    inline static std::uint32_t* nextFree = nullptr;
    inline static std::uint32_t capacity = 0;
    inline static std::uint32_t freeHead = 0;
    inline static std::uint32_t freeTail = 0;
    inline static std::uint32_t freeCount = 0;
};

// Base of everything a weak reference can point at (scene objects and components).
class Tracked {
public:
    Tracked() : stamp(LifeSlots::Acquire()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() {
        if (!dead)
            LifeSlots::Release(stamp);
    }
    // Scene objects and components come and go by the thousand: their memory is recycled.
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Give(block, size); }

    // False from the moment the object is destroyed.
    bool Alive() const { return !dead; }
    // The stamp references keep to tell whether the object still lives.
    std::uint64_t Stamp() const { return stamp; }
    // Counts every object destroyed so far: whoever keeps references can tell whether any of
    // them may have gone empty since it last looked.
    static std::uint64_t Deaths() { return deaths; }

protected:
    // Marks the object dead for every reference.
    void MarkDead() {
        if (dead)
            return;
        LifeSlots::Release(stamp);
        dead = true;
        ++deaths;
    }

private:
    const std::uint64_t stamp;
    bool dead = false;
    inline static std::uint64_t deaths = 0;
};

// A weak handle to a scene object or component: reads empty once its target is destroyed,
// even before the memory is freed at the end of the frame. Plain data, so that callbacks holding
// one fit in std::function's own storage.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // A reference made to an object already dead reads empty: its slot holds another stamp.
    Ref(T* target) : ptr(target), stamp(target ? target->Stamp() : 0) {}
    template <class U> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The target, or null once it is destroyed.
    T* Get() const { return ptr && LifeSlots::Holds(stamp) ? ptr : nullptr; }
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
        stamp = 0;
    }

private:
    T* ptr = nullptr;
    std::uint64_t stamp = 0;
};

// Callbacks that capture one reference stay in std::function's own storage.
static_assert(std::is_trivially_copyable_v<Ref<Tracked>> && sizeof(Ref<Tracked>) == 16);

} // namespace sprinkles
