#pragma once

#include "platform/object_template.hpp"

#include <nlohmann/json.hpp>

namespace sprinkles {

// Reads a template document into what its objects get (pictures by path); throws on a malformed
// value. The format, all keys optional:
//   "position", "rotation", "scale": [x, y, z]; "size": [w, h] (interface rectangle); "active": bool
//   "sprite": {"image": path, "layer": name, "order": n, "color": c, "size": [w, h], "mask": group}
//   "image": {"image": path, "color": c, "fill": "horizontal|vertical|radial", "fillAmount": f,
//             "raycast": bool}
//   "text": {"text": s, "size": px, "color": c, "align": "left|center|right", "outline": bool,
//            "layer", "order"}
//   "collider": {"size": [w, h], "offset": [x, y]}
//   "mask": {"group": name, "size": [w, h]} (a SpriteMask)
//   "particles": {"image", "burst", "lifetime", "speed", "startSize", "endSize", "gravity", "spread",
//                 "radius", "startColor", "endColor", "layer", "order", "mask"}
//   "animator": "popup" | "button" | "stripe"
//   "children": [ {"name": s, ...}, ... ]
// Colours are [r, g, b, a] from 0 to 1 or "#rrggbb[aa]".
ObjectTemplate ReadObjectTemplate(const nlohmann::ordered_json& node);

// Reads a colour in either template form; white when malformed.
Color ParseColor(const nlohmann::ordered_json& value);

} // namespace sprinkles
