/*
 * Decodes PNG files on the background worker and holds the results, by file, until a loader takes
 * them. PrefetchImages adds a Waiting entry and posts a job, the job moves it to Decoding and then
 * to Done, and TakePrefetchedImage removes it. The store's mutex guards the map and the entries in
 * it, but is not held while a file is read or decoded, so a slow image does not block other
 * callers. A failed decode leaves no entry behind, so the loader finds nothing to take.
 */
#include "engine/assets/image_prefetch.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/core/background_jobs.h"
#include "engine/core/file_read.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Larger files are left to the loader (and its own limits).
constexpr std::size_t MAX_FILE_BYTES = 64u << 20;

struct Entry {
    enum class State { Waiting, Decoding, Done };
    State state = State::Waiting;
    // Size and write time as they were just before the file was read; meaningful only once the
    // state is Done.
    std::uintmax_t size = 0;
    fs::file_time_type time{};
    Image image;
};

// What the worker decoded, by file. Entries leave when they are taken or found stale.
struct Store {
    std::mutex mutex;
    std::condition_variable decoded;
    std::map<std::string, Entry> entries;
};

Store& TheStore() {
    static Store store;
    return store;
}

// Works on the text of the path alone: "ui/./a.png" and "ui/a.png" share a key, but a link and its
// target do not.
std::string KeyOf(const fs::path& file) {
    return file.lexically_normal().string();
}

bool Stamp(const fs::path& file, std::uintmax_t& size, fs::file_time_type& time) {
    std::error_code ec;
    size = fs::file_size(file, ec);
    if (ec) return false;
    time = fs::last_write_time(file, ec);
    return !ec;
}

void Decode(const fs::path& file, const std::string& key) {
    Store& store = TheStore();
    {
        std::lock_guard<std::mutex> lock(store.mutex);
        auto it = store.entries.find(key);
        // A file taken while Waiting and then prefetched again has two jobs queued; the first to
        // run claims the new entry, and the second stops here.
        if (it == store.entries.end() || it->second.state != Entry::State::Waiting)
            return;  // taken meanwhile
        it->second.state = Entry::State::Decoding;
    }
    Image image;
    std::uintmax_t size = 0;
    fs::file_time_type time{};
    // Stamped before reading: if the file is rewritten in between, the old stamp no longer matches
    // and the image is refused when taken.
    bool ok = Stamp(file, size, time);
    if (ok) {
        std::string bytes, error;
        ok = ReadRegularFile(file, MAX_FILE_BYTES, bytes, error) == FileRead::Ok &&
             DecodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), image);
    }
    {
        std::lock_guard<std::mutex> lock(store.mutex);
        auto it = store.entries.find(key);
        if (it != store.entries.end()) {
            if (ok) {
                it->second.state = Entry::State::Done;
                it->second.size = size;
                it->second.time = time;
                it->second.image = std::move(image);
            } else {
                store.entries.erase(it);  // the loader decodes it again and says what is wrong
            }
        }
    }
    // Sent after a failure too, since a caller may be waiting for this entry and must see that it
    // is gone.
    store.decoded.notify_all();
}

}  // namespace

void PrefetchImages(std::vector<fs::path> files) {
    Store& store = TheStore();
    for (const fs::path& file : files) {
        std::string key = KeyOf(file);
        {
            std::lock_guard<std::mutex> lock(store.mutex);
            // The entry has to exist before the job is posted, because Decode gives up on a key it
            // cannot find.
            if (!store.entries.try_emplace(key).second) continue;  // prefetched already
        }
        BackgroundJobs::Shared().Post([file, key] { Decode(file, key); });
    }
}

void PrefetchImagesBelow(fs::path folder, fs::path root) {
    BackgroundJobs::Shared().Post([folder = std::move(folder), root = std::move(root)] {
        std::vector<fs::path> files;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec),
             end;
             !ec && it != end; it.increment(ec)) {
            std::error_code fileEc;
            if (it->path().extension() != ".png" || !it->is_regular_file(fileEc)) continue;
            fs::path real = fs::canonical(it->path(), fileEc);
            // As Assets::Resolve gives it to the loader, and never outside the tree.
            auto [end_, at] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
            // Compared by path component, not by character: with root /data/res,
            // /data/res/ui/a.png passes and /data/res2/a.png does not.
            if (!fileEc && end_ == root.end()) files.push_back(std::move(real));
        }
        // Queued behind this job, in the order of the tree.
        PrefetchImages(std::move(files));
    });
}

bool TakePrefetchedImage(const fs::path& file, Image& out) {
    Store& store = TheStore();
    std::string key = KeyOf(file);
    std::unique_lock<std::mutex> lock(store.mutex);
    auto it = store.entries.find(key);
    if (it == store.entries.end()) return false;
    if (it->second.state == Entry::State::Waiting) {
        store.entries.erase(it);  // needed now: quicker to decode here than to wait for its turn
        return false;
    }
    // The wait gives up the lock, so the entry is looked up afresh each time instead of trusting
    // the old iterator.
    store.decoded.wait(lock, [&] {
        it = store.entries.find(key);
        return it == store.entries.end() || it->second.state == Entry::State::Done;
    });
    if (it == store.entries.end()) return false;
    Entry entry = std::move(it->second);
    store.entries.erase(it);
    lock.unlock();
    std::uintmax_t size = 0;
    fs::file_time_type time{};
    // The entry has already left the store, so a stale image is dropped here and the file can be
    // prefetched again.
    if (!Stamp(file, size, time) || size != entry.size || time != entry.time) return false;  // changed since
    out = std::move(entry.image);
    return true;
}

// Counts entries in every state, including files still queued or being decoded.
int PrefetchedImageCount() {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    return static_cast<int>(store.entries.size());
}

}  // namespace engine
