/*
 * A press raises this tab's type as a number on the tab channel. The listener compares the number
 * it is given with its own type and tints the background to match.
 */
#include "economy/shop/TabButton.h"

#include "engine/data/TypeRegistry.h"

void TabButton::OnClick() {
    if (Events::IntEvent* tabs = TabsEvent.Get()) tabs->Raise(static_cast<int>(type));
}

void TabButton::OnClickListener(int pos) {
    // Without a background image the call does nothing.
    if (engine::Image* background = imgBg.Get())
        background->SetColor(pos == static_cast<int>(type) ? activeColor : inActiveColor);
}

void TabButton::Describe(engine::TypeBuilder& t) {
    t.Field<&TabButton::type>("type")
        .Field<&TabButton::activeColor>("activeColor")
        .Field<&TabButton::inActiveColor>("inActiveColor")
        .Field<&TabButton::imgBg>("imgBg")
        .Field<&TabButton::TabsEvent>("TabsEvent")
        .Operation<&TabButton::OnClick>("OnClick")
        .Operation<&TabButton::OnClickListener>("OnClickListener");
}

ENGINE_REGISTER_COMPONENT(TabButton, "TabButton")
