/*
 * Builds the route map once from the run's current city and then keeps its panel, marker and
 * tokens in step with focus, pointer and time. Construction goes top row, panel, tokens, because
 * the tokens' key links need the card buttons and Go to exist already. Positions come later from
 * `place`, which the map area calls with its size. Focus and hover lead to `inspect` or
 * `inspect_card`, which fill one shared panel; a press on a token or on Go ends in `choose`, which
 * hands the node id to the run service. `_picked` and `_card` record what the panel shows, and
 * setting one clears the other.
 */
#include "ui/RouteMapScreen.hpp"

#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/Palette.hpp"
#include "content/Translations.hpp"
#include "engine/AssetCache.hpp"
#include "engine/Button.hpp"
#include "engine/FrameRect.hpp"
#include "engine/HBox.hpp"
#include "engine/Label.hpp"
#include "engine/Panel.hpp"
#include "engine/PictureRect.hpp"
#include "engine/PictureSource.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"
#include "run/AssetTable.hpp"
#include "run/RouteBuilder.hpp"
#include "run/RunUpgrades.hpp"
#include "services/CardTexts.hpp"
#include "services/RunState.hpp"
#include "services/TextArgs.hpp"
#include "ui/RouteLayout.hpp"
#include "ui/RoutePathLayer.hpp"
#include "ui/UiKit.hpp"
#include "ui/UpgradeCard.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace
{
// Style of a token by node kind: the stops that matter most stand out.
std::string kind_style(const std::string& kind)
{
    if (kind == "event_shift" || kind == "finale" || kind == "hard_shift")
        return "PrimaryButton";
    if (kind == "supply_stop" || kind == "bonus")
        return "TealButton";
    return "Button";
}

std::string joined(const std::vector<std::string>& parts, const std::string& by)
{
    // The separator is added once the output has text, so "a" and "b" joined by ", " give "a, b",
    // and an empty list gives an empty string.
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : by) + p;
    return out;
}
} // namespace

// The interface tree owns the controls, and the raw pointers kept here only refer to them. Without
// a run just the empty top control exists and the other pointers stay null, which is why methods
// that use them check for the flow or the area first.
RouteMapScreen::RouteMapScreen(UiRoot& ui, UiServices services, RunState& run, AssetCache* assets)
    : _ui(ui), _s(std::move(services)), _run(run), _assets(assets)
{
    auto& top = ui.base().add<Control>();
    top.name = "RouteMap";
    top.mouse_filter = Control::MouseFilter::IGNORE;
    _top = &top;
    if (_run.flow)
        build();
}

RouteMapScreen::~RouteMapScreen()
{
    // Taken out of the interface now, freed once the frame's handlers are done with it.
    _top->queue_free();
}

std::string RouteMapScreen::tr(const std::string& key) const
{
    // Without translations the key itself is shown, so the screen can still be built and its texts
    // looked up.
    return _s.texts ? _s.texts->tr(key) : key;
}

std::string RouteMapScreen::tr(const std::string& key,
                               const std::vector<std::pair<std::string, std::string>>& args) const
{
    return _s.texts ? _s.texts->tr(key, args) : key;
}

// The order matters: the map area must exist before tokens are added to it, and the panel before
// the first `inspect`, which writes into its labels and sets the state of Go.
void RouteMapScreen::build()
{
    const RunData& run = _run.flow->run;
    VBox& col = UiKit::screen(*_top, _s);
    // The city's map over the background and under the veil.
    if (Control* background = _top->find("background"))
    {
        auto map = PictureRect::from_path(AssetTable::city_map(run.city()), PictureRect::Mode::COVER);
        if (_s.pictures)
            map->picture = _s.pictures->picture(map->path);
        map->name = "CityMap";
        // The content table can raise the opacity but not take it under 0.85: a value of 0.5 gives
        // 0.85, while 0.9 is used as it is.
        map->opacity = std::max(0.85, _run.content().t_num("menu", "map_alpha", 0.85));
        background->add_child(std::move(map));
    }
    build_top_row(col);

    auto& body = col.add<HBox>(10);
    body.expand_v = true;
    body.cross_align = Control::Align::FILL;
    auto& area = body.add<RoutePathLayer>();
    area.name = "RoutePath";
    area.walked_color = UiKit::GOLD;
    area.end_inset = RouteLayout::TOKEN / 2;
    // Tokens have no position until this runs. It works from the size the area is given, so the
    // same code serves a changed window size.
    area.place = [this](double w, double h) { place(w, h); };
    _area = &area;
    build_panel(body);

    // The hint needs all three: a first run, the first city, and exactly one level cleared. It is
    // gone after the next cleared level.
    if (JsonRead::opt_bool(run.snapshot, "first_run") && run.city_index == 0 && run.levels_cleared == 1)
    {
        auto& hint = UiKit::label(col, tr("tutorial.route"), "amber_3", true);
        hint.name = "RouteHint";
    }

    build_tokens();
    // The first token of the current slot takes the focus and the panel.
    for (const Token& t : _tokens)
        if (t.slot == run.slot_index)
        {
            inspect(t.node.id);
            _ui.set_focus(t.button, UiRoot::FocusCause::KEYS);
            break;
        }
    // When no token belongs to the current slot, nothing has been picked above, so the panel
    // describes the first token of the city instead of staying blank.
    if (_picked.empty() && !_tokens.empty())
        inspect(_tokens.front().node.id);
}

