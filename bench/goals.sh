#!/usr/bin/env bash
# Runs every benchmark behind the goals of the screen saves, the roll-over's
# Replace and the imports, several processes at once, and prints one table:
# measure, goal, figure, met. It builds nothing: give it a Release build
# folder whose bench targets are built.
#
#   bench/goals.sh BUILD [-j N] [-r N] [-o OUT] [--small]
#   bench/goals.sh --table OUT
#
# -j: processes at once (default and at most 10). -r: runs of each count
# in instructions, whose median is the figure (default 3). -o: where the
# profiles, the benchmarks' output and the table go (default a new folder
# under /dev/shm). --small: 10,000 rows wherever a goal names more (the
# roll-over and the recipient's save at 10,000 and 1,000 held), to try the
# script. --table: the table of an earlier run's folder again, nothing run.
#
# Instructions are callgrind's (stable under load, but one count moves by
# a percent or more between runs of an enciphered file: each is the median
# of -r runs); peaks are the running program's under an X server of the
# script's own (Xvfb 1024x768 and openbox; offscreen where there is none,
# and the figure says so); a CPU ratio is the median of its pairs (five;
# three of a held road at the peaks' size), each pair's processes run at
# the same moment so they share the machine's load.
set -euo pipefail

usage() { sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
BUILD="" JOBS=10 REPEATS=3 OUT="" SMALL=0 TABLE=""
while (($#)); do
  case "$1" in
    --table) TABLE="$2"; shift 2 ;;
    -j) JOBS="$2"; shift 2 ;;
    -r) REPEATS="$2"; shift 2 ;;
    -o) OUT="$2"; shift 2 ;;
    --small) SMALL=1; shift ;;
    -h|--help) usage ;;
    *) [[ -z "$BUILD" ]] || usage; BUILD="$1"; shift ;;
  esac
done

# The table of the figures in OUT, from the sizes the run wrote there.
table() {
  # shellcheck disable=SC1091
  # The run's own arrays give way to the sizes as texts the table reads.
  (unset SAVES HELD IMPORTS HELDPAIRS && set -a && . "$1/sizes" && python3 - "$1") <<'PY' | tee "$1/goals.md"
import glob, json, os, re, statistics, subprocess, sys

out = sys.argv[1]
saves = [int(x) for x in os.environ["SAVES"].split()]
held = [int(x) for x in os.environ["HELD"].split()]
imports = [int(x) for x in os.environ["IMPORTS"].split()]
env = {k: int(os.environ[k]) for k in ("REFUSED", "PEAK", "PAIR", "ROLL", "OTHERS", "REPEATS", "MASTER", "W3")}
repeats = env["REPEATS"]
# The CPU pairs run of each (three in a run before they were counted here).
pairs_run = range(1, int(os.environ.get("PAIRS", 3)) + 1)
held_pairs = dict(zip(held, (int(k) for k in os.environ.get("HELDPAIRS", "").split()))) or {n: 3 for n in held}
platform = open(f"{out}/platform").read().strip()
rows = []

def size(n):
    return f"{n:,}"

def bench(name):
    """The benchmark's result, or its error."""
    try:
        b = json.load(open(f"{out}/json/{name}.json"))["benchmarks"][0]
    except (OSError, ValueError, IndexError, KeyError):
        return None, "no result (see log/%s.log)" % name
    if b.get("error_occurred"):
        return None, "failed: " + b.get("error_message", "")
    return b, None

def annotate(path):
    return subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", path],
                          capture_output=True, text=True).stdout

def inclusive(text, function):
    for line in text.splitlines():
        m = re.match(r"\s*([\d,]+) \(\s*[\d.]+%\)\s+\S*?:(?:\(anonymous namespace\)::)?" + re.escape(function) + r"\(",
                     line)
        if m:
            return int(m.group(1).replace(",", ""))
    return 0

def totals(path):
    for line in open(path):
        if line.startswith("totals:") or line.startswith("summary:"):
            return int(line.split()[1])
    return None

def counted_once(name, *functions):
    """Instructions inside the toggles, or inside each function named."""
    b, err = bench(name)
    if err:
        return None, err
    path = f"{out}/cg/{name}.out"
    if not os.path.exists(path):
        return None, "no profile"
    if not functions:
        return totals(path), None
    text = annotate(path)
    return [inclusive(text, f) for f in functions], None

def import_rows_once(name, function="imports::ImportReturnRows"):
    """The function's instructions (ImportReturnRows': the last import's) in the last profile dumped."""
    b, err = bench(name)
    if err:
        return None, err
    parts = sorted(glob.glob(f"{out}/cg/{name}.out.*"), key=lambda p: int(p.rsplit(".", 1)[1]))
    if not parts:
        return None, "no profile"
    n = inclusive(annotate(parts[-1]), function)
    return (n or None), (None if n else "no count")

class Count(float):
    """A count, the median of the runs that gave one, and how far they lay apart."""
    spread = 0.0
    runs = 1

def median_count(values):
    c = Count(statistics.median(values))
    c.spread = (max(values) - min(values)) / c if c else 0.0
    c.runs = len(values)
    return c

def repeated(once, name, *args):
    """The median of each count over the run's repeats of the benchmark (name.1, name.2, ...)."""
    got = [once(f"{name}.{k}", *args) for k in range(1, repeats + 1)]
    good = [c for c, e in got if c and (not isinstance(c, list) or all(c))]
    if not good:
        return None, next((e for c, e in got if e), "no count")
    if isinstance(good[0], list):
        return [median_count([g[i] for g in good]) for i in range(len(good[0]))], None
    return median_count(good), None

def counted(name, *functions):
    return repeated(counted_once, name, *functions)

