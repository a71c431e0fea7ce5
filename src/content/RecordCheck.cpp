/*
 * Checks one data record against a list of expected fields and words each fault for the person who
 * wrote the data. A caller can build the record's label with `where` and pass it to `check`, which
 * tests each field with `matches` and takes the wording for a wrong kind from `describe`. A new
 * `Kind` needs a case in both of those, or its values are refused and described as "valid".
 */
#include "content/RecordCheck.hpp"

#include <fmt/format.h>

bool RecordCheck::matches(const Json& value, Kind kind)
{
    switch (kind)
    {
    case Kind::NUMBER:
        return value.is_number();
    case Kind::STRING:
        return value.is_string();
    case Kind::BOOL:
        return value.is_boolean();
    case Kind::OBJECT:
        return value.is_object();
    case Kind::ARRAY:
        return value.is_array();
    case Kind::STRINGS:
        // An empty list passes, as it does for OBJECTS; an empty object likewise passes as a
        // NUMBER_MAP.
        if (!value.is_array())
            return false;
        for (const Json& v : value)
            if (!v.is_string())
                return false;
        return true;
    // Both entries need only be numbers, so [1.5, 2] passes too.
    case Kind::INT_PAIR:
        return value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
    case Kind::NUMBER_MAP:
        if (!value.is_object())
            return false;
        for (const auto& [k, v] : value.items())
            if (!v.is_number())
                return false;
        return true;
    case Kind::OBJECTS:
        if (!value.is_array())
            return false;
        for (const Json& v : value)
            if (!v.is_object())
                return false;
        return true;
    }
    return false;
}

const char* RecordCheck::describe(Kind kind)
{
    switch (kind)
    {
    case Kind::NUMBER:
        return "a number";
    case Kind::STRING:
        return "a string";
    case Kind::BOOL:
        return "true or false";
    case Kind::OBJECT:
        return "an object";
    case Kind::ARRAY:
        return "a list";
    case Kind::STRINGS:
        return "a list of strings";
    case Kind::INT_PAIR:
        return "a list of two numbers";
    case Kind::NUMBER_MAP:
        return "an object of numbers";
    case Kind::OBJECTS:
        return "a list of objects";
    }
    return "valid";
}

// Gives a label such as `a.json: items[3] "x"`. The id is added only when it is a string, so a
// malformed record can still be labelled.
std::string RecordCheck::where(const std::string& file, const std::string& list, size_t index,
                               const Json& record)
{
    std::string label = fmt::format("{}: {}[{}]", file, list, index);
    if (record.is_object())
    {
        auto it = record.find("id");
        if (it != record.end() && it->is_string())
            label += fmt::format(" \"{}\"", it->get<std::string>());
    }
    return label;
}

// Returns false exactly when it added to `errors`, which it never clears, so one list can gather
// the faults of many records. Keys not named in `fields` are ignored.
bool RecordCheck::check(const Json& record, const std::string& where, const std::vector<Field>& fields,
                        std::vector<std::string>& errors)
{
    if (!record.is_object())
    {
        errors.push_back(fmt::format("{}: must be an object", where));
        return false;
    }
    // A fault does not stop the loop, so one pass reports every bad field of the record.
    bool ok = true;
    for (const Field& f : fields)
    {
        auto it = record.find(f.key);
        if (it == record.end())
        {
            if (f.required)
            {
                errors.push_back(fmt::format("{}: \"{}\" is missing", where, f.key));
                ok = false;
            }
            continue;
        }
        // Optional fields are tested too once present; a null counts as present and matches no
        // kind.
        if (!matches(*it, f.kind))
        {
            errors.push_back(fmt::format("{}: \"{}\" must be {}", where, f.key, describe(f.kind)));
            ok = false;
        }
    }
    return ok;
}
