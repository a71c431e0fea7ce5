#pragma once

#include "content/Json.hpp"

#include <string>
#include <vector>

// Table-driven validation of one data record: every required key present, every key that is there
// of the kind the rules read. A record that fails is refused with one line per problem, naming the
// file, the record and the key.
class RecordCheck
{
public:
    enum class Kind
    {
        NUMBER,
        STRING,
        BOOL,
        OBJECT,
        ARRAY,
        STRINGS,    // list of strings
        INT_PAIR,   // list of two numbers
        NUMBER_MAP, // object whose values are numbers
        OBJECTS     // list of objects
    };

    struct Field
    {
        const char* key;
        Kind kind;
        bool required;
    };

    // `where` names the record, e.g. `data/guests.json: guests[3] "brute"`.
    static bool check(const Json& record, const std::string& where, const std::vector<Field>& fields,
                      std::vector<std::string>& errors);

    // The label used in messages: `file: list[index] "id"`.
    static std::string where(const std::string& file, const std::string& list, size_t index,
                             const Json& record);

    static bool matches(const Json& value, Kind kind);
    static const char* describe(Kind kind);
};