def import_rows(name, function="imports::ImportReturnRows"):
    return repeated(import_rows_once, name, function)

def summed(*counts):
    """The sum of counts (value, err), its spread the widest of theirs."""
    for c, e in counts:
        if e or not c:
            return None, e or "no count"
    total = Count(sum(c for c, e in counts))
    total.spread = max(getattr(c, "spread", 0.0) for c, e in counts)
    total.runs = min(getattr(c, "runs", 1) for c, e in counts)
    return total, None

def row(measure, goal, figure, met):
    rows.append((measure, goal, figure, met))

def ratio_row(measure, goal, limit, a, b, digits=3):
    """A ratio of two counts; limit None: a figure beside the goals, none to meet."""
    (x, ex), (y, ey) = a, b
    if ex or ey or not x or not y:
        row(measure, goal, ex or ey or "no count", "—")
        return None
    r = x / y
    figure = f"{r:.{digits}f}×"
    runs = min(getattr(x, "runs", 1), getattr(y, "runs", 1))
    if runs > 1:
        figure += f" (median of {runs}; runs within ±{max(x.spread, y.spread) * 50:.1f} %)"
    row(measure, goal, figure, "" if limit is None else "yes" if r <= limit else "no")
    return r

def cpu_pairs_row(measure, goal, limit, pairs):
    """The median of paired CPU ratios; pairs: (path's seconds, floor's seconds) or None each; limit None:
    a figure beside the goals, none to meet."""
    ratios = [a / b for a, b in (p for p in pairs if p) if a is not None and b]
    if not ratios:
        row(measure, goal, "no pair completed", "—")
        return None
    r = statistics.median(ratios)
    row(measure, goal, f"{r:.3f}× ({', '.join(f'{p:.3f}' for p in ratios)})",
        "" if limit is None else "yes" if r <= limit else "no")
    return r

def counter(name, key):
    b, err = bench(name)
    return None if err else b.get(key)

def median_counter(names, key):
    got = [v for v in (counter(n, key) for n in names) if v is not None]
    return statistics.median(got) if got else None

# The payer screen's saves.
kinds = {"0-0": "renamed, W-2s", "0-1": "renamed, 1099-MISCs", "0-2": "renamed, mixed returns",
         "0-3": "renamed, unfinished 1099-MISCs", "2-0": "EIN to SSN, W-2s", "2-2": "EIN to SSN, mixed returns"}
big = saves[-1]
for k, what in kinds.items():
    whole = {}
    for n in saves:
        c, err = counted(f"save-{k}-{n}", "TimedJudgement", "TimedWrite")
        if err or not c[1]:
            whole[n] = None
            row(f"payer screen save, {what}, {size(n)}: whole ÷ write alone", "≤ 1.5×", err or "no count", "—")
            continue
        whole[n] = c[0] + c[1]
        r = whole[n] / c[1]
        row(f"payer screen save, {what}, {size(n)}: whole ÷ write alone", "≤ 1.5×", f"{r:.3f}×",
            "yes" if r <= 1.5 else "no")
    if len(saves) > 1:
        a, b = whole.get(saves[-1]), whole.get(saves[0])
        if a and b:
            g = a / b
            row(f"payer screen save, {what}: growth {size(saves[0])} to {size(saves[-1])}", "≤ 11× per 10×",
                f"{g:.2f}×", "yes" if g <= 11 else "no")
        else:
            row(f"payer screen save, {what}: growth", "≤ 11× per 10×", "no count", "—")
    (j, ej), (w, ew) = bench(f"savepeak-{k}-1"), bench(f"savepeak-{k}-0")
    if ej or ew:
        row(f"payer screen save, {what}, {size(big)}: peak above the write alone", "≤ 32 MB", ej or ew, "—")
    else:
        d = j["peak_hwm_mb"] - w["peak_hwm_mb"]
        row(f"payer screen save, {what}, {size(big)}: peak above the write alone", "≤ 32 MB", f"{d:+.1f} MB",
            "yes" if d <= 32 else "no")

# The roll-over's Replace and a recipient's save.
ratio_row(f"roll-over Replace of 10,000 into {size(env['ROLL'])} held ÷ into an empty payer (instructions)", "≤ 1.5×",
          1.5, counted(f"roll-{env['ROLL']}"), counted("roll-0"))
ratio_row(f"recipient's save beside {size(env['OTHERS'])} others ÷ beside 1 (instructions)", "≤ 1.1×", 1.1,
          counted(f"beside-{env['OTHERS']}"), counted("beside-1"))

# The imports beside their floors.
for code, what in (("w2", "W-2"), ("misc", "1099-MISC")):
    for n in imports:
        ratio_row(f"{what} import, {size(n)}, ÷ its floor (instructions)", "≤ 1.3×", 1.3,
                  counted(f"import-{code}-{n}"), counted(f"floor-{code}-{n}"))

# The W-3 rebuild of a W-2 save: CPU (the median of three runs) or the last
# release's instructions, whichever the machine allows to show.
W3 = size(env["W3"])
cpu = median_counter([f"w3cpu-{k}" for k in (1, 2, 3)], "cpu_time")
def per_rebuild_once(name):
    c, err = counted_once(name)
    b, _ = bench(name)
    return (c / b["iterations"], None) if not err and b and b.get("iterations") else (None, err or "no count")
c, err = repeated(per_rebuild_once, f"w3-{env['W3']}")
met = (cpu is not None and cpu <= 190) or (not err and c <= 2267e6)
row(f"W-3 rebuild of a W-2 save, {W3} W-2s: CPU (median of three), instructions",
    "≤ 190 ms, or ≤ 2,267 M instructions",
    f"{'no run' if cpu is None else f'{cpu:.0f} ms'}; {err or f'{c / 1e6:,.0f} M'}",
    "yes" if met else "no" if cpu is not None or not err else "—")

