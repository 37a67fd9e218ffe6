#!/usr/bin/env python3
"""Reads the program's window over AT-SPI, as a screen reader does.

    atspi_check.py <program>

Starts the program, presses "Nouvelle consigne" through AT-SPI's action interface until both
working panels have shown, and checks that every focusable control of each panel and every command
button has a non-empty accessible name, that no two controls of one panel share a name, that no
field is merely named after its panel, and that the statement's label reads. Then presses "Rappel de la formule magique", reads "S O H C A H T O A" from the message box, closes the
box with its button and ends the program with "Quitter".

Run it on a session bus with an X server (see atspi_check.sh). Exits 0 when every check passed,
1 when one failed, and 77 when AT-SPI cannot be reached, saying so.
"""
import os
import subprocess
import sys
import time

SKIP = 77
COMMANDS = ['Nouvelle consigne', 'Rappel de la formule magique', 'Quitter']
PANELS = ["Calcul d'angle", 'Calcul de longueur']
FORMULA = 'S O H C A H T O A'


def skip(reason):
    print(f'SKIPPED: {reason}')
    sys.exit(SKIP)


try:
    import gi

    gi.require_version('Atspi', '2.0')
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as error:
    skip(f'no AT-SPI for Python ({error}); Debian packages python3-gi and gir1.2-atspi-2.0')


def wait_for(find, seconds=10.0):
    """The first true result of find(), polled until the time is up; None then."""
    end = time.monotonic() + seconds
    while True:
        found = find()
        if found or time.monotonic() > end:
            return found
        time.sleep(0.1)


def children(node):
    """The nodes below node; none when it has just disappeared."""
    try:
        return [child for child in (node.get_child_at_index(i)
                                    for i in range(node.get_child_count())) if child is not None]
    except GLib.Error:
        return []


def has_state(node, state):
    try:
        return node.get_state_set().contains(state)
    except GLib.Error:
        return False


def role(node):
    try:
        return node.get_role()
    except GLib.Error:
        return None


def walk(node, into_panels=True):
    """node and every node below it, the insides of a focusable control excepted, and those of
    the working panels unless into_panels."""
    yield node
    if has_state(node, Atspi.StateType.FOCUSABLE):
        return
    if not into_panels and role(node) == Atspi.Role.PANEL and node.get_name() in PANELS:
        return
    for child in children(node):
        yield from walk(child, into_panels)


def find(root, kind, name=None, showing=False):
    """The first node of that role whose name is name, or holds it when it is a button's text."""
    for node in walk(root):
        if role(node) == kind and (name is None or node.get_name() == name or (
                kind == Atspi.Role.PUSH_BUTTON and name.casefold() in node.get_name().casefold())):
            if not showing or has_state(node, Atspi.StateType.SHOWING):
                return node
    return None


def press(node):
    """Runs the first action of a button: "Press"."""
    if node.get_n_actions() == 0:
        sys.exit(f'FAIL: {describe(node)} has no action')
    node.do_action(0)


def focusable_controls(root, into_panels=True):
    """The shown controls below root that the keyboard can reach."""
    return [node for node in walk(root, into_panels) if node is not root
            and has_state(node, Atspi.StateType.FOCUSABLE)
            and has_state(node, Atspi.StateType.SHOWING)]


