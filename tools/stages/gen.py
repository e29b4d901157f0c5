#!/usr/bin/env python3
"""Composes campaign stages 4..50 from the shipped paths and enemies, and sets every stage's level.

Usage: gen.py OUT_DIR [--density D]     write stage4.json .. stage50.json into OUT_DIR
       gen.py --levels-only STAGES_DIR  rewrite only the "Level" of stage1.json .. stage50.json

Each stage is deterministic in its number (the same call writes the same files). Boss k closes
stages 5(k-1)+1 .. 5k. Stages 1 to 3 are written by hand; --levels-only touches nothing in them
but their level. After a change, regenerate assets/stages/BALANCE.md (see assets/stages/README.md).
"""
import json, random, re, sys

LEVELS_ONLY = "--levels-only" in sys.argv
OUT = sys.argv[sys.argv.index("--levels-only") + 1] if LEVELS_ONLY else sys.argv[1]
DENSITY = float(sys.argv[sys.argv.index("--density") + 1]) if "--density" in sys.argv else 1.0

# The stages' base levels (HARD adds 10, HELL 20), tuned against the expected levels of
# game/rules/ExpectedLevels.h: the modelled player gains many levels a stage at first and
# has the parts at their top level (40) within the third boss group, so the levels climb
# steeply over the first stages and then by one a stage, each above the last (every boss
# meets the player at a level of its own). Past that, a stage is harder by its waves.
LEVEL = {1: 1, 2: 14, 3: 22}
LEVEL.update({s: s + 26 for s in range(4, 51)})

# Lance towers (bastion2) added to the stages whose other shots the pilot dodges without a
# scratch: a beam is what makes such a stage cost hit points, and more so as the mode's
# levels rise. Stage -> (single towers, pairs): a tower alone is a wave of one, which HARD
# and HELL leave as it is; a pair is one wave of two, which they swell to three and five, so
# a pair makes the harder modes harder much more than NORMAL.
LANCES = {s: (2, 0) for s in (5, 7, 8, 11, 12, 14, 16, 17, 18, 20, 22, 36, 41, 43, 44, 45)}
LANCES.update({s: (1, 0) for s in (24, 37, 38)})
LANCES.update({s: (0, 1) for s in (4, 9, 15, 23, 25, 30, 34)})
# The last stages are the densest and meet the strongest boss at the highest levels: their
# own towers are plain ones, not lances.
CALM = (47, 48, 49, 50)


def level(stage):
    return LEVEL[stage]


LOOKS = ["deepfield", "glacier", "ember", "verdant", "void", "aurora", "crimson", "dusk", "abyss", "solar"]
# group 0 keeps the first stages' two looks
def look(stage):
    g = (stage - 1) // 5
    if g == 0:
        return "nebula" if stage % 2 else "deepfield"
    return LOOKS[g]

def boss(stage):
    k = (stage - 1) // 5 + 1
    if k == 1:
        return "boss1_fury" if stage == 5 else "boss1"
    return f"boss{k}"

# mini-bosses: introduced one at a time, then back now and then
MINIBOSS_AT = {8: "miniboss2", 13: "miniboss3", 18: "miniboss4"}
def miniboss(stage, R):
    if stage in MINIBOSS_AT:
        return MINIBOSS_AT[stage]
    i = stage % 5  # 1 is the breather after a boss: none there
    known = ["miniboss1"] + [m for s, m in sorted(MINIBOSS_AT.items()) if s < stage]
    if i == 3:
        return R.choice(known)
    return None

SMALL_PATHS = ["s_curve", "zigzag", "snake", "side_hook", "swoop_left", "cross_high", "cross_low",
               "corner_spiral", "arc_top", "formation_row", "spiral_drop", "wall_sweep"]
DIVE_PATHS = ["dive_bomb", "dive_bomb_wide", "side_dive", "u_turn", "dive_diagonal", "dive_left"]
PAIR_PATHS = ["pincer_sweep", "cross_diagonal", "side_hook", "dive_bomb", "swoop_left", "u_turn", "s_curve",
              "dive_bomb_wide", "cross_low"]
LOOP_PATHS = ["hover_left", "hover_right", "hover_center", "loop_ellipse", "loop_figure8"]
PLANE_PATHS = ["s_curve", "formation_column", "dive_center", "swoop_left", "spiral_drop"]
MEDIUM_PATHS = ["dive_center", "s_curve", "formation_column"]
TOWER_PATHS = ["tower_lane_center", "tower_lane_left", "tower_drift"]

