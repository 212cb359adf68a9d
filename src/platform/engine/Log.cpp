/*
 * Sends each line to every open capture, then to stderr if its level passes the threshold. The
 * threshold and the innermost capture are process-wide and unlocked.
 */
#include "platform/engine/Log.hpp"

#include <cstdio>

namespace skid {
namespace {

LogLevel gLevel = LogLevel::Info;
Log::Capture* gCapture = nullptr;

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            break;
    }
    return "";
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    // Captures come before the level test: at Info, a debug line (0 < 1) is recorded but not
    // printed.
    for (Capture* c = gCapture; c; c = c->outer_)
        c->entries_.push_back({level, std::string(text)});
    if (level >= gLevel && level != LogLevel::Off) {
        // The length is passed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    }
}

void Log::setLevel(LogLevel level) {
    gLevel = level;
}
LogLevel Log::level() {
    return gLevel;
}

// Names match exactly, in lower case; on failure out keeps its value.
bool Log::parseLevel(std::string_view name, LogLevel& out) {
    static constexpr std::pair<std::string_view, LogLevel> kNames[] = {
        {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warning", LogLevel::Warning},
        {"error", LogLevel::Error}, {"off", LogLevel::Off},
    };
    for (auto [n, l] : kNames) {
        if (n == name) {
            out = l;
            return true;
        }
    }
    return false;
}

// Captures form a chain from inner to outer, so they must end in reverse order of creation, as
// scoped locals do.
Log::Capture::Capture() : outer_(gCapture) {
    gCapture = this;
}
Log::Capture::~Capture() {
    gCapture = outer_;
}

bool Log::Capture::contains(std::string_view fragment) const {
    for (const auto& e : entries_) {
        if (e.text.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

int Log::Capture::count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_)
        n += e.level == level;
    return n;
}

}  // namespace skid
