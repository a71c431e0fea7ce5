#pragma once

#include <string>
#include <vector>

class RunFlow;

// The rules of the middle slot of every city: the supply stop, where tips buy cards, a patch-up and
// fresh stock, and the break room, where the player takes one free benefit. Every purchase answers
// whether it went through; a refused one changes nothing.
class Shop
{
public:
    static void open(RunFlow& flow);
    static int price(const RunFlow& flow, const std::string& card);
    static bool buy(RunFlow& flow, const std::string& card);
    static bool patch_up_available(const RunFlow& flow);
    static bool buy_patch_up(RunFlow& flow);
    static bool reroll(RunFlow& flow);
    static bool leave(RunFlow& flow);
    static std::vector<std::string> break_room_options(const RunFlow& flow);
    static bool break_room(RunFlow& flow, const std::string& option);

private:
    static void roll_stock(RunFlow& flow);
};