void RouteMapScreen::build_top_row(VBox& col)
{
    const RunData& run = _run.flow->run;
    const GameContent& content = _run.content();
    auto& row = col.add<HBox>(6);
    row.name = "TopRow";
    row.cross_align = Control::Align::CENTER;
    // `chip` returns the inner row. The name goes on its parent, the control that encloses the
    // whole chip.
    UiKit::chip(row, _s, std::to_string(run.lives) + "/" + std::to_string(run.max_lives), "life_full")
        .parent()
        ->name = "Lives";
    UiKit::chip(row, _s, TextArgs::amount(run.tips, _s.texts ? _s.texts->language() : "en"), "tip", "amber_3")
        .parent()
        ->name = "Tips";

    for (const auto& [card, level] : run.upgrades)
    {
        auto& b = row.add<Button>("", [this, id = card] { inspect_card(id); });
        // `follow_pointer_and_focus` gets the card id back by cutting the first six characters,
        // the length of "Owned_". A change to this prefix must be made there too.
        b.name = "Owned_" + card;
        b.min_size = {CARD_BUTTON, CARD_BUTTON};
        b.v_align = Control::Align::CENTER;
        b.icon_inset = {0.08, 0.08, 0.08, 0.08};
        if (_s.pictures)
            b.icon = _s.pictures->picture(AssetTable::icon("upg_" + card));
        b.tooltip = _s.texts ? CardTexts::name(*_s.texts, card) : card;
        _cards.push_back(&b);
    }

    for (const auto& [set, count] : RunUpgrades::set_counts(content, run.upgrades))
    {
        if (count < 1)
            continue;
        std::string set_name = tr("set." + set + ".name");
        // The count shown stops at 3, the highest step with a bonus in the tooltip: five cards of
        // one set still read as 3.
        HBox& chip = UiKit::chip(
            row, _s, tr("set.count", {{"set", set_name}, {"n", std::to_string(std::min(count, 3))}}));
        auto* panel = dynamic_cast<Panel*>(chip.parent());
        // The colour can only be set on a panel that has a style of its own; otherwise the chip
        // keeps its usual look.
        if (panel && panel->style)
            panel->style->fill = UpgradeCard::set_ink(set);
        chip.parent()->name = "Set_" + set;
        chip.parent()->tooltip =
            "2: " + tr("set." + set + ".bonus2") + "\n3: " + tr("set." + set + ".bonus3");
    }

    // Takes the free width of the row, which pushes the city chip to the right end.
    auto& spacer = row.add<Control>();
    spacer.expand_h = true;
    spacer.mouse_filter = Control::MouseFilter::IGNORE;

    const std::vector<std::string>& cities = RouteBuilder::cities();
    std::vector<std::string> names;
    for (const std::string& c : cities)
        names.push_back(tr("city." + c));
    // `city_index` counts from 0 and the text from 1, so index 1 of 4 cities reads as 2 of 4.
    HBox& city = UiKit::chip(row, _s,
                             tr("route.city_of", {{"city", tr("city." + run.city())},
                                                  {"n", std::to_string(run.city_index + 1)},
                                                  {"total", std::to_string(cities.size())}}),
                             "", "amber_2");
    city.parent()->name = "CityChip";
    city.parent()->tooltip = joined(names, ", ");
}