SMALLS = ["small1", "small4", "small5"]
PLANES = ["plane1", "plane2", "plane3"]
MEDIUMS = ["medium1", "medium2", "medium3", "medium4"]
TOWERS = ["tower1", "tower2", "bastion1", "bastion2"]


def wave(wait, path, enemy, n, gap=None, flip=False, sure=False):
    w = {"TimeWait": round(wait, 1)}
    if path:
        w["TempWave"] = {"template": f"paths/{path}"}
    w["EnemyTemplate"] = {"template": enemy}
    w["NumberOfEnemy"] = n
    if gap is not None:
        w["TimeBettween2Enemy"] = round(gap, 2)
    if flip:
        w["IsFlipHorizontal"] = True
    if sure:
        w["IsSureItem"] = True
    return w


def compose(stage, attempt=0):
    R = random.Random(stage * 7919 + 13 + 100003 * attempt)
    g = (stage - 1) // 5          # the boss group, 0..9
    i = (stage - 1) % 5           # place in the group: 0 is the breather after a boss
    heat = g + 0.6 * i            # the rising curve
    nwaves = int(21 + 2 * i + g // 2)
    if i == 0:
        nwaves = 21 + g // 3
    # past the fourth boss the ship's level no longer keeps up with the enemies' as it did:
    # later stages rise by their levels and their bosses more than by their numbers
    late = g >= 4
    base = 5 + (min(2, int(heat / 4)) if late else int(heat / 4))
    waves = []
    pace = (1.1 if late else 1.0) / DENSITY

    def small_count(extra=0):
        return min(10, base + R.randint(0, 2) + extra)

    def t(lo=4.5, hi=6.0):
        return R.uniform(lo, hi) * pace

    enemies = lambda k: f"templates/enemies/{k}"
    waves.append(wave(2.0, R.choice(SMALL_PATHS), enemies(R.choice(SMALLS)), small_count(), 0.3))
    waves.append(wave(t(4, 5), R.choice(SMALL_PATHS), enemies(R.choice(SMALLS)), small_count(), 0.3, flip=True))
    mb = miniboss(stage, R)
    mb_at = R.randint(nwaves // 2, nwaves - 5) if mb else -1
    shower_every = 7 if g < 3 else 5
    heavy_w = 0.16 + 0.01 * g + 0.01 * i if late else 0.18 + 0.025 * g + 0.02 * i
    # early on heavies come in pairs, which HARD and HELL swell the most; later one at a time
    pairs = g < 4
    while len(waves) < nwaves - 1:
        k = len(waves)
        if k == mb_at:
            waves.append(wave(t(3, 4), "miniboss_hover", f"templates/bosses/{mb}", 1, sure=True))
            continue
        if k % shower_every == 0:
            slant = R.random() < 0.5
            rows = 2 + (g >= 4) + (i >= 3)
            waves.append(wave(t(2.5, 3.5), None,
                              "templates/hazards/meteor_shower_slant" if slant else "templates/hazards/meteor_shower",
                              0, rows, flip=slant and R.random() < 0.5))
            continue
        roll = R.random()
        if roll < heavy_w:
            kind = R.random()
            if kind < 0.4:
                e = R.choice(PLANES)
                n = 1 + pairs
                waves.append(wave(t(5, 6.5), R.choice(PLANE_PATHS), enemies(e), n, 2.2, flip=R.random() < 0.5,
                                  sure=n == 1))
            elif kind < 0.75:
                e = R.choice(MEDIUMS)
                n = 1 + (pairs and i >= 2)
                waves.append(wave(t(5.5, 6.5), R.choice(MEDIUM_PATHS), enemies(e), n, 3.0, flip=R.random() < 0.5,
                                  sure=True))
            else:
                e = R.choice(TOWERS)
                waves.append(wave(t(5, 6), R.choice(TOWER_PATHS), enemies(e), 1, flip=R.random() < 0.5))
        elif roll < heavy_w + 0.22:
            # a pincer or two screens that cross: the same line and its mirror, close together
            p = R.choice(PAIR_PATHS)
            e = enemies("small3" if p in DIVE_PATHS else R.choice(SMALLS + ["small3"]))
            n = small_count(-1)
            waves.append(wave(t(5, 6.5), p, e, n, 0.35))
            waves.append(wave(R.uniform(0.5, 2.0), p, e, n, 0.35, flip=True))
        elif roll < heavy_w + 0.34:
            waves.append(wave(t(), R.choice(DIVE_PATHS), enemies("small3"), small_count(), 0.4, flip=R.random() < 0.5))
        elif roll < heavy_w + (0.44 if g < 5 else 0.38):
            # loopers stay until shot: few and light, one sure to drop something
            waves.append(wave(t(), R.choice(LOOP_PATHS), enemies("small2"), 3, 0.9, sure=True))
        else:
            waves.append(wave(t(), R.choice(SMALL_PATHS), enemies(R.choice(SMALLS)), small_count(), R.uniform(0.25, 0.4),
                              flip=R.random() < 0.5))
    # the last heavy before the boss
    waves.append(wave(t(6, 7), "hover_center" if g < 3 else "dive_center",
                      enemies("medium1" if g < 3 else R.choice(MEDIUMS[:2])), 1, sure=True))
    waves.append(wave(8.0, "boss_sway", f"templates/bosses/{boss(stage)}", 1))
    return {
        "name": f"Stage{stage}",
        "components": [{
            "type": "LevelController",
            "Level": level(stage),
            "BackgroundTemplate": {"template": f"templates/backgrounds/{look(stage)}"},
            "BombRocketTemplate": {"template": "templates/projectiles/bomb_rocket"},
            "enemyWaves": waves,
        }],
    }


def add_lances(doc, stage):
    waves = doc["components"][0]["enemyWaves"]
    if stage in CALM:
        for w in waves:
            if w["EnemyTemplate"]["template"].startswith("templates/enemies/bastion"):
                w["EnemyTemplate"]["template"] = "templates/enemies/tower1"
    singles, pairs = LANCES.get(stage, (0, 0))
    n = singles + pairs
    body = len(waves) - 2  # before the last heavy and the boss
    lanes = ["tower_lane_center", "tower_lane_left", "tower_drift"]
    for j in range(n):
        at = 3 + (body - 3) * (j + 1) // (n + 1) + j
        w = {"TimeWait": 3.0, "TempWave": {"template": f"paths/{lanes[j % 3]}"},
             "EnemyTemplate": {"template": "templates/enemies/bastion2"}, "NumberOfEnemy": 1}
        if j < pairs:
            w["NumberOfEnemy"] = 2
            w["TimeBettween2Enemy"] = 2.5
        if j % 2:
            w["IsFlipHorizontal"] = True
        waves.insert(at, w)
    return doc


def dump(doc):
    s = json.dumps(doc, indent=2)
    import re
    s = re.sub(r'\{\n\s+"template": ("[^"]+")\n\s+\}', r'{"template": \1}', s)
    return s + "\n"


SUMMONS = {"templates/enemies/medium4": 2}  # a dead-summon enemy's releases count too


def total(doc):
    return sum(w["NumberOfEnemy"] + SUMMONS.get(w["EnemyTemplate"]["template"], 0)
               for w in doc["components"][0]["enemyWaves"])


def set_levels(folder):
    for stage in range(1, 51):
        path = f"{folder}/stage{stage}.json"
        text = open(path).read()
        text, n = re.subn(r'"Level": -?\d+,', f'"Level": {level(stage)},', text, count=1)
        if n != 1:
            raise SystemExit(f"{path}: no Level to set")
        open(path, "w").write(text)


def compose_all():
    # A rising curve: within a boss's group every stage sends more than the one before; the
    # first stage after a boss (the breather) sends fewer than that boss's stage.
    last = 120  # stage 3's count
    for stage in range(4, 51):
        breather = (stage - 1) % 5 == 0
        for attempt in range(500):
            doc = compose(stage, attempt)
            n = total(doc)
            if (n < last if breather else last < n <= last + 14):
                break
        else:
            raise SystemExit(f"stage {stage}: no composition fits the curve")
        last = n
        add_lances(doc, stage)
        with open(f"{OUT}/stage{stage}.json", "w") as f:
            f.write(dump(doc))


if LEVELS_ONLY:
    set_levels(OUT)
else:
    compose_all()
