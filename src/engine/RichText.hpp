#pragma once

#include "content/Color.hpp"
#include "engine/Control.hpp"

#include <memory>
#include <string>
#include <vector>

class Picture;

// Word-wrapped text with inline pictures: "[img=12x12]assets/art/generated/ui/tip.png[/img]"
// puts the picture at that logical size into the line, and "[color=amber_2]...[/color]" colours a
// run with a palette colour. Pictures come from the root's picture source; a missing one leaves
// its space empty. Unknown or broken tags are shown as written.
class RichText : public Control
{
public:
    struct Run
    {
        std::string text;        // a word (or the blank before one) when no picture
        std::string picture;     // asset path of an inline picture
        Vec2 size;               // the picture's logical size
        Color color{0, 0, 0, 0}; // alpha 0: the default colour
        bool blank = false;      // a space between words
        bool newline = false;
    };

    explicit RichText(std::string markup = "");

    void set_markup(std::string markup);
    const std::string& markup() const { return _markup; }
    // The text without tags, for scripts and tests; a picture reads as its file's stem in brackets
    // ("[key_space]"), so a script can tell which glyph a prompt shows.
    std::string plain_text() const;
    static std::string picture_text(const std::string& path);
    static std::vector<Run> parse(const std::string& markup);

    Vec2 minimum_size() override;
    void draw(Paint& paint) override;

    Color color{1, 1, 1, 1};
    int font_size = 12;
    bool centred = false;

private:
    struct Placed
    {
        size_t run;
        double x;
        double line;
    };
    void arrange(double width, std::vector<Placed>& placed, std::vector<double>& line_h,
                 std::vector<double>& line_w);

    std::string _markup;
    std::vector<Run> _runs;
    std::vector<std::shared_ptr<Picture>> _pictures;
};
