/*
 * Holds the interface's layers and routes input, focus, layout and drawing through them. Layer 0
 * is the base and modals stack above it; new presses and focus go to the top layer. An event is
 * offered to the control under the pointer or in focus, and pointer events and cancel then climb
 * to its parents. Handlers may remove controls, so these are queued in a graveyard until the
 * outermost handler ends, and ids are resolved again after a call. Each update runs tweens,
 * controls, layout and then the deferred calls, ready for draw.
 */
#include "engine/UiRoot.hpp"

#include "engine/Button.hpp"
#include "engine/Canvas.hpp"
#include "engine/DrawList.hpp"
#include "engine/Font.hpp"
#include "engine/InputMap.hpp"
#include "engine/Label.hpp"
#include "engine/ModalLayer.hpp"
#include "engine/RichText.hpp"
#include "engine/Theme.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

// Frees queued controls when the outermost handler returns, never inside one.
struct UiRoot::Dispatch
{
    // Guards nest: a button that opens a modal from its press raises the depth to 2, and the inner
    // guard only brings it back to 1, so nothing is freed under the button.
    explicit Dispatch(UiRoot& r) : root(r) { ++root._depth; }
    ~Dispatch()
    {
        if (--root._depth == 0)
            root.flush();
    }
    UiRoot& root;
};

UiRoot::UiRoot(std::shared_ptr<Theme> theme) : _theme(std::move(theme))
{
    // The rest of the code uses the theme without a null check, so null is replaced here and
    // ignored in set_theme.
    if (!_theme)
        _theme = std::make_shared<Theme>();
    auto base = std::make_unique<Control>();
    base->name = "ui_root";
    // A press that misses the base layer's children then has no target, and pointer can report it
    // as unused.
    base->mouse_filter = Control::MouseFilter::IGNORE;
    base->set_root(this);
    _layers.push_back(std::move(base));
}

UiRoot::~UiRoot()
{
    // Listeners often die with the screen that owns the root: none hears the teardown.
    _focus_hooks.clear();
    _button_hooks.clear();
    // Layers leave the root before it goes, so their controls unregister into a live table.
    while (!_layers.empty())
    {
        _layers.back()->set_root(nullptr);
        _layers.pop_back();
    }
    _graveyard.clear();
}

void UiRoot::set_theme(std::shared_ptr<Theme> theme)
{
    if (theme)
        _theme = std::move(theme);
}

void UiRoot::set_window_size(int w_px, int h_px)
{
    // Keeps the last good scale when a size is zero, which would otherwise lead to a division by
    // zero.
    if (w_px <= 0 || h_px <= 0)
        return;
    // The smaller ratio makes the whole base area fit. The other axis gains logical room, so the
    // logical size is not below the base size on either axis.
    _scale = std::min(w_px / BASE_W, h_px / BASE_H);
    _logical = {w_px / _scale, h_px / _scale};
}

void UiRoot::attach(Control& c)
{
    _by_id[c.id()] = &c;
}

void UiRoot::detach(Control& c)
{
    _by_id.erase(c.id());
    if (_focus == c.id())
    {
        // Cleared before the hooks run, so a hook that asks for the focus finds none. The hooks
        // still receive the leaving control.
        _focus = 0;
        for (auto& hook : _focus_hooks)
            hook(&c, nullptr, _focus_cause);
    }
    if (_hover == c.id())
        _hover = 0;
    if (_capture == c.id())
        _capture = 0;
}

void UiRoot::bury(std::unique_ptr<Control> c)
{
    // With no handler running the control is freed at once; otherwise it waits for the outermost
    // Dispatch.
    _graveyard.push_back(std::move(c));
    if (_depth == 0)
        flush();
}

void UiRoot::flush()
{
    // Freeing may run destructors that queue more; keep going until nothing is left.
    while (!_graveyard.empty())
    {
        // Moved out first, so that a destructor burying another control adds to a fresh list, not
        // to the one being cleared.
        auto dead = std::move(_graveyard);
        _graveyard.clear();
        dead.clear();
    }
}

