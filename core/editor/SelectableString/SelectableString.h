// Marks a text field whose value a designer picks from a list: fixed options, the names of types, or both.
// There is no inspector here to draw the drop-down; the settings that carry it keep the list with the field.
#pragma once

#include <string>
#include <typeindex>
#include <vector>

namespace Loomkit::Assistants::Helper::SelectableString::Scripts {

class SelectableString {
public:
    explicit SelectableString(std::vector<std::string> options_) : options(std::move(options_)) {}
    explicit SelectableString(std::vector<std::type_index> optionTypes_) : optionTypes(std::move(optionTypes_)) {}
    SelectableString(std::vector<std::type_index> optionTypes_, std::vector<std::string> options_)
        : options(std::move(options_)), optionTypes(std::move(optionTypes_)) {}

    std::vector<std::string> options;
    std::vector<std::type_index> optionTypes;
};

}  // namespace Loomkit::Assistants::Helper::SelectableString::Scripts
