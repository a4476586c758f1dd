#!/usr/bin/env python3
"""Records kv0's tutorial with the program itself.

The story (kv0/data/Tut/Tutor.story) lists what the user does, in the headless script's
lines (keys, key, click, down, up, move, wait), with captions between them. kv0 runs
headless on an 80x25 screen in an empty directory, starts its own recorder from the
Events menu, does what the story says and stops the recorder; the captions are then
put into the recording where they stood in the story, and the result is the tutorial
(kv0/data/Tut/Tutor.evt).

Lines of the story beyond the headless script's:
  caption TEXT          a caption, in the event file's form (\\n, \\c, \\\\)
  point X Y             the pointer travels to X, Y with no button held
  click X Y [right]     the pointer travels there, then presses and releases
  drag X1 Y1 X2 Y2      the pointer travels to X1, Y1, and drags to X2, Y2
The pointer travels in small steps, so that the playback shows it moving.

  scripts/kv0-tutorial.py [--kv0 build/bin/kv0] [--show N]
--show N prints the screen as it stands when caption N (from 1) comes, instead of
writing the tutorial.
"""
import argparse
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STORY = os.path.join(ROOT, "kv0", "data", "Tut", "Tutor.story")
TUTORIAL = os.path.join(ROOT, "kv0", "data", "Tut", "Tutor.evt")
MARKER = "F12"          # a key nothing in kv0 answers: where a caption goes
MARKER_LINE = "key 8600"
START = (40, 12)


def travel(frm, to, step=3):
    (x0, y0), (x1, y1) = frm, to
    n = max(1, max(abs(x1 - x0), abs(y1 - y0)) // step)
    return [(x0 + (x1 - x0) * i // n, y0 + (y1 - y0) * i // n) for i in range(1, n + 1)]


def expand(story):
    """The headless script of the story, and its captions in order."""
    script, captions = [], []
    at = START
    for no, raw in enumerate(story, 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        word, _, rest = line.partition(" ")
        args = rest.split()
        if word == "caption":
            captions.append(rest)
            script.append("key " + MARKER)
        elif word in ("point", "click", "drag"):
            nums = [int(a) for a in args if a.lstrip("-").isdigit()]
            target = (nums[0], nums[1])
            script += ["move %d %d none" % p for p in travel(at, target)]
            at = target
            if word == "click":
                script.append(line)
            elif word == "drag":
                end = (nums[2], nums[3])
                script.append("down %d %d" % at)
                script += ["move %d %d" % p for p in travel(at, end, 2)]
                script.append("up %d %d" % end)
                at = end
        else:
            if word in ("down", "up", "move", "dblclick"):
                at = (int(args[0]), int(args[1]))
            script.append(line)
    return script, captions


def paced(script):
    """The script with the playback's pace: a playback gives the program 20 empty polls
    (about 45 ms) between two entries, and what the program does in them (the menus
    follow the commands enabled) must have happened when it was recorded too."""
    out = []
    for line in script:
        out += [line, "wait 45"]
    return out


def run(kv0, script, workdir):
    path = os.path.join(workdir, "story.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(paced(script)) + "\n")
    out = subprocess.run([kv0, "--headless", "80x25", "--script", path], cwd=workdir,
                         capture_output=True, text=True, timeout=600)
    if out.returncode != 0:
        sys.exit("kv0 failed: " + out.stderr)
    return out.stdout


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kv0", default=os.path.join(ROOT, "build", "bin", "kv0"))
    ap.add_argument("--show", type=int, default=0)
    a = ap.parse_args()
    with open(STORY, encoding="utf-8") as f:
        story = f.read().splitlines()
    script, captions = expand(story)
    with tempfile.TemporaryDirectory() as work:
        if a.show:
            upto, seen = [], 0
            for line in script:
                if line == "key " + MARKER:
                    seen += 1
                    if seen == a.show:
                        break
                upto.append(line)
            print(captions[a.show - 1])
            print(run(a.kv0, upto + ["wait 200"], work))
            return
        recording = os.path.join(work, "rec.evt")
        # The recorder is started and stopped from the Events menu (Alt+P: its hot
        # letter is on the P key; "p" again is its first entry).
        head = ["key Alt+P", "keys p", "keys " + recording, "key Enter", "wait 100"]
        tail = ["key " + MARKER, "key Alt+P", "keys p", "wait 100"]
        screen = run(a.kv0, head + script + tail, work)
        with open(recording, encoding="utf-8") as f:
            lines = [l for l in f.read().splitlines() if l and not l.startswith("#")]
        marks = [i for i, l in enumerate(lines) if l == MARKER_LINE]
        if len(marks) != len(captions) + 1:
            sys.exit("the recording holds %d markers for %d captions" % (len(marks), len(captions)))
        out, c = [], 0
        for i, l in enumerate(lines[: marks[-1]]):
            if l == MARKER_LINE:
                out.append("caption " + captions[c])
                c += 1
            else:
                out.append(l)
    with open(TUTORIAL, "w", encoding="utf-8") as f:
        f.write("# kv0 events\n")
        f.write("# The tutorial, recorded by scripts/kv0-tutorial.py from Tutor.story: do not edit.\n")
        f.write("\n".join(out) + "\n")
    print(screen)


if __name__ == "__main__":
    main()
