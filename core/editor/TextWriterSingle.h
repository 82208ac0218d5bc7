// One typewriter: reveals a text element's text a character at a time. The manager (TextWriterManager)
// owns the running writers and advances them each frame on unscaled time, so a paused game (time scale 0)
// still finishes its captions.
//
// A character is one UTF-8 code point (a byte that starts no valid sequence counts as one), so a reveal
// never splits a letter. Rich-text tags in the text are revealed like any other characters.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/Text.h"

namespace Loomkit::Assistants::Helper {

/// What the two writers share; TText is the text element's kind.
template <class TText>
class TypewriterOf {
public:
    /// The tag pair the hidden rest of the text is wrapped in when `invisibleCharacters` is set.
    static constexpr const char* InvisibleOpen = "<color=#00000000>";
    static constexpr const char* InvisibleClose = "</color>";

    /// A writer of `textToWrite` into `uiText`, one character each `timePerCharacter` seconds (a negative
    /// or non-finite time is logged and read as 0: everything at the first update). Nothing is shown
    /// before the first update.
    TypewriterOf(TText* uiText, std::string textToWrite, float timePerCharacter, bool invisibleCharacters,
                 std::function<void()> onComplete);
    virtual ~TypewriterOf() = default;
    TypewriterOf(const TypewriterOf&) = delete;
    TypewriterOf& operator=(const TypewriterOf&) = delete;

    /// Advances by `seconds`: each time the countdown runs out it grows by `timePerCharacter` and one more
    /// character shows. Once the whole text shows, `onComplete` runs and the result is true. A writer whose
    /// text element is gone reports true at once without running `onComplete` (with a warning).
    bool Update(float seconds);
    /// Whether the writer is still running (neither finished nor removed).
    bool IsActive() const { return _running; }
    /// The text element (nullptr once destroyed).
    TText* GetUIText() const { return uiText.get(); }
    /// Shows the whole text now and removes the writer from its manager; `onComplete` runs here when the
    /// writer was still running (it runs once in a writer's life, whichever way the text completes).
    void WriteAllAndDestroy();

    /// Ends the writer where it is, without completing it (its manager does it when removing the writer).
    void Stop() { _running = false; }

    /// The number of characters (code points) of the whole text.
    int CharacterCount() const { return int(_starts.size()); }

    Ref<TText> uiText;
    std::string textToWrite;
    /// How many characters show.
    int characterIndex = 0;
    float timePerCharacter = 0;
    /// Seconds until the next character shows.
    float timer = 0;
    bool invisibleCharacters = false;
    std::function<void()> onComplete;

protected:
    /// Takes this writer out of its manager's list.
    virtual void Detach() = 0;

private:
    /// Writes the revealed part (and the hidden rest) into the element.
    void Show();
    void Complete();

    std::vector<size_t> _starts;  // the byte offset where each character starts
    bool _running = true;
};

class TextWriterSingle final : public TypewriterOf<Text> {
public:
    using TypewriterOf<Text>::TypewriterOf;

private:
    void Detach() override;
};

class TextMeshWriterSingle final : public TypewriterOf<TextMeshProUGUI> {
public:
    using TypewriterOf<TextMeshProUGUI>::TypewriterOf;

private:
    void Detach() override;
};

extern template class TypewriterOf<Text>;
extern template class TypewriterOf<TextMeshProUGUI>;

}  // namespace Loomkit::Assistants::Helper
