#pragma once

#include "content/Color.hpp"
#include "content/PlayTuning.hpp"
#include "engine/Vec2.hpp"
#include "view/ViewPart.hpp"

#include <functional>
#include <string>
#include <vector>

class Font;
class LaneStage;

// Every success and miss answered where it happened: points rising from a satisfied guest, a
// broken chain named at the lane that broke it, a guest storming out named at that guest, "not yet"
// above Vela when the house move is not charged, the lanes and door a running house move holds,
// and the clear bonus counted up rather than added silently. A player who never reads the banners
// still sees why each life went. Popups run on simulation time, like the rest of the level.
class FeedbackCues : public ViewPart
{
public:
    static constexpr int LAYER = 46;
    static constexpr int TEXT_LAYER = 103;
    static constexpr int TEXT_PX = 9;
    static constexpr int BONUS_PX = 14;
    static constexpr double POPUP_S = 0.9;
    static constexpr double RISE_PX = 14.0;
    static constexpr double COUNT_S = 1.0;

    using TextFn =
        std::function<std::string(const std::string& key, const std::string& name, const std::string& value)>;

    struct Popup
    {
        std::string text;
        Vec2 at;
        Color color;
        double age_s = 0.0;
        int size_px = TEXT_PX;
    };

    FeedbackCues(const LaneStage& stage, Font* font, TextFn translate);

    void bind(const GameContent& content, const LevelSim& sim) override;
    void on_event(const SimEvent& e) override;
    void sync(const LevelSim& sim) override;
    void outro(const LevelSim& sim) override { sync(sim); }
    void draw(DrawList& list) const override;

    const std::vector<Popup>& popups() const { return _popups; }
    // The clear bonus as counted so far, and its total.
    int bonus_shown() const;
    int bonus_total() const { return _bonus; }

private:
    void pop(const std::string& text, Vec2 at, const char* color, int size_px = TEXT_PX);
    Vec2 guest_point(int guest_id) const;

    const LaneStage& _stage;
    Font* _font;
    TextFn _translate;
    const LevelSim* _sim = nullptr;
    PlayTuning::Geometry _geo;
    std::vector<Popup> _popups;
    int _last_gain = 0;
    // Where the last thing that can break a chain happened this tick.
    bool _has_break_point = false;
    Vec2 _break_point;
    int _bonus = 0;
    double _bonus_age_s = -1.0;
};
