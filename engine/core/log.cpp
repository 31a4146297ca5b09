/*
 * Keeps one process-wide log state, created on first use, behind a single mutex that every Log
 * method here takes. Write cuts the text, stamps and stores the entry, prints it unless quiet,
 * then hands it to the listeners after releasing the lock. The reading methods work on the stored
 * entries, so they see cut text and nothing older than the last kCapacity entries.
 */
#include "engine/core/log.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> entries;
    std::map<int, Log::Listener> listeners;
    int nextToken = 1;
    bool quiet = false;
    // Entry times count from here, the first use of the log.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

std::string CutText(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // With "aé" (3 bytes) and a limit of 2, text[2] is a continuation byte, so keep drops to 1 and
    // the result is "a... (2 more bytes)". The suffix comes on top of maxBytes.
    std::size_t keep = maxBytes;
    // Back up over UTF-8 continuation bytes so no character is split.
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    return std::string(text.substr(0, keep)) + "... (" + std::to_string(text.size() - keep) + " more bytes)";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    LogEntry entry;
    entry.level = level;
    entry.text = CutText(text, kMaxLineBytes);
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        // Taken under the lock, so stored entries stay in time order even when several threads
        // write.
        entry.realTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
        s.entries.push_back(entry);
        while (s.entries.size() > kCapacity) s.entries.pop_front();
        if (!s.quiet) {
            std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), entry.text.c_str());
        }
        listeners.reserve(s.listeners.size());
        // Copies keep the calls valid if a listener adds or removes listeners. One removed by
        // another thread meanwhile may still get this entry. Map order means registration order.
        for (auto& [token, fn] : s.listeners) listeners.push_back(fn);
    }
    // Listeners run outside the lock so that they may log or read the log themselves.
    for (auto& fn : listeners) fn(entry);
}

std::vector<LogEntry> Log::Recent() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.entries.begin(), s.entries.end()};
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
}

bool Log::Contains(std::string_view needle) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (auto& e : s.entries) {
        if (e.text.find(needle) != std::string::npos) return true;
    }
    return false;
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Tokens start at 1 and are not reused after removal, so an old token cannot remove a newer
    // listener.
    int token = s.nextToken++;
    s.listeners.emplace(token, std::move(listener));
    return token;
}

void Log::RemoveListener(int token) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(token);
}

void Log::SetQuiet(bool quiet) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

}  // namespace engine