Control* UiRoot::resolve(uint64_t id) const
{
    if (!id)
        return nullptr;
    auto it = _by_id.find(id);
    return it == _by_id.end() ? nullptr : it->second;
}

bool UiRoot::in_top_layer(const Control& c) const
{
    const Control* top = _layers.back().get();
    for (const Control* p = &c; p; p = p->parent())
        if (p == top)
            return true;
    return false;
}

Control& UiRoot::open_modal(Color dim)
{
    Dispatch guard(*this);
    // Entry i - 1 belongs to layer i, so this list must grow and shrink together with the layers.
    // It is saved before the focus is dropped below.
    _focus_before_modal.push_back(_focus);
    auto layer = std::make_unique<ModalLayer>(dim);
    layer->name = "modal";
    Control& ref = *layer;
    layer->set_root(this);
    _layers.push_back(std::move(layer));
    // Gives the layer its size now, without waiting for the next layout.
    ref.set_rect({0, 0, _logical.x, _logical.y});
    // Focus stays trapped: whatever had it below is no longer reachable.
    if (Control* f = focused(); f && !in_top_layer(*f))
        set_focus(nullptr, _focus_cause);
    return ref;
}

void UiRoot::close_modal(Control& layer)
{
    Dispatch guard(*this);
    // Starts at 1 so the base layer can't be closed. A modal below the top one can be, and a
    // control that is no layer changes nothing.
    for (size_t i = 1; i < _layers.size(); ++i)
    {
        if (_layers[i].get() != &layer)
            continue;
        std::unique_ptr<Control> gone = std::move(_layers[i]);
        _layers.erase(_layers.begin() + static_cast<std::ptrdiff_t>(i));
        uint64_t before = i - 1 < _focus_before_modal.size() ? _focus_before_modal[i - 1] : 0;
        if (i - 1 < _focus_before_modal.size())
            _focus_before_modal.erase(_focus_before_modal.begin() + static_cast<std::ptrdiff_t>(i - 1));
        // Leaving the root takes the focus away from controls in the layer, which the check below
        // relies on. Freeing comes later, as the call may come from a button inside it.
        gone->set_root(nullptr);
        bury(std::move(gone));
        // Focus returns to where it was before the layer opened, when that is still there.
        if (!focused())
        {
            Control* back = resolve(before);
            if (back && in_top_layer(*back) && back->focusable())
                set_focus(back, _focus_cause);
        }
        return;
    }
}

bool UiRoot::set_focus(Control* control, FocusCause cause)
{
    // Null passes and clears the focus; a control below an open modal is refused.
    if (control && (!control->focusable() || !in_top_layer(*control)))
        return false;
    Control* from = focused();
    if (from == control)
    {
        // Only the cause changes, and no hook is called. It still matters: the ring shows for
        // KEYS, so a control focused by pointer gains it here.
        _focus_cause = cause;
        return true;
    }
    // Updated before anyone is told, so callbacks that ask for the focus get the new one.
    _focus = control ? control->id() : 0;
    _focus_cause = cause;
    if (from)
        from->focus_changed(false);
    if (control)
        control->focus_changed(true);
    bool text_wanted = control && control->wants_text();
    // Moving between two text fields leaves SDL's text input running. The flag is kept even when
    // SDL's video is not started.
    if (text_wanted != _text_on)
    {
        _text_on = text_wanted;
        if (SDL_WasInit(SDL_INIT_VIDEO))
        {
            if (text_wanted)
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
        }
    }
    // A new focus makes the tooltip wait its full delay again.
    _hover_s = 0.0;
    for (auto& hook : _focus_hooks)
        hook(from, control, cause);
    return true;
}

std::vector<Control*> UiRoot::focusables(Control* under)
{
    std::vector<Control*> out;
    Control& start = under ? *under : top_layer();
    start.walk(
        [&](Control& c)
        {
            // The walk order collected here is also the order of NEXT and PREV in pick.
            if (c.focusable())
                out.push_back(&c);
        });
    return out;
}

bool UiRoot::focus_first(Control& under, FocusCause cause)
{
    auto all = focusables(&under);
    // Fails when `under` lies in a layer that a modal covers, since none of its controls passes
    // this check.
    for (Control* c : all)
        if (in_top_layer(*c))
            return set_focus(c, cause);
    return false;
}

