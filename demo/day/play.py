"""Plays one role's day against a running server:
    python3 demo/day/play.py <role> <server URL>
Each role is the module demo/day/<role>.py with a function play(day). Prints a
line per step; exits with 1 at the first failed step, 2 on a wrong call."""

import importlib
import os
import sys

from device import Day, StepFailed

FOLDER = os.path.dirname(os.path.abspath(__file__))


def roles():
    return sorted(name[:-3] for name in os.listdir(FOLDER)
                  if name.endswith(".py") and name not in ("device.py", "play.py"))


def main(arguments):
    if len(arguments) != 2 or arguments[0] not in roles():
        print(f"usage: play.py <role> <server URL>; roles: {', '.join(roles())}", file=sys.stderr)
        return 2
    role, url = arguments
    day = Day(role, url)
    try:
        importlib.import_module(role).play(day)
    except StepFailed as failure:
        day.fail(failure)
        return 1
    except (OSError, ValueError, KeyError, TypeError, IndexError) as error:
        day.fail(f"{type(error).__name__}: {error}")
        return 1
    print(f"{role}: the day passed, {day.number} steps", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
