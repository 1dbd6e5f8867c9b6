"""Quick clicks as the player means them: three quick clicks on one stepper are a click, a double
click and a click again (two steps), and two quick right clicks on neighbouring cells, a few
pixels apart across the gap between them, mark both cells."""
import sys

from xsession import pixel_of, play, wait_for

BAR = bytes([96, 92, 82])


def stepper_plus(line):
    """The plus stepper of the settings panel's row: the panel is 640 x 360 at (160, 90)."""
    return 445, 90 + 18 * line + 10


def scenario(session, window):
    session.xdotool("windowfocus", "--sync", window)

    def idle():
        rows = session.screenshot()[4]
        return pixel_of(rows, 0, 0) == BAR and pixel_of(rows, 2, 43) != BAR
    wait_for("the main screen", idle, timeout=30, step=0.2)

    def move_and_click(x, y, *click):
        session.xdotool("mousemove", "--window", window, str(x), str(y), "click", *click)

    move_and_click(90, 20, "1")  # "settings"
    # Difficulty to custom: three clicks 10 pixels apart, so that SDL counts each as a first one.
    x, y = stepper_plus(7)
    for i in range(3):
        move_and_click(x + (10 if i % 2 else 0), y, "1")
    # Three quick clicks at one spot on the columns' plus: 29 -> 31 columns.
    x, y = stepper_plus(9)
    move_and_click(x, y, "--repeat", "3", "--delay", "80", "1")
    move_and_click(695, 432, "1")  # OK
    width = 31 * 33 + 3
    wait_for(f"the window {width} pixels wide", lambda: session.geometry(window)[2] == width, timeout=10)

    move_and_click(25, 20, "1")  # start
    # Cells (12, 7) and (13, 7): x 365 to 396 and 398 to 429, y 241 to 272.
    session.xdotool("mousemove", "--window", window, "396", "257", "click", "3",
                    "mousemove", "--window", window, "400", "257", "click", "3")

    def both_marked():
        rows = session.screenshot()[4]
        return all(min(pixel_of(rows, x, 257)) > 200 for x in (365 + 16, 398 + 16))
    wait_for("mine marks on both neighbouring cells", both_marked, timeout=5, step=0.2)


if __name__ == "__main__":
    play(sys.argv[1], scenario)
