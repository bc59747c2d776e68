// Small helpers the board code shares: tests of entity classes that other parts of the
// game define (looked up by name, so the board never waits for their headers), the
// cyclic counters and a few conversions.
#pragma once

#include <string_view>
#include <vector>

#include "platform/entity.h"

namespace glorp {

// The class of that name, or nullptr while no part of the game has registered it.
const ClassInfo* classNamed(std::string_view name);
// An active instance of the named class exists (false for a class nobody registered).
bool existsNamed(std::string_view name);
Entity* firstNamed(std::string_view name);
std::vector<Entity*> allNamed(std::string_view name);

// A cyclic counter named after N: one more occurrence; on reaching N it raises its game
// event and starts again from 0.
void stepCyclic(double& counter, int n, const char* event);

// Fields of classes the board only knows by name, through their reflected fields.
// Setting a field the class does not reflect does nothing; reading one gives `fallback`.
void setFieldNamed(Entity& e, std::string_view field, double value);
double getFieldNamed(Entity& e, std::string_view field, double fallback);

// Entity references stored in double fields of older records.
inline Id asId(double v) { return static_cast<Id>(v); }

// A whole rung read from a table entry (tables hold doubles).
inline int asRung(double v) { return static_cast<int>(v); }

}  // namespace glorp
