#!/usr/bin/env python3
"""Reads the program's window over AT-SPI, as a screen reader does.

    atspi_check.py <program>

Starts the program, presses "Nouvelle consigne" through AT-SPI's action interface until both
working panels have shown, and checks that every focusable control of each panel and every command
button has a non-empty accessible name, that no two controls of one panel share a name, that no
field is merely named after its panel, and that the statement's label reads. Then works an angle
exercise as a pupil would, through the fields' editable text and the "Valider" buttons, and gives
a final answer with one decimal too many: the box "Non" must describe itself with its text (Orca
reads a dialog's labels only from three words on), and after it the hint must read its
whole text as a notification that announces itself as it shows, and the score its own. Then
presses "Rappel de la formule magique", reads "S O H C A H T O A" from the message box, closes the
box with its button and ends the program with "Quitter".

Run it on a session bus with an X server (see atspi_check.sh). Exits 0 when every check passed,
1 when one failed, and 77 when AT-SPI cannot be reached, saying so.
"""
import math
import os
import re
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
    """The first true result of find(), polled until the time is up; None then. Events that
    arrive meanwhile reach their listeners."""
    end = time.monotonic() + seconds
    while True:
        while GLib.MainContext.default().iteration(False):
            pass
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


def solve_angle(statement, data, question):
    """The lines of the angle exercise "ABC est rectangle en A." / "AB = 4 cm et BC = 5 cm" /
    "Calculer l'angle ABC", as fields' names and texts, and its result in degrees."""
    triangle, right = re.fullmatch(r'(\w+) est rectangle en (\w)\.?', statement).groups()
    angle = question.split()[-1]
    sides = {}
    for side, value in re.findall(r'(\w\w) = ([\d,]+) cm', data):
        place = 'hyp' if right not in side else 'adj' if angle[1] in side else 'opp'
        sides[place] = (side, value)
    ratio, above, below = {'adj hyp': ('cos', 'adj', 'hyp'), 'hyp opp': ('sin', 'opp', 'hyp'),
                           'adj opp': ('tan', 'opp', 'adj')}[' '.join(sorted(sides))]
    quotient = (float(sides[above][1].replace(',', '.')) /
                float(sides[below][1].replace(',', '.')))
    degrees = math.degrees({'cos': math.acos, 'sin': math.asin, 'tan': math.atan}[ratio](quotient))
    lines = {
        1: [('Ligne 1 : nom et nature du triangle',
             f'Dans le triangle {triangle} rectangle en {right}')],
        2: [('Ligne 2 : rapport', ratio), ('Ligne 2 : angle', angle),
            ('Ligne 2 : numérateur', sides[above][0]), ('Ligne 2 : dénominateur', sides[below][0])],
        3: [('Ligne 3 : rapport', ratio), ('Ligne 3 : angle', angle),
            ('Ligne 3 : numérateur', sides[above][1]), ('Ligne 3 : dénominateur', sides[below][1])],
        5: [('Ligne 5 : angle', angle)],
    }
    return lines, degrees


def fill(panel, name, text):
    """Writes text into the panel's field or list named name, through its editable text."""
    node = next((n for n in walk(panel) if role(n) in (Atspi.Role.TEXT, Atspi.Role.COMBO_BOX)
                 and n.get_name() == name), None)
    if node is not None and role(node) == Atspi.Role.COMBO_BOX:
        node = next((n for n in children(node) if role(n) == Atspi.Role.TEXT), None)
    if node is None or not Atspi.EditableText.set_text_contents(node, text):
        sys.exit(f'FAIL: cannot write "{text}" into "{name}"')


def message_box(app):
    return next((node for node in children(app) if role(node) == Atspi.Role.DIALOG), None)


def answer_box(app, faults):
    """The text of the message box that has just opened, read from its label; the box is closed
    with its button. A text of one or two words must be the box's description too: as a dialog
    opens, Orca reads its labels of three words or more, else its description."""
    box = wait_for(lambda: message_box(app))
    if box is None:
        sys.exit('FAIL: "Valider" showed no message box')
    texts = [node.get_name() for node in walk(box) if role(node) == Atspi.Role.LABEL]
    text = texts[0] if texts else ''
    if len(text.split()) < 3 and box.get_description() != text:
        faults.append(f'the message box "{text}" is described as "{box.get_description()}"')
    ok = find(box, Atspi.Role.PUSH_BUTTON, 'OK')
    if ok is None:
        sys.exit(f'FAIL: the message box "{text}" has no button "OK"')
    press(ok)
    if not wait_for(lambda: message_box(app) is None, 5):
        sys.exit(f'FAIL: "OK" did not close the message box "{text}"')
    return text


