// JSON content as the game loads it from assets/templates and assets/Data: each input is
// one file, read by the template loader (Resources::CheckTemplate, the asset checker's
// load: every problem collected, nothing logged) and by the data-table loader as an
// upgrade price table of each part kind and as the card table. Whatever the bytes, a load
// either gives a result or names the file, field and reason; a table that loads also
// passes its own checks. Templates the input names come from the game's real assets.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/assets/Resources.h"
#include "game/rules/DataTables.h"

namespace {

const std::string TEMPLATE = "templates/fuzz/input";
const std::string TABLE = "Data/FuzzTable";
const std::string TABLE_FILE = "assets/Data/FuzzTable.json";

fuzz::ScratchRoot* scratch = nullptr;
engine::Engine* running = nullptr;

void CheckNamed(const std::vector<engine::AssetProblem>& problems, const std::string& file) {
    for (const engine::AssetProblem& p : problems) {
        fuzz::Check(p.file == file, "a problem names the file");
        fuzz::Check(!p.reason.empty(), "a problem gives a reason");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scratch = new fuzz::ScratchRoot();
    running = fuzz::GameEngine(*scratch).release();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    engine::Resources& resources = running->resources();

    scratch->Write(TEMPLATE + ".json", bytes);
    const std::vector<engine::AssetProblem> problems = resources.CheckTemplate(TEMPLATE);
    CheckNamed(problems, "assets/" + TEMPLATE + ".json");
    fuzz::Check(problems.empty() == (resources.LoadTemplate(TEMPLATE) != nullptr), "a template loads without problems");
    resources.Unload(TEMPLATE);

    scratch->Write(TABLE + ".json", bytes);
    for (int partType = 0; partType < 3; ++partType) {
        std::vector<engine::AssetProblem> tableProblems;
        const auto table = game::DataTables::LoadPriceTable(TABLE, partType, tableProblems);
        fuzz::Check(table.has_value() == tableProblems.empty(), "a price table loads without problems");
        CheckNamed(tableProblems, TABLE_FILE);
        resources.Unload(TABLE);
    }
    std::vector<engine::AssetProblem> cardProblems;
    const auto cards = game::DataTables::LoadCardTable(TABLE, cardProblems);
    fuzz::Check(cards.has_value() == cardProblems.empty(), "a card table loads without problems");
    CheckNamed(cardProblems, TABLE_FILE);
    resources.Unload(TABLE);
    return 0;
}