void RouteMapScreen::build_panel(Control& body)
{
    // The panel's margin of 8 on both sides leaves 190 - 16 = 174 pixels for the picture, the
    // labels and the button.
    const double inner_w = RouteLayout::PANEL_W - 16;
    StyleBox box;
    box.fill = UiKit::CARD_FILL;
    box.border_color = UiKit::INK_SOFT;
    box.border = {2, 2, 2, 5};
    box.set_radius(12);
    box.set_margin(8);
    box.shadow_color = {0, 0, 0, 0.3};
    box.shadow_size = 5;
    auto& panel = body.add<Panel>(box);
    panel.name = "InfoPanel";
    panel.min_size = {RouteLayout::PANEL_W, 0};
    auto& v = panel.add<VBox>(3);

    auto picture = std::make_unique<PictureRect>(nullptr, PictureRect::Mode::COVER);
    picture->min_size = {inner_w, PANEL_PICTURE_H};
    picture->name = "PanelPicture";
    // The box takes ownership of the picture here; the pointer is taken from the returned
    // reference, since the unique pointer is empty after the move.
    _panel_picture = &static_cast<PictureRect&>(v.add_child(std::move(picture)));
    _title = &UiKit::ink(v, "", UiKit::INK, 14, true);
    _title->name = "PanelTitle";
    _rule = &UiKit::ink(v, "", UiKit::INK, 12, true);
    _rule->name = "PanelRule";
    _facts = &UiKit::ink(v, "", UiKit::INK_SOFT, 12, true);
    _facts->name = "PanelFacts";
    for (Label* l : {_title, _rule, _facts})
        l->min_size = {inner_w, 0};

    // Takes the free height, so Go and the seed line stay at the bottom however long the facts
    // are.
    auto& spacer = v.add<Control>();
    spacer.expand_v = true;
    spacer.mouse_filter = Control::MouseFilter::IGNORE;
    // The node is looked up at the moment of the press, so Go follows whatever the panel shows
    // then. While a card is shown `picked` is null and the press does nothing.
    auto& go = UiKit::primary(v, tr("route.go"),
                              [this]
                              {
                                  if (const RouteNode* node = picked())
                                      choose(node->id);
                              },
                              {inner_w, _s.touch ? 34.0 : 28.0});
    go.name = "Go";
    _go = &go;
    auto& seed = UiKit::ink(v, tr("ui.seed") + " " + _run.flow->run.seed_text, UiKit::INK_SOFT, 12, false);
    seed.name = "SeedLine";
}

