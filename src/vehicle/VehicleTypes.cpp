/*
 * Adds the vehicle component types to the registry the caller passes in; a further vehicle
 * component needs its own line here.
 */
#include "vehicle/VehicleTypes.hpp"

#include "platform/content/ComponentRegistry.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/CheckCarOnHisBack.hpp"

void registerVehicleTypes(skid::ComponentRegistry& registry) {
    registry.registerType<CarController>();
    registry.registerType<CheckCarOnHisBack>();
}
