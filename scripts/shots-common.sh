# What every screenshots script shares, sourced after `cd` to the source folder with the output
# folder in $out: the script runs itself again under a virtual display (building the program
# first if needed), and drives the program's windows by their titles as a person would.
name="$(basename "$0" .sh)"
mkdir -p "$out"

if [ -z "${MIRAVEL_SHOTS_INNER:-}" ]; then
  [ -x build/dev/miravel ] || { cmake --preset dev >/dev/null && cmake --build --preset dev; }
  exec env MIRAVEL_SHOTS_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$out"
fi

# The window whose title contains NAME, once it is on screen (up to 20 s).
wait_for() {
  local wid=""
  for _ in $(seq 1 100); do
    wid="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)"
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    sleep 0.2
  done
  echo "$name: no window \"$1\" appeared" >&2
  return 1
}
# Keys to the window whose title contains NAME, given the keyboard focus first.
keys_to() {
  local wid
  wid="$(wait_for "$1")"
  shift
  xdotool windowfocus --sync "$wid"
  sleep 0.3
  xdotool key --delay 80 "$@"
  sleep 0.6
}
# Text typed into the window whose title contains NAME.
type_to() {
  local wid
  wid="$(wait_for "$1")"
  xdotool windowfocus --sync "$wid"
  sleep 0.3
  xdotool type --delay 20 "$2"
  sleep 0.3
}
shot() { sleep 0.8; import -window root "$out/$1"; echo "wrote $out/$1"; }
