#pragma once
// Registers the vehicle's components with the scene loader.
namespace skid {
class ComponentRegistry;
}

void registerVehicleTypes(skid::ComponentRegistry& registry);
