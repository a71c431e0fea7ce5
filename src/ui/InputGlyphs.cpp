#include "ui/InputGlyphs.hpp"

#include "content/GlyphSet.hpp"
#include "content/Translations.hpp"
#include "engine/Picture.hpp"
#include "engine/PictureSource.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace
{
bool is_key(const std::string& event)
{
    return event.rfind("key:", 0) == 0;
}

// Lower case for ASCII and the Latin-1 capitals (Æ, Ø, Å …), which is all a layout's one-letter key
// names hold; other scripts stay as they are and find no painted cap.
std::string lower(std::string s)
{
    for (size_t i = 0; i < s.size(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 'A' && c <= 'Z')
            s[i] = static_cast<char>(c + 32);
        else if (c == 0xC3 && i + 1 < s.size())
        {
            unsigned char n = static_cast<unsigned char>(s[i + 1]);
            if (n >= 0x80 && n <= 0x9E && n != 0x97)
                s[i + 1] = static_cast<char>(n + 0x20);
            ++i;
        }
    }
    return s;
}

// Characters, not bytes: "Æ" is one key name of two bytes.
size_t code_points(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

std::string first_key(const std::vector<std::string>& inputs)
{
    for (const std::string& e : inputs)
        if (is_key(e))
            return e;
    return {};
}
} // namespace

std::string InputGlyphs::key_file(int scancode)
{
    const std::string event = fmt::format("key:{}", scancode);
    if (std::string named = InputMap::named_key(event); !named.empty())
        return "key_" + named;
    // A one-character name with a painted cap (the data check proves every painted cap is there).
    const std::string name = lower(InputMap::event_label(event));
    const auto& painted = GlyphSet::key_characters();
    if (code_points(name) == 1 && std::find(painted.begin(), painted.end(), name) != painted.end())
        return "key_" + name;
    return GlyphSet::BLANK;
}

std::string InputGlyphs::path_for_inputs(const std::vector<std::string>& inputs, Device device)
{
    if (device == Device::TOUCH)
        return GlyphSet::path(GlyphSet::TOUCH);
    for (const std::string& e : inputs)
    {
        if (device == Device::KEYBOARD && is_key(e))
        {
            int code = 0;
            std::from_chars(e.data() + 4, e.data() + e.size(), code);
            return GlyphSet::path(key_file(code));
        }
        // Pad inputs the table does not know (a paddle, the guide button) are passed over.
        if (device == Device::PAD)
            if (std::string file = GlyphSet::pad_file(InputMap::pad_name(e)); !file.empty())
                return GlyphSet::path(file);
    }
    return GlyphSet::path(GlyphSet::BLANK);
}

std::string InputGlyphs::path_for_action(const InputMap& input, const std::string& action, Device device)
{
    return path_for_inputs(input.inputs(action), device);
}

std::shared_ptr<Picture> InputGlyphs::for_action(PictureSource& pictures, const InputMap& input,
                                                 const std::string& action, Device device)
{
    return pictures.picture(path_for_action(input, action, device));
}

std::string InputGlyphs::blank_key_name(const std::vector<std::string>& inputs, Device device)
{
    if (device != Device::KEYBOARD || path_for_inputs(inputs, device) != GlyphSet::path(GlyphSet::BLANK))
        return {};
    const std::string key = first_key(inputs);
    return key.empty() ? "" : InputMap::event_label(key);
}

std::string InputGlyphs::bbcode(PictureSource* pictures, const std::vector<std::string>& inputs,
                                Device device)
{
    const std::string path = path_for_inputs(inputs, device);
    // The caps are painted 12 pixels high; that size keeps the line's place while a picture is missing.
    int w = 12, h = 12;
    if (auto pic = pictures ? pictures->picture(path) : nullptr)
    {
        w = static_cast<int>(pic->display_w() + 0.5);
        h = static_cast<int>(pic->display_h() + 0.5);
    }
    std::string out = fmt::format("[img={}x{}]{}[/img]", w, h, path);
    if (std::string name = blank_key_name(inputs, device); !name.empty())
        out += "[color=amber_2]" + name + "[/color]";
    return out;
}

std::string InputGlyphs::bbcode(PictureSource* pictures, const InputMap& input, const std::string& action,
                                Device device)
{
    return bbcode(pictures, input.inputs(action), device);
}

std::string InputGlyphs::input_text(const Translations* texts, const std::string& event)
{
    if (texts)
    {
        if (std::string named = InputMap::named_key(event); !named.empty())
            return texts->tr("key." + named);
        // Face buttons by their place, never by a letter one maker prints and another does not.
        const std::string pad = InputMap::pad_name(event);
        if (event.rfind("button:", 0) == 0 && !GlyphSet::pad_file(pad).empty())
            return texts->tr("pad." + pad);
    }
    return InputMap::event_label(event);
}