void RouteMapScreen::build_tokens()
{
    const RunData& run = _run.flow->run;
    // A city index outside the map leaves the area without tokens instead of reading past the end
    // of the vector.
    if (run.city_index < 0 || run.city_index >= static_cast<int>(run.map.size()))
        return;
    const auto& slots = run.map[static_cast<size_t>(run.city_index)];
    for (int s = 0; s < static_cast<int>(slots.size()); ++s)
    {
        // Choices are stored under the city and the slot number, so slot 2 is found under the city
        // id followed by ":2". A slot with no entry leaves its tokens unchosen.
        auto chosen = run.choices.find(run.city() + ":" + std::to_string(s));
        for (const RouteNode& node : slots[static_cast<size_t>(s)])
        {
            Token t;
            t.slot = s;
            t.node = node;
            t.chosen = chosen != run.choices.end() && chosen->second == node.id;
            const std::string kind_name = tr("node." + node.kind);
            // The handler keeps the node's id and not a pointer to its Token, because `_tokens` is
            // still growing and may move its elements.
            auto& b = _area->add<Button>(
                "", [this, id = node.id] { press_token(id); }, kind_style(node.kind));
            b.name = node.id;
            b.tooltip = kind_name;
            b.min_size = {RouteLayout::TOKEN, RouteLayout::TOKEN};
            const double side = RouteLayout::TOKEN;
            // Insets are fractions of the token's side: 9 / 40 is 0.225. Opposite insets add up to
            // 18 pixels both ways, which leaves a square of 22 for the icon.
            b.icon_inset = {9 / side, 7 / side, 9 / side, 11 / side};
            if (_s.pictures)
                b.icon = _s.pictures->picture(AssetTable::ui("node_" + node.kind));
            UiKit::round_tile(b);
            auto& name = _area->add<Label>(kind_name, "HudLabel");
            name.font_size = 12;
            name.align = Label::TextAlign::CENTER;
            name.mouse_filter = Control::MouseFilter::IGNORE;
            t.button = &b;
            t.name = &name;

            std::string badge;
            double alpha = 1.0;
            // Passed slots are disabled, with the chosen token at 0.8 and a check and the others
            // at 0.35. Later slots are disabled at 0.6 with a lock. The current slot stays enabled
            // and opaque. `press_token`, `choose` and the bobbing all read this disabled flag, so
            // it is the one mark of what can be entered.
            if (s < run.slot_index)
            {
                b.disabled = true;
                alpha = t.chosen ? 0.8 : 0.35;
                badge = t.chosen ? "check" : "";
            }
            else if (s > run.slot_index)
            {
                b.disabled = true;
                alpha = 0.6;
                badge = "lock";
            }
            b.opacity = alpha;
            name.opacity = alpha;
            if (!badge.empty())
            {
                auto pic = PictureRect::from_path(AssetTable::ui(badge), PictureRect::Mode::FIT);
                if (_s.pictures)
                    pic->picture = _s.pictures->picture(pic->path);
                pic->tint = UiKit::CREAM;
                pic->name = node.id + "_" + badge;
                t.badge = &_area->add_child(std::move(pic));
            }
            _tokens.push_back(std::move(t));
        }
    }
    // Without an asset cache the marker is still added, just with no frames, so `place` has a
    // control to position.
    std::shared_ptr<const FrameSet> vela = _assets ? _assets->frames(AssetTable::frames("vela")) : nullptr;
    auto& marker = _area->add<FrameRect>(vela, std::initializer_list<const char*>{"front", "idle"});
    marker.name = "VelaMarker";
    _marker = &marker;

    // Keys and pad: up and down between the tokens of the current slot, right to Go, up from Go
    // to the cards.
    std::vector<Button*> current;
    for (const Token& t : _tokens)
        if (t.slot == run.slot_index)
            current.push_back(t.button);
    for (size_t i = 0; i < current.size(); ++i)
    {
        // Up and down wrap around. Adding the size before subtracting 1 keeps the unsigned index
        // from going below zero: with three tokens, up from the first gives (0 + 3 - 1) % 3 = 2. A
        // lone token links to itself.
        current[i]->set_neighbour(Control::Dir::UP, current[(i + current.size() - 1) % current.size()]);
        current[i]->set_neighbour(Control::Dir::DOWN, current[(i + 1) % current.size()]);
        current[i]->set_neighbour(Control::Dir::RIGHT, _go);
        // A control linked to itself holds the focus, so left does not wander off to another
        // control.
        current[i]->set_neighbour(Control::Dir::LEFT, current[i]);
    }
    if (!current.empty())
    {
        // Left from Go leads to the first token of the slot, whichever token the focus came from.
        _go->set_neighbour(Control::Dir::LEFT, current.front());
        _go->set_neighbour(Control::Dir::DOWN, _go);
        for (Button* card : _cards)
            card->set_neighbour(Control::Dir::DOWN, current.front());
    }
    _go->set_neighbour(Control::Dir::RIGHT, _go);
    // Up from Go reaches the last owned card, or stays on Go when the run has no cards. The cast
    // gives both branches the same pointer type.
    _go->set_neighbour(Control::Dir::UP, _cards.empty() ? static_cast<Control*>(_go) : _cards.back());
}

