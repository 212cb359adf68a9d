#pragma once
// Deep copy of an object tree into a scene: objects, components and field values, with every
// reference that pointed inside the original tree moved to the matching part of the copy.
#include <unordered_map>

namespace skid {

class Component;
class Fields;
class Scene;
class SceneObject;
class Trackable;
struct Quat;
struct Vec3;

class ObjectCloner {
  public:
    explicit ObjectCloner(Scene& target) : target_(target) {}

    SceneObject& clone(const SceneObject& original, SceneObject* parent, const Vec3* position,
                       const Quat* rotation);

    // Copies every described field of `from` into `to` (same type); references into the copied tree
    // are remapped through `map`.
    static void copyFields(Component& from, Component& to,
                           const std::unordered_map<const Trackable*, Trackable*>& map);

  private:
    SceneObject* copyTree(const SceneObject& original, SceneObject* parent);

    Scene& target_;
    std::unordered_map<const Trackable*, Trackable*> map_;
};

}  // namespace skid
