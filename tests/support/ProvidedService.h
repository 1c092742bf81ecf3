#pragma once
// A stand-in lent to a world for the life of this object: declared after the stand-in (and after the
// world), it takes the service away again before the stand-in is destroyed, so the world's teardown
// never reaches a dead object.
#include "engine/core/World.h"

template <class T>
class ProvidedService {
public:
    ProvidedService(engine::World& world, T& service) : world(world) { world.SetService<T>(&service); }
    ~ProvidedService() { world.SetService<T>(nullptr); }
    ProvidedService(const ProvidedService&) = delete;
    ProvidedService& operator=(const ProvidedService&) = delete;

private:
    engine::World& world;
};
