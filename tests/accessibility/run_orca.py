# SPDX-License-Identifier: MIT
"""Starts Orca for one private session: its settings from the folder given,
its whole debug log written line by line to the file given.

/usr/bin/orca refuses to start beside any other Orca of the same user, and
with --replace kills them all, the user's own desktop screen reader
included; this starts Orca's main loop directly and leaves the rest alone.

    python3 run_orca.py SETTINGS_DIR DEBUG_LOG
"""

import sys

import orca.debug as debug

prefs, log = sys.argv[1], sys.argv[2]
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log, "w", buffering=1)

from orca import orca  # noqa: E402

manager = orca.getSettingsManager()
manager.activate(prefs, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
