/*
 * Parses JSON text into an insertion-ordered document and reads values from documents that may
 * lack them or hold the wrong type. The parser sends events to LinearBuilder: an opening bracket
 * pushes a frame, a value goes to the top frame, and a closing bracket pops the frame and hands
 * its finished value to the one below. The opt_ readers rest on get(), which answers with a shared
 * null when nothing is found, so they only test the type and fall back. Returned references point
 * into the caller's document or at a static value, so they must not outlive that document or a
 * change to it.
 */
#include "content/JsonRead.hpp"

#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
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
    // JSON text has no binary values; the SAX interface still asks for this handler, and false
    // would stop the parse.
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
    // Returning false makes sax_parse() fail, which parse() reports as a discarded value.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    // Empties the builder, so it is called once, after a successful parse.
    Json take() { return std::move(_root); }

private:
    // Objects up to this long have a repeated key found as it comes; longer ones once, at their end.
    static constexpr std::size_t SEARCHED = 16;

    struct Frame
    {
        Json value; // an array is filled in place; an object gets its members at its end
        // The key last read, waiting for its value. A nested container gets a frame of its own, so
        // this key survives until that container closes.
        std::string key;
        // The object's members as read. Unlike the object's own pairs (whose keys are const, so
        // growing copies them), these move when the list grows.
        std::vector<std::pair<std::string, Json>> members;
    };

    bool open(Json value)
    {
        // Counts the containers now open: MAX_DEPTH nested levels are accepted, and one more fails
        // the whole parse.
        if (static_cast<int>(_stack.size()) >= JsonRead::MAX_DEPTH)
            return false;
        _stack.push_back(Frame{std::move(value), {}, {}});
        return true;
    }
    bool close()
    {
        // The frame must be off the stack before put() runs, so that the finished value lands in
        // its parent, or in _root when no parent is left.
        Frame top = std::move(_stack.back());
        _stack.pop_back();
        if (top.value.is_object())
            fill(top.value, top.members);
        return put(std::move(top.value));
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
        // The 17th member is still compared with the 16 before it. From the 18th on, members are
        // appended unchecked, and fill() settles repeats because the list is then longer than
        // SEARCHED.
        if (top.members.size() <= SEARCHED)
            for (auto& [key, old] : top.members)
                if (key == top.key)
                {
                    old = std::move(value);
                    return true;
                }
        top.members.emplace_back(std::move(top.key), std::move(value));
        return true;
    }
    // Moves the members into the object, a repeated key (in a long object) into its first place.
    static void fill(Json& object, std::vector<std::pair<std::string, Json>>& members)
    {
        // Stays empty for a short object, which has no repeats left to skip.
        std::vector<bool> repeated;
        std::size_t kept = members.size();
        if (members.size() > SEARCHED)
        {
            // Each key's first place, in an open-addressed table at most half full.
            constexpr std::size_t EMPTY = std::numeric_limits<std::size_t>::max();
            // A power of two lets a bit mask stand in for the modulo: 17 members need at least 34
            // slots and get 64. The free slots also guarantee that the probe below ends.
            std::size_t size = 1;
            while (size < 2 * members.size())
                size *= 2;
            std::vector<std::size_t> first(size, EMPTY);
            repeated.assign(members.size(), false);
            for (std::size_t i = 0; i < members.size(); ++i)
            {
                std::size_t at = std::hash<std::string_view>{}(members[i].first) & (size - 1);
                // Steps to the next slot, wrapping at the end, until it meets the same key or a
                // free slot. The table holds indices, so the keys must stay in members until this
                // pass is over.
                while (first[at] != EMPTY && members[first[at]].first != members[i].first)
                    at = (at + 1) & (size - 1);
                if (first[at] == EMPTY)
                    first[at] = i;
                else
                {
                    // Only the value moves. With a = 1, b = 2, a = 3 in a long object, the first a
                    // becomes 3, the later one is marked, and the result is a = 3, b = 2.
                    members[first[at]].second = std::move(members[i].second);
                    repeated[i] = true;
                    --kept;
                }
            }
        }
        // Reaches the vector beneath the ordered object, because its own insertion would search
        // for each key again. The keys are distinct by now, so nothing is lost by skipping that
        // search.
        auto& pairs = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
        pairs.reserve(kept);
        for (std::size_t i = 0; i < members.size(); ++i)
            if (repeated.empty() || !repeated[i])
                pairs.emplace_back(std::move(members[i].first), std::move(members[i].second));
    }

    std::vector<Frame> _stack;
    Json _root;
};
} // namespace

Json JsonRead::parse(std::string_view text)
{
    LinearBuilder builder;
    // Text left over after the document fails the parse too. The discarded value is not an object,
    // so get() on it gives null and the opt_ readers give their fallbacks.
    if (!Json::sax_parse(text.begin(), text.end(), &builder))
        return Json(Json::value_t::discarded);
    return builder.take();
}

void JsonRead::append_new_key(Json& obj, std::string key, Json value)
{
    if (!obj.is_object())
        obj = Json::object();
    // Appends without looking for the key, so the caller must know it is new. A repeat would leave
    // two pairs, and find() would stop at the first. Anything that was not an object has been
    // replaced by this point.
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

// A key holding null looks the same as a missing one here; has() tells them apart.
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
    // Nothing is converted: a string "5" or a boolean gives the fallback.
    if (!value.is_number())
        return fallback;
    double v = value.get<double>();
    return std::isfinite(v) ? v : fallback;
}

int JsonRead::as_int(const Json& value, int fallback)
{
    if (value.is_number_integer())
    {
        // Whole numbers without a minus sign are parsed as unsigned, so they are handled first in
        // their own type. 3000000000 is clamped to 2147483647 rather than wrapping to a negative.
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
    // Cuts toward zero: 2.9 gives 2 and -2.9 gives -2. NaN and infinity pass through trunc()
    // unchanged, so the next test catches them and they give the fallback, not a limit.
    double v = std::trunc(value);
    if (!std::isfinite(v))
        return fallback;
    // The range is tested before the cast, since casting a double that does not fit an int is
    // undefined. 1e12 gives the largest int.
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
    // The static empty object lets a caller look up or loop over the result without a null check,
    // and the reference stays valid.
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
    // Entries that are not strings are dropped and the rest keep their order: ["a", 3, "b"] gives
    // a and b.
    for (const Json& v : opt_array(obj, key))
        if (v.is_string())
            out.push_back(v.get<std::string>());
    return out;
}
