#pragma once

#include "content/Json.hpp"

#include <string>
#include <vector>

// Every tuning key the rules read without a default, with its kind. The data check lists each one
// that is missing or of the wrong kind, so a broken overlay is caught before anyone plays it.
class TuningSchema
{
public:
    static std::vector<std::string> check(const Json& tuning, const std::string& file);
};
