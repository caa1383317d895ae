#!/usr/bin/python3
"""Checks the running hibimaker window over AT-SPI, as a screen reader sees it:

- the year and month edits are named "年" and "月";
- every push button has a name, and at step 3 each of the 70 colour buttons
  a name of its own;
- at step 1 the colour buttons, under the option panel, are not there yet or
  are neither showing nor enabled, and pressing them through the
  accessibility interface does nothing: no colour dialog opens;
- the step button pressed through the same interface works, and the focus
  moves to the next step button;
- at step 3 the same colour button can be pressed and opens the dialog.

Every wait polls what AT-SPI reports, for at most HIBIMAKER_WAIT_LIMIT
seconds (60 unless set), and when it runs out says what it waited for."""
import os
import re
import sys
import time

import pyatspi

COLOUR_NAME = re.compile(r"^(\d{1,2}日|平日|土曜|日曜|記)の(文字色|背景色)$")
failures = []
WAIT_LIMIT = float(os.environ.get("HIBIMAKER_WAIT_LIMIT", "60"))


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def poll(done):
    limit = time.monotonic() + WAIT_LIMIT
    while True:
        result = done()
        if result or time.monotonic() > limit:
            return result
        time.sleep(0.05)


def wait_for(what, done):
    result = poll(done)
    if not result:
        print(f"FAIL: waited {WAIT_LIMIT:g} s for {what}")
        sys.exit(1)
    return result


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "hibimaker":
            return app
    return None


def nodes(root):
    """Every accessible object under root, depth first."""
    found = []
    stack = [root]
    while stack:
        node = stack.pop()
        for child in node:
            if child is not None:
                found.append(child)
                stack.append(child)
    return found


def has(node, state):
    return node.getState().contains(state)


def by_name(app, role, name):
    return [n for n in nodes(app) if n.getRole() == role and n.name == name]


def press(node):
    """Runs the node's press action; False when it offers none."""
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in ("press", "click"):
            action.doAction(i)
            return True
    return False


def colour_buttons(app):
    return [n for n in nodes(app)
            if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and COLOUR_NAME.match(n.name)]


def check_button_names(app, colour_buttons_expected):
    """Every push button has a name; the colour buttons each their own."""
    names = [b.name for b in colour_buttons(app)]
    if colour_buttons_expected:
        check(len(names) == colour_buttons_expected,
              f"{len(names)} named colour buttons, not {colour_buttons_expected}")
    check(len(set(names)) == len(names), "colour buttons share names")
    unnamed = [n for n in nodes(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and not n.name]
    check(not unnamed, f"{len(unnamed)} push buttons without a name")


def windows(app):
    return [w for w in app if w is not None]


def main():
    app = wait_for("the application on the accessibility bus", application)
    window = wait_for("the main window", lambda: windows(app))[0]

    # Names.
    for name in ("年", "月"):
        edits = by_name(app, pyatspi.ROLE_TEXT, name)
        check(len(edits) == 1 and has(edits[0], pyatspi.STATE_SHOWING),
              f"no showing edit named {name}")
    check_button_names(app, 0)
    print("step 1: edits 年 and 月 named, every push button named")

    close = by_name(app, pyatspi.ROLE_PUSH_BUTTON, "閉じる")
    check(close and poll(lambda: has(close[0], pyatspi.STATE_FOCUSED)),
          "at start the focus is not on the close button")

    # Step 1: the colour buttons lie under the option panel. The window makes
    # them when they are first to be seen; any that are already there must
    # be out of sight and out of use.
    buttons = colour_buttons(app)
    showing = [b.name for b in buttons if has(b, pyatspi.STATE_SHOWING)]
    enabled = [b.name for b in buttons if has(b, pyatspi.STATE_ENABLED)]
    check(not showing, f"covered colour buttons report showing: {showing[:5]}")
    check(not enabled, f"covered colour buttons report enabled: {enabled[:5]}")
    offered = 0
    for button in buttons:
        if button.name in ("1日の文字色", "31日の背景色", "土曜の背景色", "記の文字色"):
            offered += press(button)
    print(f"step 1: {len(buttons)} covered colour buttons reachable, {offered} offered a press action")

    # The step button, pressed the same way after them: once step 2 shows,
    # any click the presses above could have started has happened.
    step0 = by_name(app, pyatspi.ROLE_PUSH_BUTTON, "次へ >")[0]
    check(press(step0), "the step button offers no press action")
    prompt = "各項目をチェックしてください"
    wait_for("step 2", lambda: any(has(n, pyatspi.STATE_SHOWING)
                                   for n in by_name(app, pyatspi.ROLE_LABEL, prompt)))
    check(len(windows(app)) == 1, f"a covered press opened {len(windows(app)) - 1} window(s)")
    step1 = wait_for("the step button of step 2 to show",
                     lambda: [n for n in by_name(app, pyatspi.ROLE_PUSH_BUTTON, "次へ>")
                              if has(n, pyatspi.STATE_SHOWING)])
    check(len(step1) == 1, f"{len(step1)} step buttons showing, not one")
    focused = poll(lambda: has(step1[0], pyatspi.STATE_FOCUSED))
    check(focused, "the focus is not on the next step button: " +
          ", ".join(f"{n.getRoleName()} {n.name!r}" for n in nodes(app)
                    if has(n, pyatspi.STATE_FOCUSED)))
    print(f"step 2: {len(windows(app))} window(s) open; focus on the next step button: {bool(focused)}")

    # Step 2 and 3: the same colour button now opens the colour dialog.
    for caption in ("一覧表一列", "曜日非表示", "無"):
        radio = by_name(app, pyatspi.ROLE_RADIO_BUTTON, caption)
        check(len(radio) == 1, f"no radio button {caption}")
        action = radio[0].queryAction()
        check(action.nActions > 0, f"radio button {caption} offers no action")
        action.doAction(0)
        wait_for(f"{caption} checked", lambda: has(radio[0], pyatspi.STATE_CHECKED))
    press(step1[0])
    first = wait_for("step 3: the colour button 1日の文字色 to show",
                     lambda: [b for b in by_name(app, pyatspi.ROLE_PUSH_BUTTON, "1日の文字色")
                              if has(b, pyatspi.STATE_SHOWING)])[0]
    wait_for("step 3: the colour button 1日の文字色 to be enabled",
             lambda: has(first, pyatspi.STATE_ENABLED))
    check_button_names(app, 70)
    print("step 3: 70 distinct colour button names")
    check(press(first), "at step 3 the colour button offers no press action")
    wait_for("the colour dialog", lambda: len(windows(app)) > 1)
    print("step 3: the uncovered colour button opens the colour dialog")

    print("PASS" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
