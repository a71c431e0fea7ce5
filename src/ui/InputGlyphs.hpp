#pragma once

#include "engine/InputMap.hpp"

#include <memory>
#include <string>
#include <vector>

class PictureSource;
class Picture;
class Translations;

// Which picture shows the player the control bound to an action on the device they hold: the key
// cap of its key (by position, named as the player's layout prints it), the pad button by its
// place on the pad (never by a printed letter, so every pad reads right), or the tap on a touch
// screen. Prompts write it into rich text as an inline picture.
class InputGlyphs
{
public:
    using Device = InputMap::Device;

    // The glyph's full asset path for an action whose inputs are `inputs` (input-map order).
    static std::string path_for_inputs(const std::vector<std::string>& inputs, Device device);
    static std::string path_for_action(const InputMap& input, const std::string& action, Device device);
    // The glyph's file stem for a physical key: "key_space", "key_q", or "key_blank".
    static std::string key_file(int scancode);
    static std::shared_ptr<Picture> for_action(PictureSource& pictures, const InputMap& input,
                                               const std::string& action, Device device);

    // The key's name where the keyboard glyph is the blank cap (F5, a comma), else "": the name is then
    // written on or beside the cap at runtime.
    static std::string blank_key_name(const std::vector<std::string>& inputs, Device device);
    // "[img=WxH]path[/img]" at the picture's own display size. A blank cap is followed by the key's
    // name, so a function key or a comma still says which key it is.
    static std::string bbcode(PictureSource* pictures, const std::vector<std::string>& inputs, Device device);
    static std::string bbcode(PictureSource* pictures, const InputMap& input, const std::string& action,
                              Device device);

    // The name of an input as text, for buttons and lists: named keys and pad buttons through the
    // text tables ("key.space", "pad.a" is the bottom face button), other keys as the layout prints
    // them.
    static std::string input_text(const Translations* texts, const std::string& event);
};