Control* UiRoot::find(const std::string& name)
{
    // Searches from the top layer down, so a modal's control wins over one of the same name below
    // it.
    for (auto it = _layers.rbegin(); it != _layers.rend(); ++it)
    {
        Control* found = nullptr;
        (*it)->walk(
            [&](Control& c)
            {
                // The walk doesn't stop at a match, so the test on `found` keeps the first one.
                if (!found && c.name == name && c.visible_in_tree())
                    found = &c;
            });
        if (found)
            return found;
    }
    return nullptr;
}

bool UiRoot::focus_named(const std::string& name)
{
    Control* found = nullptr;
    // Unlike find, this looks only in the top layer and only at controls that can take the focus.
    top_layer().walk(
        [&](Control& c)
        {
            if (!found && c.name == name && c.focusable())
                found = &c;
        });
    return found && set_focus(found, FocusCause::KEYS);
}

bool UiRoot::press_named(const std::string& name)
{
    // Takes the same path as the accept key, so it fails when the control doesn't use the action.
    return focus_named(name) && accept();
}

std::vector<std::string> UiRoot::visible_texts()
{
    std::vector<std::string> out;
    for (auto& layer : _layers)
        layer->walk(
            [&](Control& c)
            {
                if (!c.visible_in_tree())
                    return;
                if (auto* l = dynamic_cast<Label*>(&c))
                    out.push_back(l->text());
                else if (auto* b = dynamic_cast<Button*>(&c))
                    out.push_back(b->text());
                else if (auto* t = dynamic_cast<RichText*>(&c))
                    out.push_back(t->plain_text());
            });
    return out;
}

void UiRoot::refresh_texts()
{
    for (auto& layer : _layers)
        layer->walk([](Control& c) { c.refresh_text(); });
}

void UiRoot::after_frame(std::function<void()> fn)
{
    // Runs once, at the end of the next update, when the layout is up to date.
    _after_frame.push_back(std::move(fn));
}

void UiRoot::notify_pressed(Button& button)
{
    for (auto& hook : _button_hooks)
        hook(button);
}

Font* UiRoot::font() const
{
    return _theme->font;
}

double UiRoot::text_width(const std::string& text, int size, bool bold) const
{
    Font* f = bold && _theme->bold ? _theme->bold : _theme->font;
    if (!f || text.empty())
        return 0.0;
    // Measures at whole pixels and converts back: size 12 at scale 1.3 is 15.6, so it is measured
    // at 16 pixels and the width divided by 1.3. The floor of 1 covers tiny scales.
    int px = std::max(1, static_cast<int>(std::lround(size * _scale)));
    return f->measure(text, px) / _scale;
}

double UiRoot::line_height(int size) const
{
    if (!_theme->font)
        return size * 1.2;
    int px = std::max(1, static_cast<int>(std::lround(size * _scale)));
    // Rounded up while still in pixels, so that lines are a whole number of pixels apart on
    // screen.
    return std::ceil(_theme->font->metrics(px).line_h) / _scale;
}

double UiRoot::ascent(int size) const
{
    if (!_theme->font)
        return size;
    int px = std::max(1, static_cast<int>(std::lround(size * _scale)));
    return _theme->font->metrics(px).ascent / _scale;
}

Control* UiRoot::hit(Control& c, Vec2 at)
{
    if (!c.visible)
        return nullptr;
    bool inside = c.rect().contains(at.x, at.y);
    // Children that stick out of a clipping control can't be hit there; those of other controls
    // can.
    if (c.clips_children() && !inside)
        return nullptr;
    const auto& kids = c.children();
    // Goes from the last child to the first, so the later one wins where siblings overlap.
    // Children are tried even when the control itself ignores the pointer.
    for (size_t i = kids.size(); i-- > 0;)
        if (Control* h = hit(*kids[i], at))
            return h;
    if (inside && c.mouse_filter != Control::MouseFilter::IGNORE)
        return &c;
    return nullptr;
}

