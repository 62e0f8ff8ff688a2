#pragma once
// Reading the fields of a form post the way every route checks them.

#include <httplib.h>

#include <optional>
#include <string>

namespace huntserver {

// A form field that must be sent exactly once.
std::optional<std::string> Field(const httplib::Request& req, const char* name);

// A decimal 32-bit integer written as plain digits with an optional leading '-', nothing else.
std::optional<int> DecimalInt(const std::string& text);

}  // namespace huntserver
