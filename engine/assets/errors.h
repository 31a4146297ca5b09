#pragma once
// The two ways loading an asset fails: nothing of the right kind lies at the path (AssetNotFound), or a
// file exists but its content is wrong (AssetFormatError, naming the file and the JSON path of the fault).
#include <stdexcept>
#include <string>

namespace engine {

class AssetNotFound : public std::runtime_error {
public:
    // `kind` is what was asked for ("template", "sprite"...), `name` the resource path.
    AssetNotFound(std::string name, std::string kind);
    const std::string& name() const { return name_; }
    const std::string& kind() const { return kind_; }

    // The loader's message; it does not name the path (name() does, and the log line written on the
    // failure does too).
    static constexpr const char* kMessage = "...no file found - please check the configuration";

private:
    std::string name_;
    std::string kind_;
};

class AssetFormatError : public std::runtime_error {
public:
    // `file`: the file (relative to the asset root when it lies inside it); `jsonPath`: where in it, like
    // "objects[2].components[0].fields.mass" (empty for the whole file); `detail`: what is wrong.
    AssetFormatError(std::string file, std::string jsonPath, std::string detail);
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return jsonPath_; }
    const std::string& detail() const { return detail_; }

private:
    std::string file_;
    std::string jsonPath_;
    std::string detail_;
};

}  // namespace engine
