#pragma once
// The input defaults as a data asset edited with the scenes: per player, the keyboard and gamepad
// binding names in action order. When a scene sets one, it replaces the built-in default table.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Fields.hpp"

// One player's defaults. Scene files name only the fields; the editor's type name "_ListOfInputs"
// is reserved in C++, hence this one.
struct ListOfInputsEntry {
    std::vector<std::string> Desktop;
    std::vector<std::string> Gamepad;

    void describe(skid::Fields& f) { f("Desktop", Desktop)("Gamepad", Gamepad); }
};

class DefaultInputsValues : public skid::DataAsset {
  public:
    static constexpr std::string_view kTypeName = "DefaultInputsValues";

    // Entry 0 is player 1, entry 1 player 2.
    skid::RecordList<ListOfInputsEntry> ListOfInputs;

    std::string_view typeName() const override { return kTypeName; }
    void describe(skid::Fields& f) override { f("ListOfInputs", ListOfInputs); }
};
