#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Starquill as a blind user meets it: the program runs under the real
screen reader (Orca) in a private session, is driven with real key
events, and every step is checked against the words Orca speaks.

    screen_reader_check.py PATH/TO/starquill [--transcript FILE] [--keep]
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_session import OrcaSession, SessionError  # noqa: E402

PREVIOUS_DAY = "This Standard Time falls on the previous day's calendar date."


class Check:
    def __init__(self, session):
        self.s = session
        self.failures = []
        self.transcript = []

    def step(self, name, said, *expected, absent=()):
        """Records what was said at this step; each expected text must be in
        one utterance, each absent text in none."""
        self.transcript.append((name, said))
        text = " | ".join(said)
        for words in expected:
            if not any(words in s for s in said):
                self.failures.append("%s: expected %r, Orca said: %s" % (name, words, text))
        for words in absent:
            if any(words in s for s in said):
                self.failures.append("%s: did not expect %r, Orca said: %s" % (name, words, text))
        return said

    def once(self, name, said, words):
        count = sum(s.count(words) for s in said)
        if count != 1:
            self.failures.append("%s: expected %r once, heard %d times: %s" % (name, words, count, " | ".join(said)))

    def review(self, name, lines=14):
        """Flat review of the active window from its top, line by line."""
        s = self.s
        said = s.key("KP_Subtract")
        said += s.key(*["KP_Home"] * 12, delay=0.6)
        # Entering says the first word only; the top line is read whole.
        said += s.key("KP_Up", delay=0.6)
        for _ in range(lines):
            said += s.key("KP_Page_Up", delay=0.4)
        said += s.key("KP_Subtract")
        return said

    def prompt(self, answer):
        """Answers an open prompt box and waits for it to close."""
        self.s.type_text(answer)
        return self.s.key("Return", delay=1.2)