# Manage Payers & Recipients over its recipients, under X, and a
# recipient's save from it beside the save alone.
M = size(env["MASTER"])
where = "under X" if platform == "xcb" else "offscreen"
for key, what in (("list_hwm_mb", "the payer chosen, his list shown"), ("peak_hwm_mb", "through a recipient's save")):
    v = median_counter([f"mastercpu-1-{k}" for k in pairs_run], key)
    row(f"Manage Payers & Recipients, {M} recipients, {what}: peak ({where})", "≤ 100 MB",
        "no run" if v is None else f"{v:.1f} MB", "—" if v is None else "yes" if v <= 100 else "no")
ratio_row(f"Manage Payers & Recipients, {M} recipients: a recipient's save from it ÷ the save alone (instructions)",
          "≤ 1.5×", 1.5, counted(f"master-1-{env['MASTER']}"), counted(f"master-0-{env['MASTER']}"))
cpu_pairs_row(f"Manage Payers & Recipients, {M} recipients: a recipient's save from it ÷ the save alone "
              "(CPU, median of pairs)", "≤ 1.5×", 1.5,
              [(counter(f"mastercpu-1-{k}", "save_cpu_s"), counter(f"mastercpu-0-{k}", "save_cpu_s")) for k in pairs_run])

# The running program's peaks.
def peak_row(measure, name, counter="import_hwm_mb"):
    b, err = bench(name)
    where = "under X" if platform == "xcb" else "offscreen"
    if err:
        row(f"{measure} ({where})", "≤ 100 MB", err, "—")
    else:
        v = b[counter]
        row(f"{measure} ({where})", "≤ 100 MB", f"{v:.1f} MB", "yes" if v <= 100 else "no")

R = size(env["REFUSED"])
peak_row(f"program, {R} W-2 rows each refused, .xlsx: peak", "refused-0")
peak_row(f"program, {R} W-2 rows each refused, text: peak", "refused-1")
peak_row(f"program, {R} W-2 rows, amounts quoted, text read with {{none}}: peak", "refused-2")
P = size(env["PEAK"])
for name, what in (("xlsx", "W-2 .xlsx"), ("text", "W-2 text"), ("onerefused", "W-2 .xlsx, one row refused"),
                   ("overwrite", "W-2 rows again, Overwrite"), ("add", "W-2 Add beside one held W-2"),
                   ("w2again", "W-2 rows added again over the same W-2s"),
                   ("misc0", "1099-MISC into an empty payer"), ("misc2", "1099-MISC over the same people's W-2s"),
                   ("misc3", "1099-MISC over the same people's W-2s, none moved"), ("ods", "W-2 .ods")):
    if name == "ods" and not os.path.exists(f"{out}/json/peak-ods.json"):
        row(f"program, {P} rows, {what}: peak", "≤ 100 MB", "not run (no soffice to make the .ods)", "—")
        continue
    # A held road's peak is the median of its CPU pairs' at that size.
    pairs = {"w2again": "w2again", "misc0": "misc2", "misc2": "misc2", "misc3": "misc3", "overwrite": "overwrite"}
    if name in pairs:
        v = median_counter([f"hcpu-{pairs[name]}-{env['PEAK']}-{k}{'-floor' if name == 'misc0' else ''}"
                            for k in range(1, held_pairs[env['PEAK']] + 1)], "import_hwm_mb")
        row(f"program, {P} rows, {what}: peak, median of three ({where})", "≤ 100 MB",
            "no run" if v is None else f"{v:.1f} MB", "—" if v is None else "yes" if v <= 100 else "no")
        continue
    peak_row(f"program, {P} rows, {what}: peak", f"peak-{name}")

# The CPU pairs.
for a, b, what, limit in (("one", "none", "one refused row ÷ none", 1.1), ("text", "xlsx", "text ÷ .xlsx", 1.3),
                          ("allrefused", "passing", "every row refused ÷ the same rows passing", 1.3)):
    cpu_pairs_row(f"program, W-2 import of {size(env['PAIR'])} rows, {what} (CPU, median of pairs)", f"≤ {limit}×",
                  limit, [(counter(f"pair-{a}-{k}", "import_cpu_s"), counter(f"pair-{b}-{k}", "import_cpu_s"))
                          for k in pairs_run])

# The user's file through imports whose every row is refused: the first
# grows it by its error list alone (no free pages left behind), a second
# over what the first left leaves it its size.
b, err = bench("refused-0")
if err:
    row(f"program, {R} W-2 rows each refused, into an empty payer: free pages left in the file", "≤ 1 % of it", err, "—")
else:
    free, after = b["free_after_mb"], b["file_after_mb"]
    row(f"program, {R} W-2 rows each refused, into an empty payer: free pages left in the file", "≤ 1 % of it",
        f"{free / after * 100:.1f} % ({b['file_before_mb']:.1f} → {after:.1f} MB, {free:.2f} MB free; the rest is "
        f"the error list)", "yes" if free <= after / 100 else "no")
b, err = bench("refused-3")
if err:
    row(f"program, {R} W-2 rows each refused, imported again: the file after ÷ before", "≤ 1.01×", err, "—")
else:
    r = b["file_after_mb"] / b["file_first_mb"]
    row(f"program, {R} W-2 rows each refused, imported again: the file after ÷ before", "≤ 1.01×",
        f"{r:.3f}× ({b['file_first_mb']:.1f} → {b['file_after_mb']:.1f} MB)", "yes" if r <= 1.01 else "no")

