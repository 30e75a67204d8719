#!/usr/bin/env python3
"""Ctrl-C in a long call of a native module.

Usage: interrupt.py OCTAVE_CLI MODULE_DIR

Runs an interactive Octave (commands on its standard input) with the
modules of MODULE_DIR first on its path. For each long call (several seconds
when left alone), it starts the call as an assignment, sends SIGINT to
Octave while the call runs and checks that Octave answers the next command
within a second, that the assignment did not take place, and that the
module's results afterwards equal those computed before the interrupt.
Interrupting a call again and again must not grow the process.
Prints one line per check and "N passed, N failed".
"""
import queue
import signal
import subprocess
import sys
import threading
import time

# Each long call takes seconds uninterrupted; the check call, computed
# before and after the interrupts, must give the same values.
LONG_CALLS = [
    # special: the multivariate log-gamma, about 2 ms per element.
    ("gammaln (1e6 * ones (1, 5000), 65536)", "gammaln ([0.5 1 2.5 100 1e6], 30)"),
    # elementwise over plain planes: remainders of huge arguments.
    ("mod (1e300 * ones (1, 1e7), pi)", "mod ([1e300 -7 2.5 1e20], pi)"),
    # elementwise with broadcasting, block by block.
    ("rem (1e300 * ones (3000, 1), 0.1 * ones (1, 3000))", "rem ([1e300; 5], [0.1 0.3])"),
    # elementwise over a complex operand, through the scratch planes.
    ("atan2 (complex (1e300 * ones (1, 1e7), 1), 2)", "atan2 (complex ([1 2 1e300], 1), 2)"),
]
ANSWER_SECONDS = 1.0
REPEATS = 10
MAX_GROWTH_KB = 2048


class NoAnswer(Exception):
    pass


class Octave:
    def __init__(self, octave_cli, module_dir):
        self.process = subprocess.Popen(
            [octave_cli, "--no-gui", "--norc", "--quiet", "--interactive", "--no-line-editing"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.send("warning ('off', 'all'); addpath ('%s'); more off;" % module_dir)
        # Octave takes SIGINT as an interrupt only once it has started up: a
        # signal before that ends the process (a loaded machine starts it
        # slowly), so the first interrupt waits for its first answer.
        ready, _, _ = self.ask("1", 120)
        if ready != "1":
            raise NoAnswer("Octave did not start within 120 s")

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line)
        self.lines.put(None)

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def ask(self, expression, timeout):
        """Sends a command printing TAG VALUE; returns (value, seconds) or (None, seconds)."""
        start = time.monotonic()
        self.send("disp (['ANSWER ' num2str(%s)])" % expression)
        return self.wait_for("ANSWER ", start, timeout)

    def wait_for(self, tag, start, timeout):
        seen = []
        while True:
            left = timeout - (time.monotonic() - start)
            if left <= 0:
                return None, time.monotonic() - start, seen
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                continue
            if line is None:
                return None, time.monotonic() - start, seen
            seen.append(line)
            at = line.find(tag)
            if at >= 0:
                return line[at + len(tag):].strip(), time.monotonic() - start, seen

    def interrupt(self, call, after=0.5):
        """Runs the call as an assignment and interrupts it after some seconds;
        returns (answered, seconds, finished)."""
        self.send("interrupted = 1; interrupted = %s; disp ('FINISHED')" % call)
        time.sleep(after)
        start = time.monotonic()
        self.process.send_signal(signal.SIGINT)
        self.send("disp (['ANSWER ' num2str(isequal (interrupted, 1))])")
        value, seconds, seen = self.wait_for("ANSWER ", start, 30)
        if value is None:
            raise NoAnswer("%s: no answer %.0f s after the interrupt" % (call, seconds))
        finished = any("FINISHED" in line for line in seen)
        return value == "1", seconds, finished

    def close(self):
        try:
            self.send("exit")
            self.process.wait(timeout=30)
        except (subprocess.TimeoutExpired, BrokenPipeError):
            self.process.kill()


def main():
    octave_cli, module_dir = sys.argv[1], sys.argv[2]
    octave = None
    try:
        octave = Octave(octave_cli, module_dir)
        passed, failed = run_checks(octave)
    except NoAnswer as reason:
        # Octave still runs the call: the rest cannot be checked.
        print("FAILED  %s" % reason)
        if octave is not None:
            octave.process.kill()
        passed, failed = 0, 1
    else:
        octave.close()
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


def run_checks(octave):
    passed = failed = 0

    def check(ok, text):
        nonlocal passed, failed
        print(("ok      " if ok else "FAILED  ") + text, flush=True)
        passed += ok
        failed += not ok

    # Interrupted again and again, a long call leaves nothing behind: its
    # arrays take 4 MB each, so that a result or an input copy left behind
    # would show at once. The first interrupts grow Octave itself (an
    # interrupted pause does too): a warm-up of as many interrupts comes
    # first, before the calls of large arrays below.
    call = "gammaln (1e6 * ones (1, 5e5), 65536)"
    for _ in range(REPEATS):
        octave.interrupt(call, 0.2)
    rss = "str2double (regexp (fileread ('/proc/self/status'), 'VmRSS:\\s*(\\d+)', 'tokens', 'once'){1})"
    before, _, _ = octave.ask(rss, 30)
    for _ in range(REPEATS):
        octave.interrupt(call, 0.2)
    after, _, _ = octave.ask(rss, 30)
    growth = int(after) - int(before) if before and after else None
    check(growth is not None and growth <= MAX_GROWTH_KB,
          "%d more interrupts of %s: resident memory %+s kB" % (REPEATS, call, growth))

    for k, (call, check_call) in enumerate(LONG_CALLS):
        octave.send("before%d = %s;" % (k, check_call))
        answered, seconds, finished = octave.interrupt(call)
        check(answered and not finished and seconds < ANSWER_SECONDS,
              "%s: answered after %.2f s, %s" % (call, seconds,
                                                 "finished" if finished else
                                                 ("nothing assigned" if answered else "assigned")))
        same, _, _ = octave.ask("isequaln (%s, before%d)" % (check_call, k), 60)
        check(same == "1", "%s afterwards: %s" % (check_call, "unchanged" if same == "1" else "changed"))

    return passed, failed


if __name__ == "__main__":
    sys.exit(main())
