#pragma once
// The game's diagnostic log: levelled lines to stderr, and a capture that tests read back.
// The one process-wide facility besides the clock of the main loop, like stderr itself.
#include <string>
#include <string_view>
#include <vector>

namespace skid {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void write(LogLevel level, std::string_view text);
    static void debug(std::string_view text) { write(LogLevel::Debug, text); }
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }

    // Lines below this level are not printed (captures still see them).
    static void setLevel(LogLevel level);
    static LogLevel level();
    static bool parseLevel(std::string_view name, LogLevel& out);

    // Records every line written while it lives; captures nest.
    class Capture {
      public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<LogEntry>& entries() const { return entries_; }
        bool contains(std::string_view fragment) const;
        int count(LogLevel level) const;

      private:
        friend class Log;
        std::vector<LogEntry> entries_;
        Capture* outer_;
    };
};

}  // namespace skid