// Sets every rectangle that depends on the area's size: tokens, names, badges, marker and path
// segments. The layout helper works from the area's own top left, so the area's position is added
// to each result.
void RouteMapScreen::place(double w, double h)
{
    if (!_run.flow)
        return;
    const RunData& run = _run.flow->run;
    const int slots = run.city_index >= 0 && run.city_index < static_cast<int>(run.map.size())
                          ? static_cast<int>(run.map[static_cast<size_t>(run.city_index)].size())
                          : 0;
    const Rect area = _area->rect();
    const double side = RouteLayout::TOKEN;
    std::vector<Vec2> centres(_tokens.size());
    for (size_t i = 0; i < _tokens.size(); ++i)
    {
        const Token& t = _tokens[i];
        // The token's place within its slot is counted from the list order. For tokens in slots 0,
        // 0 and 1, the second gets k = 1 of 2 and the third k = 0 of 1.
        int k = 0;
        int in_slot = 0;
        for (size_t j = 0; j < _tokens.size(); ++j)
            if (_tokens[j].slot == t.slot)
            {
                if (j < i)
                    ++k;
                ++in_slot;
            }
        centres[i] = RouteLayout::token_centre(w, h, slots, t.slot, k, in_slot);
        const Vec2 c = centres[i];
        // Rectangles start at the top left, so half the side is taken off the centre: a centre of
        // (100, 60) in an area at (10, 40) puts the button at (90, 80).
        t.button->set_rect({area.x + c.x - side / 2, area.y + c.y - side / 2, side, side});
        const double name_w = side + RouteLayout::NAME_EXTRA_W;
        const double name_h = t.name->minimum_size().y;
        t.name->set_rect(
            {area.x + c.x - name_w / 2, area.y + c.y + side / 2 + RouteLayout::NAME_GAP, name_w, name_h});
        // The badge is 12 wide and starts 14 left of the token's right edge, so it sits 2 pixels
        // inside the top right corner.
        if (t.badge)
            t.badge->set_rect({area.x + c.x + side / 2 - 14, area.y + c.y - side / 2, 12, 12});
    }

    // In slot 0 this looks for slot -1, which no token has, so `before` stays empty and the marker
    // waits left of the first slot.
    std::optional<Vec2> before;
    for (size_t i = 0; i < _tokens.size(); ++i)
        if (_tokens[i].slot == run.slot_index - 1 && _tokens[i].chosen)
            before = centres[i];
    const Vec2 m = RouteLayout::marker_origin(RouteLayout::marker_anchor(h, before));
    _marker->set_rect({area.x + m.x, area.y + m.y, RouteLayout::MARKER_W, RouteLayout::MARKER_H});

    // Emptied first, or each new layout would add the same lines again. Every token is joined to
    // every token of the next slot, so a slot of one followed by a slot of two gives two lines. A
    // line counts as walked when both of its ends were chosen.
    _area->segments.clear();
    for (size_t i = 0; i < _tokens.size(); ++i)
        for (size_t j = 0; j < _tokens.size(); ++j)
            if (_tokens[j].slot == _tokens[i].slot + 1)
                _area->segments.push_back({centres[i], centres[j], _tokens[i].chosen && _tokens[j].chosen});
}

// Returns null for an unknown id. The pointer leads into `_tokens`, which is filled during the
// build and not changed afterwards.
const RouteMapScreen::Token* RouteMapScreen::token(const std::string& node_id) const
{
    for (const Token& t : _tokens)
        if (t.node.id == node_id)
            return &t;
    return nullptr;
}

const RouteNode* RouteMapScreen::picked() const
{
    const Token* t = _picked.empty() ? nullptr : token(_picked);
    return t ? &t->node : nullptr;
}

void RouteMapScreen::set_panel_picture(const std::string& path)
{
    // The path is stored even when there is no picture source. In that case the picture becomes
    // null, so the one shown before does not linger.
    _panel_picture->path = path;
    _panel_picture->picture = _s.pictures ? _s.pictures->picture(path) : nullptr;
}

