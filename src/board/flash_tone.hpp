#pragma once

namespace sprinkles {

class SceneObject;

// How the bursts and beams of special pieces and combinations show while the player has asked for
// fewer flashes ("reduce flashes" in the settings popup): faint, small and slow.

// The strength of those effects: 1 normally, lower with "reduce flashes" on.
float FlashIntensity();
// Replays a special's particle burst at that strength (null and other effects are left alone).
void ToneFlash(SceneObject* effect);
// A beam across the board: with "reduce flashes" on it opens without its flash, faint and narrow,
// and fades out quietly.
void ToneBeam(SceneObject& beam);

} // namespace sprinkles
