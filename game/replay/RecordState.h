// RecordState: the part of the saved record that shapes a match (ReplayRecordState),
// taken from the record the rules use when a match starts, and put back into a fresh
// record when a replay is played again — so a replay depends on its header only, never
// on the saved game of whoever plays it back.
//
// What must stay true: applying a captured state to a fresh record and capturing it
// again gives the same state; the current selections (parts, boosters) are part of it.
#pragma once

#include "game/replay/Replay.h"

namespace game {

/// The state of DataManager's record and selections now.
ReplayRecordState CaptureRecordState();
/// Writes `state` into DataManager's record and selections: the parts, drones, cards,
/// VIP tier, the stages completed (NORMAL's first mission of every stage up to
/// LastCompleteStage), the tutorial seen, the steering setting, the one-time hints, and
// the selected parts and boosters.
void ApplyRecordState(const ReplayRecordState& state);

}  // namespace game
