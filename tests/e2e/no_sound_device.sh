# Without a sound device the game says so in one line of its own, with none of the sound library's.
source "$(dirname "$0")/lib.bash"
# ALSA asked for a card that does not exist: what a machine without sound hardware goes through.
SDL_AUDIODRIVER=alsa ALSA_CARD=NoSuchSoundCard on_screen --data-dir "$out/data" --seed 1 --frames 10 \
  2>"$out/log.txt" || fail "the game failed: $(cat "$out/log.txt")"
if grep -q "^ALSA lib" "$out/log.txt"; then fail "the sound library printed its own errors: $(cat "$out/log.txt")"; fi
grep -q "^No sound device (.*); playing silently$" "$out/log.txt" ||
  grep -q "^Sound is off: " "$out/log.txt" ||
  echo "note: the sound device opened here after all: $(head -3 "$out/log.txt")"
grep -qx "Screen Splash" "$out/log.txt" || fail "the game did not start: $(cat "$out/log.txt")"
