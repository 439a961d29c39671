#include "platform/frame_gate.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace sprinkles {
namespace {

DrawList BoardFrame() {
    static const SpriteRef piece = std::make_shared<Sprite>();
    DrawList list;
    DrawItem sprite;
    sprite.sprite = piece;
    sprite.transform = {96, 0, 0, -96, 360, 640};
    list.items.push_back(sprite);
    DrawItem label;
    label.kind = DrawItem::Kind::TEXT;
    label.text = "20";
    list.items.push_back(label);
    return list;
}

TEST(FrameGate, AnUnchangedPictureIsNotPaintedAgain) {
    FrameGate gate;
    EXPECT_TRUE(gate.NeedsPaint(BoardFrame())) << "the first frame is always drawn";
    gate.Shown(BoardFrame());
    EXPECT_FALSE(gate.NeedsPaint(BoardFrame()));
}

TEST(FrameGate, AnyVisibleChangePaints) {
    const std::vector<std::pair<const char*, std::function<void(DrawList&)>>> changes = {
        {"moved half a pixel", [](DrawList& l) { l.items[0].transform.tx += 0.5f; }},
        {"faded", [](DrawList& l) { l.items[0].color.a = 0.99f; }},
        {"other picture", [](DrawList& l) { l.items[0].sprite = Sprite::Solid(Color{}); }},
        {"radial fill", [](DrawList& l) { l.items[0].fillAmount = 0.5f; }},
        {"text", [](DrawList& l) { l.items[1].text = "19"; }},
        {"text outline", [](DrawList& l) { l.items[1].outline = true; }},
        {"one more item", [](DrawList& l) { l.items.push_back(l.items[0]); }},
        {"one item less", [](DrawList& l) { l.items.pop_back(); }},
        {"order", [](DrawList& l) { std::swap(l.items[0], l.items[1]); }},
        {"background colour", [](DrawList& l) { l.clearColor = Color::Bytes(0, 0, 0); }},
    };
    for (const auto& [what, change] : changes) {
        FrameGate gate;
        gate.Shown(BoardFrame());
        DrawList next = BoardFrame();
        change(next);
        EXPECT_TRUE(gate.NeedsPaint(next)) << what;
    }
}

TEST(FrameGate, ALostWindowPictureIsPaintedAgain) {
    FrameGate gate;
    gate.Shown(BoardFrame());
    gate.Invalidate();
    EXPECT_TRUE(gate.NeedsPaint(BoardFrame()));
    gate.Shown(BoardFrame());
    EXPECT_FALSE(gate.NeedsPaint(BoardFrame()));
}

TEST(FrameGate, RedrawingEveryFramePaintsEvenAStillPicture) {
    FrameGate gate(true);
    gate.Shown(BoardFrame());
    EXPECT_TRUE(gate.NeedsPaint(BoardFrame()));
}

} // namespace
} // namespace sprinkles
