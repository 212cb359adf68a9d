#pragma once
// Reads a JSON object of field values into the fields a component or record describes. Plain values
// are written at once; references are handed back as pending, to be bound once everything exists.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Fields.hpp"

namespace skid {

class LoadErrors;

// A reference field waiting for its target: exactly one of `ref` and `data` is set.
struct PendingRef {
    RefBase* ref = nullptr;
    DataRefBase* data = nullptr;
    std::string path;
    std::string object;
    std::string field;
};

class FieldReader {
  public:
    FieldReader(LoadErrors& errors, std::string file, std::vector<PendingRef>& pending)
        : errors_(errors), file_(std::move(file)), pending_(pending) {}

    // Every member of `values` must name a field of `fields`; `prefix` ("CarAI.") labels errors.
    void readAll(const Fields& fields, const nlohmann::json& values, const std::string& object,
                 const std::string& prefix);

  private:
    void readOne(const FieldSlot& slot, const nlohmann::json& value, const std::string& object,
                 const std::string& field);
    void readRef(RefBase& ref, const nlohmann::json& value, const std::string& object,
                 const std::string& field);
    void readRefList(RefListBase& list, const nlohmann::json& value, const std::string& object,
                     const std::string& field);
    void readRecords(RecordListBase& list, const nlohmann::json& value, const std::string& object,
                     const std::string& field);
    void readDataRef(DataRefBase& ref, const nlohmann::json& value, const std::string& object,
                     const std::string& field);
    void fail(const std::string& object, const std::string& field, std::string message);

    LoadErrors& errors_;
    std::string file_;
    std::vector<PendingRef>& pending_;
};

}  // namespace skid
