#!/usr/bin/python3
"""Channel lists traded with the real CHIRP, through CHIRP's own generic CSV driver.

Run by ctest with Debian's python3, which sees the chirp package:
    chirp_trade_test.py VARNMRY FIXTURES_DIR

CHIRP is driven headless: the CSV driver and the driver directory need no display.

Debian 12's CHIRP (20221106) opens every CSV file with open(name, "rU"), a mode that
Python 3.11 no longer accepts, so as shipped it cannot open any CSV file, not even one
it wrote itself. Reading goes through CHIRP's own detection and parser all the same;
only that one mode letter is dropped ("rU" meant plain text mode with universal line
ends, which "r" is in Python 3).
"""

import builtins
import io
import logging
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

try:
    from chirp import chirp_common, directory
    from chirp.drivers import generic_csv
except ImportError as e:
    sys.exit("chirp_trade_test: CHIRP's modules are missing (%s); scripts/install-deps "
             "installs Debian's chirp package for /usr/bin/python3" % e)

VARNMRY = None
FIXTURES = None


def _open_without_u(file, mode="r", *args, **kwargs):
    return builtins.open(file, mode.replace("U", ""), *args, **kwargs)


def _python_takes_rU():
    try:
        with builtins.open(os.devnull, "rU"):
            return True
    except ValueError:
        return False


if not _python_takes_rU():
    generic_csv.open = _open_without_u

# As CHIRP's own program does before opening a file: every driver registered, so that
# detection picks among all of them. A few drivers of this CHIRP fail to import and say
# so on standard output; that is CHIRP's own noise.
with redirect_stdout(io.StringIO()):
    directory.safe_import_drivers()


class CapturedLog(logging.Handler):
    """Everything CHIRP logs at warning level or above while a file is opened."""

    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append("%s: %s" % (record.name, record.getMessage()))

    def __enter__(self):
        root = logging.getLogger()
        self._level = root.level
        root.setLevel(logging.DEBUG)
        root.addHandler(self)
        return self

    def __exit__(self, *exc):
        root = logging.getLogger()
        root.removeHandler(self)
        root.setLevel(self._level)


def open_in_chirp(path):
    """The radio CHIRP makes of a file, and what it logged making it."""
    with CapturedLog() as log:
        radio = directory.get_radio_by_image(path)
    return radio, log.messages


# One line of `varnmry show`: number, lockout mark, frequency as MHz.kHz.10Hz, mode.
SHOW_LINE = re.compile(
    r"^(?P<number>\d\d) (?P<lock>[ .]) +"
    r"(?:(?P<empty>empty)|(?P<mhz>\d+)\.(?P<khz>\d{3})\.(?P<tens>\d{2}) (?P<mode>\S+))$")


def parse_show(text):
    """{number: (hertz, mode, locked_out)} for the filled channels; all 40 lines read."""
    lines = text.splitlines()
    assert len(lines) == 40, "show printed %d lines:\n%s" % (len(lines), text)
    channels = {}
    for n, line in enumerate(lines):
        m = SHOW_LINE.match(line)
        assert m, "show line not understood: %r" % line
        assert int(m["number"]) == n, line
        if m["empty"]:
            continue
        hertz = int(m["mhz"]) * 1_000_000 + int(m["khz"]) * 1000 + int(m["tens"]) * 10
        channels[n] = (hertz, m["mode"], m["lock"] == ".")
    return channels