# The start to the main window and a Restore, at the fixture's size beside
# the empty file: CPU of the window's thread (pairs), instructions.
S = size(env["PAIR"])
for name, what, key in (("start", "start to the main window", "start_cpu_s"),
                        ("restore", "Restore of a backup", "restore_cpu_s")):
    cpu_pairs_row(f"program, {what}, {S} payees ÷ the empty file (CPU of the window's thread, median of pairs)",
                  "≤ 2×", 2, [(counter(f"{name}cpu-{env['PAIR']}-{k}", key), counter(f"{name}cpu-0-{k}", key))
                              for k in pairs_run])
    a, b = counted(f"{name}-{env['PAIR']}"), counted(f"{name}-0")
    ratio_row(f"program, {what}, {S} payees ÷ the empty file (instructions)", "≤ 2×", 2, a, b)
    for n, c in ((env["PAIR"], a), (0, b)):
        row(f"program, {what}, {size(n)} payees (instructions)", "", c[1] or f"{c[0] / 1e6:,.0f} M", "")
    if name == "start" and env["PAIR"] == 100000:
        # Beside the last release's start on the same 28.4 MB file: 1,600 M
        # instructions, counted on this machine when the goal was set (that
        # build is not here to count again).
        measure = f"program, {what}, {S} payees ÷ the last release's 1,600 M (instructions)"
        if a[1] or not a[0]:
            row(measure, "≤ 1.2×", a[1] or "no count", "—")
        else:
            row(measure, "≤ 1.2×", f"{a[0] / 1600e6:.3f}×", "yes" if a[0] <= 1.2 * 1600e6 else "no")
# The Restore beside the floor of its one whole check, which no backup
# skips: the empty backup's Restore plus the engine's whole check of the
# same backup alone (plain sqlite3 calls, its key derived before the count,
# the 64 MB cache), counted in the same run.
empty, alone = counted("restore-0"), counted(f"restorecheck-{env['PAIR']}")
ratio_row(f"program, Restore of a backup, {S} payees ÷ (the empty file + the engine's whole check of the backup "
          "alone) (instructions)", "", None, counted(f"restore-{env['PAIR']}"), summed(empty, alone))
row(f"program, the engine's whole check of a backup of {S} payees alone (instructions)", "",
    alone[1] or f"{alone[0] / 1e6:,.0f} M", "")

# The running program's held roads, each beside its floor: the same import
# into an empty payer, and where one recipient in ten moves, that and the
# moved recipients' rewrite alone (their PERSON rows and their W-2s'
# address columns by rowid), all measured in this run. Instructions (the
# median of the repeats), CPU (the median of three pairs, the road and its
# floor run at the same moment, under X) and the peaks of those pairs.
roads = (("misc2", "misc0", "1099-MISC over the same people's W-2s, one in ten moved", True),
         ("misc3", "misc0", "1099-MISC over the same people's W-2s, none moved", False),
         ("w2again", "w2empty", "W-2 rows added again", False),
         ("overwrite", "w2empty", "W-2 rows again, Overwrite", False))
floor_words = {True: "÷ its floor (empty payer + the moved recipients' rewrite alone)", False: "÷ into an empty payer"}
for road, floor, what, moved in roads:
    ratios, peaks = [], {}
    for n in held:
        base = import_rows(f"held-{floor}-{n}")
        if moved:
            ratio_row(f"program, {what}, {size(n)} ÷ into an empty payer (instructions)", "", None,
                      import_rows(f"held-{road}-{n}"), base)
            base = summed(base, import_rows(f"held-rewrite-{n}", "MovedRewriteAlone"))
        ratios.append(ratio_row(f"program, {what}, {size(n)} {floor_words[moved]} (instructions)", "≤ 1.1×", 1.1,
                                import_rows(f"held-{road}-{n}"), base))
        if road == "overwrite":
            # Beside its own floor: the same rows into an empty payer and
            # the emptying of the W-2s they replace alone, no goal.
            ratio_row(f"program, {what}, {size(n)} ÷ (into an empty payer + the emptying alone) (instructions)", "",
                      None, import_rows(f"held-{road}-{n}"),
                      summed(base, import_rows(f"held-emptying-{n}", "EmptyingAlone")))
        pairs = []
        runs = range(1, held_pairs[n] + 1)
        for k in runs:
            x, y = counter(f"hcpu-{road}-{n}-{k}", "import_cpu_s"), counter(f"hcpu-{road}-{n}-{k}-floor", "import_cpu_s")
            if moved and y is not None:
                w = counter(f"hcpu-{road}-{n}-{k}-rewrite", "rewrite_cpu_s")
                y = None if w is None else y + w
            pairs.append((x, y) if x is not None and y is not None else None)
        cpu_pairs_row(f"program, {what}, {size(n)} {floor_words[moved]} (CPU, median of pairs)", "≤ 1.1×", 1.1, pairs)
        if road == "overwrite":
            # The same beside its own floor: the emptying alone, run at the
            # same moment as the road and the empty payer's import.
            both = []
            for k, pair in zip(runs, pairs):
                e = counter(f"hcpu-{road}-{n}-{k}-emptying", "emptying_cpu_s")
                both.append(None if pair is None or e is None else (pair[0], pair[1] + e))
            cpu_pairs_row(f"program, {what}, {size(n)} ÷ (into an empty payer + the emptying alone) (CPU, median of "
                          "pairs)", "", None, both)
        p = median_counter([f"hcpu-{road}-{n}-{k}" for k in runs], "import_hwm_mb")
        q = median_counter([f"hcpu-{road}-{n}-{k}-floor" for k in runs], "import_hwm_mb")
        peaks[n] = p
        if p is None or q is None:
            row(f"program, {what}, {size(n)}: peak ÷ into an empty payer ({where})", "≤ 1.1×", "no run", "—")
        else:
            row(f"program, {what}, {size(n)}: peak ÷ into an empty payer ({where})", "≤ 1.1×",
                f"{p / q:.3f}× ({p:.1f} ÷ {q:.1f} MB)", "yes" if p / q <= 1.1 else "no")
    if len(held) > 1:
        if None in ratios:
            row(f"program, {what}: ratio by size", "not rising", "a count is missing", "—")
        else:
            rising = any(b > a + 0.01 for a, b in zip(ratios, ratios[1:]))
            row(f"program, {what}: ratio by size (instructions)", "not rising (±0.01)",
                " → ".join(f"{r:.3f}" for r in ratios), "no" if rising else "yes")
        big, mid = held[-1], held[-2]
        if peaks.get(big) and peaks.get(mid):
            g = peaks[big] / peaks[mid]
            row(f"program, {what}: peak at {size(big)} ÷ at {size(mid)} ({where})", "≤ 1.1×", f"{g:.3f}×",
                "yes" if g <= 1.1 else "no")
        else:
            row(f"program, {what}: peak at {size(big)} ÷ at {size(mid)} ({where})", "≤ 1.1×", "no run", "—")

