#!/usr/bin/env bash
# Checks that every folder of src/ includes only its own headers and those of the layers below it:
# the board reports to the interface and never includes ui/, audio is told its preferences and never
# reads progress/, and so on up the list. Prints one line per offending include and fails.
# Usage: check_layers.sh SRC_DIR
set -u
src=${1:?usage: check_layers.sh SRC_DIR}

# Bottom to top, as cmake/Subsystems.cmake links them.
layers=(platform core level audio display progress ads board ui app)

is_layer() {
    local name
    for name in "${layers[@]}"; do
        [[ $name == "$1" ]] && return 0
    done
    return 1
}

status=0
for folder in "$src"/*/; do
    folder=${folder%/}
    name=${folder##*/}
    if ! is_layer "$name"; then
        echo "$folder: a folder that is not in the layer list of $0; add it where it belongs"
        status=1
    fi
done

below=()
for layer in "${layers[@]}"; do
    below+=("$layer")
    [[ -d $src/$layer ]] || continue
    while IFS=: read -r file line text; do
        [[ $text =~ include[[:space:]]*[\"\<]([a-z_]+)/([^\">]*) ]] || continue
        target=${BASH_REMATCH[1]}
        header=$target/${BASH_REMATCH[2]}
        is_layer "$target" || continue
        allowed=0
        for ok in "${below[@]}"; do
            [[ $ok == "$target" ]] && allowed=1
        done
        if ((!allowed)); then
            echo "$file:$line: $layer includes $header; $layer may include only ${below[*]}"
            status=1
        fi
    done < <(grep -rnE --include='*.cpp' --include='*.hpp' --include='*.h' \
        '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][a-z_]+/' "$src/$layer")
done
exit $status