class Folder(unittest.TestCase):
    """A temporary working folder where varnmry runs."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="varnmry-chirp-")
        self.addCleanup(shutil.rmtree, self.folder)

    def path(self, name):
        return os.path.join(self.folder, name)

    def varnmry(self, *args):
        return subprocess.run([VARNMRY, *args], cwd=self.folder, capture_output=True,
                              text=True, timeout=60)

    def varnmry_ok(self, *args):
        done = self.varnmry(*args)
        self.assertEqual(done.returncode, 0,
                         "varnmry %s: %s%s" % (" ".join(args), done.stdout, done.stderr))
        return done.stdout

    def read_bytes(self, name):
        with builtins.open(self.path(name), "rb") as f:
            return f.read()


def fixture_memory_files():
    folder = os.path.join(FIXTURES, "installed")
    return sorted(n for n in os.listdir(folder) if n.upper().endswith(".MRY"))


class ExportOpensInChirp(Folder):
    """What varnmry exports, CHIRP opens as its generic CSV with the same channels."""

    def test_fixture_files(self):
        names = fixture_memory_files()
        self.assertTrue(names, "no memory files among the fixtures")
        for name in names:
            with self.subTest(file=name):
                shutil.copy(os.path.join(FIXTURES, "installed", name), self.path(name))
                stem = os.path.splitext(name)[0]
                shown = parse_show(self.varnmry_ok("show", stem))
                self.assertTrue(shown, "%s has no filled channel to compare" % name)
                self.varnmry_ok("export", stem, "-o", stem + ".csv")

                radio, log = open_in_chirp(self.path(stem + ".csv"))
                self.assertIs(type(radio), generic_csv.CSVRadio)
                self.assertEqual(log, [])
                self.assertEqual(radio.errors, [])

                seen = {}
                for mem in radio.get_memories():
                    if mem.empty:
                        continue
                    seen[mem.number] = (mem.freq, mem.mode, mem.skip == "S")
                    # Nothing the radio lacks: simplex, no tone, no name.
                    self.assertEqual((mem.duplex, mem.tmode, mem.name), ("", "", ""),
                                     "location %d" % mem.number)
                    self.assertIn(mem.skip, ("", "S"), "location %d" % mem.number)
                self.assertEqual(seen, shown)

    def test_saved_again_by_chirp_imports_to_the_same_bytes(self):
        for name in fixture_memory_files():
            with self.subTest(file=name):
                original = os.path.join(FIXTURES, "installed", name)
                shutil.copy(original, self.path(name))
                stem = os.path.splitext(name)[0]
                self.varnmry_ok("export", stem, "-o", "ours.csv")
                radio, _ = open_in_chirp(self.path("ours.csv"))
                radio.save(self.path("chirps.csv"))
                self.varnmry_ok("import", "chirps.csv", "BACK")
                with builtins.open(original, "rb") as f:
                    self.assertEqual(self.read_bytes("BACK.MRY"), f.read())


def chirp_memory(number, mhz, mode, skip="", name="", comment=""):
    mem = chirp_common.Memory()
    mem.number = number
    mem.freq = chirp_common.parse_freq(mhz)
    mem.mode = mode
    mem.skip = skip
    mem.name = name
    mem.comment = comment
    return mem


def chirp_list(memories):
    """A list as CHIRP makes a new one (its default row in location 0 included)."""
    radio = generic_csv.CSVRadio(None)
    for mem in memories:
        radio.set_memory(mem)
    return radio


class ChirpListImports(Folder):
    """A list CHIRP wrote imports into the radio's channels."""

    def save(self, radio, name="chirp.csv"):
        radio.save(self.path(name))
        return name

    def test_list_written_by_chirp(self):
        unset = chirp_common.Memory()      # a slot given a row but no frequency
        unset.number = 30
        radio = chirp_list([
            chirp_memory(0, "1.840000", "CW"),
            chirp_memory(1, "3.580500", "RTTY"),
            chirp_memory(2, "7.030000", "CWR", skip="S"),
            chirp_memory(3, "0.030000", "AM"),
            chirp_memory(5, "29.600000", "NFM"),
            chirp_memory(7, "10.000000", "NAM"),
            chirp_memory(9, "14.070500", "USB", name="Net, evening", comment='says "73"'),
            chirp_memory(12, "21.300000", "LSB", skip="P"),
            chirp_memory(20, "14.080000", "FSK"),
            chirp_memory(21, "28.400000", "FM"),
            chirp_memory(22, "7.200000", "AM", skip="S"),
            unset,
            chirp_memory(39, "29.999990", "USB"),
        ])
        csv_name = self.save(radio)
        text = self.read_bytes(csv_name).decode("ascii")
        self.assertIn('"Net, evening"', text)            # CHIRP quoted it
        self.assertIn("\n30,,0.000000,", text)           # and wrote the unset slot
        self.assertEqual(text.count("\n"), 1 + 13)       # no rows for empty slots

        self.varnmry_ok("import", csv_name, "TRADED")
        self.assertEqual(len(self.read_bytes("TRADED.MRY")), 680)
        self.assertEqual(parse_show(self.varnmry_ok("show", "TRADED")), {
            0: (1_840_000, "CW", False),
            1: (3_580_500, "FSK", False),
            2: (7_030_000, "CW", True),
            3: (30_000, "AM", False),
            5: (29_600_000, "FM", False),
            7: (10_000_000, "AM", False),
            9: (14_070_500, "USB", False),
            12: (21_300_000, "LSB", False),
            20: (14_080_000, "FSK", False),
            21: (28_400_000, "FM", False),
            22: (7_200_000, "AM", True),
            39: (29_999_990, "USB", False),
        })

    def test_refused_rows_written_by_chirp(self):
        # A new CHIRP list starts with 146.010 MHz FM in location 0; left there, it is
        # refused like any channel the radio cannot hold.
        cases = [
            ("new list's default row", [], "line 2, column 3: frequency 146.010000 MHz"),
            ("finer than 10 Hz", [chirp_memory(0, "14.070005", "USB")],
             'line 2, column 3: frequency "14.070005" is finer'),
            ("below the range", [chirp_memory(0, "0.029990", "AM")],
             "line 2, column 3: frequency 0.029990 MHz is out of the radio's range"),
            ("location over 39", [chirp_memory(0, "7.0", "CW"), chirp_memory(40, "7.1", "CW")],
             "line 3, column 1: location 40 is over 39"),
            ("mode the radio lacks", [chirp_memory(0, "7.0", "CW"), chirp_memory(4, "7.1", "WFM")],
             'line 3, column 11: unknown mode "WFM"'),
            ("reversed FSK", [chirp_memory(0, "14.08", "FSKR")],
             'line 2, column 11: unknown mode "FSKR"'),
        ]
        for label, memories, message in cases:
            with self.subTest(label):
                csv_name = self.save(chirp_list(memories), label.replace(" ", "-") + ".csv")
                done = self.varnmry("import", csv_name, "REFUSED")
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertIn("%s, %s" % (csv_name, message), done.stderr)
                self.assertFalse(os.path.exists(self.path("REFUSED.MRY")))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: chirp_trade_test.py VARNMRY FIXTURES_DIR")
    VARNMRY = os.path.abspath(sys.argv[1])
    FIXTURES = os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
