#include "engine/storage/PreferenceStore.h"

namespace engine {

const std::string& PreferenceStore::setAsidePath() const {
    static const std::string NONE;
    return NONE;
}

}  // namespace engine
