"""The checks of a desktop test: each one printed as it is made, the failures kept for the end."""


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