bool UiRoot::pointer(Control::PointerPhase phase, Vec2 window_px, bool touch, double wheel)
{
    Dispatch guard(*this);
    Vec2 at = to_logical(window_px);
    _pointer_at = at;
    Control::PointerEvent ev{phase, at, wheel, touch};
    Control* target = hit(top_layer(), at);
    if (phase == Control::PointerPhase::MOVE)
    {
        uint64_t h = target ? target->id() : 0;
        // The delay restarts only when the target changes, so small moves over one control don't
        // hold its tooltip back.
        if (h != _hover)
            _hover_s = 0.0;
        _hover = h;
    }
    if (Control* cap = resolve(_capture); cap && phase == Control::PointerPhase::MOVE)
    {
        // A finger that drags a button in a list scrolls the list instead of pressing.
        Vec2 d = at - _down_at;
        // Compares squared lengths, which needs no root. The capture passes to the nearest
        // ancestor that takes drags, and only if there is one.
        if (!cap->takes_drag() && d.x * d.x + d.y * d.y > DRAG_SLOP * DRAG_SLOP)
            for (Control* p = cap->parent(); p; p = p->parent())
                if (p->takes_drag())
                {
                    cap->pointer_cancelled();
                    // Replays the press at its original place, so the ancestor measures the drag
                    // from there. The present move reaches it just below.
                    p->pointer({Control::PointerPhase::DOWN, _down_at, 0.0, touch});
                    _capture = p->id();
                    break;
                }
    }
    // Resolved again, since the capture may have just passed on. The holder gets moves and the
    // release even outside its rectangle, while presses and the wheel go by position.
    if (Control* cap = resolve(_capture);
        cap && phase != Control::PointerPhase::DOWN && phase != Control::PointerPhase::WHEEL)
    {
        cap->pointer(ev);
        if (phase == Control::PointerPhase::UP)
            _capture = 0;
        return true;
    }
    // Reached when the captured control is gone or there was none; the stale id must not outlive
    // the release.
    if (phase == Control::PointerPhase::UP)
        _capture = 0;
    if (phase == Control::PointerPhase::DOWN)
        _down_at = at;
    if (phase == Control::PointerPhase::DOWN && target)
    {
        // A press focuses the control (or its nearest focusable ancestor) under the pointer.
        for (Control* c = target; c; c = c->parent())
            if (c->focusable())
            {
                set_focus(c, FocusCause::POINTER);
                break;
            }
    }
    for (Control* c = target; c; c = c->parent())
    {
        // The handler may take the control out of the tree, so its id is read beforehand and
        // looked up afterwards.
        uint64_t id = c->id();
        bool used = c->pointer(ev);
        if (used)
        {
            // Only a used press captures, and only if its control is still attached.
            if (phase == Control::PointerPhase::DOWN && resolve(id))
                _capture = id;
            return true;
        }
        // A control that has left the tree may have no parents left to climb to. STOP ends the
        // climb too, and both count as handled.
        if (!resolve(id) || c->mouse_filter == Control::MouseFilter::STOP)
            return true;
    }
    // An open modal uses up events that hit nothing, so they don't reach whatever lies behind the
    // interface.
    return target != nullptr || modal_open();
}

bool UiRoot::text(const std::string& utf8)
{
    Dispatch guard(*this);
    Control* f = focused();
    return f && f->text_input(utf8);
}

bool UiRoot::key(const std::string& scancode_name)
{
    Dispatch guard(*this);
    Control* f = focused();
    if (!f || !f->wants_text())
        return false;
    // Editing keys go to a focused text field as text commands.
    static const char* const EDIT_KEYS[] = {"Backspace", "Delete", "Home", "End"};
    // The escape character in front tells the command apart from someone typing the same word.
    for (const char* k : EDIT_KEYS)
        if (scancode_name == k)
            return f->text_input(std::string("\x1b") + k);
    return false;
}

