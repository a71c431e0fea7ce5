/*
 * Holds an event as a bounded list of keyed, typed fields and writes it out as JSON. The setters
 * go through slot, which finds or adds the field, and return the event so that calls can be
 * chained. Texts share one buffer, and an event has a single int list and a single data pointer.
 * The getters go through find and answer a missing key or an unsuitable kind with a fallback or an
 * empty value. to_json builds a Json object, while append_line writes the text directly.
 */
#include "sim/SimEvent.hpp"

#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "content/RealText.hpp"

#include <charconv>
#include <cmath>

namespace
{
void append_string(std::string& out, std::string_view text)
{
    out += '"';
    for (char c : text)
    {
        // Unsigned, so that bytes from 0x80 up are not negative and taken for control characters;
        // UTF-8 text goes through unchanged.
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += c;
        }
        else if (u < 0x20)
        {
            static const char* const HEX = "0123456789abcdef";
            out += "\\u00";
            out += HEX[u >> 4];
            out += HEX[u & 15];
        }
        else
            out += c;
    }
    out += '"';
}

void append_int(std::string& out, std::int64_t value)
{
    // The longest value, the lowest 64-bit one, takes 20 characters.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

// Shortest text that reads back as the same double, always with a point or exponent so that it
// stays a real number when read again; non-finite values (never in a sound level) become null.
void append_real(std::string& out, double value)
{
    if (!std::isfinite(value))
    {
        out += "null";
        return;
    }
    const size_t start = out.size();
#ifdef __EMSCRIPTEN__
    RealText::append_shortest(out, value);
#else
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
#endif
    // Searching from start skips the text already in out. 3.0 comes out as 3 and gets its .0 here,
    // while 1e+20 is left alone.
    if (out.find_first_of(".e", start) == std::string::npos)
        out += ".0";
}
} // namespace

SimEvent::Field* SimEvent::slot(std::string_view key, Kind kind)
{
    // A key set again keeps its place and takes the new kind, so no key is stored twice.
    for (int n = 0; n < _count; ++n)
        if (_fields[n].key == key)
        {
            _fields[n].kind = kind;
            return &_fields[n];
        }
    // When the list is full the field is dropped and the event lives on, so callers must test for
    // null.
    if (_count == MAX_FIELDS)
    {
        Log::error(fmt::format("SimEvent: too many fields on {}, dropped {}", type, key));
        return nullptr;
    }
    Field& f = _fields[_count++];
    f.key = key;
    f.kind = kind;
    return &f;
}

const SimEvent::Field* SimEvent::find(std::string_view key) const
{
    for (int n = 0; n < _count; ++n)
        if (_fields[n].key == key)
            return &_fields[n];
    return nullptr;
}

SimEvent& SimEvent::set(std::string_view key, int value)
{
    if (Field* f = slot(key, Kind::INT))
        f->i = value;
    return *this;
}

SimEvent& SimEvent::set(std::string_view key, double value)
{
    if (Field* f = slot(key, Kind::REAL))
        f->d = value;
    return *this;
}

SimEvent& SimEvent::set(std::string_view key, bool value)
{
    if (Field* f = slot(key, Kind::BOOL))
        f->i = value ? 1 : 0;
    return *this;
}

SimEvent& SimEvent::set(std::string_view key, std::string_view value)
{
    // Ids and reasons are short; a text past the buffer's reach is cut rather than misread.
    if (_text.size() + value.size() > 0xFFFF)
        value = value.substr(0, 0xFFFF - std::min<size_t>(_text.size(), 0xFFFF));
    // With 65530 characters stored, a value of 10 has been cut to 5 by now, so offset and length
    // fit 16 bits.
    if (Field* f = slot(key, Kind::TEXT))
    {
        // An offset stays right when the buffer grows. A key set again points at the new text, and
        // the old text still takes up room.
        f->text_at = static_cast<std::uint16_t>(_text.size());
        f->text_len = static_cast<std::uint16_t>(value.size());
        _text += value;
    }
    return *this;
}

// One list serves the whole event: a second key set this way replaces what the first one reads.
SimEvent& SimEvent::set_ints(std::string_view key, std::vector<int> values)
{
    if (slot(key, Kind::INTS))
        _ints = std::move(values);
    return *this;
}

