#include "content/JsonRead.hpp"

#include <cmath>
#include <limits>

namespace
{
bool nested_too_deep(std::string_view text)
{
    int depth = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (in_string)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        }
        else if (c == '"')
            in_string = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > JsonRead::MAX_DEPTH)
                return true;
        }
        else if (c == ']' || c == '}')
            --depth;
    }
    return false;
}
} // namespace

Json JsonRead::parse(std::string_view text)
{
    if (nested_too_deep(text))
        return Json(Json::value_t::discarded);
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

const Json& JsonRead::null_value()
{
    static const Json value;
    return value;
}

const Json& JsonRead::empty_object()
{
    static const Json value = Json::object();
    return value;
}

const Json& JsonRead::empty_array()
{
    static const Json value = Json::array();
    return value;
}

const Json& JsonRead::get(const Json& obj, std::string_view key)
{
    if (!obj.is_object())
        return null_value();
    auto it = obj.find(key);
    return it == obj.end() ? null_value() : *it;
}

bool JsonRead::has(const Json& obj, std::string_view key)
{
    return obj.is_object() && obj.find(key) != obj.end();
}

double JsonRead::as_number(const Json& value, double fallback)
{
    if (!value.is_number())
        return fallback;
    double v = value.get<double>();
    return std::isfinite(v) ? v : fallback;
}

int JsonRead::as_int(const Json& value, int fallback)
{
    if (value.is_number_integer())
    {
        if (value.is_number_unsigned())
        {
            auto u = value.get<std::uint64_t>();
            return u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                       ? std::numeric_limits<int>::max()
                       : static_cast<int>(u);
        }
        auto i = value.get<std::int64_t>();
        if (i > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
        if (i < std::numeric_limits<int>::min())
            return std::numeric_limits<int>::min();
        return static_cast<int>(i);
    }
    if (!value.is_number())
        return fallback;
    return to_int(value.get<double>(), fallback);
}

int JsonRead::to_int(double value, int fallback)
{
    double v = std::trunc(value);
    if (!std::isfinite(v))
        return fallback;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

double JsonRead::opt_number(const Json& obj, std::string_view key, double fallback)
{
    return as_number(get(obj, key), fallback);
}

int JsonRead::opt_int(const Json& obj, std::string_view key, int fallback)
{
    return as_int(get(obj, key), fallback);
}

bool JsonRead::opt_bool(const Json& obj, std::string_view key, bool fallback)
{
    const Json& v = get(obj, key);
    return v.is_boolean() ? v.get<bool>() : fallback;
}

std::string JsonRead::opt_string(const Json& obj, std::string_view key, const std::string& fallback)
{
    const Json& v = get(obj, key);
    return v.is_string() ? v.get<std::string>() : fallback;
}

const Json& JsonRead::opt_object(const Json& obj, std::string_view key)
{
    const Json& v = get(obj, key);
    return v.is_object() ? v : empty_object();
}

const Json& JsonRead::opt_array(const Json& obj, std::string_view key)
{
    const Json& v = get(obj, key);
    return v.is_array() ? v : empty_array();
}

std::vector<std::string> JsonRead::opt_strings(const Json& obj, std::string_view key)
{
    std::vector<std::string> out;
    for (const Json& v : opt_array(obj, key))
        if (v.is_string())
            out.push_back(v.get<std::string>());
    return out;
}
