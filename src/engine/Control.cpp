/*
 * Keeps a tree of owned interface elements and carries joining, placing and painting down through
 * it. A subtree enters or leaves a root by one recursive set_root, which also runs the hooks.
 * Placement goes down the same way: set_rect stores the rectangle and calls layout, which calls
 * set_rect on the visible children. Painting hands Paint on by value, so offset, opacity and cut
 * build up along a branch without reaching siblings.
 */
#include "engine/Control.hpp"

#include "engine/DrawList.hpp"
#include "engine/UiRoot.hpp"

#include <algorithm>

namespace
{
uint64_t next_id()
{
    // Ids are never reused, so a neighbour or focus kept by id cannot point at a newer control.
    static uint64_t counter = 0;
    return ++counter;
}
} // namespace

Control::Control() : _id(next_id()) {}

// By now the derived part is gone, so the leaving hook that runs for this control is the empty
// base one; the children still run their own overrides.
Control::~Control()
{
    // Children go first, while their parent still exists for them to leave.
    if (_root)
        set_root(nullptr);
    _children.clear();
}

// The child must not be null. Without a root here it is only stored, and joins later when this
// tree is given one.
Control& Control::add_child(std::unique_ptr<Control> child)
{
    Control& ref = *child;
    ref._parent = this;
    _children.push_back(std::move(child));
    if (_root)
        ref.set_root(_root);
    mark_dirty();
    return ref;
}

void Control::set_root(UiRoot* root)
{
    if (_root == root)
        return;
    if (_root)
    {
        leaving();
        _root->detach(*this);
    }
    _root = root;
    if (_root)
        _root->attach(*this);
    for (auto& c : _children)
        c->set_root(root);
    // The children have entered by this point, so a control's hook comes after those of its
    // subtree. On the way out the parent's leaving runs first, while its root pointer is still
    // set.
    if (_root)
        entered();
}

void Control::queue_free()
{
    if (_freed)
        return;
    _freed = true;
    UiRoot* root = _root;
    if (!_parent)
    {
        // A layer of the root: the root takes it out.
        if (root)
            root->close_modal(*this);
        return;
    }
    auto& siblings = _parent->_children;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end())
        return;
    // Ownership moves out before the erase, which would otherwise destroy this control in the
    // middle of its own method.
    std::unique_ptr<Control> self = std::move(*it);
    siblings.erase(it);
    _parent->mark_dirty();
    _parent = nullptr;
    set_root(nullptr);
    if (root)
        root->bury(std::move(self));
    // Without a root nobody can be running this control's handler through the interface: the
    // caller that owned the tree frees it now.
}

void Control::remove_children()
{
    while (!_children.empty())
    {
        size_t before = _children.size();
        _children.back()->queue_free();
        // A child already marked as freed returns from queue_free without leaving the list;
        // dropping it here keeps the loop from running forever.
        if (_children.size() == before)
            _children.pop_back();
    }
}

Control* Control::find(const std::string& wanted)
{
    if (name == wanted)
        return this;
    for (auto& c : _children)
        if (Control* f = c->find(wanted))
            return f;
    return nullptr;
}

void Control::walk(const std::function<void(Control&)>& fn)
{
    fn(*this);
    for (size_t i = 0; i < _children.size(); ++i)
        _children[i]->walk(fn);
}

bool Control::visible_in_tree() const
{
    for (const Control* c = this; c; c = c->_parent)
        if (!c->visible)
            return false;
    return _root != nullptr;
}

bool Control::focusable() const
{
    return focus_enabled && visible_in_tree();
}

bool Control::has_focus() const
{
    return _root && _root->focused() == this;
}

void Control::grab_focus()
{
    if (_root)
        _root->set_focus(this, UiRoot::FocusCause::KEYS);
}

void Control::set_neighbour(Dir dir, const Control* to)
{
    // Zero can stand for no neighbour because ids start at 1.
    _neighbours[static_cast<size_t>(dir)] = to ? to->id() : 0;
}

Control* Control::neighbour(Dir dir) const
{
    uint64_t id = _neighbours[static_cast<size_t>(dir)];
    return id && _root ? _root->resolve(id) : nullptr;
}

Vec2 Control::minimum_size()
{
    return {};
}

Vec2 Control::combined_minimum_size()
{
    Vec2 m = minimum_size();
    return {std::max(m.x, min_size.x), std::max(m.y, min_size.y)};
}

void Control::layout()
{
    // A plain control stacks its children over its whole area, each aligned as it asks.
    for (auto& c : _children)
    {
        if (!c->visible)
            continue;
        Vec2 m = c->combined_minimum_size();
        Rect r = _rect;
        auto place = [](Align a, double start, double space, double size, double& pos, double& len)
        {
            if (a == Align::FILL)
            {
                pos = start;
                len = space;
                return;
            }
            // Never longer than the space. With start 10, space 100 and size 30, BEGIN gives 10,
            // END 80 and CENTER 45; a size of 150 is cut to 100 and starts at 10 in all three.
            len = std::min(size, space);
            pos = a == Align::BEGIN ? start
                  : a == Align::END ? start + space - len
                                    : start + (space - len) / 2;
        };
        place(c->h_align, _rect.x, _rect.w, m.x, r.x, r.w);
        place(c->v_align, _rect.y, _rect.h, m.y, r.y, r.h);
        c->set_rect(r);
    }
}

void Control::set_rect(Rect r)
{
    _rect = r;
    layout();
}

void Control::draw_tree(Paint paint)
{
    if (!visible)
        return;
    paint.opacity *= std::clamp(opacity, 0.0, 1.0);
    if (paint.opacity <= 0.0)
        return;
    paint.offset = paint.offset + visual_offset;
    draw(paint);
    // Copied after draw, so changes draw makes to paint reach the children, while the narrower cut
    // set below stays out of paint.
    Paint inner = paint;
    if (clips_children())
    {
        Rect r{_rect.x + paint.offset.x, _rect.y + paint.offset.y, _rect.w, _rect.h};
        if (!paint.clip.empty())
        {
            double x0 = std::max(r.x, paint.clip.x);
            double y0 = std::max(r.y, paint.clip.y);
            double x1 = std::min(r.x + r.w, paint.clip.x + paint.clip.w);
            double y1 = std::min(r.y + r.h, paint.clip.y + paint.clip.h);
            r = {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
        }
        // The draw list reads an empty cut as no cut, so passing it on would show the children in
        // full. draw_over is skipped as well.
        if (r.empty())
            return;
        inner.clip = r;
        paint.out.clip(paint.layer, r);
    }
    for (size_t i = 0; i < _children.size(); ++i)
        _children[i]->draw_tree(inner);
    if (clips_children())
        paint.out.clip(paint.layer, paint.clip);
    draw_over(paint);
}

void Control::draw(Paint&) {}

void Control::mark_dirty() {}