def wrong_final_answer(app, window, shown, faults):
    """Works an angle exercise to a final answer with one decimal too many; returns the hint's
    and the score's nodes then, None for one not found."""
    press_new = find(window, Atspi.Role.PUSH_BUTTON, 'Nouvelle consigne')
    for _ in range(60):
        press(press_new)
        time.sleep(0.5)
        panel = wait_for(lambda: find(window, Atspi.Role.PANEL, "Calcul d'angle", showing=True), 2)
        if panel is None:
            continue
        labels = [node.get_name() for node in walk(window, into_panels=False)
                  if role(node) == Atspi.Role.LABEL and has_state(node, Atspi.StateType.SHOWING)]
        statement = next(text for text in labels if ' est rectangle en ' in text)
        data = next(text for text in labels if ' cm et ' in text)
        question = next(text for text in labels if text.startswith("Calculer l'angle "))
        lines, degrees = solve_angle(statement, data, question)
        # Not where the rounding of the tenth hangs on the last digits.
        if abs(degrees * 10 % 1 - 0.5) > 0.01:
            break
    else:
        sys.exit('FAIL: no angle exercise came up')
    print(f'Exercise: {statement} {data}; {question}: {degrees:.4f}°')

    for line, fields in lines.items():
        for name, text in fields:
            fill(panel, name, text)
        if line == 5:
            tenth = math.floor(degrees * 10 + 0.5) / 10
            fill(panel, 'Ligne 5 : résultat', f'{tenth:.1f}4°'.replace('.', ','))
            shown.clear()
        press(find(panel, Atspi.Role.PUSH_BUTTON, f'Valider la ligne {line}'))
        text = answer_box(app, faults)
        print(f'Line {line}: "{text}"')
        expected = 'Non' if line == 5 else 'Bien, vous pouvez passer à la ligne suivante'
        if text != expected:
            sys.exit(f'FAIL: line {line} answered "{text}", not "{expected}"')

    hint = wait_for(lambda: find(window, Atspi.Role.NOTIFICATION, showing=True), 5)
    place = hint.get_parent() if hint is not None else None
    # The score is the label shown beside the hint; the worked solution's, hidden, stand there too.
    score = next((node for node in children(place) if role(node) == Atspi.Role.LABEL
                  and has_state(node, Atspi.StateType.SHOWING)),
                 None) if place is not None else None
    return hint, score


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
    # What shows, as screen readers hear it: (role, name) of each node whose showing state turns on.
    shown = []

    def on_showing(event):
        if event.detail1:
            shown.append((role(event.source), event.source.get_name()))

    listener = Atspi.EventListener.new(on_showing)
    listener.register('object:state-changed:showing')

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

        # A wrong final answer: the hint and the score read their whole texts, and the hint is
        # announced as it shows.
        hint, score = wrong_final_answer(app, window, shown, faults)
        if hint is None:
            faults.append('after "Non", no hint shows as a notification')
        else:
            text = hint.get_name()
            print(f'Hint: "{text}"')
            # The whole sentence, not a title standing for it.
            if len(text.split()) < 4:
                faults.append(f'the hint reads "{text}"')
            if not wait_for(lambda: (Atspi.Role.NOTIFICATION, text) in shown, 5):
                faults.append(f'the hint was not announced; what showed: {shown}')
        if score is None:
            faults.append('no label beside the hint reads the score')
        else:
            print(f'Score: "{score.get_name()}"')
            # The score counts: its text holds numbers.
            if not re.search(r'\d', score.get_name()):
                faults.append(f'the score reads "{score.get_name()}"')

        # The message box: its text is read from the dialog, and its button closes it.
        press(buttons['Rappel de la formule magique'])

        box = wait_for(lambda: message_box(app))
        if box is None:
            faults.append('"Rappel de la formule magique" showed no dialog')
        else:
            texts = [node.get_name() for node in walk(box) if role(node) == Atspi.Role.LABEL]
            print(f'Message box "{box.get_name()}": {texts}')
            if not any(text.startswith(FORMULA) for text in texts):
                faults.append(f'the message box does not read "{FORMULA}"')
            ok = find(box, Atspi.Role.PUSH_BUTTON, 'OK')
            if ok is None:
                faults.append('the message box has no button "OK"')
            else:
                press(ok)
                if not wait_for(lambda: message_box(app) is None, 5):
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
    print('Every focusable control and command button has a name; the message boxes, the hint'
          ' and the score read.')


if __name__ == '__main__':
    main()