bool UiRoot::handle_event(const SDL_Event& e)
{
    auto window_scale = [](uint32_t window_id)
    {
        // Mouse positions come in window points; the renderer may have more pixels (high DPI).
        SDL_Window* w = SDL_GetWindowFromID(window_id);
        SDL_Renderer* r = w ? SDL_GetRenderer(w) : nullptr;
        int ww = 0, wh = 0, rw = 0, rh = 0;
        if (!w || !r)
            return 1.0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GetRendererOutputSize(r, &rw, &rh);
        // A window 800 points wide with 1600 pixels of output gives 2, so a mouse x of 100 becomes
        // 200.
        return ww > 0 ? static_cast<double>(rw) / ww : 1.0;
    };
    switch (e.type)
    {
    case SDL_MOUSEMOTION:
    {
        double k = window_scale(e.motion.windowID);
        return pointer(Control::PointerPhase::MOVE, {e.motion.x * k, e.motion.y * k}, false);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (e.button.button != SDL_BUTTON_LEFT)
            return false;
        double k = window_scale(e.button.windowID);
        return pointer(e.type == SDL_MOUSEBUTTONDOWN ? Control::PointerPhase::DOWN
                                                     : Control::PointerPhase::UP,
                       {e.button.x * k, e.button.y * k}, false);
    }
    case SDL_MOUSEWHEEL:
        // Uses the last pointer position, scaled back up because pointer takes window pixels.
        return pointer(Control::PointerPhase::WHEEL, _pointer_at * _scale, false, e.wheel.preciseY);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    {
        // SDL reports fingers as fractions of the window, from 0 to 1; logical size times scale is
        // the window in pixels.
        Vec2 px{e.tfinger.x * _logical.x * _scale, e.tfinger.y * _logical.y * _scale};
        auto phase = e.type == SDL_FINGERDOWN ? Control::PointerPhase::DOWN
                     : e.type == SDL_FINGERUP ? Control::PointerPhase::UP
                                              : Control::PointerPhase::MOVE;
        return pointer(phase, px, true);
    }
    case SDL_TEXTINPUT:
        return text(e.text.text);
    case SDL_KEYDOWN:
        return key(SDL_GetScancodeName(e.key.keysym.scancode));
    default:
        return false;
    }
}

Control* UiRoot::pick(Control& from, Control::Dir dir)
{
    // A neighbour set by hand comes first, but one that can't take the focus now falls through to
    // the search.
    if (Control* n = from.neighbour(dir); n && n->focusable() && in_top_layer(*n))
        return n;
    auto all = focusables();
    if (dir == Control::Dir::NEXT || dir == Control::Dir::PREV)
    {
        auto it = std::find(all.begin(), all.end(), &from);
        if (it == all.end() || all.empty())
            return all.empty() ? nullptr : all.front();
        size_t i = static_cast<size_t>(it - all.begin());
        size_t n = all.size();
        // Wraps at both ends: of three controls, PREV from index 0 gives (0 + 3 - 1) % 3 = 2.
        // Adding n first keeps the unsigned value from going below zero.
        return all[dir == Control::Dir::NEXT ? (i + 1) % n : (i + n - 1) % n];
    }
    // The nearest control whose centre lies that way, favouring ones straight ahead.
    Vec2 c = from.centre();
    Control* best = nullptr;
    double best_score = std::numeric_limits<double>::max();
    for (Control* o : all)
    {
        if (o == &from)
            continue;
        Vec2 d = o->centre() - c;
        double ahead = dir == Control::Dir::LEFT    ? -d.x
                       : dir == Control::Dir::RIGHT ? d.x
                       : dir == Control::Dir::UP    ? -d.y
                                                    : d.y;
        double side = dir == Control::Dir::LEFT || dir == Control::Dir::RIGHT ? std::abs(d.y) : std::abs(d.x);
        // Leaves out controls behind this one or level with it.
        if (ahead <= 0.5)
            continue;
        // Distance to the side counts double: 40 ahead and 30 aside scores 100 and loses to a
        // control 90 straight ahead.
        double score = ahead + side * 2.0;
        if (score < best_score)
        {
            best_score = score;
            best = o;
        }
    }
    return best;
}

