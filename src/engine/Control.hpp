#pragma once

#include "engine/Rect.hpp"
#include "engine/Vec2.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class DrawList;
class UiRoot;

// One element of the user interface: a rectangle in the interface's logical pixels with children,
// a name that scripts and tests find it by, a minimum size and how it shares out space, focus and
// its neighbours, and a visual offset and opacity for tweens. Controls are owned by their parent;
// one destroyed while its own handler runs lives on until that handler has returned.
class Control
{
public:
    enum class Align
    {
        FILL,
        BEGIN,
        CENTER,
        END
    };
    enum class Dir
    {
        LEFT,
        RIGHT,
        UP,
        DOWN,
        NEXT,
        PREV
    };
    enum class MouseFilter
    {
        STOP,  // takes pointer events and keeps them from controls below
        PASS,  // takes them, and hands on what it does not use to its parent
        IGNORE // invisible to the pointer (labels, pictures)
    };
    enum class PointerPhase
    {
        DOWN,
        MOVE,
        UP,
        WHEEL
    };
    struct PointerEvent
    {
        PointerPhase phase = PointerPhase::DOWN;
        Vec2 at;          // logical pixels
        double wheel = 0; // lines, positive away from the user
        bool touch = false;
    };
    // What a focused control may answer; the rest is focus movement done by the root.
    enum class Action
    {
        ACCEPT,
        CANCEL,
        LEFT,
        RIGHT,
        UP,
        DOWN
    };
    struct Paint
    {
        DrawList& out;
        int layer = 0;
        double opacity = 1.0;
        Vec2 offset; // sum of the visual offsets above
        Rect clip;   // the cut in force (empty: none); a control that cuts restores this after
    };

    Control();
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    template <class T, class... Args> T& add(Args&&... args)
    {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        add_child(std::move(child));
        return ref;
    }
    Control& add_child(std::unique_ptr<Control> child);
    // Takes the control out of the tree now (it is no longer drawn, hit or focused) and frees it
    // once the event or frame being handled is over.
    void queue_free();
    void remove_children();
    bool freed() const { return _freed; }

    Control* parent() const { return _parent; }
    const std::vector<std::unique_ptr<Control>>& children() const { return _children; }
    UiRoot* root() const { return _root; }
    uint64_t id() const { return _id; }

    // First control of this subtree (this one included) with the name, in tree order.
    Control* find(const std::string& name);
    template <class T> T* find_as(const std::string& name) { return dynamic_cast<T*>(find(name)); }
    void walk(const std::function<void(Control&)>& fn);

    bool visible_in_tree() const;
    // Takes focus from keys, pad and pointer, and can now (visible, enabled).
    virtual bool focusable() const;
    bool has_focus() const;
    void grab_focus();

    // Explicit neighbours win over the geometric guess; a neighbour that is gone counts as unset.
    void set_neighbour(Dir dir, const Control* to);
    Control* neighbour(Dir dir) const;

    // Layout: the parent places this control in `rect` (logical, window-relative).
    virtual Vec2 minimum_size();
    Vec2 combined_minimum_size();
    virtual void layout();
    void set_rect(Rect r);
    Rect rect() const { return _rect; }
    Vec2 centre() const { return {_rect.x + _rect.w / 2, _rect.y + _rect.h / 2}; }
    // Children are clipped to this control's rect (scroll boxes).
    virtual bool clips_children() const { return false; }

    // Drawing: this control, then its children (at their places), then what goes over them.
    void draw_tree(Paint paint);
    virtual void draw(Paint& paint);
    virtual void draw_over(Paint&) {}

    // Input. `pointer` gets the event in logical pixels; true means it was used.
    virtual bool pointer(const PointerEvent&) { return false; }
    // The press this control took was handed to another (a finger dragging a list): forget it.
    virtual void pointer_cancelled() {}
    // Takes over a press from a child once the pointer has dragged this far (scroll boxes).
    virtual bool takes_drag() const { return false; }
    virtual bool action(Action) { return false; }
    virtual bool text_input(const std::string&) { return false; }
    virtual bool wants_text() const { return false; }
    virtual void focus_changed(bool) {}
    virtual void update(double) {}
    // Texts that follow the language evaluate their source again (see UiRoot::refresh_texts).
    virtual void refresh_text() {}

    std::string name;
    std::string tooltip;
    std::set<std::string> marks; // flags for listeners, e.g. "ui_back" for the audio director
    bool visible = true;
    Vec2 min_size;               // at least this big
    Align h_align = Align::FILL; // placement inside the space the parent gives
    Align v_align = Align::FILL;
    bool expand_h = false; // takes a share of the free width of a horizontal box
    bool expand_v = false;
    bool focus_enabled = false;
    MouseFilter mouse_filter = MouseFilter::PASS;
    double opacity = 1.0;
    Vec2 visual_offset; // drawn there, hit where laid out

protected:
    // Called when the control enters or leaves a root.
    virtual void entered() {}
    virtual void leaving() {}
    void mark_dirty();

private:
    friend class UiRoot;
    void set_root(UiRoot* root);

    Control* _parent = nullptr;
    UiRoot* _root = nullptr;
    std::vector<std::unique_ptr<Control>> _children;
    std::array<uint64_t, 6> _neighbours{};
    Rect _rect;
    uint64_t _id;
    bool _freed = false;
};
