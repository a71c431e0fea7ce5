#include "content/LicenseNotes.hpp"

#include "content/TextFile.hpp"

namespace
{
// `first` is the value on the name's own line, `more` the continuation lines in order, without
// their indentation.
struct Field
{
    std::string name;
    std::string first;
    std::vector<std::string> more;
};

// A paragraph of "Name: value" lines, continuation lines starting with a blank.
std::vector<Field> fields_of(const std::vector<std::string>& lines)
{
    std::vector<Field> out;
    for (const std::string& line : lines)
    {
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t'))
        {
            if (out.empty())
                continue;
            // `parse` drops blank lines beforehand; on a line of blanks alone the search would
            // give npos and `substr` would throw.
            std::string rest = line.substr(line.find_first_not_of(" \t"));
            // A lone "." is a blank line inside a licence text.
            out.back().more.push_back(rest == "." ? "" : rest);
            continue;
        }
        // Just the first colon splits, so a value may hold more of them: "A: b: c" gives the name
        // "A" and the value "b: c".
        size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        Field f;
        f.name = line.substr(0, colon);
        std::string value = line.substr(colon + 1);
        size_t start = value.find_first_not_of(" \t");
        f.first = start == std::string::npos ? "" : value.substr(start);
        out.push_back(std::move(f));
    }
    return out;
}

std::string trimmed(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}
} // namespace

// Null when no stand-alone paragraph gave that exact name. The pointer leads into `texts`, so it
// lasts until that vector changes or is destroyed.
const std::string* LicenseNotes::Component::text_of(const std::string& license) const
{
    for (const auto& [name, text] : texts)
        if (name == license)
            return &text;
    return nullptr;
}

const std::vector<std::pair<std::string, std::string>>& LicenseNotes::shipped()
{
    static const std::vector<std::pair<std::string, std::string>> SHIPPED = {
        {"sdl2", "SDL2"},
        {"stb", "stb"},
        {"nlohmann-json", "nlohmann json"},
        {"fmt", "fmt"},
        {"dejavu", "DejaVu fonts"}};
    return SHIPPED;
}

LicenseNotes::Component LicenseNotes::parse(const std::string& name, const std::string& text)
{
    Component c;
    c.name = name;
    std::vector<std::vector<std::string>> paragraphs(1);
    size_t at = 0;
    while (at <= text.size())
    {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // After a last line without a newline this is size + 1, which ends the loop.
        at = end + 1;
        if (trimmed(line).empty())
        {
            if (!paragraphs.back().empty())
                paragraphs.emplace_back();
            continue;
        }
        paragraphs.back().push_back(line);
    }
    for (const auto& lines : paragraphs)
    {
        std::vector<Field> fields = fields_of(lines);
        // These point into `fields`, so they hold for this paragraph only. When a field is
        // repeated, the last one counts.
        const Field* files = nullptr;
        const Field* copyright = nullptr;
        const Field* license = nullptr;
        for (const Field& f : fields)
        {
            if (f.name == "Files")
                files = &f;
            else if (f.name == "Copyright")
                copyright = &f;
            else if (f.name == "License")
                license = &f;
        }
        if (files && files->first.rfind("debian/", 0) == 0)
            continue;
        if (files && license)
        {
            Part p;
            p.files = files->first;
            p.license = license->first;
            if (copyright)
            {
                if (!copyright->first.empty())
                    p.holders.push_back(copyright->first);
                for (const std::string& more : copyright->more)
                    if (!more.empty())
                        p.holders.push_back(more);
            }
            c.parts.push_back(std::move(p));
        }
        else if (!files && license && !license->more.empty() && !c.text_of(license->first))
        {
            // The first text under a name is kept. A line feed is added only once `body` has text,
            // so leading blank lines fall away: "", "A", "", "B" becomes "A\n\nB".
            std::string body;
            for (const std::string& line : license->more)
                body += (body.empty() ? "" : "\n") + line;
            c.texts.emplace_back(license->first, body);
        }
    }
    c.missing = c.parts.empty();
    return c;
}

std::vector<LicenseNotes::Component> LicenseNotes::read_dir(const std::string& dir)
{
    std::vector<Component> out;
    for (const auto& [file, name] : shipped())
    {
        auto text = TextFile::read(dir + "/" + file + ".txt");
        // An unreadable file still gets an entry with its shown name, so the result matches
        // `shipped` one for one.
        Component c = text ? parse(name, *text) : Component{name, {}, {}, true};
        out.push_back(std::move(c));
    }
    return out;
}
