/*
 * Connects the resource cache to the skeleton parser: the registered loader reads a file's text,
 * parses it, and reports each problem found against that file.
 */
#include "engine/skeleton/SkeletonResources.h"

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine {

void RegisterSkeletonLoaders(Resources& resources) {
    // The loader keeps this pointer for later loads, so `resources` must stay alive and in place
    // while it can run.
    Resources* res = &resources;
    resources.RegisterLoader<SkeletonData>(
        SkeletonDataExtensions(), [res](ResourceFile& file) -> std::unique_ptr<SkeletonData> {
            std::string text;
            if (!file.ReadText(text)) return nullptr;
            std::vector<SkeletonProblem> problems;
            auto data = ParseSkeletonData(
                text, file.displayName(), [res](const std::string& p) { return res->Get<Sprite>(p); }, problems);
            for (const SkeletonProblem& p : problems) file.Error(p.path, p.reason);
            return problems.empty() ? std::move(data) : nullptr;
        });
}

}  // namespace engine