commit = open(f"{out}/commit").read().strip()
print(f"Goals at {commit} ({'under X' if platform == 'xcb' else 'offscreen'} for the peaks); "
      + "; ".join(open(f"{out}/load").read().split("\n")).strip("; ") + "\n")
print("| measure | goal | figure | met |")
print("|---|---|---|---|")
for r in rows:
    print("| " + " | ".join(r) + " |")
json.dump([dict(zip(("measure", "goal", "figure", "met"), r)) for r in rows],
          open(f"{out}/goals.json", "w"), ensure_ascii=False, indent=1)
met = sum(1 for r in rows if r[3] == "yes")
print(f"\n{met} of {len(rows)} met; {sum(1 for r in rows if r[3] == 'no')} not; "
      f"{sum(1 for r in rows if r[3] == '—')} not measured")
PY
}
if [[ -n "$TABLE" ]]; then
  [[ -f "$TABLE/sizes" ]] || { echo "$TABLE holds no run" >&2; exit 2; }
  table "$(cd "$TABLE" && pwd)"
  exit 0
fi
[[ -n "$BUILD" ]] || usage
((JOBS >= 1 && JOBS <= 10)) || { echo "-j takes 1 to 10" >&2; exit 2; }
((REPEATS >= 1 && REPEATS <= 9)) || { echo "-r takes 1 to 9" >&2; exit 2; }
BIN="$(cd "$BUILD/bench" && pwd)"
for p in bench_recipientlists bench_rollover bench_import bench_program bench_totals; do
  [[ -x "$BIN/$p" ]] || { echo "$BIN/$p is not built" >&2; exit 2; }
done
if ! command -v valgrind >/dev/null || ! command -v callgrind_annotate >/dev/null; then
  echo "valgrind is needed" >&2
  exit 2
fi
OUT="${OUT:-$(mktemp -d /dev/shm/vantrel-goals-XXXXXX)}"
mkdir -p "$OUT"/{tmp,cg,json,log,run}
OUT="$(cd "$OUT" && pwd)"
export TMPDIR="$OUT/tmp"

if ((SMALL)); then
  SAVES=(10000) HELD=(10000) IMPORTS=(10000) REFUSED=10000 PEAK=10000 PAIR=10000 ROLL=10000 OTHERS=1000
  MASTER=10000 W3=10000
else
  SAVES=(10000 100000) HELD=(10000 100000 300000) IMPORTS=(10000 100000) REFUSED=100000 PEAK=300000 PAIR=100000
  ROLL=100000 OTHERS=100000 MASTER=100000 W3=100000
fi
BIG="${SAVES[-1]}"
# The CPU pairs of each ratio: five where a pair takes a few seconds (its
# ratio spreads most), three of the held roads at the peaks' size (a pair
# there takes 15 s).
PAIRS=5 HELDPAIRS=()
for n in "${HELD[@]}"; do HELDPAIRS+=($((n == PEAK ? 3 : 5))); done
printf 'SAVES="%s"\nHELD="%s"\nIMPORTS="%s"\nREFUSED=%s\nPEAK=%s\nPAIR=%s\nROLL=%s\nOTHERS=%s\nMASTER=%s\nW3=%s\nREPEATS=%s\n' \
  "${SAVES[*]}" "${HELD[*]}" "${IMPORTS[*]}" "$REFUSED" "$PEAK" "$PAIR" "$ROLL" "$OTHERS" "$MASTER" "$W3" "$REPEATS" \
  >"$OUT/sizes"
printf 'PAIRS=%s\nHELDPAIRS="%s"\n' "$PAIRS" "${HELDPAIRS[*]}" >>"$OUT/sizes"

