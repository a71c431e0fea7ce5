#pragma once

#include "content/TextTable.hpp"
#include "engine/AssetCache.hpp"
#include "engine/InputMap.hpp"
#include "engine/Rect.hpp"
#include "view/ViewPart.hpp"

#include <functional>
#include <string>

class Font;
class Hud;

// Teaches a first run's controls one step at a time: move, serve, read orders, catch a glass, mind
// the guests at the bar, use the house move. Each step shows one short note with the glyphs of the
// device the player is using and moves on when the level reports that the player did it. The step
// outlives the level through its owner, so the next level goes on where this one stopped.
class TutorialOverlay : public ViewPart
{
public:
    enum class Step
    {
        MOVE,
        SERVE,
        ORDERS,
        CATCH,
        DANGER,
        HOUSE,
        DONE
    };

    static constexpr int LAYER = 95;
    static constexpr int TEXT_LAYER = 106;
    static constexpr int TEXT_PX = 9;
    static constexpr double LINE_H = 11.0;
    static constexpr double PAD = 4.0;

    // Translation with arguments; and the inline markup of an action's glyph on a device.
    using TextFn = std::function<std::string(const std::string& key, const TextTable::Args& args)>;
    using GlyphFn = std::function<std::string(const std::string& action, InputMap::Device device)>;

    TutorialOverlay(AssetCache& assets, Font* font, TextFn translate, GlyphFn glyph);

    // Where to start (the step the previous level reached) and the HUD whose key chips it hides.
    void setup(Step start, Hud* hud);
    void bind(const GameContent& content, const LevelSim& sim) override;
    void on_event(const SimEvent& e) override;
    void sync(const LevelSim& sim) override;
    void draw(DrawList& list) const override;
    // The device last used; the note is written again with its glyphs.
    void set_device(InputMap::Device device);

    Step step() const { return _step; }
    bool visible() const { return !_markup.empty(); }
    const std::string& markup() const { return _markup; }
    // The note without tags, for scripts and tests.
    std::string plain_text() const;
    Rect panel() const;

private:
    void show();
    void show_text(const std::string& key);
    void advance();
    void link_hud();

    AssetCache& _assets;
    Font* _font;
    TextFn _translate;
    GlyphFn _glyph;
    Hud* _hud = nullptr;
    const LevelSim* _sim = nullptr;
    InputMap::Device _device = InputMap::Device::KEYBOARD;
    Step _step = Step::MOVE;
    std::string _key;
    std::string _markup;
    double _timer_s = -1.0;
    bool _glass_launched = false;
    bool _auto_catch = false;
    double _feedback_s = 1.5;
    double _danger_note_s = 3.0;
    double _calm_x = 400.0;
    int _correct_gain = 0;
    int _wrong_gain = 0;
};