bool UiRoot::navigate(Control::Dir dir, FocusCause cause)
{
    Dispatch guard(*this);
    Control* f = focused();
    if (f)
    {
        Control::Action a = dir == Control::Dir::LEFT    ? Control::Action::LEFT
                            : dir == Control::Dir::RIGHT ? Control::Action::RIGHT
                            : dir == Control::Dir::UP    ? Control::Action::UP
                                                         : Control::Action::DOWN;
        // The focused control may use the direction itself, as a slider does, and then the focus
        // stays. NEXT and PREV skip this, so their DOWN from the mapping above is not sent.
        if (dir != Control::Dir::NEXT && dir != Control::Dir::PREV && f->action(a))
            return true;
    }
    // With nothing focused, any direction just picks the first control.
    if (!f)
        return focus_first(top_layer(), cause);
    Control* to = pick(*f, dir);
    if (!to)
        return false;
    return set_focus(to, cause);
}

bool UiRoot::accept()
{
    Dispatch guard(*this);
    Control* f = focused();
    return f && f->action(Control::Action::ACCEPT);
}

bool UiRoot::cancel()
{
    Dispatch guard(*this);
    Control* start = focused();
    if (!start)
        start = &top_layer();
    for (Control* c = start; c; c = c->parent())
    {
        uint64_t id = c->id();
        if (c->action(Control::Action::CANCEL))
            return true;
        // A control that left the tree while handling this has reacted, so the cancel counts as
        // used.
        if (!resolve(id))
            return true;
    }
    // A modal layer swallows the cancel it did not use.
    return modal_open();
}

void UiRoot::read_actions(const InputMap& input)
{
    struct Nav
    {
        const char* action;
        Control::Dir dir;
    };
    static const Nav NAV[] = {{"ui_up", Control::Dir::UP},     {"ui_down", Control::Dir::DOWN},
                              {"ui_left", Control::Dir::LEFT}, {"ui_right", Control::Dir::RIGHT},
                              {"ui_next", Control::Dir::NEXT}, {"ui_prev", Control::Dir::PREV}};
    for (const Nav& n : NAV)
    {
        if (input.is_just_pressed(n.action))
        {
            navigate(n.dir, FocusCause::KEYS);
            // The first repeat waits for the longer delay; later ones follow every REPEAT_EVERY_S
            // while the action is held.
            _repeat_at[n.action] = _time_s + REPEAT_DELAY_S;
        }
        else if (input.is_pressed(n.action))
        {
            auto it = _repeat_at.find(n.action);
            if (it != _repeat_at.end() && _time_s >= it->second)
            {
                navigate(n.dir, FocusCause::KEYS);
                // After a long frame the next time is not left in the past, so missed repeats
                // don't come out as a burst.
                it->second = std::max(it->second + REPEAT_EVERY_S, _time_s);
            }
        }
        else
            _repeat_at.erase(n.action);
    }
    if (input.is_just_pressed("ui_accept"))
    {
        if (Control* f = focused())
            _focus_cause = FocusCause::KEYS, (void)f;
        accept();
    }
    if (input.is_just_pressed("ui_cancel"))
        cancel();
}

void UiRoot::layout()
{
    for (auto& layer : _layers)
    {
        // Twice: wrapped text learns its width in the first pass and its height in the second.
        layer->set_rect({0, 0, _logical.x, _logical.y});
        layer->set_rect({0, 0, _logical.x, _logical.y});
    }
}

void UiRoot::update(double frame_dt_s)
{
    Dispatch guard(*this);
    _time_s += frame_dt_s;
    _hover_s += frame_dt_s;
    // Runs before the controls and the layout, so finished fades can change the tree and still be
    // laid out this frame.
    _tweens.update(frame_dt_s, *this);
    for (auto& layer : _layers)
        layer->walk([&](Control& c) { c.update(frame_dt_s); });
    layout();
    // Taken out first, so a call that queues another leaves it for the next update.
    auto calls = std::move(_after_frame);
    _after_frame.clear();
    for (auto& fn : calls)
        fn();
}

