#pragma once
// Weak references to scene objects and components: a reference to something destroyed reads empty,
// including one held in a static field that outlives its scene.
#include <cstddef>
#include <memory>
#include <vector>

namespace skid {

class SceneObject;
class Trackable;

struct Anchor {
    Trackable* target = nullptr;
};

// Base of everything a Ref can point at; its anchor is cleared when it dies.
class Trackable {
  public:
    Trackable() : anchor_(std::make_shared<Anchor>(Anchor{this})) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { anchor_->target = nullptr; }

    const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

  private:
    std::shared_ptr<Anchor> anchor_;
};

// Type-erased view of a Ref, used by the scene loader and by clone to rebind references.
class RefBase {
  public:
    virtual ~RefBase() = default;

    Trackable* raw() const { return anchor_ ? anchor_->target : nullptr; }
    void reset() { anchor_.reset(); }
    // Points at the same target as `t` (which must be of this reference's type); used by clone.
    void rebind(Trackable* t) { anchor_ = t ? t->anchor() : nullptr; }
    // Points at `obj` itself, or at its first component of the reference's type; false if none.
    virtual bool bindTo(SceneObject* obj) = 0;

  protected:
    std::shared_ptr<Anchor> anchor_;
};

template <class T>
class Ref final : public RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { rebind(target); }
    Ref(const Ref& o) { anchor_ = o.anchor_; }
    Ref& operator=(const Ref& o) {
        anchor_ = o.anchor_;
        return *this;
    }
    Ref& operator=(T* target) {
        rebind(target);
        return *this;
    }

    T* get() const { return static_cast<T*>(raw()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return raw() != nullptr; }
    bool operator==(const Ref& o) const { return raw() == o.raw(); }
    bool operator==(const T* p) const { return get() == p; }

    bool bindTo(SceneObject* obj) override;
};

// Type-erased view of a list of references, for the loader and clone.
class RefListBase {
  public:
    virtual ~RefListBase() = default;
    virtual std::size_t size() const = 0;
    virtual void resize(std::size_t n) = 0;
    virtual RefBase& at(std::size_t i) = 0;
};

template <class T>
class RefList final : public RefListBase {
  public:
    std::vector<Ref<T>> items;

    std::size_t size() const override { return items.size(); }
    void resize(std::size_t n) override { items.resize(n); }
    RefBase& at(std::size_t i) override { return items[i]; }

    Ref<T>& operator[](std::size_t i) { return items[i]; }
    const Ref<T>& operator[](std::size_t i) const { return items[i]; }
    void push_back(Ref<T> r) { items.push_back(std::move(r)); }
    void clear() { items.clear(); }
    bool empty() const { return items.empty(); }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
};

}  // namespace skid