# The X server the peaks are measured under, ended with the script.
XPIDS=()
cleanup() { for p in "${XPIDS[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT
XPLAT=offscreen XDISPLAY=""
if command -v Xvfb >/dev/null && command -v openbox >/dev/null; then
  for d in $(seq 140 199); do
    [[ -e /tmp/.X$d-lock || -e /tmp/.X11-unix/X$d ]] && continue
    Xvfb ":$d" -screen 0 1024x768x24 -nolisten tcp >"$OUT/log/xvfb.log" 2>&1 &
    XPIDS+=($!)
    disown  # not among the benchmarks the script waits for
    sleep 1
    if kill -0 "${XPIDS[-1]}" 2>/dev/null; then
      DISPLAY=":$d" openbox >"$OUT/log/openbox.log" 2>&1 &
      XPIDS+=($!)
      disown
      XPLAT=xcb XDISPLAY=":$d"
      break
    fi
  done
fi
echo "$XPLAT" >"$OUT/platform"

# One benchmark in a process of its own: NAME MODE PROGRAM FILTER [TOGGLE...]
# MODE: cg (callgrind, counted inside the toggles), cgd (callgrind, one
# profile an import, instrumented from the measured import on), cgr (the
# same, one profile the moved recipients' rewrite alone), cge (the same,
# one profile the Overwrite's emptying of the W-2s alone), cgs (callgrind,
# instrumented from the measured step on, counted inside the toggles), run
# (offscreen), x (on the X server).
run_one() {
  local name="$1" mode="$2" prog="$3" filter="$4"; shift 4
  local dir="$OUT/run/$name" start=$SECONDS rc=0
  mkdir -p "$dir"
  local bench=("$BIN/$prog" "--benchmark_filter=$filter" "--benchmark_out=$OUT/json/$name.json"
               "--benchmark_out_format=json")
  local plat=offscreen disp="${DISPLAY:-}"
  [[ "$mode" == x ]] && plat="$XPLAT" disp="$XDISPLAY"
  case "$mode" in
    cg)
      local toggles=()
      for t in "$@"; do toggles+=("--toggle-collect=$t"); done
      (cd "$dir" && QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind "${toggles[@]}" --dump-instr=no \
        --callgrind-out-file="$OUT/cg/$name.out" "${bench[@]}") >"$OUT/log/$name.log" 2>&1 || rc=$?
      ;;
    cgd|cgr|cge)
      local after='imports::ImportReturnRows*'
      [[ "$mode" == cgr ]] && after='*MovedRewriteAlone*'
      [[ "$mode" == cge ]] && after='*EmptyingAlone*'
      (cd "$dir" && QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --instr-atstart=no \
        --dump-after="$after" --dump-instr=no \
        --callgrind-out-file="$OUT/cg/$name.out" "${bench[@]}") >"$OUT/log/$name.log" 2>&1 || rc=$?
      ;;
    cgs)
      local toggles=()
      for t in "$@"; do toggles+=("--toggle-collect=$t"); done
      (cd "$dir" && QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --instr-atstart=no "${toggles[@]}" \
        --dump-instr=no --callgrind-out-file="$OUT/cg/$name.out" "${bench[@]}") >"$OUT/log/$name.log" 2>&1 || rc=$?
      ;;
    *)
      (cd "$dir" && QT_QPA_PLATFORM="$plat" DISPLAY="$disp" "${bench[@]}") >"$OUT/log/$name.log" 2>&1 || rc=$?
      ;;
  esac
  rm -rf "$dir"
  printf '%-34s rc %d, %4d s\n' "$name" "$rc" $((SECONDS - start)) | tee -a "$OUT/log/done.txt"
}

# Runs the queued benchmarks, at most $JOBS at once, in the order queued.
# A group (queued by `together`) is one job: its benchmarks start at the
# same moment, each in its own process, so they share the machine's load.
QUEUE=()
queue() { local IFS=$'\x1f'; QUEUE+=("$*"); }
# A count in instructions: its -r runs, NAME.1, NAME.2, ...
queue_counted() {
  local name="$1" k; shift
  for ((k = 1; k <= REPEATS; ++k)); do queue "$name.$k" "$@"; done
}
GROUP=$'\x1e'
together() { local IFS=$'\x1d'; QUEUE+=("${GROUP}$*"); }
# A group whose first benchmark's counted step comes after work of its own
# (a held road's first import) that the others do not do: each of the
# others waits for that step to start before its own (BENCH_PAIR_FILE), so
# the counted steps, not the processes, share the machine at one moment.
MET=$'\x1c'
together_met() { local IFS=$'\x1d'; QUEUE+=("${MET}$*"); }
run_group() {
  local job="$1" met="${2:-}" one args mark="" role=lead
  IFS=$'\x1d' read -r -a members <<<"$job"
  if [[ -n "$met" ]]; then
    mkdir -p "$OUT/met"
    mark="$OUT/met/${members[0]%% *}"
    rm -f "$mark"
  fi
  for one in "${members[@]}"; do
    IFS=' ' read -r -a args <<<"$one"
    if [[ -n "$mark" ]]; then
      (export BENCH_PAIR_FILE="$mark" BENCH_PAIR_ROLE="$role" && run_one "${args[@]}") &
      role=follow
    else
      run_one "${args[@]}" &
    fi
  done
  wait
}
run_queue() {
  local job
  for job in "${QUEUE[@]}"; do
    while (($(jobs -rp | wc -l) >= JOBS)); do wait -n || true; done
    if [[ "$job" == "$GROUP"* ]]; then
      run_group "${job#"$GROUP"}" &
      continue
    fi
    if [[ "$job" == "$MET"* ]]; then
      run_group "${job#"$MET"}" met &
      continue
    fi
    local args
    IFS=$'\x1f' read -r -a args <<<"$job"
    run_one "${args[@]}" &
  done
  wait
  QUEUE=()
}

# The commit the build folder was made from (its sources' tree), marked
# where that tree holds changes not committed.
SRC="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$BUILD/CMakeCache.txt" 2>/dev/null)"
COMMIT="$(git -C "${SRC:-.}" rev-parse --short=8 HEAD 2>/dev/null || echo '?')"
[[ -n "$(git -C "${SRC:-.}" status --porcelain -uno 2>/dev/null)" ]] && COMMIT+=" with changes not committed"
echo "$COMMIT" >"$OUT/commit"
echo "load at the start: $(cut -d' ' -f1-3 /proc/loadavg)" >"$OUT/load"
echo "figures of $COMMIT into $OUT (peaks $XPLAT, $JOBS at once)"

