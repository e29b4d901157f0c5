// STUB — replaced by the assets module.
#pragma once
#include <string>
#include <vector>
namespace engine {
class Resources {
public:
    explicit Resources(std::vector<std::string> roots);
    ~Resources();
    static Resources* Current() { return s_current; }
private:
    std::vector<std::string> _roots;
    static inline Resources* s_current = nullptr;
};
}  // namespace engine
