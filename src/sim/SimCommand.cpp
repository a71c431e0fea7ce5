/*
 * Writes a command as JSON with only the fields its type uses, and reads one back by looking up
 * every field whatever the type, so a round trip drops lane from anything but a move.
 */
#include "sim/SimCommand.hpp"

#include "content/JsonRead.hpp"

Json SimCommand::to_json() const
{
    Json out = Json::object();
    out["tick"] = tick;
    out["type"] = type;
    if (type == MOVE)
        out["lane"] = lane;
    if (type == SERVE)
        out["drink"] = drink;
    if (type == AUTO_CATCH)
        out["on"] = on;
    return out;
}

SimCommand SimCommand::from_json(const Json& record)
{
    SimCommand cmd;
    cmd.tick = JsonRead::opt_int(record, "tick");
    cmd.type = JsonRead::opt_string(record, "type");
    cmd.lane = JsonRead::opt_int(record, "lane");
    cmd.drink = JsonRead::opt_string(record, "drink");
    cmd.on = JsonRead::opt_bool(record, "on");
    return cmd;
}
