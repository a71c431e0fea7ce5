/*
 * Opens a modal question with two buttons and reports the answer once through a callback. Yes, No
 * and cancelling the layer all lead to answer(), which closes the layer and then calls back.
 */
#include "ui/ConfirmDialog.hpp"

#include "content/Palette.hpp"
#include "engine/Button.hpp"
#include "engine/HBox.hpp"
#include "engine/Label.hpp"
#include "engine/ModalLayer.hpp"
#include "engine/Panel.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"
#include "ui/UiKit.hpp"
#include "ui/UiServices.hpp"

std::shared_ptr<ConfirmDialog> ConfirmDialog::open(UiRoot& root, const UiServices& s, const std::string& text,
                                                   std::function<void(bool yes)> done)
{
    auto d = std::make_shared<ConfirmDialog>();
    d->_root = &root;
    d->_done = std::move(done);
    auto& layer = static_cast<ModalLayer&>(root.open_modal(Palette::color("ink").with_alpha(0.8)));
    layer.name = "confirm";
    // Kept as an id and resolved at each use, so a layer that is already gone gives null and not a
    // dangling pointer.
    d->_layer = layer.id();
    // The cancel hook holds a weak reference, leaving the buttons as the owners. Cancelling counts
    // as No.
    std::weak_ptr<ConfirmDialog> weak = d;
    layer.on_cancel = [weak]
    {
        if (auto self = weak.lock())
            self->answer(false);
    };
    auto& panel = layer.add<Panel>("DarkPanel");
    panel.h_align = Control::Align::CENTER;
    panel.v_align = Control::Align::CENTER;
    auto& col = panel.add<VBox>(6);
    auto& q = col.add<Label>(text);
    q.color = Palette::color("amber_3");
    q.wrap = true;
    q.align = Label::TextAlign::CENTER;
    q.min_size = {260, 0};
    auto& row = UiKit::row(col, 12);
    // The dialog holds itself alive through its buttons until it is answered.
    auto& yes = UiKit::button(row, s.tr("ui.yes"), [d] { d->answer(true); });
    yes.name = "Yes";
    auto& no = UiKit::button(row, s.tr("ui.no"), [d] { d->answer(false); });
    no.name = "No";
    no.min_size = yes.min_size = {64, 0};
    UiKit::trap_focus({&yes, &no});
    // The focus is set after the frame, when the button may already be gone, so its id is captured
    // and resolved then. It starts on No.
    uint64_t no_id = no.id();
    UiRoot* r = &root;
    root.after_frame(
        [r, no_id]
        {
            if (Control* c = r->resolve(no_id))
                r->set_focus(c, UiRoot::FocusCause::KEYS);
        });
    return d;
}

Control* ConfirmDialog::layer() const
{
    return _root ? _root->resolve(_layer) : nullptr;
}

void ConfirmDialog::answer(bool yes)
{
    if (_answered)
        return;
    _answered = true;
    // Keep this alive while the layer (whose buttons hold it) goes.
    auto keep = shared_from_this();
    if (Control* l = layer())
        l->queue_free();
    // Runs after the layer is queued to go. The callback is moved into a local, so whatever it
    // holds is released when this call ends.
    if (auto fn = std::move(_done))
        fn(yes);
}
