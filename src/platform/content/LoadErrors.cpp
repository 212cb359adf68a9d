#include "platform/content/LoadErrors.hpp"

#include "platform/engine/Log.hpp"

namespace skid {

std::string LoadError::text() const {
    std::string out = file.empty() ? std::string("(no file)") : file;
    if (!object.empty())
        out += ": " + object;
    if (!field.empty())
        out += ": " + field;
    out += ": " + message;
    return out;
}

void LoadErrors::add(LoadError error) {
    Log::error(error.text());
    list_.push_back(std::move(error));
}

void LoadErrors::add(std::string object, std::string field, std::string message) {
    add(LoadError{currentFile_, std::move(object), std::move(field), std::move(message)});
}

bool LoadErrors::contains(std::string_view fragment) const {
    for (const LoadError& e : list_) {
        if (e.text().find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace skid
