#pragma once

#include <string>

namespace sprinkles {

// The template path of a concrete piece type (empty for NONE, the placeholders and unknown values).
const std::string& PieceTemplate(int type);

// The effect templates coloured by a piece colour 1..6 (empty for other colours).
const std::string& DonutExplosionEffect(int color);
const std::string& BreakerExplosionEffect(int color);
const std::string& StripedEffect(int color);
const std::string& StripeAnimation(int color);
const std::string& BigStripeAnimation(int color);

} // namespace sprinkles
