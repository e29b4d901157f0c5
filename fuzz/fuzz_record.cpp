// The saved record as the game loads it: the stored text through Preference (the lenient
// read, FixData's repair, the notice and the kept copy) and back out through SaveData.
// Asserted on every input:
// - a text that did not read cleanly is kept, byte for byte, under the unreadable key;
// - the store then holds the text as it was (when it read cleanly) or the record the game
//   plays with, as written; that document reads again cleanly, to the same record, and
//   writes back to the same bytes;
// - a second start over what the store holds reads cleanly, to the same record, and
//   shows no notice.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/record/RecordXml.h"

namespace {

std::vector<std::string> Seeds() {
    game::DataGame fresh;
    game::DataGame played;
    played.IsMusic = false;
    played.LastOnlineTime = 638400000000000000;
    played.OfferInfos = std::vector<game::OfferInfo>(3);
    played.QuestInfos.resize(2);
    played.QuestInfos[1].Status = 2;
    played.ListStages[3].IsOpen = true;
    played.PlayerProfile.NumBoosters.assign(played.PlayerProfile.NumBoosters.size(), 4);
    std::string damaged = game::RecordXml::Write(played);
    damaged.resize(damaged.size() / 2);
    return {game::RecordXml::Write(fresh), game::RecordXml::Write(played), damaged};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    fuzz::WriteSeedsIfAsked(Seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::Bytes(data, size));
    engine::MemoryPreferenceStore store;
    store.SetString(game::Preference::DATA, text);
    game::Preference first(store);
    fuzz::Check(first.isLoaded(), "loading finished");

    if (first.HasNotice()) {
        const auto kept = store.GetString(first.keptKey());
        fuzz::Check(!first.keptKey().empty() && kept && *kept == text, "an unreadable text is kept as it was");
    }

    // A text that read cleanly stays as it was; anything else was replaced by the record
    // the game plays with, as written.
    const std::string written = game::RecordXml::Write(first.DataGame);
    const auto saved = store.GetString(game::Preference::DATA);
    fuzz::Check(saved && (*saved == text || *saved == written), "the store holds the clean text or the written record");
    if (first.HasNotice()) fuzz::Check(*saved == written, "an unreadable text is replaced by the record played with");

    const game::RecordReadResult again = game::RecordXml::Read(written);
    fuzz::Check(again.Record.has_value(), "the written document is a record");
    fuzz::Check(again.Problems.empty(), "the written document reads without problems");
    fuzz::Check(*again.Record == first.DataGame, "the written document reads to the record played with");
    fuzz::Check(game::RecordXml::Write(*again.Record) == written, "writing the re-read record gives the same bytes");

    engine::MemoryPreferenceStore restart;
    restart.SetString(game::Preference::DATA, *saved);
    game::Preference second(restart);
    fuzz::Check(!second.HasNotice() && second.loadProblems().empty(), "a second start reads cleanly");
    fuzz::Check(second.DataGame == first.DataGame, "a second start plays the same record");
    return 0;
}
