#pragma once

#include "content/Color.hpp"
#include "engine/AssetCache.hpp"
#include "engine/Picture.hpp"
#include "engine/Rect.hpp"
#include "engine/Vec2.hpp"
#include "view/ViewPart.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Font;
class LaneStage;

// What a level's scheduled events and first meetings need on top of the lanes: one-line callouts
// introducing a guest, rule or event; wind streaks over a harbour gust's lanes while it is warned
// and while it blows; countdowns at the doors before a departure call or a rush hour, with beeps
// for the rush hour; the room dimming for a power saver or a blackout; and the row of drinks a
// soundcheck asks for. Everything runs on simulation time, so it stands still in a pause and ends
// the same way when nobody draws it.
class EventLayer : public ViewPart
{
public:
    static constexpr int LAYER = 44;
    static constexpr int TEXT_LAYER = 102;
    static constexpr int CALLOUT_PX = 11;
    static constexpr int COUNT_PX = 12;
    static constexpr double DIM_RATE = 2.0;
    static constexpr Color CALLOUT_CHIP{0.08, 0.05, 0.04, 0.78};

    using TextFn = std::function<std::string(const std::string& key)>;
    using SoundFn = std::function<void(const std::string& cue)>;

    struct Countdown
    {
        std::vector<int> lanes;
        double until = 0.0;
        bool board = false;
        int last_beep = -1;
    };

    EventLayer(AssetCache& assets, const LaneStage& stage, Font* font, TextFn translate);

    void bind(const GameContent& content, const LevelSim& sim) override;
    void on_event(const SimEvent& e) override;
    void sync(const LevelSim& sim) override;
    // The outro's ticks run it on, so what the last tick started plays out.
    void outro(const LevelSim& sim) override { sync(sim); }
    void animate(double frame_s) override;
    void draw(DrawList& list) const override;

    // A callout by translation key; a key already shown or waiting this level is not queued again.
    void queue_callout(const std::string& key);

    // Played for rush-hour beeps; silent until a sound player is given.
    SoundFn play_sound;

    const std::string& callout() const { return _callout; }
    // Where the callout's chip stands: centred under the HUD strip, or beside an order icon it
    // would cover (a guest being introduced stands at the door, right under the middle).
    Rect callout_chip() const;
    const std::deque<std::string>& queued() const { return _queue; }
    const std::vector<int>& warned_gust() const { return _gust_warned; }
    const std::vector<int>& blowing_gust() const { return _gust_blowing; }
    const std::vector<Countdown>& countdowns() const { return _countdowns; }
    // One countdown as drawn at one door: the seconds left, their chip and the departure board
    // (empty for a rush hour).
    struct CountdownSpot
    {
        Vec2 at;
        std::string number;
        Rect chip;
        Rect board;
    };
    std::vector<CountdownSpot> countdown_spots() const;
    // What the countdowns cover, for talk to keep clear of.
    std::vector<Rect> countdown_rects() const;
    double brightness() const { return _brightness; }
    double target_brightness() const { return _target; }
    bool soundcheck_visible() const { return _soundcheck_visible; }
    const std::vector<std::string>& soundcheck() const { return _sequence; }
    int soundcheck_step() const { return _step; }

private:
    void beeps();

    AssetCache& _assets;
    const LaneStage& _stage;
    Font* _font;
    TextFn _translate;
    const LevelSim* _sim = nullptr;
    double _callout_s = 3.0;
    int _beeps_s = 3;
    double _power_dim = 1.0;
    double _blackout_dim = 1.0;

    std::deque<std::string> _queue;
    std::set<std::string> _seen;
    void place_callout();

    std::string _callout;
    // The chip's left edge; below 0 while no place is chosen.
    double _callout_x = -1.0;
    double _callout_left = 0.0;
    std::vector<int> _gust_warned, _gust_blowing;
    std::vector<Countdown> _countdowns;
    double _brightness = 1.0;
    double _target = 1.0;
    std::vector<std::string> _sequence;
    std::vector<std::shared_ptr<Picture>> _icons;
    int _step = 0;
    bool _soundcheck_visible = false;
    double _now = 0.0;
};
