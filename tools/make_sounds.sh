#!/usr/bin/env bash
# make_sounds.sh: makes every sound the game plays into assets/sounds/<clip>.ogg.
#
#   tools/make_sounds.sh          make them all, then print the check table
#   tools/make_sounds.sh --check  only print the check table of the committed files
#
# Needs sox (with its ogg format) and espeak-ng; the build needs neither, since the results are
# committed. Radio calls are espeak-ng through a band-pass and a little overdrive; everything
# else is synthesised by sox. Noise is seeded (sox -R), so a run makes the same sounds again.
# Lengths follow the clip lengths the scenes declare: a one-off clip longer than that would be
# cut off when its source stops.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$here/assets/sounds"
rate=22050
quality=3

for tool in sox espeak-ng; do
    command -v "$tool" >/dev/null || { echo "make_sounds: $tool is not installed" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

S() { sox -R -V1 "$@"; }
# A mono silence or generator at our rate: gen FILE SECONDS [synth arguments...]
gen() {
    local file="$1" len="$2"
    shift 2
    S -n -r "$rate" -c 1 -b 16 "$file" synth "$len" "$@"
}
silence() { gen "$1" "$2" sine 0 vol 0; }
# Mixes files at full level each (sox -m alone would halve them): mix OUT IN...
mix() {
    local outfile="$1"
    shift
    local args=()
    for f in "$@"; do args+=(-v 1 "$f"); done
    if [ "$#" -eq 1 ]; then cp "$1" "$outfile"; else S -m "${args[@]}" "$outfile"; fi
}
# Places a sound at a time within a longer bed: at IN SECONDS OUT
at() { S "$1" "$3" pad "$2"; }
# Fits a sound to exactly SECONDS (pads or trims) with short fades, so it starts and ends at rest.
fit() {
    local in="$1" len="$2" outfile="$3"
    S "$in" "$work/fit.wav" pad 0 "$len"
    S "$work/fit.wav" "$outfile" trim 0 "$len" fade t 0.002 "$len" 0.01
}
# A loop without a seam: IN is LEN + X seconds; its last X seconds fade out over the first X,
# which fade in, so the end runs straight on into the start. wrap IN LEN X OUT
wrap() {
    local in="$1" len="$2" x="$3" outfile="$4"
    local total
    total=$(sox --i -D "$in")
    S "$in" "$work/wrap_faded.wav" fade q "$x" "$total" "$x"
    S "$work/wrap_faded.wav" "$work/wrap_head.wav" trim 0 "$len"
    S "$work/wrap_faded.wav" "$work/wrap_tail.wav" trim "$len"
    mix "$work/wrap_mixed.wav" "$work/wrap_head.wav" "$work/wrap_tail.wav"
    S "$work/wrap_mixed.wav" "$outfile" trim 0 "$len"
}
# To ogg at a target peak level in dBFS: encode IN CLIP PEAK
encode() {
    S "$1" -r "$rate" -c 1 "$work/enc.wav" norm "$3"
    S "$work/enc.wav" -C "$quality" "$out/$2.ogg"
}

# ---- radio calls --------------------------------------------------------------------------------
# A gruff male voice, low and a little fast, through a radio: band-passed, driven, with the
# squelch of the key being pressed and let go.
radio() {
    local clip="$1" text="$2" len="$3" speed="$4"
    espeak-ng -v en-us+m3 -p 18 -s "$speed" -a 180 -w "$work/voice_raw.wav" "$text"
    S "$work/voice_raw.wav" -r "$rate" -c 1 "$work/voice.wav" \
        silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse \
        pitch -150 sinc 350-3200 overdrive 12 20 compand 0.01,0.15 -60,-60,-30,-12,0,-6 -4 -90 0.01 sinc 300-3400
    gen "$work/squelch_in.wav" 0.05 whitenoise sinc 1000-4000 fade t 0.002 0.05 0.03 vol 0.15
    gen "$work/squelch_out.wav" 0.08 whitenoise sinc 800-3500 fade t 0.002 0.08 0.06 vol 0.2
    S "$work/squelch_in.wav" "$work/voice.wav" "$work/squelch_out.wav" "$work/call.wav"
    local have
    have=$(sox --i -D "$work/call.wav")
    # Calls spoken longer than the clip are sped up to fit rather than cut.
    if awk -v h="$have" -v l="$len" 'BEGIN { exit !(h > l - 0.02) }'; then
        local factor
        factor=$(awk -v h="$have" -v l="$len" 'BEGIN { printf "%.3f", h / (l - 0.03) }')
        S "$work/call.wav" "$work/call_fit.wav" tempo -s "$factor"
        mv "$work/call_fit.wav" "$work/call.wav"
    fi
    fit "$work/call.wav" "$len" "$work/$clip.wav"
    encode "$work/$clip.wav" "$clip" -1
}

# ---- effects ------------------------------------------------------------------------------------
# An explosion: a falling low thump under filtered noise, a fast attack and a long decay.
explosion() {
    local clip="$1" len="$2" cutoff="$3"
    gen "$work/boom_low.wav" "$len" sine 90-28 fade l 0.004 "$len" "$(awk -v l="$len" 'BEGIN { print l - 0.01 }')"
    gen "$work/boom_noise.wav" "$len" brownnoise lowpass "$cutoff" lowpass "$cutoff" \
        fade l 0.002 "$len" "$(awk -v l="$len" 'BEGIN { print l - 0.02 }')"
    gen "$work/boom_crack.wav" 0.12 whitenoise lowpass 3000 fade l 0.001 0.12 0.11 vol 0.6
    mix "$work/boom_mix.wav" "$work/boom_low.wav" "$work/boom_noise.wav" "$work/boom_crack.wav"
    S "$work/boom_mix.wav" "$work/boom_driven.wav" overdrive 6 10 reverb 40 50 80 lowpass 5000
    fit "$work/boom_driven.wav" "$len" "$work/$clip.wav"
    encode "$work/$clip.wav" "$clip" -1
}

pistol() {
    gen "$work/shot_crack.wav" 0.06 whitenoise highpass 800 fade l 0.0005 0.06 0.055
    gen "$work/shot_body.wav" 0.15 sine 180-70 fade l 0.001 0.15 0.14 vol 0.8
    mix "$work/shot.wav" "$work/shot_crack.wav" "$work/shot_body.wav"
    # The shot's echo off the walls of a yard.
    S "$work/shot.wav" "$work/shot_room.wav" pad 0 1.4 overdrive 10 reverb 60 40 100 50 20 echo 0.8 0.6 180 0.3 lowpass 6000
    fit "$work/shot_room.wav" 1.5 "$work/pistol.wav"
    encode "$work/pistol.wav" pistol -1
}

# A short tick: a filtered noise burst over a tone. tick OUT TONE_HZ SECONDS VOLUME
tick() {
    gen "$work/tick_n.wav" "$3" whitenoise sinc 1500-6000 fade l 0.0005 "$3" "$3"
    gen "$work/tick_t.wav" "$3" sine "$2" fade l 0.0005 "$3" "$3" vol 0.6
    mix "$work/tick_m.wav" "$work/tick_n.wav" "$work/tick_t.wav"
    S "$work/tick_m.wav" "$1" vol "$4"
}

click() {
    tick "$work/click_a.wav" 2400 0.012 1
    gen "$work/click_b.wav" 0.03 sine 900 fade l 0.001 0.03 0.029 vol 0.5
    mix "$work/click_m.wav" "$work/click_a.wav" "$work/click_b.wav"
    fit "$work/click_m.wav" 0.15 "$work/click.wav"
    encode "$work/click.wav" click -3
}

checkpoint_click() {
    tick "$work/cp_tick.wav" 3000 0.01 1
    gen "$work/cp_ding.wav" 0.25 sine 1320 sine 1980 remix - fade l 0.002 0.25 0.24 vol 0.7
    mix "$work/cp.wav" "$work/cp_tick.wav" "$work/cp_ding.wav"
    fit "$work/cp.wav" 0.28 "$work/checkpoint_click.wav"
    encode "$work/checkpoint_click.wav" checkpoint_click -3
}

start_press() {
    gen "$work/sp_a.wav" 0.16 sine 660 fade l 0.003 0.16 0.15
    gen "$work/sp_b.wav" 0.3 sine 990 fade l 0.003 0.3 0.29
    at "$work/sp_b.wav" 0.09 "$work/sp_b_late.wav"
    tick "$work/sp_tick.wav" 2000 0.01 0.8
    mix "$work/sp.wav" "$work/sp_a.wav" "$work/sp_b_late.wav" "$work/sp_tick.wav"
    S "$work/sp.wav" "$work/sp_room.wav" reverb 20 50 30
    fit "$work/sp_room.wav" 0.48 "$work/start_press.wav"
    encode "$work/start_press.wav" start_press -3
}

# Keys at an uneven pace, as someone types a line of a briefing.
typing() {
    local times=(0.02 0.15 0.26 0.41 0.50 0.66 0.79 0.88 1.05 1.16 1.30 1.39 1.55 1.68 1.77 1.92)
    local parts=()
    silence "$work/ty_bed.wav" 2.0
    parts+=("$work/ty_bed.wav")
    local i=0
    for t in "${times[@]}"; do
        local tone=$((1800 + (i * 370) % 900))
        tick "$work/ty_k$i.wav" "$tone" 0.018 "0.$((6 + i % 4))"
        at "$work/ty_k$i.wav" "$t" "$work/ty_p$i.wav"
        parts+=("$work/ty_p$i.wav")
        i=$((i + 1))
    done
    mix "$work/ty.wav" "${parts[@]}"
    fit "$work/ty.wav" 1.98 "$work/typing.wav"
    encode "$work/typing.wav" typing -4
}

# A loop of two running steps: a dull thud and a scuff of grit each, silent at both ends.
footsteps_run() {
    local len=0.6 parts=()
    silence "$work/fs_bed.wav" "$len"
    parts+=("$work/fs_bed.wav")
    local n=0
    for step in "0.03 1000 1.0" "0.33 850 0.85"; do
        read -r t cutoff vol <<<"$step"
        gen "$work/fs_thud$n.wav" 0.09 brownnoise lowpass "$cutoff" fade p 0.003 0.09 0.08
        gen "$work/fs_grit$n.wav" 0.06 whitenoise sinc 2000-6000 fade l 0.002 0.06 0.05 vol 0.12
        mix "$work/fs_step$n.wav" "$work/fs_thud$n.wav" "$work/fs_grit$n.wav"
        S "$work/fs_step$n.wav" "$work/fs_stepv$n.wav" vol "$vol"
        at "$work/fs_stepv$n.wav" "$t" "$work/fs_at$n.wav"
        parts+=("$work/fs_at$n.wav")
        n=$((n + 1))
    done
    mix "$work/fs.wav" "${parts[@]}"
    fit "$work/fs.wav" "$len" "$work/footsteps_run.wav"
    encode "$work/footsteps_run.wav" footsteps_run -3
}

jump() {
    gen "$work/jp_air.wav" 0.42 pinknoise sinc 300-2500 fade h 0.15 0.42 0.25
    S "$work/jp_air.wav" "$work/jp_sweep.wav" flanger 0 3 0 60 1 sine 50 lin
    gen "$work/jp_push.wav" 0.08 brownnoise lowpass 600 fade p 0.002 0.08 0.07 vol 0.7
    mix "$work/jp.wav" "$work/jp_sweep.wav" "$work/jp_push.wav"
    fit "$work/jp.wav" 0.46 "$work/jump.wav"
    encode "$work/jump.wav" jump -4
}

# The sight folding away: a short motor whirr that falls, then a catch.
zoom_out() {
    gen "$work/zo_motor.wav" 0.22 square 240-150 tremolo 55 70 lowpass 1800 fade t 0.01 0.22 0.05 vol 0.6
    tick "$work/zo_catch.wav" 2600 0.012 1
    at "$work/zo_catch.wav" 0.22 "$work/zo_catch_late.wav"
    mix "$work/zo.wav" "$work/zo_motor.wav" "$work/zo_catch_late.wav"
    fit "$work/zo.wav" 0.28 "$work/zoom_out.wav"
    encode "$work/zoom_out.wav" zoom_out -9
}

# Out of breath: a quick breath in, a longer one out, and a pause; silent at both ends.
breath() {
    gen "$work/br_in.wav" 0.5 pinknoise sinc 900-3500 fade h 0.2 0.5 0.25 vol 0.7
    gen "$work/br_out.wav" 0.62 pinknoise sinc 400-2200 fade h 0.08 0.62 0.45
    at "$work/br_out.wav" 0.6 "$work/br_out_late.wav"
    silence "$work/br_bed.wav" 1.5
    mix "$work/br.wav" "$work/br_bed.wav" "$work/br_in.wav" "$work/br_out_late.wav"
    fit "$work/br.wav" 1.5 "$work/breath.wav"
    encode "$work/breath.wav" breath -9
}

# Kit on the move: buckles and magazines knocking, bright metal ticks at uneven times.
gear_rattle() {
    local times=(0.00 0.06 0.11 0.19 0.24 0.33 0.38 0.47 0.55 0.61)
    local parts=()
    silence "$work/gr_bed.wav" 0.78
    parts+=("$work/gr_bed.wav")
    local i=0
    for t in "${times[@]}"; do
        local tone=$((2900 + (i * 613) % 1700))
        gen "$work/gr_m$i.wav" 0.05 sine "$tone" sine "$((tone * 27 / 10))" remix - fade l 0.0005 0.05 0.049
        tick "$work/gr_t$i.wav" 1500 0.01 0.7
        mix "$work/gr_k$i.wav" "$work/gr_m$i.wav" "$work/gr_t$i.wav"
        S "$work/gr_k$i.wav" "$work/gr_v$i.wav" vol "0.$((5 + i % 5))"
        at "$work/gr_v$i.wav" "$t" "$work/gr_p$i.wav"
        parts+=("$work/gr_p$i.wav")
        i=$((i + 1))
    done
    mix "$work/gr.wav" "${parts[@]}"
    fit "$work/gr.wav" 0.78 "$work/gear_rattle.wav"
    encode "$work/gear_rattle.wav" gear_rattle -6
}

# Time running out: two quick beeps once a second, as the source loops.
time_warning() {
    gen "$work/tw_beep.wav" 0.1 sine 1046 sine 2093 remix - fade t 0.004 0.1 0.02
    at "$work/tw_beep.wav" 0.15 "$work/tw_second.wav"
    silence "$work/tw_bed.wav" 1.0
    mix "$work/tw.wav" "$work/tw_bed.wav" "$work/tw_beep.wav" "$work/tw_second.wav"
    fit "$work/tw.wav" 1.0 "$work/time_warning.wav"
    encode "$work/time_warning.wav" time_warning -4
}

# The compound under fire far off: a low rumble that breathes, distant shots and one far blast.
battlefield_ambience() {
    local len=16 x=2
    local total=$((len + x))
    gen "$work/ba_rumble.wav" "$total" brownnoise lowpass 220 lowpass 220 tremolo 0.13 35 vol 0.8
    gen "$work/ba_wind.wav" "$total" pinknoise sinc 300-1200 tremolo 0.07 60 vol 0.12
    local parts=("$work/ba_rumble.wav" "$work/ba_wind.wav")
    local shots=(1.1 1.35 1.5 4.2 6.8 7.0 9.9 10.1 10.25 10.5 13.4 15.2)
    local i=0
    for t in "${shots[@]}"; do
        # Far away: only the low part of a shot arrives, so it is filtered after its sharp start.
        gen "$work/ba_s$i.wav" 0.05 whitenoise fade l 0.001 0.05 0.045 lowpass 1400
        S "$work/ba_s$i.wav" "$work/ba_r$i.wav" pad 0 0.8 reverb 70 60 100 lowpass 1800 vol "0.$((2 + i % 3))"
        at "$work/ba_r$i.wav" "$t" "$work/ba_p$i.wav"
        parts+=("$work/ba_p$i.wav")
        i=$((i + 1))
    done
    gen "$work/ba_far.wav" 2.2 brownnoise lowpass 160 fade l 0.02 2.2 2.1 vol 0.9
    at "$work/ba_far.wav" 8.3 "$work/ba_far_at.wav"
    parts+=("$work/ba_far_at.wav")
    mix "$work/ba_mix.wav" "${parts[@]}"
    S "$work/ba_mix.wav" "$work/ba_full.wav" trim 0 "$total"
    wrap "$work/ba_full.wav" "$len" "$x" "$work/battlefield_ambience.wav"
    encode "$work/battlefield_ambience.wav" battlefield_ambience -8
}

# ---- the mission: gunfire, hits and the soldiers -------------------------------------------------
# A gunshot: a sharp transient, a body of low-passed noise over a falling thump, driven, then the
# yard's answer. The body is what the ear counts, so the fast guns keep it short and their tail
# quiet (the room's level), or a burst would smear into one roar.
# shot CLIP BODY NOISE_HZ THUMP_FROM THUMP_TO DRIVE TAIL REVERBERANCE ROOM_SCALE ROOM_LEVEL PEAK [EFFECT...]
shot() {
    local clip="$1" body="$2" cutoff="$3" from="$4" to="$5" drive="$6" tail="$7"
    local reverberance="$8" room="$9" wet="${10}" peak="${11}"
    shift 11
    local thump
    thump=$(awk -v b="$body" 'BEGIN { print b * 1.6 }')
    gen "$work/sh_snap.wav" 0.006 whitenoise highpass 3000 fade l 0 0.006 0.0055
    # The noise falls off in a straight line, so the body holds for its whole length and then stops.
    gen "$work/sh_hiss.wav" "$body" whitenoise lowpass "$cutoff" lowpass "$cutoff" fade t 0.0005 "$body" "$body" vol 0.9
    gen "$work/sh_weight.wav" "$body" brownnoise lowpass "$((cutoff / 3))" fade t 0.001 "$body" "$body" vol 0.8
    gen "$work/sh_thump.wav" "$thump" sine "$from-$to" fade l 0.001 "$thump" "$thump" vol 0.9
    mix "$work/sh_dry.wav" "$work/sh_snap.wav" "$work/sh_hiss.wav" "$work/sh_weight.wav" "$work/sh_thump.wav"
    S "$work/sh_dry.wav" "$work/sh_driven.wav" overdrive "$drive" 15 pad 0 "$tail"
    # The dry shot stays on top of its own reverb, so the transient survives the room.
    S "$work/sh_driven.wav" "$work/sh_room.wav" reverb -w "$reverberance" 60 "$room" "$@" lowpass 7000 vol "$wet"
    local len
    len=$(awk -v b="$body" -v t="$tail" 'BEGIN { print b + t }')
    mix "$work/sh_mix.wav" "$work/sh_driven.wav" "$work/sh_room.wav"
    S "$work/sh_mix.wav" "$work/sh_faded.wav" fade t 0 "$len" "$(awk -v t="$tail" 'BEGIN { print t * 0.8 }')"
    fit "$work/sh_faded.wav" "$len" "$work/$clip.wav"
    encode "$work/$clip.wav" "$clip" "$peak"
}

guns() {
    #    clip               body  noise  thump     drive tail reverb room level peak extra
    shot shot_smg           0.08  4200   260 120   8     0.18 20     30   0.25  -2
    shot shot_machine_gun   0.11  2400   150 60    12    0.26 30     45   0.3   -2
    shot shot_pistol        0.10  3200   220 90    8     0.38 40     50   0.5   -1.5
    shot shot_assault_rifle 0.12  2800   170 70    10    0.50 50     60   0.5   -1.5
    shot shot_magnum        0.15  1900   140 50    16    0.75 60     80   0.6   -1.5
    # The sniper's long crack rolls off the far walls: two late echoes over a large room.
    shot shot_sniper_rifle  0.15  5000   120 40    14    1.45 75     100  0.6   -1.5 echo 0.9 0.8 260 0.4 610 0.22
}

# Metal on metal: two inharmonic partials with a noise tick, as the gear rattle's ticks but
# drier and lower. metal OUT TONE_HZ VOLUME
metal() {
    gen "$work/mt_p.wav" 0.04 sine "$2" sine "$(($2 * 27 / 10))" remix - fade l 0.0003 0.04 0.039
    tick "$work/mt_t.wav" 1200 0.008 1
    gen "$work/mt_k.wav" 0.02 brownnoise lowpass 900 fade l 0.0005 0.02 0.019 vol 0.8
    mix "$work/mt_m.wav" "$work/mt_p.wav" "$work/mt_t.wav" "$work/mt_k.wav"
    S "$work/mt_m.wav" "$1" vol "$3"
}

# The magazine out with a click, a slide of metal against the grip, the new one in with a click.
reload() {
    metal "$work/rl_out.wav" 2300 0.8
    at "$work/rl_out.wav" 0.03 "$work/rl_out_at.wav"
    gen "$work/rl_slide.wav" 0.3 pinknoise sinc 1500-5000 fade h 0.08 0.3 0.15 tremolo 40 30 vol 0.35
    at "$work/rl_slide.wav" 0.22 "$work/rl_slide_at.wav"
    metal "$work/rl_in.wav" 1900 1
    at "$work/rl_in.wav" 0.58 "$work/rl_in_at.wav"
    silence "$work/rl_bed.wav" 0.8
    mix "$work/rl.wav" "$work/rl_bed.wav" "$work/rl_out_at.wav" "$work/rl_slide_at.wav" "$work/rl_in_at.wav"
    S "$work/rl.wav" "$work/rl_room.wav" reverb 10 60 20
    fit "$work/rl_room.wav" 0.8 "$work/reload.wav"
    encode "$work/reload.wav" reload -3
}

# The trigger falling on nothing: one dry click, no room at all.
empty_click() {
    metal "$work/ec.wav" 3100 1
    fit "$work/ec.wav" 0.12 "$work/empty_click.wav"
    encode "$work/empty_click.wav" empty_click -4
}

# A round striking concrete: a short thud with chips of grit, and a ricochet whining away.
bullet_impact() {
    gen "$work/bi_thud.wav" 0.07 brownnoise lowpass 1200 fade l 0.0005 0.07 0.068
    gen "$work/bi_grit.wav" 0.05 whitenoise sinc 2500-8000 fade l 0.0005 0.05 0.048 vol 0.5
    # The whine stays under the thud: most rounds only thud, so the ricochet is a hint.
    gen "$work/bi_whine.wav" 0.22 sine 3400-1900 fade q 0.01 0.22 0.19 vol 0.05
    at "$work/bi_whine.wav" 0.02 "$work/bi_whine_at.wav"
    mix "$work/bi.wav" "$work/bi_thud.wav" "$work/bi_grit.wav" "$work/bi_whine_at.wav"
    S "$work/bi.wav" "$work/bi_room.wav" reverb 20 50 30
    fit "$work/bi_room.wav" 0.3 "$work/bullet_impact.wav"
    encode "$work/bullet_impact.wav" bullet_impact -3
}

# A round striking a body: dull and low, no ring.
soldier_hit() {
    gen "$work/hit_body.wav" 0.1 brownnoise lowpass 500 lowpass 500 fade p 0.001 0.1 0.09
    gen "$work/hit_low.wav" 0.12 sine 110-55 fade l 0.001 0.12 0.115 vol 0.8
    gen "$work/hit_cloth.wav" 0.03 pinknoise sinc 1000-3000 fade l 0.0005 0.03 0.029 vol 0.3
    mix "$work/hit.wav" "$work/hit_body.wav" "$work/hit_low.wav" "$work/hit_cloth.wav"
    fit "$work/hit.wav" 0.18 "$work/soldier_hit.wav"
    encode "$work/soldier_hit.wav" soldier_hit -3
}

# A grunt, close and dry (no radio): espeak-ng low and slow, pitched further down, the hiss above
# a throat cut away. grunt OUT TEXT PITCH SPEED SEMITONE_CENTS
grunt() {
    espeak-ng -v en-us+m3 -p "$3" -s "$4" -a 180 -w "$work/gt_raw.wav" "$2"
    S "$work/gt_raw.wav" -r "$rate" -c 1 "$work/gt_trim.wav" \
        silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
    S "$work/gt_trim.wav" "$1" \
        pitch "$5" highpass 90 lowpass 2800 compand 0.01,0.2 -60,-60,-30,-10,0,-4 -2 -90 0.01 fade t 0.005 0 0.08
}

# A soldier going down: a short grunt, then his body and kit hitting the ground.
soldier_death() {
    grunt "$work/sd_voice.wav" "Argh!" 0 130 -400
    gen "$work/sd_fall.wav" 0.2 brownnoise lowpass 350 lowpass 350 fade p 0.002 0.2 0.18
    gen "$work/sd_low.wav" 0.22 sine 85-40 fade l 0.002 0.22 0.21 vol 0.9
    metal "$work/sd_kit.wav" 2100 0.25
    at "$work/sd_kit.wav" 0.03 "$work/sd_kit_at.wav"
    mix "$work/sd_thud.wav" "$work/sd_fall.wav" "$work/sd_low.wav" "$work/sd_kit_at.wav"
    at "$work/sd_thud.wav" 0.62 "$work/sd_thud_at.wav"
    silence "$work/sd_bed.wav" 1.0
    mix "$work/sd.wav" "$work/sd_bed.wav" "$work/sd_voice.wav" "$work/sd_thud_at.wav"
    S "$work/sd.wav" "$work/sd_room.wav" reverb 15 60 30
    fit "$work/sd_room.wav" 1.0 "$work/soldier_death.wav"
    encode "$work/soldier_death.wav" soldier_death -2
}

# The player taking a round: breath knocked out with a short grunt over a dull hit.
player_hurt() {
    grunt "$work/ph_voice.wav" "Ugh!" 25 220 -200
    gen "$work/ph_air.wav" 0.18 pinknoise sinc 500-2500 fade l 0.005 0.18 0.15 vol 0.35
    gen "$work/ph_hit.wav" 0.08 brownnoise lowpass 450 fade p 0.001 0.08 0.075 vol 0.8
    at "$work/ph_voice.wav" 0.02 "$work/ph_voice_at.wav"
    mix "$work/ph.wav" "$work/ph_hit.wav" "$work/ph_air.wav" "$work/ph_voice_at.wav"
    fit "$work/ph.wav" 0.38 "$work/player_hurt.wav"
    encode "$work/player_hurt.wav" player_hurt -2
}

# ---- music --------------------------------------------------------------------------------------
# A chord as a soft pad: each note a triangle with a sine an octave up, slightly detuned for width.
# chord OUT SECONDS NOTE...
chord() {
    local outfile="$1" len="$2"
    shift 2
    local parts=() i=0
    for note in "$@"; do
        gen "$work/ch_n$i.wav" "$len" triangle "$note" sine "$note" remix - vol 0.5
        gen "$work/ch_d$i.wav" "$len" sine "$note" tremolo 0.3 20 vol 0.25
        mix "$work/ch_v$i.wav" "$work/ch_n$i.wav" "$work/ch_d$i.wav"
        parts+=("$work/ch_v$i.wav")
        i=$((i + 1))
    done
    mix "$work/ch_mix.wav" "${parts[@]}"
    S "$work/ch_mix.wav" "$outfile" lowpass 1800 fade h 0.6 "$len" 1.0
}

splash_theme() {
    # A sting under the studio card: a low drum hit and an open minor chord swelling out.
    chord "$work/st_chord.wav" 1.9 %-33 %-26 %-21 %-14 %-9
    gen "$work/st_drum.wav" 1.2 sine 75-45 fade l 0.003 1.2 1.15 vol 1.4
    gen "$work/st_snap.wav" 0.08 brownnoise lowpass 900 fade l 0.001 0.08 0.075 vol 0.5
    mix "$work/st.wav" "$work/st_chord.wav" "$work/st_drum.wav" "$work/st_snap.wav"
    S "$work/st.wav" "$work/st_room.wav" reverb 50 50 90 fade t 0 1.98 0.5
    fit "$work/st_room.wav" 1.98 "$work/splash_theme.wav"
    encode "$work/splash_theme.wav" splash_theme -9
}

intro_theme() {
    # Four bars of a slow minor march over the flyover: Dm, Bb, F, C, each with a low drum
    # on the beat; the reverb tail of the last bar runs on into the first.
    local bar=5 len=20 x=3
    local chords=("%-29 %-17 %-14 %-10" "%-33 %-21 %-17 %-14" "%-28 %-16 %-12 %-9" "%-26 %-14 %-10 %-7")
    local bars=() i=0
    for c in "${chords[@]}"; do
        # shellcheck disable=SC2086
        chord "$work/it_c$i.wav" "$bar" $c
        bars+=("$work/it_c$i.wav")
        i=$((i + 1))
    done
    S "${bars[@]}" "$work/it_pads.wav"
    local drums=() b=0
    gen "$work/it_hit.wav" 0.6 sine 70-48 fade l 0.003 0.6 0.58 vol 1.5
    for ((b = 0; b < len; b += 1)); do
        # A beat a second, the first of each bar stronger.
        local vol=0.5
        if ((b % bar == 0)); then vol=1; fi
        S "$work/it_hit.wav" "$work/it_h$b.wav" vol "$vol"
        at "$work/it_h$b.wav" "$b" "$work/it_d$b.wav"
        drums+=("$work/it_d$b.wav")
    done
    # A plucked line walks the chord's notes an octave up, one note a beat.
    local plucks=() p=0
    for c in "${chords[@]}"; do
        # shellcheck disable=SC2206
        local notes=($c)
        for ((k = 0; k < bar; k++)); do
            local note=${notes[$(((k * 3 + p) % ${#notes[@]}))]}
            local up=$((${note#%} + 12))
            local when=$((p * bar + k))
            gen "$work/it_pl$when.wav" 0.9 triangle "%$up" fade l 0.004 0.9 0.88 lowpass 2500 vol 1.2
            at "$work/it_pl$when.wav" "$when.5" "$work/it_pla$when.wav"
            plucks+=("$work/it_pla$when.wav")
        done
        p=$((p + 1))
    done
    silence "$work/it_bed.wav" "$((len + x))"
    mix "$work/it_mix.wav" "$work/it_bed.wav" "$work/it_pads.wav" "${drums[@]}" "${plucks[@]}"
    S "$work/it_mix.wav" "$work/it_room.wav" reverb 60 50 100 trim 0 "$((len + x))"
    wrap "$work/it_room.wav" "$len" "$x" "$work/intro_theme.wav"
    encode "$work/intro_theme.wav" intro_theme -10
}

# ---- music --------------------------------------------------------------------------------------
# A loop whose reverb runs on over the seam: IN is the bars played once and their tail; the tail
# past LEN is laid over the start, so the loop heard again and again sounds as if never cut.
# The bars start from rest, so the end runs straight on into the start. seamless IN LEN OUT
seamless() {
    local in="$1" len="$2" outfile="$3"
    S "$in" "$work/sl_head.wav" trim 0 "$len"
    S "$in" "$work/sl_tail.wav" trim "$len"
    mix "$work/sl_mixed.wav" "$work/sl_head.wav" "$work/sl_tail.wav"
    S "$work/sl_mixed.wav" "$outfile" trim 0 "$len"
}
# One note of an instrument, exactly SECONDS long, starting and ending at rest:
# note OUT SECONDS PITCH KIND (pitch in sox's semitones from A 440; "r" is a rest)
note() {
    local outfile="$1" len="$2" pitch="$3" kind="$4"
    if [ "$pitch" = r ]; then
        silence "$outfile" "$len"
        return
    fi
    local release
    release=$(awk -v l="$len" 'BEGIN { r = l * 0.45; if (r > 0.25) r = 0.25; print r }')
    case "$kind" in
        horn) # a soft brass line: sawtooth and sine, rounded off, a slow swell and a little vibrato
            gen "$outfile" "$len" sawtooth "%$pitch" sine "%$pitch" remix - lowpass 1500 lowpass 2200 \
                tremolo 5.5 12 fade h 0.05 "$len" "$release" vol 0.5 ;;
        bass) # a round low note, a plucked start
            gen "$outfile" "$len" triangle "%$pitch" sine "%$pitch" remix - lowpass 600 \
                fade l 0.006 "$len" "$release" vol 0.9 ;;
        tick) # a muted high pluck: a triangle that dies away over its length
            gen "$outfile" "$len" triangle "%$pitch" fade l 0.003 "$len" "$len" lowpass 3000 vol 0.35 ;;
        drive) # the mission's pulsing bass: a short, dark saw
            gen "$outfile" "$len" sawtooth "%$pitch" sine "%$((pitch - 12))" remix - lowpass 420 lowpass 700 \
                fade l 0.004 "$len" "$release" vol 0.8 ;;
    esac
}
# A line of notes, one after another: line OUT EIGHTH_SECONDS KIND "PITCH:EIGHTHS ..."
line() {
    local outfile="$1" eighth="$2" kind="$3" tokens="$4"
    local parts=() i=0
    for t in $tokens; do
        local len
        len=$(awk -v e="$eighth" -v n="${t#*:}" 'BEGIN { printf "%.4f", e * n }')
        note "$work/ln_$i.wav" "$len" "${t%%:*}" "$kind"
        parts+=("$work/ln_$i.wav")
        i=$((i + 1))
    done
    S "${parts[@]}" "$outfile"
}
# A held chord for one bar, soft at both ends: pad OUT SECONDS CUTOFF PITCH...
pad() {
    local outfile="$1" len="$2" cutoff="$3"
    shift 3
    local parts=() i=0
    for p in "$@"; do
        gen "$work/pd_n$i.wav" "$len" triangle "%$p" sawtooth "%$p" remix - vol 0.35
        gen "$work/pd_d$i.wav" "$len" sine "%$p" tremolo 0.4 25 vol 0.3
        mix "$work/pd_v$i.wav" "$work/pd_n$i.wav" "$work/pd_d$i.wav"
        parts+=("$work/pd_v$i.wav")
        i=$((i + 1))
    done
    mix "$work/pd_mix.wav" "${parts[@]}"
    S "$work/pd_mix.wav" "$outfile" lowpass "$cutoff" fade h 0.35 "$len" 0.5
}
# A bar of hits: hits OUT SECONDS "FILE@SECONDS ..." (each hit laid into a silent bar)
hits() {
    local outfile="$1" len="$2" placed="$3"
    local parts=("$work/ht_bed.wav") i=0
    silence "$work/ht_bed.wav" "$len"
    for h in $placed; do
        at "${h%@*}" "${h#*@}" "$work/ht_$i.wav"
        parts+=("$work/ht_$i.wav")
        i=$((i + 1))
    done
    mix "$work/ht_mix.wav" "${parts[@]}"
    S "$work/ht_mix.wav" "$outfile" trim 0 "$len"
}
drum_kit() {
    gen "$work/dk_kick.wav" 0.35 sine 95-42 fade l 0.002 0.35 0.33 vol 1.2
    gen "$work/dk_snare_n.wav" 0.16 whitenoise sinc 900-6500 fade l 0.001 0.16 0.15 vol 0.45
    gen "$work/dk_snare_b.wav" 0.08 sine 210-160 fade l 0.001 0.08 0.07 vol 0.5
    mix "$work/dk_snare.wav" "$work/dk_snare_n.wav" "$work/dk_snare_b.wav"
    S "$work/dk_snare.wav" "$work/dk_ghost.wav" vol 0.35
    gen "$work/dk_hat.wav" 0.04 whitenoise highpass 7000 fade l 0.0005 0.04 0.035 vol 0.18
    S "$work/dk_hat.wav" "$work/dk_hat_soft.wav" vol 0.5
    gen "$work/dk_tom.wav" 0.3 sine 130-85 fade l 0.002 0.3 0.28 vol 0.9
    gen "$work/dk_tom_lo.wav" 0.35 sine 100-65 fade l 0.002 0.35 0.33 vol 1.0
}

menu_theme() {
    # Calm and sure of itself: 16 bars at 96 beats a minute (2.5 s a bar), Dm Bb F C four times;
    # pads, a round bass on the first and third beats, a soft march on the snare, and a horn
    # line over the last twelve bars that comes home to the first.
    local beat=0.625 eighth=0.3125 bar=2.5 len=40 tail=4
    local chords=("-19 -16 -12" "-19 -16 -11" "-21 -16 -12" "-21 -17 -14")
    local roots=(-31 -35 -28 -33)
    local pads=() k
    for ((k = 0; k < 16; k++)); do
        local c=$((k % 4))
        # shellcheck disable=SC2086
        pad "$work/mt_p$k.wav" "$bar" 1400 ${chords[$c]}
        pads+=("$work/mt_p$k.wav")
    done
    S "${pads[@]}" "$work/mt_pads.wav"
    local bass_line=""
    for ((k = 0; k < 16; k++)); do
        local r=${roots[$((k % 4))]}
        bass_line+="$r:3 $r:1 $r:3 $((r + 7)):1 "
    done
    line "$work/mt_bass.wav" "$eighth" bass "$bass_line"
    local a="0:3 0:1 5:4 5:2 3:2 1:2 0:2 0:3 3:1 -4:2 0:2 -2:6 r:2"
    local b="0:3 0:1 5:3 7:1 8:4 5:2 1:2 3:3 0:1 -4:2 0:2 3:2 -2:2 -5:4"
    local rest="r:8 r:8 r:8 r:8"
    line "$work/mt_horn.wav" "$eighth" horn "$rest $a $b $a"
    drum_kit
    hits "$work/mt_drums.wav" "$bar" "$work/dk_kick.wav@0 $work/dk_hat_soft.wav@$eighth $work/dk_snare.wav@$beat \
        $work/dk_hat_soft.wav@0.9375 $work/dk_kick.wav@1.25 $work/dk_ghost.wav@1.71875 $work/dk_snare.wav@1.875 \
        $work/dk_ghost.wav@2.1875"
    S "$work/mt_drums.wav" "$work/mt_drums_all.wav" repeat 15 vol 0.6
    silence "$work/mt_bed.wav" "$((len + tail))"
    mix "$work/mt_mix.wav" "$work/mt_bed.wav" "$work/mt_pads.wav" "$work/mt_bass.wav" "$work/mt_horn.wav" \
        "$work/mt_drums_all.wav"
    S "$work/mt_mix.wav" "$work/mt_room.wav" reverb 50 50 90 trim 0 "$((len + tail))"
    seamless "$work/mt_room.wav" "$len" "$work/menu_theme.wav"
    encode "$work/menu_theme.wav" menu_theme -8
}

mission_theme() {
    # Tense and driving: 20 bars at 120 beats a minute (2 s a bar), Dm Dm Bb C and Dm Dm Bb A;
    # eighth notes of dark bass, kick and snare with hats, a tom fill every fourth bar, a low
    # pad, a quiet high tick. The middle (1-3 kHz) is kept down, so radio calls and shots cut through.
    local eighth=0.25 bar=2 len=40 tail=3
    local group_a=(-31 -31 -35 -33) group_b=(-31 -31 -35 -36)
    local chords_a=("-19 -16 -12" "-19 -16 -12" "-19 -16 -11" "-21 -17 -14")
    local chords_b=("-19 -16 -12" "-19 -16 -12" "-19 -16 -11" "-20 -15 -12")
    local bass_line="" tick_line="" pads=() g k
    for ((g = 0; g < 5; g++)); do
        for ((k = 0; k < 4; k++)); do
            local r c
            if ((g == 2 || g == 4)); then r=${group_b[$k]} c=${chords_b[$k]}; else r=${group_a[$k]} c=${chords_a[$k]}; fi
            bass_line+="$r:1 $r:1 $((r + 12)):1 $r:1 $r:1 $r:1 $((r + 12)):1 $((r + 7)):1 "
            # A ticking pulse two octaves over the chord's root and fifth, for the clock running.
            # shellcheck disable=SC2206
            local tones=($c)
            local lo=$((tones[0] + 24)) hi=$((tones[2] + 24))
            tick_line+="$lo:1 $hi:1 $lo:1 $hi:1 $lo:1 $hi:1 $lo:1 $hi:1 "
            # shellcheck disable=SC2086
            pad "$work/ms_p$g$k.wav" "$bar" 700 $c
            pads+=("$work/ms_p$g$k.wav")
        done
    done
    S "${pads[@]}" "$work/ms_pads_raw.wav"
    S "$work/ms_pads_raw.wav" "$work/ms_pads.wav" vol 0.7
    line "$work/ms_bass.wav" "$eighth" drive "$bass_line"
    line "$work/ms_ticks_raw.wav" "$eighth" tick "$tick_line"
    S "$work/ms_ticks_raw.wav" "$work/ms_ticks.wav" vol 0.5
    drum_kit
    local hats="" e
    for ((e = 0; e < 8; e++)); do hats+="$work/dk_hat.wav@$(awk -v e="$e" 'BEGIN { print e * 0.25 }') "; done
    hits "$work/ms_beat.wav" "$bar" "$hats $work/dk_kick.wav@0 $work/dk_snare.wav@0.5 $work/dk_kick.wav@0.75 \
        $work/dk_kick.wav@1 $work/dk_snare.wav@1.5 $work/dk_ghost.wav@1.875"
    hits "$work/ms_fill.wav" "$bar" "$hats $work/dk_kick.wav@0 $work/dk_snare.wav@0.5 $work/dk_kick.wav@0.75 \
        $work/dk_tom.wav@1 $work/dk_tom.wav@1.25 $work/dk_tom_lo.wav@1.5 $work/dk_tom_lo.wav@1.75"
    S "$work/ms_beat.wav" "$work/ms_beat.wav" "$work/ms_beat.wav" "$work/ms_fill.wav" "$work/ms_group.wav"
    S "$work/ms_group.wav" "$work/ms_drums.wav" repeat 4 vol 0.8
    silence "$work/ms_bed.wav" "$((len + tail))"
    mix "$work/ms_mix.wav" "$work/ms_bed.wav" "$work/ms_pads.wav" "$work/ms_bass.wav" "$work/ms_ticks.wav" \
        "$work/ms_drums.wav"
    S "$work/ms_mix.wav" "$work/ms_room.wav" equalizer 1800 1.2o -7 reverb 25 50 60 trim 0 "$((len + tail))"
    seamless "$work/ms_room.wav" "$len" "$work/mission_theme.wav"
    encode "$work/mission_theme.wav" mission_theme -8
}

# ---- the check table ----------------------------------------------------------------------------
# Length, peak and RMS of every file, and for the loops the jump at the seam against the largest
# step between neighbouring samples inside the file (a click shows as a seam jump well above it).
check() {
    printf '%-22s %8s %8s %8s %10s\n' clip seconds "peak dB" "rms dB" "seam/step"
    local total=0
    for f in "$out"/*.ogg; do
        local clip len stats peak rms seam
        clip=$(basename "$f" .ogg)
        len=$(sox --i -D "$f")
        stats=$(sox "$f" -n stats 2>&1)
        peak=$(awk '/^Pk lev dB/ { print $4 }' <<<"$stats")
        rms=$(awk '/^RMS lev dB/ { print $4 }' <<<"$stats")
        seam=$(sox "$f" -t dat - | awk '!/^;/ {
                v = $2; if (n == 0) first = v; else { d = v - last; if (d < 0) d = -d; if (d > big) big = d }
                last = v; n++ }
            END { s = last - first; if (s < 0) s = -s; if (big == 0) big = 1; printf "%.2f", s / big }')
        printf '%-22s %8.2f %8s %8s %10s\n' "$clip" "$len" "$peak" "$rms" "$seam"
        total=$((total + $(stat -c %s "$f")))
    done
    echo "total $((total / 1024)) KiB in $(ls "$out"/*.ogg | wc -l) files"
}

if [ "${1:-}" = "--check" ]; then
    check
    exit 0
fi

mkdir -p "$out"
radio goodtogo "Good to go!" 1.5 175
radio go_go_go "Go! Go! Go!" 1.2 230
radio ready "Ready!" 0.8 170
radio enemy_down "Enemy down!" 1.0 200
radio all_enemies_down "All enemies down!" 2.0 175
explosion splash_blast 1.2 700
explosion blast 1.5 500
pistol
click
checkpoint_click
start_press
typing
footsteps_run
jump
zoom_out
breath
gear_rattle
time_warning
battlefield_ambience
splash_theme
intro_theme
menu_theme
mission_theme
guns
reload
empty_click
bullet_impact
soldier_hit
soldier_death
player_hurt
check
