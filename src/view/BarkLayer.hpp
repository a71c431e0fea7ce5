#pragma once

#include "content/Color.hpp"
#include "engine/Rect.hpp"
#include "engine/Vec2.hpp"
#include "view/BarkPicker.hpp"
#include "view/ViewPart.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Font;
class LaneStage;

// Speech bubbles over a running level: Vela comments on serves, danger and big moments, guests
// speak when they arrive, wait, get a drink and leave. The picker decides whether a line is said;
// this layer decides when to ask, wraps the line, and places the bubble near the speaker's head
// where it covers no order icon and no other bubble. Time is the sum of tick lengths, so bubbles
// stand still during a pause and the same seed says the same lines.
class BarkLayer : public ViewPart
{
public:
    static constexpr int LAYER = 42;
    static constexpr int TEXT_LAYER = 100; // below the HUD's texts
    static constexpr int TEXT_PX = 8;
    static constexpr double LINE_GAP = 2.0;
    static constexpr double PAD = 3.0;
    static constexpr double VELA_HEAD_Y = -54.0;
    static constexpr double GUEST_HEAD_Y = -42.0;
    static constexpr double MARGIN = 2.0;
    // Clear of a guest's own order icons, which are drawn 1.35 times their 24 px.
    static constexpr double ICON_CLEAR = 18.0;
    static constexpr Color BACKGROUND{0.1, 0.06, 0.05, 0.9};

    using TextFn = std::function<std::string(const std::string& key)>;

    struct Bubble
    {
        std::string speaker_id;
        int guest_id = -1; // -1 for Vela
        std::string key;
        std::vector<std::string> lines;
        Color color;
        Vec2 size;
        double until = 0.0;
        Rect rect;
        bool placed = false;
        // False while every spot near the speaker would cover an order or a bubble: it waits unseen.
        bool shown = false;
        // The tail's triangle, in playfield points: base left, base right, tip.
        Vec2 tail[3];
    };

    // `font` may be null (headless): text is then measured by an estimate.
    BarkLayer(const LaneStage& stage, Font* font, TextFn translate);

    void bind(const GameContent& content, const LevelSim& sim) override;
    void on_event(const SimEvent& e) override;
    void sync(const LevelSim& sim) override;
    // The outro's ticks run it on, so what the last tick started plays out.
    void outro(const LevelSim& sim) override { sync(sim); }
    // Figures move between ticks, so bubbles find their spots again every drawn frame.
    void animate(double frame_s) override;
    void draw(DrawList& list) const override;

    void tick(double dt);
    void vela_says(const std::string& situation);
    // The lowest point a bubble of that lane may reach: never over the stools nearest the bartender.
    double danger_top(int lane) const;

    // Where a bubble of `size` goes for a speaker whose head is at `anchor`: one of ten spots around
    // the head (the previous spot first when it is near), the first that covers none of `avoid`,
    // else the one covering least. Bounds that cross keep the bubble below the HUD and inside the
    // left edge. `clear` tells whether the spot covers nothing.
    static Rect place(Vec2 size, Vec2 anchor, double lowest_bottom, const std::vector<Rect>& avoid,
                      const std::optional<Rect>& previous, bool* clear = nullptr);
    // The rectangle kept clear around a guest's order icons.
    static Rect order_rect(Vec2 centre, double scale);

    bool enabled = true;
    // More for bubbles to keep clear of besides the orders (the event layer's countdowns).
    std::function<std::vector<Rect>()> also_avoid;
    const std::map<std::string, Bubble>& bubbles() const { return _bubbles; }
    // Every order icon rectangle of this frame (for tests and the placement).
    std::vector<Rect> order_rects() const { return order_rects(_stage); }
    // ... of a stage: what talk and callouts keep clear of.
    static std::vector<Rect> order_rects(const LaneStage& stage);

private:
    void say(const std::string& speaker, const std::string& speaker_id, int guest_id,
             const std::string& situation);
    void guest_says(int guest_id, const std::string& situation);
    std::optional<Vec2> head(const Bubble& b) const;
    void place_all();
    void place_one(Bubble& b, std::vector<Rect>& avoid);
    std::vector<std::string> wrap(const std::string& text, double max_w, double& width) const;
    double text_w(const std::string& text) const;

    const LaneStage& _stage;
    Font* _font;
    TextFn _translate;
    std::unique_ptr<BarkPicker> _picker;
    std::vector<int> _milestones;
    std::map<int, std::string> _guest_types;
    std::map<std::string, Bubble> _bubbles;
    double _now = 0.0;
    double _wait_left = 0.0;
    double _wait_every_s = 3.0;
    double _bubble_width = 300.0;
};
