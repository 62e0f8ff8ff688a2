#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace hunt::app {

// Sets the facade's fields from a scenario's "facade" object (`CurrentLevel`, `SessionStartScene`
// by member name, ...). Returns false and names the problem for an unknown field or a wrong value.
bool ApplyFacade(const nlohmann::ordered_json& fields, std::string& error);

}  // namespace hunt::app
