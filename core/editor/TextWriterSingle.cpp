/*
 * Reveals a text step by step inside a UI element. The constructor records where each character
 * starts, Update turns elapsed seconds into a character count, Show cuts the text at that count,
 * and Complete ends the run and calls back. WriteAllAndDestroy jumps to the end and leaves the
 * manager's list through Detach, which the two concrete writers supply.
 */
#include "core/editor/TextWriterSingle.h"

#include <algorithm>
#include <cmath>

#include "core/editor/TextWriterManager.h"
#include "platform/engine/Log.h"

namespace Loomkit::Assistants::Helper {

namespace {

// The length of the UTF-8 sequence starting at `i`, or 1 when none starts there.
size_t SequenceLength(const std::string& s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 1;
    if (i + length > s.size()) return 1;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 1;
    // Overlong forms, surrogates and values above U+10FFFF start no valid sequence.
    const unsigned char second = byte(i + 1);
    if (lead == 0xE0 && second < 0xA0) return 1;
    if (lead == 0xED && second > 0x9F) return 1;
    if (lead == 0xF0 && second < 0x90) return 1;
    if (lead == 0xF4 && second > 0x8F) return 1;
    return length;
}

}  // namespace

template <class TText>
TypewriterOf<TText>::TypewriterOf(TText* uiText, std::string textToWrite, float timePerCharacter,
                                  bool invisibleCharacters, std::function<void()> onComplete)
    : uiText(uiText),
      textToWrite(std::move(textToWrite)),
      timePerCharacter(timePerCharacter),
      invisibleCharacters(invisibleCharacters),
      onComplete(std::move(onComplete)) {
    // The parameters hide the members of the same name, and the text parameter has been moved
    // from, so the members are read through this->.
    if (!std::isfinite(this->timePerCharacter) || this->timePerCharacter < 0) {
        Debug::LogWarning("TextWriter: the time per character " + std::to_string(timePerCharacter) +
                          " is not a number of seconds; the text shows at once");
        this->timePerCharacter = 0;
    }
    // For the bytes 61 C3 A9 the starts are 0 and 1, so the text counts two characters.
    for (size_t i = 0; i < this->textToWrite.size(); i += SequenceLength(this->textToWrite, i))
        _starts.push_back(i);
}

template <class TText>
bool TypewriterOf<TText>::Update(float seconds) {
    if (!_running) return true;
    if (!uiText) {
        Debug::LogWarning("TextWriter: the text element of a writer is gone; the writer stops");
        _running = false;
        return true;
    }
    if (std::isfinite(seconds) && seconds > 0) timer -= seconds;
    bool revealed = false;
    // Time left over carries into the next update. With 0.05 per character, a first update of 0.12
    // takes the timer from -0.12 through -0.07 and -0.02 to 0.03 and shows three characters. At 0
    // per character the timer does not rise, and the loop ends because the index reaches the
    // count. Empty text completes on the first pass.
    while (timer <= 0) {
        timer += timePerCharacter;
        characterIndex = std::min(characterIndex + 1, CharacterCount());
        revealed = true;
        if (characterIndex >= CharacterCount()) {
            Show();
            Complete();
            return true;
        }
    }
    if (revealed) Show();  // once, however many characters this update revealed
    return false;
}

template <class TText>
void TypewriterOf<TText>::Show() {
    if (!uiText) return;
    // The byte offset of the first hidden character: "abc" at index 1 splits into "a" and "bc".
    // The transparent rest still takes its room, so the lines do not reflow during the reveal.
    const size_t split =
        characterIndex < CharacterCount() ? _starts[size_t(characterIndex)] : textToWrite.size();
    std::string shown = textToWrite.substr(0, split);
    if (invisibleCharacters && split < textToWrite.size())
        shown += InvisibleOpen + textToWrite.substr(split) + InvisibleClose;
    uiText->SetText(std::move(shown));
}

template <class TText>
void TypewriterOf<TText>::Complete() {
    _running = false;
    if (!onComplete) return;
    std::function<void()> done = std::move(onComplete);  // once, even if it adds a writer or throws
    onComplete = nullptr;
    SafeCall(done);
}

template <class TText>
void TypewriterOf<TText>::WriteAllAndDestroy() {
    // Read before Detach, because the manager stops the writer as it removes it. Detach also drops
    // the list's share, so the caller needs its own handle for Complete to run on a live object.
    const bool wasRunning = _running;
    characterIndex = CharacterCount();
    Show();
    Detach();
    if (wasRunning) Complete();
}

// The member bodies live in this source file, so another text kind needs its own line here.
template class TypewriterOf<Text>;
template class TypewriterOf<TextMeshProUGUI>;

void TextWriterSingle::Detach() {
    if (TextWriterManager* manager = TextWriterManager::Existing()) manager->RemoveWriter(this);
}

void TextMeshWriterSingle::Detach() {
    if (TextWriterManager* manager = TextWriterManager::Existing()) manager->RemoveWriter(this);
}

}  // namespace Loomkit::Assistants::Helper
