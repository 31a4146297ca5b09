/*
 * Walks the files under a root in sorted order, picks a loader for each from its extension or JSON
 * content, and gathers what goes wrong as lines of text. The loads run inside attempt, which turns
 * exceptions and logged errors into faults, so one bad file does not stop the walk. A private
 * Engine supplies the Assets service, whose cache is shared by the whole run: an asset pulled in
 * by an earlier file is not loaded again on its own turn.
 */
#include "engine/assets/asset_check.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/material_data.h"
#include "engine/assets/registry.h"
#include "engine/assets/scenes.h"
#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/json_text_check.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// The kind of a JSON asset: its "kind" entry, else a guess from its keys.
std::string KindOf(const Json& doc) {
    if (!doc.is_object()) return {};
    // An explicit "kind" ends the search even when it is not a string; the empty result then means
    // the file only has to parse.
    if (auto k = doc.find("kind"); k != doc.end())
        return k->is_string() ? k->get<std::string>() : std::string();
    // The order of these tests settles files that match several. A scene with both "objects" and
    // "name" is a scene, because the general keys of a template are tried last.
    if (doc.contains("objects")) return "scene";
    if (doc.contains("scenes")) return "scenes";
    if (doc.contains("shader") || doc.contains("colors") || doc.contains("floats") ||
        doc.contains("textures"))
        return "material";
    if (doc.contains("image")) return "sprite";
    if (doc.contains("entries")) return "strings";
    if (doc.contains("components") || doc.contains("children") || doc.contains("template") ||
        doc.contains("name"))
        return "template";
    return {};
}

