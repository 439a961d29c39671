/*
 * Turns a JSON node into an ObjectTemplate, one optional block at a time, and recurses through the
 * children so that the result is a tree shaped like the document. An absent block leaves its part
 * of the template unset, while a key absent inside a present block takes the matching component's
 * default or a constant given here. The block readers share no state and lean on the same small
 * helpers for vectors, plain values, pictures and colours. Pictures stay as paths; nothing is
 * loaded here.
 */
#include "platform/template_json.hpp"

#include "platform/components.hpp"

namespace sprinkles {

namespace {

// A missing or too short array quietly gives the fallback, but an element that is not a number
// throws. Extra elements are ignored: [3, 4, 5] reads as {3, 4}.
Vec2 ReadVec2(const nlohmann::ordered_json& v, Vec2 fallback) {
    if (!v.is_array() || v.size() < 2)
        return fallback;
    return {v[0].get<float>(), v[1].get<float>()};
}

// Only an absent key gives the fallback; a present value of the wrong type, null included, throws.
// Callers with a string literal as fallback must name std::string, or T would be deduced as a
// character pointer.
template <class T> T Value(const nlohmann::ordered_json& node, const char* key, T fallback) {
    auto it = node.find(key);
    return it == node.end() ? fallback : it->template get<T>();
}

// Fills in the path only and leaves the second member null.
ObjectTemplate::Picture Image(const nlohmann::ordered_json& node) {
    auto it = node.find("image");
    if (it == node.end())
        return {};
    return {it->get<std::string>(), nullptr};
}

ObjectTemplate::SpritePart ReadSprite(const nlohmann::ordered_json& n) {
    ObjectTemplate::SpritePart part;
    part.sprite = Image(n);
    // Defaults come from a freshly built component, so a change there reaches the templates too.
    part.layer = Value<std::string>(n, "layer", SpriteRenderer().sortingLayer);
    part.order = Value(n, "order", 0);
    part.mask = Value<std::string>(n, "mask", "");
    // The check must come first: indexing a const JSON object with an absent key is undefined.
    if (n.contains("color"))
        part.color = ParseColor(n["color"]);
    // An absent key becomes a null value here, which ReadVec2 turns into its fallback.
    part.size = ReadVec2(n.value("size", nlohmann::ordered_json()), {});
    return part;
}

ObjectTemplate::MaskPart ReadMask(const nlohmann::ordered_json& n) {
    ObjectTemplate::MaskPart part;
    part.group = Value<std::string>(n, "group", "");
    part.size = ReadVec2(n.value("size", nlohmann::ordered_json()), SpriteMask().size);
    return part;
}

ObjectTemplate::ImagePart ReadImage(const nlohmann::ordered_json& n) {
    ObjectTemplate::ImagePart part;
    part.sprite = Image(n);
    if (n.contains("color"))
        part.color = ParseColor(n["color"]);
    const std::string fill = Value<std::string>(n, "fill", "");
    // The match is exact, so "Radial" or an unknown word ends up as NONE.
    part.fill = fill == "horizontal" ? FillMethod::HORIZONTAL
                : fill == "vertical" ? FillMethod::VERTICAL
                : fill == "radial"   ? FillMethod::RADIAL
                                     : FillMethod::NONE;
    part.fillAmount = Value(n, "fillAmount", 1.f);
    part.raycast = Value(n, "raycast", true);
    return part;
}

ObjectTemplate::TextPart ReadText(const nlohmann::ordered_json& n) {
    const TextLabel defaults;
    ObjectTemplate::TextPart part;
    part.text = Value<std::string>(n, "text", "");
    part.size = Value(n, "size", defaults.fontSize);
    if (n.contains("color"))
        part.color = ParseColor(n["color"]);
    const std::string align = Value<std::string>(n, "align", "center");
    // Any word other than left or right centres the text.
    part.align = align == "left" ? TextAlign::LEFT : align == "right" ? TextAlign::RIGHT : TextAlign::CENTER;
    part.outline = Value(n, "outline", false);
    part.layer = Value<std::string>(n, "layer", defaults.sortingLayer);
    part.order = Value(n, "order", 0);
    return part;
}

ObjectTemplate::ColliderPart ReadCollider(const nlohmann::ordered_json& n) {
    const BoxCollider defaults;
    return {ReadVec2(n.value("size", nlohmann::ordered_json()), defaults.size),
            ReadVec2(n.value("offset", nlohmann::ordered_json()), defaults.offset)};
}

ObjectTemplate::ParticlePart ReadParticles(const nlohmann::ordered_json& n) {
    const ParticleEffect d;
    ObjectTemplate::ParticlePart p;
    p.sprite = Image(n);
    p.burst = Value(n, "burst", d.burst);
    p.lifetime = Value(n, "lifetime", d.lifetime);
    p.speed = Value(n, "speed", d.speed);
    p.startSize = Value(n, "startSize", d.startSize);
    p.endSize = Value(n, "endSize", d.endSize);
    p.gravity = Value(n, "gravity", d.gravity);
    p.spread = Value(n, "spread", d.spreadDegrees);
    p.radius = Value(n, "radius", d.radius);
    // An absent colour keeps the effect's default, while a malformed one becomes ParseColor's.
    p.startColor = n.contains("startColor") ? ParseColor(n["startColor"]) : d.startColor;
    p.endColor = n.contains("endColor") ? ParseColor(n["endColor"]) : d.endColor;
    p.layer = Value<std::string>(n, "layer", d.sortingLayer);
    p.order = Value(n, "order", d.sortingOrder);
    p.mask = Value<std::string>(n, "mask", d.maskGroup);
    return p;
}

// Throws when the value is not a string; an unknown word gives PLAIN.
ObjectTemplate::AnimatorKind ReadAnimator(const nlohmann::ordered_json& n) {
    const auto kind = n.get<std::string>();
    return kind == "popup"    ? ObjectTemplate::AnimatorKind::POPUP
           : kind == "button" ? ObjectTemplate::AnimatorKind::BUTTON
           : kind == "stripe" ? ObjectTemplate::AnimatorKind::STRIPE
                              : ObjectTemplate::AnimatorKind::PLAIN;
}

// Returns nothing for an absent or too short array, so that "not given" stays distinct from zero.
// The second member tells whether z was written: [1, 2] gives {1, 2, 0} with false, [1, 2, 0] the
// same numbers with true.
std::optional<ObjectTemplate::Vector> ReadVector(const nlohmann::ordered_json& node, const char* key) {
    const auto v = node.value(key, nlohmann::ordered_json());
    if (!v.is_array() || v.size() < 2)
        return std::nullopt;
    return ObjectTemplate::Vector{
        {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0}, v.size() > 2};
}

} // namespace

Color ParseColor(const nlohmann::ordered_json& value) {
    if (value.is_array() && value.size() >= 3)
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                value.size() > 3 ? value[3].get<float>() : 1.f};
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Reads two hex digits at an offset: "#ff8000" gives 255, 128 and 0, with alpha 255 as
            // no fourth pair follows.
            auto byte = [&](std::size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16); };
            return Color::Bytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
        }
    }
    return {};
}

