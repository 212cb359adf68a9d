#include "platform/content/FieldReader.hpp"

#include <nlohmann/json.hpp>

#include "platform/content/LoadErrors.hpp"
#include "platform/content/ValueParser.hpp"
#include "platform/math/Curve.hpp"

namespace skid {

using nlohmann::json;

void FieldReader::fail(const std::string& object, const std::string& field, std::string message) {
    errors_.add(LoadError{file_, object, field, std::move(message)});
}

void FieldReader::readAll(const Fields& fields, const json& values, const std::string& object,
                          const std::string& prefix) {
    if (!values.is_object()) {
        const std::string at = prefix.empty() ? std::string("fields") : prefix.substr(0, prefix.size() - 1);
        fail(object, at, "expected an object of field values, got " + ValueParser::describe(values));
        return;
    }
    for (const auto& [name, value] : values.items()) {
        const FieldInfo* info = fields.find(name);
        if (!info) {
            fail(object, prefix + name, "unknown field");
            continue;
        }
        readOne(info->slot, value, object, prefix + name);
    }
}

void FieldReader::readOne(const FieldSlot& slot, const json& value, const std::string& object,
                          const std::string& field) {
    std::visit(
        [&](auto* target) {
            using T = std::remove_pointer_t<decltype(target)>;
            if constexpr (std::is_same_v<T, RefBase>) {
                readRef(*target, value, object, field);
            } else if constexpr (std::is_same_v<T, RefListBase>) {
                readRefList(*target, value, object, field);
            } else if constexpr (std::is_same_v<T, RecordListBase>) {
                readRecords(*target, value, object, field);
            } else if constexpr (std::is_same_v<T, DataRefBase>) {
                readDataRef(*target, value, object, field);
            } else {
                std::string why;
                if (!ValueParser::parse(value, *target, why))
                    fail(object, field, why);
            }
        },
        slot);
}

void FieldReader::readRef(RefBase& ref, const json& value, const std::string& object,
                          const std::string& field) {
    if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
        ref.reset();
        return;
    }
    if (!value.is_string()) {
        fail(object, field, "expected a reference path (a string), got " + ValueParser::describe(value));
        return;
    }
    pending_.push_back({&ref, nullptr, value.get<std::string>(), object, field});
}

void FieldReader::readRefList(RefListBase& list, const json& value, const std::string& object,
                              const std::string& field) {
    if (!value.is_array()) {
        fail(object, field, "expected a list of reference paths, got " + ValueParser::describe(value));
        return;
    }
    list.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        readRef(list.at(i), value[i], object, field + "[" + std::to_string(i) + "]");
}

void FieldReader::readRecords(RecordListBase& list, const json& value, const std::string& object,
                              const std::string& field) {
    if (!value.is_array()) {
        fail(object, field, "expected a list of records, got " + ValueParser::describe(value));
        return;
    }
    // Sized once, before any record is read, so pending references into the records stay valid.
    list.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        Fields recordFields;
        list.describeAt(i, recordFields);
        readAll(recordFields, value[i], object, field + "[" + std::to_string(i) + "].");
    }
}

void FieldReader::readDataRef(DataRefBase& ref, const json& value, const std::string& object,
                              const std::string& field) {
    if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
        ref.bindTo(nullptr);
        return;
    }
    if (!value.is_string()) {
        fail(object, field,
             "expected a data asset reference \"data:Name\", got " + ValueParser::describe(value));
        return;
    }
    pending_.push_back({nullptr, &ref, value.get<std::string>(), object, field});
}

}  // namespace skid
