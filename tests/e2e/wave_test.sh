#!/usr/bin/env bash
# The real-window test of the clip editor: starts Qiv from a copy of its
# program folder under its own Xvfb display, opens screen 5 from the left
# menu ("句库制作") and the clip editor from its menu row as a person would,
# checks the editor's face against bitmap 153, opens a WAVE file through the
# open-file dialog (Ctrl+O, the path typed, Enter), sees the waveform drawn,
# closes the editor with its close box (the working table gone) and ends the
# program with the frame's exit button.
#
#   wave_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP153 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take wave_test program_folder xwin picture out -- "$@"
wave=" 音波剪辑"
ask="[Lexamo]打开声音文件"
e2e_test_begin wave

e2e_program_start wave || fail "could not start the program"
# Two seconds of a swinging tone, 11025 Hz 8-bit mono, beside the program.
sound="$folder/Tone.wav"
python3 - "$sound" <<'PY' || fail "could not write Tone.wav"
import struct, sys
data = bytes((16 if (i // 4) % 2 else 240) for i in range(22050))
head = b"RIFF" + struct.pack("<I", len(data) + 36) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 1, 11025, 11025, 1, 8)
open(sys.argv[1], "wb").write(head + b"data" + struct.pack("<I", len(data)) + data + b"\x1a")
PY

e2e_program_started
e2e_help_close

# ---- screen 5, then its clip-editor row ----
e2e_screen5_open
waiting_for="the clip editor after a click on its menu row"
xwin click "$title" 180 380 || fail "could not click menu row 13"
e2e_shot_until "$out/wave_open.png" "$picture" 30x14+2+3 0 0 "$wave"
e2e_expect_differ "the editor's header labels" 30x14+2+3 30x14+2+3 0 0
e2e_expect_differ "the position caption" 50x14+564+119 50x14+564+119 0 0
[ -e "$folder/Temp/WaveForm.tmp" ] || fail "the editor runs without Temp/WaveForm.tmp"

# ---- a file through the open-file dialog ----
waiting_for="the open-file dialog after Ctrl+O"
xwin click "$wave" 200 130 || fail "could not click the editor"
xwin key Control_L+o || fail "could not press Ctrl+O"
e2e_shot_of "$xwin" "$ask" "$out/wave_ask.png" || fail "no open-file dialog"
e2e_file_open "$ask" "$sound"

waiting_for="the waveform of Tone.wav"
e2e_until "$wave" "$out/wave_file.png" differ "$out/wave_open.png" 80x61+21+28 80x61+21+28 1000 999999 ||
  fail "no waveform was drawn (${measured:-?} pixels changed)"

# ---- closed with its close box ----
waiting_for="the editor's end"
xwin close "$wave" || fail "could not close the editor"
xwin gone "$wave" 10 || fail "the editor stayed open"
[ ! -e "$folder/Temp/WaveForm.tmp" ] || fail "the editor's end left Temp/WaveForm.tmp"

e2e_program_exit
echo "wave_test: passed (screenshots $out/wave_open.png, $out/wave_ask.png, $out/wave_file.png)"