// Fills the panel for a token of any slot, so passed and coming stops can be read as well. An
// unknown id leaves the panel as it was.
void RouteMapScreen::inspect(const std::string& node_id)
{
    const Token* t = token(node_id);
    if (!t || !_run.flow)
        return;
    const RunData& run = _run.flow->run;
    const GameContent& content = _run.content();
    const RouteNode& node = t->node;
    _picked = node.id;
    _card.clear();
    // `inspect_card` switches the same picture to FIT for its icon, so the mode has to be set back
    // here.
    _panel_picture->mode = PictureRect::Mode::COVER;

    // Go is enabled only for a node of the run's current slot; other stops can be viewed but not
    // entered from the panel.
    const auto& current = run.current_slot();
    const bool here =
        std::any_of(current.begin(), current.end(), [&](const RouteNode& n) { return n.id == node.id; });
    _go->disabled = !here;

    const std::string kind = tr("node." + node.kind);
    std::vector<std::string> facts;
    // Null for stops without combat, and the code below then shows the city map and the kind
    // instead of a bar, its rule and its risks.
    const Defs::LevelDef* level = node.is_combat() ? content.level(node.level) : nullptr;
    if (level)
    {
        set_panel_picture(AssetTable::room(level->bar) + "room.png");
        // A curse takes the bar's place in the title. Its description is added to the facts
        // further down.
        _title->set_text(node.curse.empty()
                             ? tr("route.stop_title", {{"kind", kind}, {"bar", tr("bar." + level->bar)}})
                             : kind + ": " + tr("curse." + node.curse + ".name"));
        const std::string rule = JsonRead::opt_string(GameContent::record(content.bars, level->bar), "rule");
        _rule->set_text(_s.texts && !rule.empty() ? TextArgs::fill(*_s.texts, content, "rule." + rule) : "");
        // A bar without a rule hides the label, so no empty line is left between title and facts.
        _rule->visible = !rule.empty();
        const auto lv = [this](const std::string& label, const std::string& value)
        { return _s.texts ? TextArgs::lv(*_s.texts, label, value) : label + ": " + value; };
        static const char* const RISK[] = {"route.risk_1", "route.risk_2", "route.risk_3"};
        // Risk is clamped to 1 to 3 before it becomes an index, so a 0 reads as the first text and
        // a 5 as the third.
        facts.push_back(lv(tr("route.risk"), tr(RISK[std::clamp(node.risk, 1, 3) - 1])));
        std::vector<std::string> events;
        for (const Json& e : level->events)
        {
            const std::string name = tr("event." + JsonRead::opt_string(e, "id") + ".name");
            // An event that occurs several times in a level is listed once, at the place of its
            // first occurrence.
            if (std::find(events.begin(), events.end(), name) == events.end())
                events.push_back(name);
        }
        facts.push_back(lv(tr("route.events"), events.empty() ? tr("ui.none") : joined(events, ", ")));
        const std::string move =
            JsonRead::opt_string(GameContent::record(content.cities, node.city), "house_move");
        facts.push_back(lv(tr("ui.house_move"), tr("house." + move + ".name")));
        if (!node.curse.empty())
            facts.push_back(lv(tr("route.curse"), tr("curse." + node.curse + ".desc")));
    }
    else
    {
        set_panel_picture(AssetTable::city_map(node.city));
        _title->set_text(kind);
        _rule->set_text("");
        _rule->visible = false;
    }
    // The reward line comes last for both sorts of stop, which is why it stands outside the
    // branches.
    facts.push_back(_s.texts ? TextArgs::fill(*_s.texts, content, "node.reward." + node.kind)
                             : "node.reward." + node.kind);
    _facts->set_text(joined(facts, "\n"));
    _go->set_text(tr(level ? "route.go_shift" : "route.go_in"));
}

// Uses the token panel for an owned card. Clearing `_picked` and disabling Go keeps a stop shown
// earlier from being entered while the panel describes something else.
void RouteMapScreen::inspect_card(const std::string& card_id)
{
    if (!_run.flow)
        return;
    const GameContent& content = _run.content();
    _picked.clear();
    _card = card_id;
    _go->disabled = true;
    set_panel_picture(AssetTable::icon("upg_" + card_id));
    _panel_picture->mode = PictureRect::Mode::FIT;
    _title->set_text(_s.texts ? CardTexts::name(*_s.texts, card_id) : card_id);
    // A card whose record names no cap counts as having a single level, so it reads as level 1 of
    // 1 once owned.
    const int cap = JsonRead::opt_int(GameContent::record(content.upgrades, card_id), "cap", 1);
    _rule->set_text(tr("card.level", {{"n", std::to_string(_run.flow->run.upgrade_level(card_id))},
                                      {"max", std::to_string(cap)}}));
    _rule->visible = true;
    _facts->set_text(_s.texts ? CardTexts::text(*_s.texts, content, card_id) : "");
}

void RouteMapScreen::press_token(const std::string& node_id)
{
    const Token* t = token(node_id);
    if (!t || t->button->disabled)
        return;
    // An unset `touch_last` counts as no touch, so one press chooses. On touch, tapping A and then
    // B arms B without choosing either; a second tap on B chooses it.
    if (touch_last && touch_last() && _armed != node_id)
    {
        // First tap on touch: arm and show; the second tap on the same token chooses it.
        _armed = node_id;
        inspect(node_id);
        return;
    }
    choose(node_id);
}

// Token presses and Go both end here. The disabled check is repeated because Go does not pass
// through `press_token`.
void RouteMapScreen::choose(const std::string& node_id)
{
    const Token* t = token(node_id);
    if (!t || t->button->disabled)
        return;
    // The run service moves on and asks for the next screen, which replaces this one.
    _run.choose(node_id);
}

