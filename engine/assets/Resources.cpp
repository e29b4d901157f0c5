#include "engine/assets/Resources.h"
namespace engine {
Resources::Resources(std::vector<std::string> roots) : _roots(std::move(roots)) { s_current = this; }
Resources::~Resources() { if (s_current == this) s_current = nullptr; }
}  // namespace engine