# The running program's inputs first, each by a process of its own, so no
# two benchmarks make the same file at once.
inputs=("fixture 0" "fixture $MASTER" "fixture $PAIR" "xlsx $PAIR" "refused $PAIR" "text $PAIR" "allrefused $PAIR"
        "allrefused $REFUSED" "textrefused $REFUSED" "quoted $REFUSED" "xlsx $PEAK" "refused $PEAK" "text $PEAK"
        "misc $PEAK" "mischome $PEAK")
for n in "${HELD[@]}"; do inputs+=("xlsx $n" "misc $n" "mischome $n"); done
command -v soffice >/dev/null && inputs+=("ods $PEAK")
mapfile -t inputs < <(printf '%s\n' "${inputs[@]}" | sort -u)
# The empty fixture first: the .ods is made from the .xlsx, so that goes alone too.
"$BIN/bench_program" --make-input fixture 0 >"$OUT/log/input-fixture.log" 2>&1
for i in "${inputs[@]}"; do
  [[ "$i" == "fixture 0" || "$i" == ods* ]] && continue
  while (($(jobs -rp | wc -l) >= JOBS)); do wait -n || true; done
  # shellcheck disable=SC2086
  (QT_QPA_PLATFORM=offscreen "$BIN/bench_program" --make-input $i >"$OUT/log/input-${i// /-}.log" 2>&1 ||
    echo "input $i: not made" | tee -a "$OUT/log/done.txt") &
done
wait
for i in "${inputs[@]}"; do
  # shellcheck disable=SC2086
  [[ "$i" == ods* ]] && { QT_QPA_PLATFORM=offscreen "$BIN/bench_program" --make-input $i >"$OUT/log/input-ods.log" 2>&1 ||
    echo "input $i: not made" | tee -a "$OUT/log/done.txt"; }
done

# The CPU pairs, before the rest loads the machine: one refused row beside
# none, the text file beside the workbook, every row refused beside the
# same rows passing; a recipient's save from Manage Payers & Recipients
# beside the save alone (and the window's peaks).
for ((k = 1; k <= PAIRS; ++k)); do
  together "pair-none-$k x bench_program ^BM_ProgramImportW2/$PAIR/" \
    "pair-one-$k x bench_program ^BM_ProgramImportW2OneRefused/$PAIR/"
  together "pair-xlsx-$k x bench_program ^BM_ProgramImportW2/$PAIR/" \
    "pair-text-$k x bench_program ^BM_ProgramImportW2Text/$PAIR/"
  together "pair-passing-$k x bench_program ^BM_ProgramImportW2/$PAIR/" \
    "pair-allrefused-$k x bench_program ^BM_ProgramImportW2Refused/$PAIR/0/"
  together "mastercpu-1-$k x bench_program ^BM_ProgramMasterPayers/$MASTER/1/" \
    "mastercpu-0-$k x bench_program ^BM_ProgramMasterPayers/$MASTER/0/"
  ((k > 3)) || queue "w3cpu-$k" run bench_totals "^BM_W2SavePaperW3/$W3\$"
  together "startcpu-$PAIR-$k x bench_program ^BM_ProgramStart/$PAIR/" "startcpu-0-$k x bench_program ^BM_ProgramStart/0/"
  together "restorecpu-$PAIR-$k x bench_program ^BM_ProgramRestore/$PAIR/" \
    "restorecpu-0-$k x bench_program ^BM_ProgramRestore/0/"
done
run_queue

