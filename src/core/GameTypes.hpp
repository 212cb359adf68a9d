#pragma once
// Every game folder's scene types in one registration, shared by the executable and the tests that
// load the shipped scenes.
namespace skid {
class ComponentRegistry;
}

void registerGameTypes(skid::ComponentRegistry& registry);
