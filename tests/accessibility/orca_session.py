# SPDX-License-Identifier: MIT
"""A private desktop session with the real screen reader: Xvfb, a D-Bus
session bus, the AT-SPI bus with accessibility on, speech-dispatcher with
espeak-ng into ALSA's null device, openbox and Orca with its debug log.
What Orca says is read back from the log's "SPEECH OUTPUT:" lines."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\[?\{", re.DOTALL)

# Orca reads this from its settings folder at start: braille, which has no
# display here, stays off.
CUSTOMIZATIONS = """
import orca.settings
orca.settings.enableBraille = False
orca.settings.enableBrailleMonitor = False
"""


class SessionError(RuntimeError):
    pass


def _orca_python():
    """The interpreter Orca is installed for (the one on its #! line)."""
    orca = shutil.which("orca")
    if not orca:
        raise SessionError("Orca is not installed (scripts/install-deps.sh --screen-reader)")
    with open(orca) as f:
        line = f.readline()
    return line[2:].split()[0] if line.startswith("#!") else "python3"


def _wait_for(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if predicate():
            return
        time.sleep(0.05)
    raise SessionError("timed out waiting for " + what)


class OrcaSession:
    def __init__(self, keep=False):
        self.root = tempfile.mkdtemp(prefix="sq-orca-")
        self.keep = keep
        self.procs = []
        self.env = {}
        self.log = os.path.join(self.root, "orca.log")
        self._offset = 0

    # --- set-up -----------------------------------------------------------
    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def _spawn(self, argv, name, env=None):
        out = open(os.path.join(self.root, name + ".out"), "wb")
        proc = subprocess.Popen(argv, env=env or self.env, stdout=out, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, start_new_session=True)
        self.procs.append(proc)
        return proc

    def _start(self):
        home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "run")
        for folder in (home, runtime):
            os.makedirs(folder, mode=0o700)
        base = {k: v for k, v in os.environ.items()
                if k in ("PATH", "LANG", "LC_ALL", "TZ", "LD_LIBRARY_PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS")}
        base.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                    XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
                    TMPDIR=self.root, NO_AT_BRIDGE="0", GTK_MODULES="")
        base.setdefault("LANG", "C.UTF-8")

        # The X server names its own free display.
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp", "-noreset"], env=base, pass_fds=(write_fd,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.procs.append(xvfb)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise SessionError("Xvfb did not start")
        base["DISPLAY"] = ":" + display

        read_fd, write_fd = os.pipe()
        dbus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                 "--print-address=%d" % write_fd], env=base, pass_fds=(write_fd,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.procs.append(dbus)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            base["DBUS_SESSION_BUS_ADDRESS"] = pipe.readline().strip()
        self.env = base
        # The AT-SPI bus in our own process group, so that it ends with us.
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "atspi")
        _wait_for(lambda: subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                          "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                          "string:org.a11y.Bus"], env=base, capture_output=True,
                                         text=True).stdout.strip().endswith("true"), 20, "the AT-SPI bus")

        # Accessibility on: the bus launcher comes up by D-Bus activation.
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                        "variant:boolean:true"], env=base, check=True, capture_output=True, timeout=20)

        speechd = os.path.join(self.root, "speechd")
        shutil.copytree("/etc/speech-dispatcher", speechd)
        with open(os.path.join(speechd, "speechd.conf"), "a") as conf:
            conf.write('\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\n'
                       'DisableAutoSpawn\n')
        os.makedirs(os.path.join(runtime, "speech-dispatcher"), exist_ok=True)
        self._spawn(["speech-dispatcher", "-s", "-t", "0", "-C", speechd, "-L", self.root,
                     "-S", os.path.join(runtime, "speech-dispatcher", "speechd.sock")], "speechd")
        _wait_for(lambda: os.path.exists(os.path.join(runtime, "speech-dispatcher", "speechd.sock")), 20,
                  "speech-dispatcher")

        self._spawn(["openbox", "--sm-disable"], "openbox")
        time.sleep(0.3)

        prefs = os.path.join(self.root, "orca")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
            f.write(CUSTOMIZATIONS)
        self._spawn([_orca_python(), os.path.join(os.path.dirname(os.path.abspath(__file__)), "run_orca.py"),
                     prefs, self.log], "orca")
        _wait_for(lambda: os.path.exists(self.log) and "SPEECH OUTPUT" in self._read_all(), 40,
                  "Orca to speak")
        time.sleep(0.5)
        self.settle()

    def _read_all(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    # --- driving ----------------------------------------------------------
    def start_program(self, argv, extra_env=None):
        env = dict(self.env)
        env.update(QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.update(extra_env or {})
        return self._spawn(argv, "program", env=env)

    def key(self, *keys, delay=None):
        """Types each key (xdotool key names, "ctrl+c" for a chord) and waits
        for Orca to finish speaking; returns what it said."""
        self.settle()
        for k in keys:
            self.press(k)
        return self.spoken(quiet=delay or 0.6)

    def press(self, k):
        *modifiers, main = k.split("+") if len(k) > 1 else [k]
        # Orca and Qt's bridge each take a key event in turn; a chord sent in
        # one go can reach the program with its modifier already up.
        for m in modifiers:
            subprocess.run(["xdotool", "keydown", m], env=self.env, check=True)
            time.sleep(0.08)
        subprocess.run(["xdotool", "key", main], env=self.env, check=True)
        for m in reversed(modifiers):
            time.sleep(0.08)
            subprocess.run(["xdotool", "keyup", m], env=self.env, check=True)
        time.sleep(0.12)

    def type_text(self, text):
        self.settle()
        subprocess.run(["xdotool", "type", "--delay", "80", text], env=self.env, check=True)
        return self.spoken()

    def settle(self):
        """Forgets everything said so far."""
        self.spoken(quiet=0.3, timeout=3)

    def spoken(self, quiet=0.8, timeout=8):
        """The speech since the last call, once the log has been quiet for
        `quiet` seconds."""
        deadline = time.monotonic() + timeout
        last_size, last_change = -1, time.monotonic()
        while time.monotonic() < deadline:
            size = os.path.getsize(self.log)
            if size != last_size:
                last_size, last_change = size, time.monotonic()
            elif time.monotonic() - last_change >= quiet:
                break
            time.sleep(0.05)
        with open(self.log, "rb") as f:
            f.seek(self._offset)
            chunk = f.read().decode("utf-8", errors="replace")
            self._offset = f.tell()
        return [m.group(1) for m in SPEECH.finditer(chunk)]

    def wait_spoken(self, needle, timeout=20):
        """Waits until Orca says something containing `needle`; returns all it said meanwhile."""
        said = []
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            said += self.spoken(quiet=0.3, timeout=1)
            if any(needle in s for s in said):
                return said
        raise SessionError("Orca never said %r; it said %r" % (needle, said))

    # --- tear-down --------------------------------------------------------
    def close(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for proc in reversed(self.procs):
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
        if not self.keep:
            shutil.rmtree(self.root, ignore_errors=True)
