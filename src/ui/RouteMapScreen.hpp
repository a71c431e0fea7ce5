#pragma once

#include "run/RouteNode.hpp"
#include "ui/Screen.hpp"
#include "ui/UiServices.hpp"

#include <functional>
#include <string>
#include <vector>

class AssetCache;
class Button;
class Control;
class Label;
class PictureRect;
class RoutePathLayer;
class RunState;
class UiRoot;
class VBox;

// Where the player picks the next stop of the run: the current city's route as slots of node
// tokens from left to right, the path walked and the paths ahead, the bartender's marker, the
// run's lives, tips, cards and sets along the top, and a panel describing the token or card under
// the focus or the pointer, with the Go button. Keyboard, pad and mouse choose a token with one
// press; on touch the first tap arms a token and shows it, the second chooses it.
class RouteMapScreen : public Screen
{
public:
    struct Token
    {
        int slot = 0;
        RouteNode node;
        bool chosen = false;
        Button* button = nullptr;
        Label* name = nullptr;
        Control* badge = nullptr;
    };

    static constexpr double CARD_BUTTON = 26.0;
    static constexpr double PANEL_PICTURE_H = 62.0;
    static constexpr double BOB_PX = 2.0;
    static constexpr double BOB_HALF_S = 0.8;

    // Nothing is built when the run service holds no run.
    RouteMapScreen(UiRoot& ui, UiServices services, RunState& run, AssetCache* assets = nullptr);
    ~RouteMapScreen() override;

    bool uses_ui() const override { return true; }
    void frame_update(double frame_s, double fraction) override;
    bool focus(const std::string& element) override;
    bool press_focused() override;
    bool shows_text(const std::string& text) const override;
    std::vector<std::string> elements() const override;
    // Down from the top of the map area, under the top row's lives and tips.
    ToastPlace toast_place(double w, double h) const override;

    // True while the last input came from a touch screen (arm, then choose).
    std::function<bool()> touch_last;
    // Once, on the first frame in a city the run has just reached (the city burst and intro line
    // are the effects layer's, which hooks in here).
    std::function<void(int city_index)> on_city_arrival;
    // Tokens of the current slot bob unless menu animation is off or flashing is reduced.
    bool animate = true;

    const std::vector<Token>& tokens() const { return _tokens; }
    const Token* token(const std::string& node_id) const;
    Button* go_button() const { return _go; }
    Control* marker() const { return _marker; }
    // The node the panel describes; null while a card is shown.
    const RouteNode* picked() const;
    const std::string& armed() const { return _armed; }
    const std::string& shown_card() const { return _card; }
    // Shows a token or a card in the panel, as focus or the pointer does.
    void inspect(const std::string& node_id);
    void inspect_card(const std::string& card_id);
    // A press on a token, as its button gives it.
    void press_token(const std::string& node_id);

private:
    std::string tr(const std::string& key) const;
    std::string tr(const std::string& key,
                   const std::vector<std::pair<std::string, std::string>>& args) const;
    void build();
    void build_top_row(VBox& col);
    void build_panel(Control& body);
    void build_tokens();
    void place(double w, double h);
    void set_panel_picture(const std::string& path);
    void choose(const std::string& node_id);
    void follow_pointer_and_focus();

    UiRoot& _ui;
    UiServices _s;
    RunState& _run;
    AssetCache* _assets;
    Control* _top = nullptr;
    RoutePathLayer* _area = nullptr;
    Control* _marker = nullptr;
    PictureRect* _panel_picture = nullptr;
    Label* _title = nullptr;
    Label* _rule = nullptr;
    Label* _facts = nullptr;
    Button* _go = nullptr;
    std::vector<Token> _tokens;
    std::vector<Button*> _cards;
    std::string _picked;
    std::string _armed;
    std::string _card;
    bool _arrival_checked = false;
    Control* _last_focus = nullptr;
    Control* _last_hover = nullptr;
    double _time_s = 0.0;
};
