/*
 * Turns the kind of a boxed value into the words that the cast error of Get puts in its message.
 */
#include "core/editor/DictionaryExtensions.h"

namespace Loomkit::Assistants::Helper {

std::string DictionaryExtensions::KindName(const Boxed& value) {
    switch (value.GetKind()) {
        case Boxed::Kind::Missing: return "nothing";
        case Boxed::Kind::Text: return "a text";
        case Boxed::Kind::Bool: return "a bool";
        case Boxed::Kind::Int32: return "an int";
        case Boxed::Kind::Int64: return "a long";
        case Boxed::Kind::Float: return "a float";
        case Boxed::Kind::Double: return "a double";
        case Boxed::Kind::Enum: return "an enumeration";
    }
    // Reached only by a kind without a case above, so the message still has a word for it.
    return "a value";
}

}  // namespace Loomkit::Assistants::Helper