def scenario(c):
    s = c.s
    said = s.key("space", delay=2)  # closes the splash
    c.step("start", said, "Magnification push button")

    # Menus: items that are disabled with no data are reached and said to be so.
    # Orca 43 says "grayed" for an item that cannot be chosen.
    said = s.key("alt+f", delay=1)
    c.step("File menu, no data", said, "Clear Data grayed")
    said = s.key("Down", delay=1)
    c.step("File menu Save As, no data", said, "Save As  grayed")
    said = s.key("Right", "Down", delay=1)
    c.step("Print menu, no data", said, "Print grayed")
    s.key("Escape", "Escape", delay=1)

    # Form1's six commands, each through its access key.
    commands = [
        ("alt+m", ["1000", "25"], "40 X"),
        ("alt+o", ["1000", "100"], "f/10"),
        ("alt+t", ["40", "50"], "1.25 deg"),
        ("alt+l", ["114"], "269.5 X"),
        ("alt+n", ["114"], "0.9824561 sec."),
        ("alt+i", ["0.01"], "0.254 mm"),
    ]
    for key, answers, result in commands:
        s.key(key, delay=1.2)
        said = []
        for answer in answers:
            said += c.prompt(answer)
        said += s.spoken(quiet=1.0)
        c.step("Form1 %s" % key, said, result)
        c.once("Form1 %s" % key, said, result)
    # Access keys leave the focus on the first command; its result box is next.
    said = s.key("Tab", delay=1)
    said += s.key("KP_Enter", delay=1)
    c.step("Form1 result box and where am I", said, "Magnification result", "40 X")

    # The time panel, 0:05 Eastern: the previous day.
    said = s.key("alt+e", delay=1)
    c.step("Form1 Eastern", said, "Eastern Standard Time")
    said = s.key("Tab", delay=1)
    c.step("Form1 Tab after the zones", said, "Universal Time (Hours)")
    s.type_text("0")
    said = s.key("Tab", delay=1)
    c.step("Form1 Tab to minutes", said, "Universal Time (Minutes)")
    s.type_text("05")
    said = s.key("alt+d", delay=2)
    c.step("Form1 convert", said, "07:05 PM", PREVIOUS_DAY)
    c.once("Form1 convert", said, "07:05 PM")

    said = c.review("Form1 review", lines=16)
    c.step("Form1 flat review", said, "Standard Time: 07:05 PM", PREVIOUS_DAY, "40 X", "f/10", "0.254 mm",
           "Pacific Standard Time", "Universal Time (Hours):")


    # The About box reads itself out.
    said = s.key("alt+a", delay=2.5)
    c.step("About box opens", said, "About STARQUILL", "Version 3.0.8", "Freeware", "User: ")
    said = c.review("About review", lines=8)
    # Each user line with its caption, and the title once (its shadow is only drawn).
    c.step("About flat review", said, "STARQUILL", "Version 3.0.8", "Freeware", "User: ",
           absent=("STARQUILL STARQUILL", "User:\n", "Company: root"))
    s.key("Escape", delay=1.5)

    # Form2.
    said = s.key("ctrl+a", delay=2)
    c.step("Form2 shown", said, "Telescope Focal Length (mm)")
    for value in ("1000", "25", "100"):
        s.type_text(value)
        said = s.key("Tab", delay=0.8)
    c.step("Form2 inputs say their unit", said, "Eyepiece Apparent FOV (deg)")
    s.type_text("50")
    said = s.key("Return", delay=2)
    c.step("Form2 Calculate", said, "40 X", "f/10", "1.25 deg.", "236.4 X", "1.12 sec.")
    c.once("Form2 Calculate", said, "236.4 X")

    s.key("alt+i", delay=1.2)
    said = c.prompt("1") + s.spoken(quiet=1.0)
    c.step("Form2 inch conversion", said, "25.4 mm")

    s.key("alt+e", delay=1)
    s.key("shift+Tab", "shift+Tab", delay=1)
    s.type_text("05")
    s.key("shift+Tab", delay=1)
    s.type_text("0")
    said = s.key("alt+n", delay=2)
    c.step("Form2 convert", said, "07:05 PM", PREVIOUS_DAY)
    c.once("Form2 convert", said, "07:05 PM")
    said = c.review("Form2 review", lines=24)
    c.step("Form2 flat review", said, "Standard Time: 07:05 PM", PREVIOUS_DAY, "236.4 X", "25.4 mm")

    # The pocket calculator: 12 + 7 = by the arrow keys.
    said = s.key("ctrl+c", delay=2)
    c.step("Calculator opens", said, "Calculator")
    said = []
    for key in ["Down", "Down", "Down", "space", "Right", "space", "Up", "Right", "Right", "space",
                "Up", "Left", "Left", "Left", "space", "Down", "Down", "Down", "Right", "Right"]:
        said += s.key(key, delay=0.5)
    c.step("Calculator keys by arrows", said, "7 push button", "Plus push button", "Equals push button", "12")
    said = s.key("space", delay=1.5)
    c.step("Calculator equals", said, "19")
    c.once("Calculator equals", said, "19")
    said = s.key("Up", "Up", "Up", "Up", delay=1)
    said += s.key("KP_Enter", delay=1)
    c.step("Calculator display where am I", said, "Display 19")
    said = c.review("Calculator review", lines=6)
    c.step("Calculator flat review", said, "Display 19")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--transcript")
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    started = time.monotonic()
    try:
        with OrcaSession(keep=args.keep) as session:
            check = Check(session)
            session.start_program([os.path.abspath(args.program)])
            session.wait_spoken("Starquill", 60)
            time.sleep(1)
            try:
                scenario(check)
            finally:
                if args.transcript:
                    with open(args.transcript, "w") as f:
                        for name, said in check.transcript:
                            f.write("%s: %s\n" % (name, " | ".join(said)))
                if args.keep:
                    print("session kept in", session.root)
    except SessionError as error:
        print("screen reader session failed:", error)
        return 1
    print("took %.0f s" % (time.monotonic() - started))
    for failure in check.failures:
        print("FAIL", failure)
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