void UiRoot::draw(DrawList& out)
{
    for (size_t i = 0; i < _layers.size(); ++i)
    {
        // Ten draw layers per interface layer leave room for what goes over it. With one modal
        // open these are 0 and 10, the ring uses 15 and the tooltip 28.
        Control::Paint paint{out, static_cast<int>(i) * 10, 1.0, {}, {}};
        _layers[i]->draw_tree(paint);
        // The focus ring goes over the layer that holds the focus.
        Control* f = focused();
        // Drawn only in the pass of the last layer, and only when the focus came from KEYS.
        if (f && in_top_layer(*f) && i + 1 == _layers.size() && _focus_cause == FocusCause::KEYS)
        {
            Vec2 off;
            double alpha = 1.0;
            // rect() holds the layout position, so the offsets and opacities of the control and
            // its ancestors are gathered for the ring to move and fade with them.
            for (Control* p = f; p; p = p->parent())
            {
                off = off + p->visual_offset;
                alpha *= p->opacity;
            }
            Rect r = f->rect();
            double g = _theme->focus_ring_grow;
            Rect outer{r.x + off.x - g, r.y + off.y - g, r.w + 2 * g, r.h + 2 * g};
            double w = _theme->focus_ring_width;
            Rect inner{outer.x + w, outer.y + w, outer.w - 2 * w, outer.h - 2 * w};
            std::array<double, 4> rad{8, 8, 8, 8};
            if (auto* b = dynamic_cast<Button*>(f))
                rad = b->look_box().radius;
            // Growing the radii along with the rectangle keeps the ring's corners parallel to the
            // button's.
            for (double& v : rad)
                v += g;
            std::array<double, 4> in_rad = rad;
            for (double& v : in_rad)
                v = std::max(0.0, v - w);
            Color c = _theme->focus_ring.with_alpha(_theme->focus_ring.a * alpha);
            StyleBox::ring(out, paint.layer + 5, StyleBox::outline(outer, rad),
                           StyleBox::outline(inner, in_rad), c, c);
        }
    }
    draw_tooltip(out);
}

void UiRoot::draw_tooltip(DrawList& out)
{
    Control* source = nullptr;
    Vec2 at;
    // Pointer use shows the tip of the hovered control beside the pointer; key use shows the
    // focused one's just below it.
    if (Control* h = hovered(); h && _focus_cause == FocusCause::POINTER && in_top_layer(*h))
    {
        source = h;
        at = _pointer_at + Vec2{10, 14};
    }
    else if (Control* f = focused(); f && _focus_cause == FocusCause::KEYS)
    {
        source = f;
        at = {f->rect().x, f->rect().y + f->rect().h + 4};
    }
    // A control without a tip borrows that of its nearest ancestor that has one.
    while (source && source->tooltip.empty())
        source = source->parent();
    if (!source || _hover_s < TOOLTIP_DELAY_S || !_theme->font)
        return;
    const StyleBox& box = _theme->box("Tooltip");
    const int size = 10;
    std::vector<std::string> lines;
    size_t start = 0;
    // Empty lines are kept, and a newline at the very end adds one.
    while (start <= source->tooltip.size())
    {
        size_t nl = source->tooltip.find('\n', start);
        lines.push_back(
            source->tooltip.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    double w = 0.0;
    for (const auto& l : lines)
        w = std::max(w, text_width(l, size));
    double lh = line_height(size);
    Rect r{at.x, at.y, w + box.margin_size().x, lh * lines.size() + box.margin_size().y};
    // The inner max keeps the upper bound from falling below the lower one, as std::clamp
    // requires. A tip wider than the window starts at 2 and runs over the right side.
    r.x = std::clamp(r.x, 2.0, std::max(2.0, _logical.x - r.w - 2));
    r.y = std::clamp(r.y, 2.0, std::max(2.0, _logical.y - r.h - 2));
    int layer = static_cast<int>(_layers.size()) * 10 + 8;
    box.draw(out, layer, r);
    for (size_t i = 0; i < lines.size(); ++i)
        out.text(layer, *_theme->font, lines[i],
                 {r.x + box.margin[StyleBox::LEFT], r.y + box.margin[StyleBox::TOP] + lh * i}, size,
                 _theme->text_color);
}

void UiRoot::render(Canvas& canvas, Color clear)
{
    // The list is built anew each frame in logical units; the canvas receives the scale along with
    // it.
    DrawList list;
    draw(list);
    canvas.draw_window(list, _scale, clear);
}