bool StartsWith(const std::vector<std::uint8_t>& bytes, const char* magic, std::size_t offset = 0) {
    std::string m(magic);
    // Keeps the comparison inside the data: "WAVE" at offset 8 needs at least 12 bytes.
    if (bytes.size() < offset + m.size()) return false;
    return std::equal(m.begin(), m.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// A registered kind kept in files of its own format with this extension (".mesh"), or null.
const AssetKind* KindOfExtension(const std::string& ext) {
    // compare below starts at position 1, past the dot, and would throw on an empty extension.
    if (ext.size() < 2) return nullptr;
    for (const AssetKind* kind : Registry::AssetKinds())
        if (!kind->fileExtension.empty() && ext.compare(1, std::string::npos, kind->fileExtension) == 0)
            return kind;
    return nullptr;
}

}  // namespace

std::vector<std::string> CheckAssetTree(const fs::path& root) {
    std::vector<std::string> faults;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return faults;

    for (const std::string& p : Registry::Problems()) faults.push_back("registry: " + p);

    Engine engine;
    Assets& assets = engine.Get<Assets>();
    assets.SetRoot(root);
    std::string settingsError;
    // SetRoot has already applied the settings once; they are applied again here to get the error
    // text into the report.
    if (!assets.ApplyProjectSettings(&settingsError)) faults.push_back(settingsError);

    auto attempt = [&](const std::string& file, const std::function<void()>& fn) {
        // Loaders that keep going past a fault (a damaged sound plays as silence) say so in the log.
        std::vector<std::string> logged;
        int listener = Log::AddListener([&](const LogEntry& e) {
            if (e.level == LogLevel::Error) logged.push_back(e.text);
        });
        // Takes the listener off on every way out of attempt, since it refers to the local list
        // above.
        struct Unlisten {
            int token;
            ~Unlisten() { Log::RemoveListener(token); }
        } unlisten{listener};
        try {
            fn();
            // Logged lines count only when fn returns normally. A failed load may both log and
            // throw, and the exception's line alone is then reported.
            for (const std::string& line : logged) faults.push_back(file + ": " + line);
        } catch (const AssetFormatError& e) {
            // what() already starts with the file name, so none is put in front. This handler and
            // the next must precede the one for std::exception, which would catch both types.
            faults.push_back(e.what());
        } catch (const AssetNotFound& e) {
            faults.push_back(file + ": missing " + e.kind() + " \"" + e.name() + "\"");
        } catch (const std::exception& e) {
            faults.push_back(file + ": " + e.what());
        }
    };

    for (const std::string& file : assets.ListFilesRecursive()) {
        fs::path p(file);
        std::string ext = p.extension().string();
        // "ui/button.png" becomes "ui/button", the form the loaders take; they add the extension
        // themselves.
        std::string name = (p.parent_path() / p.stem()).generic_string();
        // The path is relative to the root, so only the settings file at the top is skipped; one
        // in a subfolder goes through the JSON branch.
        if (file == "ProjectSettings.json") continue;
        if (!Assets::IsValidName(name)) {
            faults.push_back(file + ": this file name cannot be used as a resource name");
            continue;
        }
        if (ext == ".json") {
            std::ifstream in(root / file, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            Json doc = CheckJsonText(text).empty() ? Json::parse(text, nullptr, false, true)
                                                   : Json(Json::value_t::discarded);
            // The parse above was told not to throw, so bad text shows up as a discarded value.
            // Loading it as a template fails in the same text checks, but with an error that
            // carries the file name.
            if (doc.is_discarded()) {
                attempt(file, [&] { (void)assets.LoadTemplate(name); });  // reports the syntax error
                continue;
            }
            std::string kind = KindOf(doc);
            attempt(file, [&] {
                if (kind == "template") {
                    auto t = assets.LoadTemplate(name);
                    // Building finds faults that parsing alone does not reach. The result is
                    // destroyed at once so that objects do not pile up in the engine.
                    engine.DestroyImmediate(BuildUnwoken(engine, *t));
                } else if (kind == "scene") {
                    auto s = assets.LoadScene(name);
                    for (SceneObject* r : BuildSceneUnwoken(engine, *s)) engine.DestroyImmediate(r);
                } else if (kind == "material") {
                    auto m = assets.LoadMaterialData(name);
                    // The material loader checks only the spelling of texture paths, so whether
                    // the image exists is tested here. A png or a sprite's json will do.
                    for (auto& [property, texture] : m->textures) {
                        if (!texture.path.empty() && !assets.Exists(texture.path, "png") &&
                            !assets.Exists(texture.path, "json"))
                            faults.push_back(file + " at textures." + property + ": no image \"" +
                                             texture.path + "\"");
                    }
                } else if (kind == "sprite") {
                    (void)assets.LoadSprite(name);
                } else if (kind == "strings") {
                    (void)assets.LoadStringTable(name);
                } else if (kind == "scenes") {
                    auto table = assets.Load<SceneTable>(name);
                    // The scenes named here are only looked up; their contents are checked when
                    // the walk reaches their own files.
                    for (const SceneTableEntry& e : table->scenes) {
                        if (!assets.Exists(e.path, "json"))
                            faults.push_back(file + ": scene " + std::to_string(e.index) +
                                             " names no file \"" + e.path + "\"");
                    }
                } else if (kind == "project") {
                    faults.push_back(file + ": project settings belong in ProjectSettings.json at the root");
                } else if (const AssetKind* registered =
                               kind.empty() ? nullptr : Registry::FindAssetKind(kind)) {
                    (void)assets.LoadKind(*registered, name);
                }
                // Other JSON (a module's own data with no registered kind) only has to parse.
            });
        } else if (ext == ".png") {
            attempt(file, [&] {
                auto image = assets.Load<Image>(name);  // a .json beside it is the sprite
                // Without a json, the sprite is the whole image and has no other turn in this
                // walk. With one, the json file's own turn covers it.
                if (!assets.Exists(name, "json")) (void)assets.LoadSprite(name);
                // Loading checks the header only: the check decodes the pixels too.
                std::string why;
                if (!image->DecodePixels(&why)) faults.push_back(file + ": damaged image data (" + why + ")");
                image->ReleasePixels();
            });
        } else if (ext == ".txt") {
            attempt(file, [&] { (void)assets.LoadText(name); });
        } else if (ext == ".wav" || ext == ".ogg") {
            attempt(file, [&] {
                auto blob = assets.Bytes(name);
                // Bytes looks for the .wav first, so on the turn of an .ogg with a .wav beside it
                // the blob says "wav" and the mismatch shows that the .ogg is shadowed.
                if (blob->extension != ext.substr(1)) {
                    faults.push_back(file + ": both .wav and .ogg exist; the .wav is used");
                    return;
                }
                // A WAV file has "RIFF" at byte 0 and "WAVE" at byte 8, after a four-byte size; an
                // Ogg file starts with "OggS".
                bool ok = ext == ".wav" ? StartsWith(blob->data, "RIFF") && StartsWith(blob->data, "WAVE", 8)
                                        : StartsWith(blob->data, "OggS");
                if (!ok) faults.push_back(file + ": not a " + ext.substr(1) + " file");
            });
        } else if (const AssetKind* kind = KindOfExtension(ext)) {
            attempt(file, [&] { (void)assets.LoadKind(*kind, name); });
        }
        // Other files (documentation, sources of generated assets) are not resources.
    }
    return faults;
}

}  // namespace engine