ObjectTemplate ReadObjectTemplate(const nlohmann::ordered_json& node) {
    ObjectTemplate t;
    t.position = ReadVector(node, "position");
    t.rotation = ReadVector(node, "rotation");
    t.scale = ReadVector(node, "scale");
    // The shape is tested before ReadVec2 so that a malformed size leaves the template without one
    // instead of storing the fallback.
    if (const auto size = node.value("size", nlohmann::ordered_json()); size.is_array() && size.size() >= 2)
        t.size = ReadVec2(size, {});
    t.active = Value(node, "active", true);
    if (auto it = node.find("sprite"); it != node.end())
        t.sprite = ReadSprite(*it);
    if (auto it = node.find("mask"); it != node.end())
        t.mask = ReadMask(*it);
    if (auto it = node.find("image"); it != node.end())
        t.image = ReadImage(*it);
    if (auto it = node.find("text"); it != node.end())
        t.text = ReadText(*it);
    if (auto it = node.find("collider"); it != node.end())
        t.collider = ReadCollider(*it);
    if (auto it = node.find("particles"); it != node.end())
        t.particles = ReadParticles(*it);
    if (auto it = node.find("animator"); it != node.end())
        t.animator = ReadAnimator(*it);
    if (auto it = node.find("children"); it != node.end())
        for (const auto& childNode : *it) {
            // The child is read in full before it is appended, and children keep the document's
            // order.
            t.children.push_back(ReadObjectTemplate(childNode));
            // The parent's loop reads the name, so a name on the root node is ignored.
            t.children.back().name = Value<std::string>(childNode, "name", "child");
        }
    return t;
}

} // namespace sprinkles
