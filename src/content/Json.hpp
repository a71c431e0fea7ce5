#pragma once

#include <nlohmann/json.hpp>

// Key order of data lists and saved files is significant, so every document keeps insertion order.
using Json = nlohmann::ordered_json;
