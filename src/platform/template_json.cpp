#include "platform/template_json.hpp"

#include "platform/components.hpp"
#include "platform/effect_pool.hpp"
#include "platform/resource_store.hpp"
#include "platform/scene_service.hpp"

namespace sprinkles {

namespace {

Vec3 ReadVec3(const nlohmann::ordered_json& v, Vec3 fallback) {
    if (!v.is_array() || v.size() < 2)
        return fallback;
    return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : fallback.z};
}

Vec2 ReadVec2(const nlohmann::ordered_json& v, Vec2 fallback) {
    if (!v.is_array() || v.size() < 2)
        return fallback;
    return {v[0].get<float>(), v[1].get<float>()};
}

template <class T> T Value(const nlohmann::ordered_json& node, const char* key, T fallback) {
    auto it = node.find(key);
    return it == node.end() ? fallback : it->template get<T>();
}

SpriteRef Image(ResourceStore& resources, const nlohmann::ordered_json& node) {
    auto it = node.find("image");
    return it == node.end() ? nullptr : resources.LoadSprite(it->get<std::string>());
}

void ReadParticles(ResourceStore& resources, ParticleEffect& p, const nlohmann::ordered_json& n) {
    p.sprite = Image(resources, n);
    p.burst = Value(n, "burst", p.burst);
    p.lifetime = Value(n, "lifetime", p.lifetime);
    p.speed = Value(n, "speed", p.speed);
    p.startSize = Value(n, "startSize", p.startSize);
    p.endSize = Value(n, "endSize", p.endSize);
    p.gravity = Value(n, "gravity", p.gravity);
    p.spreadDegrees = Value(n, "spread", p.spreadDegrees);
    p.radius = Value(n, "radius", p.radius);
    if (n.contains("startColor"))
        p.startColor = ParseColor(n["startColor"]);
    if (n.contains("endColor"))
        p.endColor = ParseColor(n["endColor"]);
    p.sortingLayer = Value<std::string>(n, "layer", p.sortingLayer);
    p.sortingOrder = Value(n, "order", p.sortingOrder);
    p.maskGroup = Value<std::string>(n, "mask", p.maskGroup);
}

} // namespace

Color ParseColor(const nlohmann::ordered_json& value) {
    if (value.is_array() && value.size() >= 3)
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                value.size() > 3 ? value[3].get<float>() : 1.f};
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            auto byte = [&](std::size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16); };
            return Color::Bytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
        }
    }
    return {};
}

void BuildObjectFromJson(SceneService& scene, ResourceStore& resources, SceneObject& object,
                         const nlohmann::ordered_json& node) {
    object.localPosition = ReadVec3(node.value("position", nlohmann::ordered_json()), object.localPosition);
    object.localRotation = ReadVec3(node.value("rotation", nlohmann::ordered_json()), object.localRotation);
    object.localScale = ReadVec3(node.value("scale", nlohmann::ordered_json()), object.localScale);
    object.rectSize = ReadVec2(node.value("size", nlohmann::ordered_json()), object.rectSize);
    object.SetActive(Value(node, "active", true));
    if (auto it = node.find("sprite"); it != node.end()) {
        auto* s = object.AddComponent<SpriteRenderer>();
        s->sprite = Image(resources, *it);
        s->sortingLayer = Value<std::string>(*it, "layer", s->sortingLayer);
        s->sortingOrder = Value(*it, "order", 0);
        s->maskGroup = Value<std::string>(*it, "mask", "");
        if (it->contains("color"))
            s->color = ParseColor((*it)["color"]);
        s->size = ReadVec2(it->value("size", nlohmann::ordered_json()), {});
    }
    if (auto it = node.find("mask"); it != node.end()) {
        auto* m = object.AddComponent<SpriteMask>();
        m->group = Value<std::string>(*it, "group", "");
        m->size = ReadVec2(it->value("size", nlohmann::ordered_json()), m->size);
    }
    if (auto it = node.find("image"); it != node.end()) {
        auto* i = object.AddComponent<UIImage>();
        i->sprite = Image(resources, *it);
        if (it->contains("color"))
            i->color = ParseColor((*it)["color"]);
        const std::string fill = Value<std::string>(*it, "fill", "");
        i->fillMethod = fill == "horizontal" ? FillMethod::HORIZONTAL
                        : fill == "vertical" ? FillMethod::VERTICAL
                        : fill == "radial"   ? FillMethod::RADIAL
                                             : FillMethod::NONE;
        i->fillAmount = Value(*it, "fillAmount", 1.f);
        i->raycastTarget = Value(*it, "raycast", true);
    }
    if (auto it = node.find("text"); it != node.end()) {
        auto* t = object.AddComponent<TextLabel>();
        t->text = Value<std::string>(*it, "text", "");
        t->fontSize = Value(*it, "size", t->fontSize);
        if (it->contains("color"))
            t->color = ParseColor((*it)["color"]);
        const std::string align = Value<std::string>(*it, "align", "center");
        t->align = align == "left"    ? TextAlign::LEFT
                   : align == "right" ? TextAlign::RIGHT
                                      : TextAlign::CENTER;
        t->outline = Value(*it, "outline", false);
        t->sortingLayer = Value<std::string>(*it, "layer", t->sortingLayer);
        t->sortingOrder = Value(*it, "order", 0);
    }
    if (auto it = node.find("collider"); it != node.end()) {
        auto* b = object.AddComponent<BoxCollider>();
        b->size = ReadVec2(it->value("size", nlohmann::ordered_json()), b->size);
        b->offset = ReadVec2(it->value("offset", nlohmann::ordered_json()), b->offset);
    }
    if (auto it = node.find("particles"); it != node.end())
        ReadParticles(resources, *object.AddComponent<ParticleEffect>(), *it);
    if (auto it = node.find("animator"); it != node.end()) {
        auto* a = object.AddComponent<Animator>();
        if (it->get<std::string>() == "popup")
            Animator::AddPopupStates(*a);
        else if (it->get<std::string>() == "button")
            Animator::AddButtonStates(*a);
        else if (it->get<std::string>() == "stripe")
            Animator::AddStripeStates(*a);
    }
    if (auto it = node.find("children"); it != node.end())
        for (const auto& childNode : *it) {
            SceneObject* child = scene.Create(Value<std::string>(childNode, "name", "child"), &object);
            BuildObjectFromJson(scene, resources, *child, childNode);
        }
}

} // namespace sprinkles
