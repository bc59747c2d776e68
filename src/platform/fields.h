// Reaching classes and fields known only by name, through the catalogue and each entity's
// reflected fields. Lets one part of the game read another's state before, or without,
// including its header; a class nobody registered simply isn't found.
#pragma once

#include <string>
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

// Numeric fields (double, int or bool). Setting a field the class does not reflect does
// nothing; reading one gives `fallback`.
void setFieldNamed(Entity& e, std::string_view field, double value);
double getFieldNamed(Entity& e, std::string_view field, double fallback);
// A list field, or nullptr when the entity reflects none of that name.
std::vector<double>* listFieldNamed(Entity& e, std::string_view field);
// Text fields.
std::string getTextNamed(Entity& e, std::string_view field, std::string fallback = {});
void setTextNamed(Entity& e, std::string_view field, const std::string& value);

}  // namespace glorp