def describe(node):
    return f'{node.get_role_name()} "{node.get_name()}"'


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    # libatspi ends the process when it finds no accessibility bus: ask it in a child first.
    probe = subprocess.run(
        [sys.executable, '-c', 'import gi; gi.require_version("Atspi", "2.0"); '
         'from gi.repository import Atspi; Atspi.get_desktop(0).get_child_count()'],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=60)
    if probe.returncode != 0:
        lines = probe.stderr.strip().splitlines()
        skip(f'AT-SPI cannot start: {lines[-1] if lines else probe.returncode}')
    desktop = Atspi.get_desktop(0)

    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', QT_QPA_PLATFORM='xcb')
    program = subprocess.Popen([sys.argv[1]], env=environment)
    faults = []
    try:
        def application():
            return next((app for app in children(desktop) if app.get_process_id() == program.pid),
                        None)

        app = wait_for(application, 20)
        if app is None:
            if program.poll() is not None:
                sys.exit(f'FAIL: the program ended at once, with status {program.returncode}')
            sys.exit('FAIL: the program never appeared on the AT-SPI bus')
        app.set_cache_mask(Atspi.Cache.NONE)
        window = wait_for(lambda: next(
            (node for node in children(app) if node.get_name() == 'VELORIM'), None))
        if window is None:
            sys.exit('FAIL: no window "VELORIM" on the AT-SPI bus')

        # The command buttons: what the keyboard reaches outside the panels, the three buttons
        # found by their texts, which their names hold.
        commands = focusable_controls(window, into_panels=False)
        print('Commands:', ', '.join(describe(node) for node in commands))
        for node in commands:
            if not node.get_name().strip():
                faults.append(f'a command {node.get_role_name()} has no name')
        buttons = {}
        for text in COMMANDS:
            buttons[text] = find(window, Atspi.Role.PUSH_BUTTON, text)
            if buttons[text] is None:
                sys.exit(f'FAIL: no command button "{text}"')

        # A new exercise opens one panel or the other at random: press until both have shown.
        def shown_panel():
            return next((p for p in PANELS if find(window, Atspi.Role.PANEL, p, showing=True)),
                        None)

        seen = {}
        for _ in range(60):
            if len(seen) == len(PANELS):
                break
            press(buttons['Nouvelle consigne'])
            # The press is a click to come: let it land before reading the window.
            time.sleep(0.5)
            panel = wait_for(shown_panel, 5)
            if panel is None:
                sys.exit('FAIL: "Nouvelle consigne" opened no panel')
            if panel not in seen:
                seen[panel] = focusable_controls(find(window, Atspi.Role.PANEL, panel))

        # The statement of the exercise, "ABC est rectangle en A", is read from its label.
        statement = [node.get_name() for node in walk(window, into_panels=False)
                     if role(node) == Atspi.Role.LABEL and ' est rectangle en ' in
                     node.get_name() + node.get_description()]
        print(f'Statement: {statement}')
        if not statement:
            faults.append('no label reads the statement " ... est rectangle en ..."')

        for panel in PANELS:
            if panel not in seen:
                faults.append(f'the panel "{panel}" never opened')
                continue
            controls = seen[panel]
            names = [node.get_name() for node in controls]
            print(f'Panel "{panel}": {len(controls)} focusable controls')
            for node in controls:
                print(f'    {describe(node)}')
            if not controls:
                faults.append(f'the panel "{panel}" shows no focusable control')
            for node in controls:
                if not node.get_name().strip():
                    faults.append(f'{panel}: a {node.get_role_name()} has no name')
            # Qt names a field without a name of its own after its group box, which says nothing.
            if panel in names:
                faults.append(f'{panel}: {names.count(panel)} controls are named after the panel')
            for name in sorted(set(names)):
                if name.strip() and name != panel and names.count(name) > 1:
                    faults.append(f'{panel}: {names.count(name)} controls are named "{name}"')

        # The message box: its text is read from the dialog, and its button closes it.
        press(buttons['Rappel de la formule magique'])

        def message_box():
            return next((node for node in children(app) if role(node) == Atspi.Role.DIALOG),
                        None)

        box = wait_for(message_box)
        if box is None:
            faults.append('"Rappel de la formule magique" showed no dialog')
        else:
            texts = [node.get_name() for node in walk(box) if role(node) == Atspi.Role.LABEL]
            print(f'Message box "{box.get_name()}": {texts}')
            if FORMULA not in texts:
                faults.append(f'the message box does not read "{FORMULA}"')
            ok = find(box, Atspi.Role.PUSH_BUTTON, 'OK')
            if ok is None:
                faults.append('the message box has no button "OK"')
            else:
                press(ok)
                if not wait_for(lambda: message_box() is None, 5):
                    faults.append('"OK" did not close the message box')

        press(buttons['Quitter'])
        try:
            if program.wait(10) != 0:
                faults.append(f'the program ended with status {program.returncode}')
        except subprocess.TimeoutExpired:
            faults.append('"Quitter" did not end the program')
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()

    for fault in faults:
        print(f'FAIL: {fault}')
    if faults:
        sys.exit(1)
    print('Every focusable control and command button has a name; the message box reads.')


if __name__ == '__main__':
    main()
