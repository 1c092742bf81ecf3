#!/bin/sh
# Regenerates the game's sound files in data/Sounds with sox: short mono 16-bit 22050 Hz WAV files,
# all synthesised, so every sound is ours to ship. The committed files are what the game reads; run
# this only to change a sound, then listen before committing.
set -eu

out="$(cd "$(dirname "$0")/.." && pwd)/data/Sounds"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

FORMAT="-r 22050 -c 1 -b 16 -e signed-integer"

# tone NAME SECONDS SYNTH... : one synthesised sound, faded at both ends and levelled to -3 dBFS.
tone() {
    name=$1; seconds=$2; shift 2
    # shellcheck disable=SC2086
    sox -n $FORMAT "$out/$name.wav" synth "$seconds" "$@" fade q 0.005 "$seconds" 0.05 gain -n -3
}

# shaped NAME SECONDS SYNTH... -- EFFECTS... : a sound with effects before the fade (filters, tremolo).
shaped() {
    name=$1; seconds=$2; shift 2
    synth=""
    while [ "$1" != "--" ]; do synth="$synth $1"; shift; done
    shift
    # shellcheck disable=SC2086
    sox -n $FORMAT "$out/$name.wav" synth "$seconds" $synth gain -8 "$@" fade q 0.005 "$seconds" 0.08 gain -n -3
}

# notes NAME SECONDS-EACH TYPE NOTE... : a run of plucked or pure notes, one after another.
notes() {
    name=$1; each=$2; type=$3; shift 3
    i=0
    for note in "$@"; do
        # shellcheck disable=SC2086
        sox -n $FORMAT "$work/$name-$(printf %03d $i).wav" synth "$each" "$type" "$note" fade q 0.005 "$each" 0.04
        i=$((i + 1))
    done
    sox "$work/$name"-*.wav "$out/$name.wav" gain -n -3
}

# The brand jingle and the background music (a loop of two bars over a bass line).
notes Brand 0.22 pluck C5 E5 G5 C6 G5 C6
notes MusicMelody 0.2 pluck E4 G4 A4 G4 E4 D4 C4 D4 E4 G4 A4 C5 A4 G4 E4 G4 \
                           E4 G4 A4 G4 E4 D4 C4 D4 E4 D4 C4 D4 E4 D4 C4 C4
notes MusicBass 0.8 sine A2 F2 C3 G2 A2 F2 C3 G2
sox -m "$out/MusicMelody.wav" "$out/MusicBass.wav" $FORMAT "$out/Music.wav" gain -n -3
rm "$out/MusicMelody.wav" "$out/MusicBass.wav"

shaped ImpactHard1 0.25 brownnoise -- lowpass 300
shaped ImpactHard2 0.25 brownnoise -- lowpass 500
shaped ImpactHard3 0.3 brownnoise -- lowpass 800
tone CollectItem1 0.12 sine 880-1320
tone CollectItem2 0.12 sine 988-1480
tone CollectItem3 0.12 sine 1047-1568
tone CollectItem4 0.12 sine 1175-1760
notes LevelCompleted 0.14 pluck C5 E5 G5 C6 E6
shaped Cheer 1.0 pinknoise -- bandpass 1500 1000h tremolo 9 60
shaped Thumps 0.45 sine 70 -- tremolo 7 100
notes LevelFailed 0.22 sine G4 E4 C4 A3
tone UIAccept 0.1 sine 660-990
tone UIBack 0.1 sine 990-660
tone UIReset 0.15 square 400-800
shaped ImpactSoft 0.12 brownnoise -- lowpass 250
tone PopBubble 0.06 sine 400-1200
shaped Anvil 0.4 square 1200 square mix 1810 -- lowpass 3000
shaped Clank 0.15 triangle 700 whitenoise mix -- lowpass 2500
shaped Gas 1.0 pinknoise -- highpass 2000
shaped LavaLoop 1.2 brownnoise -- lowpass 600 tremolo 3 70
shaped RollingRock 0.8 brownnoise -- lowpass 200 tremolo 6 80
tone Ouh 0.35 sine 420-260
shaped ToiletFlush 1.0 whitenoise -- bandpass 800 600h tremolo 4 40
shaped Water 1.0 pinknoise -- lowpass 1500 tremolo 5 50
tone GottaPee1 0.35 sawtooth 300-360
tone GottaPee2 0.35 sawtooth 340-300
tone GottaPee3 0.35 sawtooth 260-330
tone GottaPee4 0.35 sawtooth 380-320
tone ManSad1 0.5 sine 330-220
tone ManSad2 0.5 sine 300-180
shaped ElectricExplosion 0.5 whitenoise square mix 60 -- lowpass 1800
tone SpringBounce 0.25 sine 200-800
shaped ExitDoor 0.3 square 150 -- lowpass 600
shaped ToiletRoll 1.0 brownnoise -- lowpass 900 tremolo 8 60
shaped PeeLoop 1.0 whitenoise -- bandpass 3000 1500h
tone PoopStair 0.15 sine 150-80
shaped Jump 0.15 square 300-700 -- lowpass 1500
shaped DiveSpin 1.0 pinknoise -- bandpass 900 500h tremolo 3 80
shaped ToiletSplash 0.3 whitenoise -- lowpass 2000
shaped PoopHit1 0.2 brownnoise sine mix 200 -- lowpass 900
shaped PoopHit2 0.2 brownnoise sine mix 170 -- lowpass 900
shaped PoopHit3 0.2 brownnoise sine mix 140 -- lowpass 900

du -ch "$out"/*.wav | tail -1
