#pragma once

#include <string>

namespace sprinkles {

// The template path of a concrete piece type (empty for NONE, the placeholders and unknown values).
const std::string& PieceTemplate(int type);

// The effect templates coloured by a piece colour 1..6 (empty for other colours).
std::string DonutExplosionEffect(int color);
std::string BreakerExplosionEffect(int color);
std::string StripedEffect(int color);
std::string StripeAnimation(int color);
std::string BigStripeAnimation(int color);

} // namespace sprinkles
