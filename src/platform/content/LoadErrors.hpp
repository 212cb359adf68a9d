#pragma once
// What went wrong while reading scene, prefab and data files: each entry names the file, the object
// and the field, so a broken asset can be found and fixed while the rest of it still loads.
#include <string>
#include <string_view>
#include <vector>

namespace skid {

struct LoadError {
    std::string file;    // relative to the assets folder, e.g. "scenes/Menu.json"
    std::string object;  // object path ("/Canvas_MainMenu/Page0"), or the data asset's name
    std::string field;   // "Component.field", "position", or empty for file-level problems
    std::string message;

    std::string text() const;
};

class LoadErrors {
  public:
    // Records the error and writes it to the log.
    void add(LoadError error);
    // The same, in the file set by setCurrentFile (used by generators, which do not know the file).
    void add(std::string object, std::string field, std::string message);

    void setCurrentFile(std::string file) { currentFile_ = std::move(file); }
    const std::string& currentFile() const { return currentFile_; }

    const std::vector<LoadError>& list() const { return list_; }
    bool empty() const { return list_.empty(); }
    std::size_t size() const { return list_.size(); }
    // True if some error's text contains `fragment`.
    bool contains(std::string_view fragment) const;

  private:
    std::vector<LoadError> list_;
    std::string currentFile_;
};

}  // namespace skid
