#include "sim/SimEvent.hpp"

#include "content/JsonRead.hpp"
#include "content/Log.hpp"

SimEvent::Field* SimEvent::slot(std::string_view key, Kind kind)
{
    for (int i = 0; i < _count; ++i)
        if (_fields[i].key == key)
        {
            _fields[i].kind = kind;
            return &_fields[i];
        }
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
    for (int i = 0; i < _count; ++i)
        if (_fields[i].key == key)
            return &_fields[i];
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

SimEvent& SimEvent::set(std::string_view key, std::string value)
{
    if (Field* f = slot(key, Kind::TEXT))
        f->text = std::move(value);
    return *this;
}

SimEvent& SimEvent::set_ints(std::string_view key, std::vector<int> values)
{
    if (slot(key, Kind::INTS))
        _ints = std::move(values);
    return *this;
}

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
    return fallback;
}

bool SimEvent::get_bool(std::string_view key, bool fallback) const
{
    const Field* f = find(key);
    return f && f->kind == Kind::BOOL ? f->i != 0 : fallback;
}

const std::string& SimEvent::get_text(std::string_view key) const
{
    static const std::string EMPTY;
    const Field* f = find(key);
    return f && f->kind == Kind::TEXT ? f->text : EMPTY;
}

const Json& SimEvent::get_data() const
{
    return _data ? *_data : JsonRead::empty_object();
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
            v = f.d;
            break;
        case Kind::BOOL:
            v = f.i != 0;
            break;
        case Kind::TEXT:
            v = f.text;
            break;
        case Kind::INTS:
            v = _ints;
            break;
        case Kind::DATA:
            v = get_data();
            break;
        }
    }
    return out;
}
