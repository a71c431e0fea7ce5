#pragma once

#include "engine/Picture.hpp"
#include "view/InputRouter.hpp"
#include "view/LaneStage.hpp"

#include <functional>
#include <memory>
#include <vector>

class DrawList;
class GameContent;
class InputMap;
class LevelSim;
class Proj;
class SimEvent;
class ViewPart;
struct LevelSetup;

// The screen a level is played on. It steps the level once per fixed update (input first, or the
// bot), hands each tick's events to its parts and the lane stage, keeps the drawn room in step, and
// tells its owner when a life is lost and when the level is over, after a short outro.
class GameView
{
public:
    static constexpr double OUTRO_S = 1.5;
    static constexpr int LAYER_BACKDROP = -1;
    static constexpr int LAYER_ROOM = 0;

    GameView(const GameContent& content, const Proj& proj, AssetCache& assets,
             const InputMap* input = nullptr);
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // Builds the level from its setup and starts it; a running level is disposed of first.
    void start(const LevelSetup& setup);
    // The same with a level built elsewhere (a given plan, a tool).
    void start(std::unique_ptr<LevelSim> level);
    // Puts on the looks the player wears (cosmetic kind -> id, as the profile keeps them): the
    // room's trim, the counter tops and Vela's outfit; a kind with none worn shows the plain art.
    void wear(const Json& equipped);

    // One simulation tick: called by the frame loop at the tuning's tick rate.
    void fixed_update(double dt);
    // Every drawn frame, with how far it lies between the last tick and the next.
    void frame_update(double frame_s, double fraction);
    void draw(DrawList& list) const;
    void layout(Vec2 origin, Vec2 window_size);

    InputRouter& input_router() { return *_router; }
    // After the pause closes: held keys are not new presses, and the level goes on.
    void resume();
    // Parts hear events in the order added; the view does not own them.
    void add_part(ViewPart& part);

    bool finished() const { return _finished; }
    bool paused() const { return _paused; }

    std::unique_ptr<LevelSim> sim;
    // When set, it plays instead of the player (the attract demo, `--bot`).
    std::function<void(LevelSim&)> bot;
    LaneStage stage;
    // Settings of the player: followed from the next drawn frame, seated guests included.
    void set_high_contrast(bool on);
    bool high_contrast() const { return _high_contrast; }
    bool always_show_orders = false;

    std::vector<std::function<void(const LevelSim&)>> level_finished;
    std::vector<std::function<void(int lives)>> life_lost;
    std::vector<std::function<void(const std::vector<SimEvent>&)>> tick_events;
    // The audio director: hears each event before every part and reaction.
    std::function<void(const SimEvent&)> sound;
    // The player asked to pause: the owner stops the fixed updates and shows the pause menu.
    std::function<void()> pause_requested;

private:
    void handle(const SimEvent& e);
    void banner(const std::string& key, const Json& args, double seconds, bool queued = false);
    void flash(const std::string& what);
    void effect(const std::string& name, Vec2 at);
    const GuestState* find_guest(int id, int lane) const;

    const GameContent& _content;
    const Proj& _proj;
    const InputMap* _input;
    std::unique_ptr<InputRouter> _router;
    std::vector<ViewPart*> _parts;
    std::shared_ptr<Picture> _room;
    std::shared_ptr<Picture> _backdrop;
    bool _high_contrast = false;
    bool _finished = false;
    bool _finish_sent = false;
    bool _paused = false;
    int _outro_ticks = 0;
    bool _target_missed_now = false;
};
