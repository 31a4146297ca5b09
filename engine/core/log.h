#pragma once
// The engine's debug log: every line goes to stderr (unless quiet) and into a ring buffer of
// recent entries that tests and the debug overlay read. Safe to call from any thread. A line longer
// than kMaxLineBytes is cut there (and says how much was left out), so a huge value quoted in a
// message can neither flood the terminal nor fill memory through the ring buffer.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    double realTime = 0;  // seconds since the process started
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // A snapshot of the most recent entries, oldest first (at most kCapacity).
    static std::vector<LogEntry> Recent();
    static void Clear();
    // True when some recent entry contains `needle`.
    static bool Contains(std::string_view needle);

    // Listeners see every entry as it is written, on the writing thread.
    using Listener = std::function<void(const LogEntry&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int token);

    // Quiet mode keeps entries out of stderr (the ring buffer still records them).
    static void SetQuiet(bool quiet);

    static constexpr std::size_t kCapacity = 1024;
    static constexpr std::size_t kMaxLineBytes = 4096;
};

// `text` when it fits in `maxBytes`, else its start, cut at a character boundary, followed by
// "... (N more bytes)".
std::string CutText(std::string_view text, std::size_t maxBytes);

const char* LogLevelName(LogLevel level);

}  // namespace engine
