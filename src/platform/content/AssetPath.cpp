#include "platform/content/AssetPath.hpp"

namespace skid {

std::string AssetPath::problem(std::string_view relative) {
    if (relative.empty())
        return "the name is empty";
    if (relative.find('\0') != std::string_view::npos)
        return "the name contains a NUL character";
    if (relative.front() == '/' || relative.front() == '\\' || relative.find(':') != std::string_view::npos)
        return "absolute paths are not allowed (it would leave the assets folder)";
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = relative.size();
        if (relative.substr(start, end - start) == "..")
            return "'..' is not allowed (it would leave the assets folder)";
        start = end + 1;
    }
    return {};
}

std::string AssetPath::nameProblem(std::string_view name) {
    std::string why = problem(name);
    if (why.empty() && name.find_first_of("/\\") != std::string_view::npos)
        why = "a name may not contain '/' or '\\'";
    return why;
}

std::optional<std::filesystem::path> AssetPath::resolve(const std::filesystem::path& root,
                                                        std::string_view relative) {
    if (!problem(relative).empty())
        return std::nullopt;
    return root / std::filesystem::path(std::string(relative));
}

}  // namespace skid