// Acts on changes only, so a pointer resting on a token does not pull the panel back while the
// keys move the focus. When both change in one frame the hovered control is shown last and wins.
// Controls that are neither token nor card, Go among them, leave the panel alone, so moving to Go
// keeps the stop it will enter.
void RouteMapScreen::follow_pointer_and_focus()
{
    auto show = [this](Control* c)
    {
        if (!c)
            return;
        for (const Token& t : _tokens)
            if (t.button == c)
            {
                // Skips the refill when the panel already shows this token, as after the first
                // `inspect` in the build.
                if (_picked != t.node.id)
                    inspect(t.node.id);
                return;
            }
        for (Button* b : _cards)
            if (b == c && _card != b->name.substr(6))
                inspect_card(b->name.substr(6));
    };
    Control* focused = _ui.focused();
    if (focused != _last_focus)
    {
        _last_focus = focused;
        show(focused);
    }
    Control* hovered = _ui.hovered();
    if (hovered != _last_hover)
    {
        _last_hover = hovered;
        show(hovered);
    }
}

void RouteMapScreen::frame_update(double frame_s, double)
{
    if (!_run.flow)
        return;
    // Done on the first frame and not in the constructor, because `on_city_arrival` can only be
    // set once the screen exists.
    if (!_arrival_checked)
    {
        _arrival_checked = true;
        // Arriving in a new city: marked in the run service, so coming back to the route map of
        // the same slot never plays the arrival twice.
        const RunData& run = _run.flow->run;
        // Needs the first slot and a city beyond the last one marked: with 0 marked, index 1 plays
        // and raises the mark to 1, so the next map built for that city stays quiet.
        if (run.slot_index == 0 && run.city_index > _run.city_fx_shown)
        {
            _run.city_fx_shown = run.city_index;
            if (on_city_arrival)
                on_city_arrival(run.city_index);
        }
    }
    follow_pointer_and_focus();
    _time_s += frame_s;
    // Up by a little and back with sine easing, as a drawn offset that leaves the layout alone.
    const double phase = std::fmod(_time_s, 2 * BOB_HALF_S) / BOB_HALF_S;
    // The phase runs from 0 to 2 in 1.6 seconds. At 0.4 s it is 0.5 and the lift is -1 pixel, at
    // 0.8 s it is 1 and the lift -2, and at 1.6 s it is back to 0. With `animate` off the offset
    // is set to 0, which also settles a token caught halfway.
    const double lift = animate ? -BOB_PX * (0.5 - 0.5 * std::cos(std::numbers::pi * phase)) : 0.0;
    for (const Token& t : _tokens)
        if (!t.button->disabled)
            t.button->visual_offset = {0, lift};
}

// Returns false for a name that is not found, hidden or unable to take focus. The KEYS cause is
// the same one the build uses for the first token.
bool RouteMapScreen::focus(const std::string& element)
{
    Control* c = _top->find(element);
    return c && c->visible_in_tree() && c->focusable() && _ui.set_focus(c, UiRoot::FocusCause::KEYS);
}

bool RouteMapScreen::press_focused()
{
    // Only a focused button is pressed; with no focus, or focus on another kind of control,
    // nothing is sent and the result is false.
    Control* f = _ui.focused();
    if (!f || !dynamic_cast<Button*>(f))
        return false;
    return _ui.accept();
}

bool RouteMapScreen::shows_text(const std::string& text) const
{
    // Matches a whole visible text, so part of a label's text is not found.
    std::vector<std::string> texts = _ui.visible_texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

Screen::ToastPlace RouteMapScreen::toast_place(double w, double h) const
{
    // The area is null when the screen was built without a run, and the base class's place is used
    // then. Otherwise toasts are centred over the map area, 2 pixels below its top.
    if (!_area)
        return Screen::toast_place(w, h);
    Rect a = _area->rect();
    return {a.x + a.w / 2, a.y + 2, true, false};
}

std::vector<std::string> RouteMapScreen::elements() const
{
    std::vector<std::string> out;
    // Lists what can take focus under this screen's own top control. Controls without a name are
    // left out, since `focus` finds its target by name.
    for (Control* c : _ui.focusables(_top))
        if (!c->name.empty())
            out.push_back(c->name);
    return out;
}
