"""The checks of a desktop test: each one printed as it is made, the failures kept for the end;
and the wait for what a program on the desktop is to do."""

import time


def first_true(probe, seconds, pause=0.1, not_ready=()):
    """The first true result of probe(), tried until the seconds have passed, else None. An
    exception of the classes in not_ready counts as a program not ready to answer yet."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            result = probe()
        except not_ready:
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            return None
        time.sleep(pause)


class Checks:
    def __init__(self):
        self.failures = []

    def __call__(self, condition, message):
        """Records the check, a failure when the condition does not hold."""
        if not condition:
            self.failures.append(message)
        print(("ok: " if condition else "FAILED: ") + message, flush=True)

    def fail(self, message):
        self(False, message)

    def status(self):
        """The test's exit status: 1 when a check failed."""
        return 1 if self.failures else 0
