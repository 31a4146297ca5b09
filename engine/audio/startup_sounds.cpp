/*
 * Picks the first loadable clip from each of the Music and Sfx subfolders and plays both on one
 * new scene object. Candidates are listed in name order, then loaded one by one until one
 * succeeds, so a bad file only costs its turn. The object is made after both searches, so finding
 * nothing leaves no empty object behind.
 */
#include "engine/audio/startup_sounds.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Clip files of a folder, sorted by name.
std::vector<std::filesystem::path> ClipFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    // A missing or unreadable folder sets ec instead of throwing, so the loop is skipped and the
    // list comes back empty.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        auto ext = it->path().extension();
        if (it->is_regular_file(ec) && (ext == ".ogg" || ext == ".wav")) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<const AudioClip> FirstClip(Audio& audio, const std::vector<std::filesystem::path>& files) {
    for (const auto& f : files) {
        if (auto clip = audio.LoadClipFile(f)) return clip;
    }
    return nullptr;
}

}  // namespace

SceneObject* PlayStartupSounds(Engine& engine, const std::filesystem::path& audioFolder) {
    Audio& audio = engine.Get<Audio>();
    auto musicFiles = ClipFiles(audioFolder / "Music");
    // The first block's track when it is there.
    std::stable_partition(musicFiles.begin(), musicFiles.end(),
                          [](const std::filesystem::path& p) { return p.stem() == "Music-1"; });
    // Intro.ogg, Music-1.ogg and Music-2.ogg are now tried as Music-1, Intro, Music-2: the others
    // keep their sorted order.
    auto music = FirstClip(audio, musicFiles);
    auto sfx = FirstClip(audio, ClipFiles(audioFolder / "Sfx"));
    if (!music && !sfx) {
        Log::Warning("audio: no playable clip under " + audioFolder.string());
        return nullptr;
    }
    SceneObject* obj = engine.CreateObject("StartupSounds");
    if (music) {
        auto* source = obj->AddComponent<AudioSource>();
        source->SetClip(music);
        source->SetLoop(true);
        source->SetVolume(0.6f);
        source->Play();
    }
    // A source of its own, apart from the music's loop and volume settings.
    if (sfx) obj->AddComponent<AudioSource>()->PlayOneShot(sfx);
    Log::Info("audio: startup sounds on the " + std::string(AudioBackendKindName(audio.backendKind())) +
              " backend");
    return obj;
}

}  // namespace engine
