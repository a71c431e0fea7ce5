/*
 * Plays one-shot frame animations at fixed points, using a pool of players. Starting one claims an
 * idle player, sync advances the busy ones and frees those that finish, and draw shows whatever is
 * still busy. Frames are fetched in bind, so nothing plays before it.
 */
#include "view/FxPlayer.hpp"

#include "engine/DrawList.hpp"
#include "sim/LevelSim.hpp"

void FxPlayer::bind(const GameContent&, const LevelSim&)
{
    _frames = _assets.frames(FRAMES);
    for (Player& p : _players)
        p.busy = false;
}

void FxPlayer::play_at(const std::string& animation, Vec2 position)
{
    if (!_frames || !_frames->find(animation))
        return;
    Player* idle = nullptr;
    for (Player& p : _players)
        if (!p.busy)
        {
            idle = &p;
            break;
        }
    // The pool grows only when all its players are busy; freed ones are reused.
    if (!idle)
        idle = &_players.emplace_back();
    idle->anim.set_frames(_frames);
    idle->anim.play(animation, true);
    idle->at = position;
    idle->busy = true;
}

void FxPlayer::sync(const LevelSim& sim)
{
    for (Player& p : _players)
        if (p.busy)
        {
            p.anim.advance(sim.dt);
            if (p.anim.finished())
                p.busy = false;
        }
}

size_t FxPlayer::playing() const
{
    size_t n = 0;
    for (const Player& p : _players)
        n += p.busy ? 1 : 0;
    return n;
}

void FxPlayer::draw(DrawList& list) const
{
    for (const Player& p : _players)
    {
        if (!p.busy)
            continue;
        const FrameSet::Frame* f = p.anim.frame();
        if (!f || !f->picture)
            continue;
        // Shifted so that the frame's POINT_X, POINT_Y pixel lands on the requested position.
        list.picture(LAYER, *f->picture, f->src, {p.at.x - POINT_X, p.at.y - POINT_Y, f->src.w, f->src.h});
    }
}
