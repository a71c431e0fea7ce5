#include "content/JsonRead.hpp"

#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

namespace
{
// Builds a document as the text is read, in time linear in its size: nlohmann's own builder looks
// every key of an insertion-ordered object up one by one, which is quadratic in the number of keys.
// As there, a repeated key keeps its first place and takes the last value.
class LinearBuilder
{
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return put(Json(nullptr)); }
    bool boolean(bool v) { return put(Json(v)); }
    bool number_integer(number_integer_t v) { return put(Json(v)); }
    bool number_unsigned(number_unsigned_t v) { return put(Json(v)); }
    bool number_float(number_float_t v, const string_t&) { return put(Json(v)); }
    bool string(string_t& v) { return put(Json(std::move(v))); }
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool key(string_t& k)
    {
        _stack.back().key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    Json take() { return std::move(_root); }

private:
    struct Frame
    {
        Json value;
        std::string key;
        std::unordered_map<std::string, std::size_t> index; // key -> place, for objects
    };

    bool open(Json value)
    {
        if (static_cast<int>(_stack.size()) >= JsonRead::MAX_DEPTH)
            return false;
        _stack.push_back(Frame{std::move(value), {}, {}});
        return true;
    }
    bool close()
    {
        Json value = std::move(_stack.back().value);
        _stack.pop_back();
        return put(std::move(value));
    }
    bool put(Json value)
    {
        if (_stack.empty())
        {
            _root = std::move(value);
            return true;
        }
        Frame& top = _stack.back();
        if (top.value.is_array())
        {
            top.value.get_ref<Json::array_t&>().push_back(std::move(value));
            return true;
        }
        auto& pairs = static_cast<Json::object_t::Container&>(top.value.get_ref<Json::object_t&>());
        auto [it, fresh] = top.index.try_emplace(top.key, pairs.size());
        if (fresh)
            pairs.emplace_back(std::move(top.key), std::move(value));
        else
            pairs[it->second].second = std::move(value);
        return true;
    }

    std::vector<Frame> _stack;
    Json _root;
};
} // namespace

Json JsonRead::parse(std::string_view text)
{
    LinearBuilder builder;
    if (!Json::sax_parse(text.begin(), text.end(), &builder))
        return Json(Json::value_t::discarded);
    return builder.take();
}

void JsonRead::append_new_key(Json& obj, std::string key, Json value)
{
    if (!obj.is_object())
        obj = Json::object();
    static_cast<Json::object_t::Container&>(obj.get_ref<Json::object_t&>())
        .emplace_back(std::move(key), std::move(value));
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