// Keeps the pointer, not a copy, so the data must outlive the event's last read, and later changes
// to it show. Null reads as an empty object.
SimEvent& SimEvent::set_data(std::string_view key, const Json* data)
{
    if (slot(key, Kind::DATA))
        _data = data;
    return *this;
}

int SimEvent::get_int(std::string_view key, int fallback) const
{
    const Field* f = find(key);
    if (!f)
        return fallback;
    // A bool reads as 0 or 1, and a real loses its fraction: 2.9 gives 2.
    if (f->kind == Kind::INT || f->kind == Kind::BOOL)
        return static_cast<int>(f->i);
    if (f->kind == Kind::REAL)
        return static_cast<int>(f->d);
    return fallback;
}

double SimEvent::get_num(std::string_view key, double fallback) const
{
    const Field* f = find(key);
    if (!f)
        return fallback;
    if (f->kind == Kind::REAL)
        return f->d;
    if (f->kind == Kind::INT)
        return static_cast<double>(f->i);
    // Bools end up here too, unlike in get_int.
    return fallback;
}

bool SimEvent::get_bool(std::string_view key, bool fallback) const
{
    const Field* f = find(key);
    // No conversion: an int of 1 is not a bool and gives the fallback.
    return f && f->kind == Kind::BOOL ? f->i != 0 : fallback;
}

std::string_view SimEvent::get_text(std::string_view key) const
{
    const Field* f = find(key);
    return f && f->kind == Kind::TEXT ? text_of(*f) : std::string_view();
}

const std::vector<int>& SimEvent::get_ints(std::string_view key) const
{
    // Static, so the returned reference stays valid after the call.
    static const std::vector<int> NONE;
    const Field* f = find(key);
    return f && f->kind == Kind::INTS ? _ints : NONE;
}

const Json& SimEvent::get_data(std::string_view key) const
{
    const Field* f = find(key);
    return f && f->kind == Kind::DATA && _data ? *_data : JsonRead::empty_object();
}

Json SimEvent::to_json() const
{
    Json out = Json::object();
    out["type"] = std::string(type);
    out["tick"] = tick;
    for (int n = 0; n < _count; ++n)
    {
        const Field& f = _fields[n];
        Json& v = out[std::string(f.key)];
        switch (f.kind)
        {
        case Kind::INT:
            v = f.i;
            break;
        case Kind::REAL:
            // JSON has no NaN or infinity; null matches what append_line writes.
            v = std::isfinite(f.d) ? Json(f.d) : Json(nullptr);
            break;
        case Kind::BOOL:
            v = f.i != 0;
            break;
        case Kind::TEXT:
            v = std::string(text_of(f));
            break;
        case Kind::INTS:
            v = _ints;
            break;
        case Kind::DATA:
            v = _data ? *_data : JsonRead::empty_object();
            break;
        }
    }
    return out;
}

void SimEvent::append_line(std::string& out) const
{
    // Written by hand, so the order is fixed: type, tick, then the fields in the order they were
    // first set.
    out += "{\"type\":";
    append_string(out, type);
    out += ",\"tick\":";
    append_int(out, tick);
    for (int n = 0; n < _count; ++n)
    {
        const Field& f = _fields[n];
        out += ',';
        append_string(out, f.key);
        out += ':';
        switch (f.kind)
        {
        case Kind::INT:
            append_int(out, f.i);
            break;
        case Kind::REAL:
            append_real(out, f.d);
            break;
        case Kind::BOOL:
            out += f.i != 0 ? "true" : "false";
            break;
        case Kind::TEXT:
            append_string(out, text_of(f));
            break;
        case Kind::INTS:
            out += '[';
            for (size_t k = 0; k < _ints.size(); ++k)
            {
                if (k)
                    out += ',';
                append_int(out, _ints[k]);
            }
            out += ']';
            break;
        case Kind::DATA:
            // Rare (level events only): the library writes the shared map as it is right now.
            out += (_data ? *_data : JsonRead::empty_object()).dump();
            break;
        }
    }
    // The newline ends the record, so appended events form one JSON object per line.
    out += "}\n";
}