# The held roads' CPU pairs (each road and its floor at the same moment;
# where one in ten moves, the moved recipients' rewrite alone beside them),
# the largest first, in a phase of their own: the counts in instructions
# start once the last pair has ended. The road imports the W-2s before its
# counted import and its floor does not, so the floor's count waits for
# the road's.
for ((i = ${#HELD[@]} - 1; i >= 0; --i)); do
  n="${HELD[$i]}"
  for ((k = 1; k <= HELDPAIRS[i]; ++k)); do
    together_met "hcpu-misc2-$n-$k x bench_program ^BM_ProgramImport1099MiscOverHeld/$n/2/" \
      "hcpu-misc2-$n-$k-floor x bench_program ^BM_ProgramImport1099MiscOverHeld/$n/0/" \
      "hcpu-misc2-$n-$k-rewrite x bench_program ^BM_ProgramImport1099MiscOverHeld/$n/4/"
    together_met "hcpu-misc3-$n-$k x bench_program ^BM_ProgramImport1099MiscOverHeld/$n/3/" \
      "hcpu-misc3-$n-$k-floor x bench_program ^BM_ProgramImport1099MiscOverHeld/$n/0/"
    together_met "hcpu-w2again-$n-$k x bench_program ^BM_ProgramImportW2OverHeld/$n/1/" \
      "hcpu-w2again-$n-$k-floor x bench_program ^BM_ProgramImportW2OverHeld/$n/0/"
    together_met "hcpu-overwrite-$n-$k x bench_program ^BM_ProgramImportW2Overwrite/$n/" \
      "hcpu-overwrite-$n-$k-floor x bench_program ^BM_ProgramImportW2OverHeld/$n/0/" \
      "hcpu-overwrite-$n-$k-emptying x bench_program ^BM_ProgramImportW2OverHeld/$n/6/"
  done
done
run_queue
# The held roads in instructions, the longest first.
for ((i = ${#HELD[@]} - 1; i >= 0; --i)); do
  n="${HELD[$i]}"
  queue_counted "held-misc2-$n" cgd bench_program "^BM_ProgramImport1099MiscOverHeld/$n/2/"
  queue_counted "held-misc3-$n" cgd bench_program "^BM_ProgramImport1099MiscOverHeld/$n/3/"
  queue_counted "held-overwrite-$n" cgd bench_program "^BM_ProgramImportW2Overwrite/$n/"
  queue_counted "held-w2again-$n" cgd bench_program "^BM_ProgramImportW2OverHeld/$n/1/"
  queue_counted "held-misc0-$n" cgd bench_program "^BM_ProgramImport1099MiscOverHeld/$n/0/"
  queue_counted "held-w2empty-$n" cgd bench_program "^BM_ProgramImportW2OverHeld/$n/0/"
  queue_counted "held-rewrite-$n" cgr bench_program "^BM_ProgramImport1099MiscOverHeld/$n/4/"
  queue_counted "held-emptying-$n" cge bench_program "^BM_ProgramImportW2OverHeld/$n/6/"
done
# The start to the main window (the window's thread) and a Restore, and
# the Restore's floor beside the empty one's: the engine's check alone.
# The Restore's check of its backup runs on a thread of its own while the
# window's thread waits: counted with it (workWaitedFor, that thread's
# work), the wait's own loop left out (waitedInLoop: it paints the busy
# window for as long as the check takes on the clock, under callgrind fifty
# times as long; its CPU is in the CPU pairs).
for n in "$PAIR" 0; do
  queue_counted "start-$n" cg bench_program "^BM_ProgramStart/$n/" '*TimedStart*'
  queue_counted "restore-$n" cgs bench_program "^BM_ProgramRestore/$n/" '*TimedRestore*' '*workWaitedFor*' \
    '*waitedInLoop*'
done
queue_counted "restorecheck-$PAIR" cgs bench_program "^BM_ProgramRestoreCheckAlone/$PAIR/" '*TimedWholeCheckAlone*'
# The payer screen's saves: renamed over each fixture, his EIN turned to an
# SSN over W-2s and mixed returns (change/held), judgement and write apart.
SAVEKINDS=(0/0 0/1 0/2 0/3 2/0 2/2)
for ((i = ${#SAVES[@]} - 1; i >= 0; --i)); do
  n="${SAVES[$i]}"
  for s in "${SAVEKINDS[@]}"; do
    queue_counted "save-${s/\//-}-$n" cg bench_recipientlists "^BM_PayerScreenSave/$n/${s%/*}/1/${s#*/}/" \
      '*TimedJudgement*' '*TimedWrite*'
  done
done
queue_counted "roll-$ROLL" cg bench_rollover "^BM_RollOverIntoStoredPayer/1/$ROLL/" '*ImportPriorYear*'
queue_counted "roll-0" cg bench_rollover "^BM_RollOverIntoStoredPayer/1/0/" '*ImportPriorYear*'
queue_counted "beside-$OTHERS" cg bench_recipientlists "^BM_RecipientScreenSaveBesideOthers/$OTHERS/1/" \
  '*TimedJudgement*' '*TimedWrite*'
queue_counted "beside-1" cg bench_recipientlists "^BM_RecipientScreenSaveBesideOthers/1/1/" '*TimedJudgement*' \
  '*TimedWrite*'
# Each import beside its floor, at each size.
for n in "${IMPORTS[@]}"; do
  queue_counted "import-w2-$n" cg bench_import "^BM_ImportW2Xlsx/$n/" '*TimedImport*'
  queue_counted "floor-w2-$n" cg bench_import "^BM_W2ImportFloor/$n/" '*TimedFloor*'
  queue_counted "import-misc-$n" cg bench_import "^BM_Import1099MiscXlsx/$n/" '*TimedImport*'
  queue_counted "floor-misc-$n" cg bench_import "^BM_1099MiscImportFloor/$n/" '*TimedFloor*'
done
# The W-3 rebuild of a W-2 save, and a recipient's save from Manage Payers
# & Recipients beside the save alone.
queue_counted "w3-$W3" cg bench_totals "^BM_W2SavePaperW3/$W3\$" '*TimedW3Rebuild*'
for w in 1 0; do
  queue_counted "master-$w-$MASTER" cgs bench_program "^BM_ProgramMasterPayers/$MASTER/$w/" '*TimedRecipientSave*'
done
# The peaks: the payer saves judged and written beside written alone, and
# the running program through refused rows and through every import (the
# held roads' peaks are their CPU pairs').
for s in "${SAVEKINDS[@]}"; do
  for j in 1 0; do
    queue "savepeak-${s/\//-}-$j" run bench_recipientlists "^BM_PayerScreenSave/$BIG/${s%/*}/$j/${s#*/}/"
  done
done
for r in 0 1 2 3; do queue "refused-$r" x bench_program "^BM_ProgramImportW2Refused/$REFUSED/$r/"; done
queue "peak-xlsx" x bench_program "^BM_ProgramImportW2/$PEAK/"
queue "peak-text" x bench_program "^BM_ProgramImportW2Text/$PEAK/"
queue "peak-onerefused" x bench_program "^BM_ProgramImportW2OneRefused/$PEAK/"
queue "peak-add" x bench_program "^BM_ProgramImportW2Add/$PEAK/"
[[ -e "$TMPDIR/vantrel-program-bench-w2s-$PEAK.ods" ]] && queue "peak-ods" x bench_program "^BM_ProgramImportW2Ods/$PEAK/"
run_queue
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg); $((SECONDS / 60)) min" >>"$OUT/load"

# The table.
table "$OUT"
