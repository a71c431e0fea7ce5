#pragma once

#include "engine/AssetCache.hpp"
#include "engine/FrameAnim.hpp"
#include "engine/Vec2.hpp"
#include "view/ViewPart.hpp"

#include <memory>
#include <string>
#include <vector>

// Short painted one-shots on the lanes: a splash where a drink hits, a spill at the counter's end,
// a shatter where a glass falls. Players are pooled and any number may run at once; they advance
// on simulation ticks, so they freeze with the pause like everything else of the level.
class FxPlayer : public ViewPart
{
public:
    static constexpr int LAYER = 41;
    static constexpr const char* FRAMES = "assets/art/generated/frames/fx_splash";
    // The frame's point that lands on the given position (bottom centre of a 24 x 24 frame).
    static constexpr double POINT_X = 12.0;
    static constexpr double POINT_Y = 23.0;

    explicit FxPlayer(AssetCache& assets) : _assets(assets) {}

    void bind(const GameContent& content, const LevelSim& sim) override;
    void play_effect(const std::string& name, Vec2 at) override { play_at(name, at); }
    void sync(const LevelSim& sim) override;
    void outro(const LevelSim& sim) override { sync(sim); }
    void draw(DrawList& list) const override;

    void play_at(const std::string& animation, Vec2 position);
    // Players now showing, and the pool's size (for tests).
    size_t playing() const;
    size_t pool_size() const { return _players.size(); }

private:
    struct Player
    {
        FrameAnim anim;
        Vec2 at;
        bool busy = false;
    };

    AssetCache& _assets;
    std::shared_ptr<const FrameSet> _frames;
    std::vector<Player> _players;
};
