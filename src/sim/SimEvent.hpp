#pragma once

#include "content/Json.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One thing that happened in a level. A level emits a handful of these every tick, so the record is
// a flat list of typed fields with every text value packed into one buffer, cheap to build and to
// copy into the log. `to_json` is the one conversion to a keyed object; `append_line` writes the
// same object as one line of the text log. Keys and the type must be string literals (SimEvents).
class SimEvent
{
public:
    enum class Kind : std::uint8_t
    {
        INT,
        REAL,
        BOOL,
        TEXT,
        INTS,
        DATA
    };

    // The widest event of the catalogue ("guest_spawned") has ten fields besides type and tick.
    static constexpr int MAX_FIELDS = 12;

    SimEvent() = default;
    explicit SimEvent(std::string_view event_type) : type(event_type) {}

    SimEvent& set(std::string_view key, int value);
    SimEvent& set(std::string_view key, double value);
    SimEvent& set(std::string_view key, bool value);
    SimEvent& set(std::string_view key, std::string_view value);
    SimEvent& set(std::string_view key, const std::string& value)
    {
        return set(key, std::string_view(value));
    }
    SimEvent& set(std::string_view key, const char* value) { return set(key, std::string_view(value)); }
    SimEvent& set_ints(std::string_view key, std::vector<int> values);
    // Shares a map owned by someone who outlives the event (a scheduled level event's data).
    SimEvent& set_data(std::string_view key, const Json* data);

    bool has(std::string_view key) const { return find(key) != nullptr; }
    int get_int(std::string_view key, int fallback = 0) const;
    double get_num(std::string_view key, double fallback = 0.0) const;
    bool get_bool(std::string_view key, bool fallback = false) const;
    // Empty when absent or not a text; valid while the event lives.
    std::string_view get_text(std::string_view key) const;
    const std::vector<int>& get_ints(std::string_view key) const;
    const Json& get_data(std::string_view key) const;

    bool is(std::string_view event_type) const { return type == event_type; }

    // "type" and "tick" first, then the fields in the order they were set.
    Json to_json() const;
    // The same object as compact JSON text plus a newline: the event log's line for this event.
    void append_line(std::string& out) const;

    std::string_view type;
    int tick = 0;

private:
    struct Field
    {
        std::string_view key;
        Kind kind = Kind::INT;
        std::uint16_t text_at = 0;
        std::uint16_t text_len = 0;
        union
        {
            std::int64_t i = 0;
            double d;
        };
    };

    const Field* find(std::string_view key) const;
    Field* slot(std::string_view key, Kind kind);
    std::string_view text_of(const Field& f) const
    {
        return std::string_view(_text).substr(f.text_at, f.text_len);
    }

    std::array<Field, MAX_FIELDS> _fields;
    int _count = 0;
    std::string _text;
    std::vector<int> _ints;
    const Json* _data = nullptr;
};
