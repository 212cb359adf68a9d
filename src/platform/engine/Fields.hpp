/*
 * Lets code walk a type's members without knowing the type. A describe() call passes each name and
 * member to a Fields object, which stores a typed pointer to the live member, so readers and
 * writers work on the object itself. Nested records are reached through RecordListBase and shared
 * assets through DataRefBase, which hide the element type. The pointers hold only while the
 * described object stays in place.
 */
#pragma once
// The one description of a component's (or data record's) fields: name as scene files spell it and
// the member it binds. The scene loader, clone, tests and the inspector all read it.
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/Ref.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Quat.hpp"
#include "platform/math/Vec3.hpp"

namespace skid {

class Curve;
class Fields;

// A list of nested records (plain structs with describe(Fields&)), such as the car catalogues.
class RecordListBase {
  public:
    virtual ~RecordListBase() = default;
    virtual std::size_t size() const = 0;
    // Growing appends default-made records and shrinking drops the last ones. Either may move or
    // end records, so field lists taken from describeAt before a resize must not be used after it.
    virtual void resize(std::size_t n) = 0;
    // The index is not checked: resize first, then describe indices below size().
    virtual void describeAt(std::size_t i, Fields& fields) = 0;
};

template <class R>
class RecordList final : public RecordListBase {
  public:
    std::vector<R> items;

    std::size_t size() const override { return items.size(); }
    void resize(std::size_t n) override { items.resize(n); }
    void describeAt(std::size_t i, Fields& fields) override { items[i].describe(fields); }

    R& operator[](std::size_t i) { return items[i]; }
    const R& operator[](std::size_t i) const { return items[i]; }
    bool empty() const { return items.empty(); }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
};

// A shared, read-only data asset (car catalogues, input defaults, the difficulty table).
class DataAsset {
  public:
    virtual ~DataAsset() = default;
    virtual std::string_view typeName() const = 0;
    virtual void describe(Fields& fields) = 0;
    std::string assetName;
};

class DataRefBase {
  public:
    virtual ~DataRefBase() = default;
    virtual bool bindTo(const std::shared_ptr<DataAsset>& asset) = 0;
    virtual std::shared_ptr<DataAsset> asset() const = 0;
};

template <class T>
class DataRef final : public DataRefBase {
  public:
    DataRef() = default;
    DataRef(std::shared_ptr<T> a) : asset_(std::move(a)) {}

    // Access is const because several holders may share one asset.
    const T* get() const { return asset_.get(); }
    const T* operator->() const { return asset_.get(); }
    explicit operator bool() const { return asset_ != nullptr; }

    bool bindTo(const std::shared_ptr<DataAsset>& a) override {
        // An asset of another type, or null, leaves the reference empty and returns false; the
        // earlier binding is lost in both cases.
        asset_ = std::dynamic_pointer_cast<T>(a);
        return asset_ != nullptr;
    }
    std::shared_ptr<DataAsset> asset() const override { return asset_; }

  private:
    std::shared_ptr<T> asset_;
};

using FieldSlot =
    std::variant<bool*, int*, float*, std::string*, Vec2*, Vec3*, Quat*, Color*, Curve*, std::vector<int>*,
                 std::vector<float>*, std::vector<bool>*, std::vector<std::string>*, std::vector<Vec2>*,
                 std::vector<Vec3>*, RefBase*, RefListBase*, RecordListBase*, DataRefBase*>;

// The name is a view, so the text behind it must outlive the list; string literals do.
struct FieldInfo {
    std::string_view name;
    FieldSlot slot;
};

class Fields {
  public:
    template <class T>
    Fields& operator()(std::string_view name, T& member) {
        // Templated wrappers are stored as their base, so one slot type covers a Ref to whatever
        // class and a visitor needs no case per class.
        if constexpr (std::is_base_of_v<RefBase, T>) {
            list_.push_back({name, static_cast<RefBase*>(&member)});
        } else if constexpr (std::is_base_of_v<RefListBase, T>) {
            list_.push_back({name, static_cast<RefListBase*>(&member)});
        } else if constexpr (std::is_base_of_v<RecordListBase, T>) {
            list_.push_back({name, static_cast<RecordListBase*>(&member)});
        } else if constexpr (std::is_base_of_v<DataRefBase, T>) {
            list_.push_back({name, static_cast<DataRefBase*>(&member)});
        } else {
            // Plain members need their exact type among the slot alternatives; a type without one
            // fails to compile here.
            list_.push_back({name, &member});
        }
        return *this;
    }

    const std::vector<FieldInfo>& list() const { return list_; }
    // Returns the first field of that name, or null. Adding another field may move the list and
    // leave the pointer dangling.
    const FieldInfo* find(std::string_view name) const {
        for (const auto& f : list_) {
            if (f.name == name)
                return &f;
        }
        return nullptr;
    }

  private:
    std::vector<FieldInfo> list_;
};

}  // namespace skid
