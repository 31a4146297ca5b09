#pragma once
// Ref<T>: the handle every stored reference to a scene object or component uses. It reads null once
// its target has been destroyed (at the end of the frame in which Destroy was called), so code that
// remembers an object never touches freed memory. Main thread only; copying is a counter increment.
#include <cstddef>
#include <type_traits>

namespace engine {

// Shared between a live object and every handle to it; outlives the object while handles exist.
struct LifeBlock {
    int refs = 0;
    bool alive = true;
};

// Base of everything a Ref can point at (SceneObject and Component).
class Lifetime {
public:
    Lifetime() : life_(new LifeBlock()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() { Kill(); }
    LifeBlock* lifeBlock() const { return life_; }

protected:
    // Marks the target dead; handles read null from now on.
    void Kill() {
        if (!life_) return;
        LifeBlock* b = life_;
        life_ = nullptr;
        b->alive = false;
        if (b->refs == 0) delete b;
    }

private:
    LifeBlock* life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }  // NOLINT: implicit on purpose, handles are made from pointers
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), block_(other.block_) {
        Retain();
    }
    Ref(const Ref& other) : ptr_(other.ptr_), block_(other.block_) { Retain(); }
    Ref(Ref&& other) noexcept : ptr_(other.ptr_), block_(other.block_) {
        other.ptr_ = nullptr;
        other.block_ = nullptr;
    }
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            Release();
            ptr_ = other.ptr_;
            block_ = other.block_;
            Retain();
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Release();
            ptr_ = other.ptr_;
            block_ = other.block_;
            other.ptr_ = nullptr;
            other.block_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* target) {
        Release();
        Assign(target);
        return *this;
    }
    ~Ref() { Release(); }

    T* get() const { return (block_ && block_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() {
        Release();
        ptr_ = nullptr;
        block_ = nullptr;
    }

    // Two handles are equal when they name the same target (dead targets compare as null).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    // Dynamic cast to a related type; null when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    template <class U>
    friend class Ref;

    void Assign(T* target) {
        if (!target) return;
        ptr_ = target;
        block_ = static_cast<const Lifetime*>(target)->lifeBlock();
        Retain();
    }
    void Retain() {
        if (block_) ++block_->refs;
    }
    void Release() {
        if (!block_) return;
        LifeBlock* b = block_;
        block_ = nullptr;
        ptr_ = nullptr;
        if (--b->refs == 0 && !b->alive) delete b;
    }

    T* ptr_ = nullptr;
    LifeBlock* block_ = nullptr;
};

}  // namespace engine
