#!/bin/bash
# Makes the sample sounds in data/sample/sounds: the WAV chimes with sox and
# the MIDI melody with a few lines of Python. The results are committed, so
# users need neither tool; run this again only to change the sounds.
set -euo pipefail

out="$(cd "$(dirname "$0")/.." && pwd)/data/sample/sounds"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rate=22050

calc() { awk "BEGIN { print $1 }"; }

# bell FILE FREQ SECONDS: a struck bell, the tone with two soft overtones,
# dying away.
bell() {
  local file=$1 f=$2 len=$3
  sox -n -r $rate -c 1 -b 16 "$work/p1.wav" synth "$len" sine "$f" vol 0.60
  sox -n -r $rate -c 1 -b 16 "$work/p2.wav" synth "$len" sine "$(calc "$f * 2.0")" vol 0.22
  sox -n -r $rate -c 1 -b 16 "$work/p3.wav" synth "$len" sine "$(calc "$f * 3.01")" vol 0.08
  sox -m -v 1 "$work/p1.wav" -v 1 "$work/p2.wav" -v 1 "$work/p3.wav" "$work/mix.wav"
  # A quick attack, then an exponential-like decay.
  sox "$work/mix.wav" "$file" fade l 0.004 "$len" "$(calc "$len - 0.01")"
}

# chime OUT DELAY FREQ LEN [DELAY FREQ LEN]...: bells struck one after another.
chime() {
  local target=$1; shift
  local parts=() i=0
  while [ $# -gt 0 ]; do
    local delay=$1 f=$2 len=$3; shift 3
    bell "$work/b$i.wav" "$f" "$len"
    sox "$work/b$i.wav" "$work/d$i.wav" pad "$delay" 0
    parts+=(-v 1 "$work/d$i.wav")
    i=$((i + 1))
  done
  if [ $i -gt 1 ]; then
    sox -m "${parts[@]}" "$work/chime.wav"
  else
    cp "$work/d0.wav" "$work/chime.wav"
  fi
  sox "$work/chime.wav" -b 16 "$target" gain -n -3
}

# Route set: three rising notes, a bright "ready" sign.
chime "$out/routeset.wav" 0 659.26 0.9 0.16 830.61 0.9 0.32 987.77 1.4
# Pre-announcement 1, the classic two-tone "ping-pong" before a stop.
chime "$out/pre1.wav" 0 739.99 1.2 0.55 587.33 1.6
# Pre-announcement 2, three tones up for departures.
chime "$out/pre2.wav" 0 523.25 0.9 0.30 659.26 0.9 0.60 783.99 1.6
# Data step: a short high "pi-po".
chime "$out/step.wav" 0 1318.51 0.22 0.11 987.77 0.3

# Key click: a tiny tick with a hint of tone.
sox -n -r $rate -c 1 -b 16 "$work/tick.wav" synth 0.035 sine 2400 vol 0.5 fade l 0.001 0.035 0.03
sox -n -r $rate -c 1 -b 16 "$work/noise.wav" synth 0.012 pinknoise vol 0.25 fade l 0 0.012 0.011
sox -m "$work/tick.wav" "$work/noise.wav" "$work/key.wav"
sox "$work/key.wav" -b 16 "$out/key.wav" gain -n -6

# The terminal melody: four bars on a music box over a vibraphone.
python3 - "$out/terminal.mid" <<'PY'
import struct, sys

def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append((n & 0x7F) | 0x80)
        n >>= 7
    return bytes(reversed(out))

tpq = 480
# (note, beats); 0 is a rest. C major, a short gentle "thank you" phrase.
melody = [(72, 0.5), (76, 0.5), (79, 0.5), (84, 1), (83, 0.5), (79, 0.5), (81, 0.5),
          (77, 0.5), (74, 0.5), (76, 0.5), (72, 2)]
bass = [(48, 2), (53, 2), (55, 2), (48, 2)]

def track(channel, program, notes, velocity):
    ev = vlq(0) + bytes([0xC0 | channel, program])
    pending = 0
    for note, beats in notes:
        ticks = int(beats * tpq)
        if note == 0:
            pending += ticks
            continue
        ev += vlq(pending) + bytes([0x90 | channel, note, velocity])
        ev += vlq(ticks) + bytes([0x80 | channel, note, 0])
        pending = 0
    ev += vlq(pending) + b'\xff\x2f\x00'
    return b'MTrk' + struct.pack('>I', len(ev)) + ev

tempo = vlq(0) + b'\xff\x51\x03' + (500000).to_bytes(3, 'big') + vlq(0) + b'\xff\x2f\x00'  # 120 bpm
tracks = [b'MTrk' + struct.pack('>I', len(tempo)) + tempo,
          track(0, 10, melody, 92),   # music box
          track(1, 11, bass, 64)]     # vibraphone
with open(sys.argv[1], 'wb') as f:
    f.write(b'MThd' + struct.pack('>IHHH', 6, 1, len(tracks), tpq))
    for t in tracks:
        f.write(t)
PY

ls -l "$out"
