#!/usr/bin/env bash
# Compares every output of two converters byte for byte: a reference build (by default the release
# build of the main work tree) and this tree's release build, over the bundled samples, the fuzz
# corpus and the largest files of every raw format. Each input is converted alone in every export
# format, to a rough chi and described with --info, and all inputs once more as one batch; the
# output files, standard output, standard error and the exit status must all agree.
#
# XDI files write 9 significant digits where older builds wrote 7: their numbers are compared by
# value (every number rounded to 7 digits must give the reference's single), the rest by bytes.
#
#   scripts/compare-outputs.sh [REFERENCE_CONVERTER [NEW_CONVERTER]]
set -euo pipefail
cd "$(dirname "$0")/.."
ref=$(realpath "${1:-/work/main/build/release/miravel-convert}")
new=$(realpath "${2:-build/release/miravel-convert}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The largest files, made by the tool that also feeds the benchmarks.
large="$work/large"
mkdir -p "$large"
maker=$(dirname "$new")/make_large_files
if [[ -x $maker ]]; then "$maker" "$large" >/dev/null; fi

inputs=()
for f in samples/* fuzz/corpus/* "$large"/*; do [[ -f $f ]] && inputs+=("$(realpath "$f")"); done

failures=0
# Runs one converter in its own folder, so that relative output names and messages agree.
run() {  # run SIDE CONVERTER ARGS...
    local side=$1 exe=$2
    shift 2
    rm -rf "$work/$side" && mkdir -p "$work/$side"
    (cd "$work/$side" && set +e && "$exe" "$@" >stdout 2>stderr </dev/null; echo $? >status)
}

xdi_same() {  # xdi_same REF_FILE NEW_FILE
    python3 - "$1" "$2" <<'EOF'
import struct, sys
def single(text):
    return struct.unpack('f', struct.pack('f', float(text)))[0]
def number(text):
    try:
        return single(text)
    except (ValueError, OverflowError):
        return None
ref = open(sys.argv[1], 'rb').read().decode('utf-8').split('\n')
new = open(sys.argv[2], 'rb').read().decode('utf-8').split('\n')
if len(ref) != len(new):
    sys.exit(1)
for a, b in zip(ref, new):
    if a == b:
        continue
    ta, tb = a.split(' '), b.split(' ')
    if len(ta) != len(tb):
        sys.exit(1)
    for x, y in zip(ta, tb):
        if x == y:
            continue
        vx, vy = number(x), number(y)
        if vx is None or vy is None:
            sys.exit(1)
        if vx != vy and vx != single('%.6e' % vy):
            sys.exit(1)
EOF
}

compare() {  # compare LABEL
    local label=$1 f rel
    for f in $( (cd "$work/ref" && find . -type f; cd "$work/new" && find . -type f) | sort -u); do
        rel=${f#./}
        if [[ ! -f $work/ref/$rel || ! -f $work/new/$rel ]]; then
            echo "DIFFER $label: $rel is written by one build only"
            failures=$((failures + 1))
        elif ! cmp -s "$work/ref/$rel" "$work/new/$rel"; then
            if [[ ${rel^^} == *.XDI || $label == *xdi ]] && xdi_same "$work/ref/$rel" "$work/new/$rel"; then continue; fi
            echo "DIFFER $label: $rel"
            failures=$((failures + 1))
        fi
    done
}

both() {  # both LABEL ARGS...
    local label=$1
    shift
    run ref "$ref" "$@"
    run new "$new" "$@"
    compare "$label"
}

# Answers the questions of every format, so that the outputs are written rather than refused.
answers=(--channels all --technos yes --edge Cu:K)
count=0
for input in "${inputs[@]}"; do
    name=$(basename "$input")
    for format in xas txt txt-angle xai xa0 xdi; do
        both "$name $format" "$input" "${answers[@]}" --format "$format" -o out
        count=$((count + 1))
    done
    both "$name chi" "$input" "${answers[@]}" --chi chi.txt
    both "$name info" --info "$input" "${answers[@]}"
    count=$((count + 2))
done
both "batch xas" "${inputs[@]}" "${answers[@]}" -o outdir
both "batch txt" "${inputs[@]}" "${answers[@]}" --format txt -o outdir
both "batch chi" "${inputs[@]}" "${answers[@]}" --chi chidir
both "batch xdi" "${inputs[@]}" "${answers[@]}" --format xdi -o outdir
both "batch info" --info "${inputs[@]}" "${answers[@]}"
count=$((count + 5))
echo "$count runs compared over ${#inputs[@]} inputs, $failures differences"
[[ $failures -eq 0 ]]
