/*
 * Runs the typewriter writers of both text kinds. Static calls find the manager and forward to its
 * member functions, which share the templates below, so both lists follow the same rules. A writer
 * enters its list through Add, is stepped by Update, and leaves on completion, on removal, or at
 * the sweep that ends a step. Completion callbacks run inside Update and may call back into the
 * manager, so the lists can change during a step.
 */
#include "core/editor/TextWriterManager.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Loomkit::Assistants::Helper {

namespace {

// The null check comes first, so a rejected call leaves running writers alone. Without
// removeWriterBeforeAdd two writers can share an element, and the later one in the list overwrites
// the earlier one's text when both reveal in one frame.
template <class Writer, class TText>
std::shared_ptr<Writer> Add(std::vector<std::shared_ptr<Writer>>& list, TText* uiText,
                            std::string textToWrite, float timePerCharacter, bool invisibleCharacters,
                            bool removeWriterBeforeAdd, std::function<void()> onComplete) {
    if (!uiText) {
        Debug::LogError("TextWriterManager: a writer needs a text element; none was added");
        return nullptr;
    }
    if (removeWriterBeforeAdd) {
        // Stopped before being erased, because a step in progress or a caller may still hold the
        // writer and must see it as inactive. Its onComplete does not run.
        for (const auto& writer : list)
            if (writer->GetUIText() == uiText) writer->Stop();
        std::erase_if(list, [uiText](const std::shared_ptr<Writer>& w) { return w->GetUIText() == uiText; });
    }
    auto writer = std::make_shared<Writer>(uiText, std::move(textToWrite), timePerCharacter,
                                           invisibleCharacters, std::move(onComplete));
    list.push_back(writer);
    return writer;
}

// The predicate runs once to stop and again to erase, so it must give the same answer both times.
template <class Writer, class Match>
void RemoveIf(std::vector<std::shared_ptr<Writer>>& list, Match match) {
    for (const auto& writer : list)
        if (match(*writer)) writer->Stop();
    std::erase_if(list, [&](const std::shared_ptr<Writer>& w) { return match(*w); });
}

// Advances a snapshot of the list, so callbacks may add and remove writers; a writer removed during the walk
// is not advanced again.
template <class Writer>
void Advance(std::vector<std::shared_ptr<Writer>>& list, float seconds) {
    // The copied shared pointers also keep a writer alive while its own callback takes it out of
    // the list.
    const std::vector<std::shared_ptr<Writer>> walk = list;
    for (const auto& writer : walk) {
        if (!writer->IsActive()) continue;
        if (writer->Update(seconds)) std::erase(list, writer);
    }
    // Catches writers whose holder called Stop directly: the walk skips them, and no removal call
    // has dropped them.
    std::erase_if(list, [](const std::shared_ptr<Writer>& w) { return !w->IsActive(); });
}

}  // namespace

std::shared_ptr<TextWriterSingle> TextWriterManager::AddWriterStatic(Text* uiText, std::string textToWrite,
                                                                     float timePerCharacter,
                                                                     bool invisibleCharacters,
                                                                     bool removeWriterBeforeAdd,
                                                                     std::function<void()> onComplete) {
    TextWriterManager* manager = Instance();
    if (!manager) return nullptr;  // quitting: Instance logged it
    return manager->AddWriter(uiText, std::move(textToWrite), timePerCharacter, invisibleCharacters,
                              removeWriterBeforeAdd, std::move(onComplete));
}

std::shared_ptr<TextMeshWriterSingle> TextWriterManager::AddWriterStatic(
    TextMeshProUGUI* uiText, std::string textToWrite, float timePerCharacter, bool invisibleCharacters,
    bool removeWriterBeforeAdd, std::function<void()> onComplete) {
    TextWriterManager* manager = Instance();
    if (!manager) return nullptr;
    return manager->AddWriter(uiText, std::move(textToWrite), timePerCharacter, invisibleCharacters,
                              removeWriterBeforeAdd, std::move(onComplete));
}

// Asks for Existing, not Instance: without a manager there is no writer to remove.
void TextWriterManager::RemoveWriterStatic(const Text* uiText) {
    if (TextWriterManager* manager = Existing()) manager->RemoveWriter(uiText);
}

void TextWriterManager::RemoveWriterStatic(const TextMeshProUGUI* uiText) {
    if (TextWriterManager* manager = Existing()) manager->RemoveWriter(uiText);
}

std::shared_ptr<TextWriterSingle> TextWriterManager::AddWriter(Text* uiText, std::string textToWrite,
                                                               float timePerCharacter,
                                                               bool invisibleCharacters,
                                                               bool removeWriterBeforeAdd,
                                                               std::function<void()> onComplete) {
    return Add(_plain, uiText, std::move(textToWrite), timePerCharacter, invisibleCharacters,
               removeWriterBeforeAdd, std::move(onComplete));
}

std::shared_ptr<TextMeshWriterSingle> TextWriterManager::AddWriter(
    TextMeshProUGUI* uiText, std::string textToWrite, float timePerCharacter, bool invisibleCharacters,
    bool removeWriterBeforeAdd, std::function<void()> onComplete) {
    return Add(_mesh, uiText, std::move(textToWrite), timePerCharacter, invisibleCharacters,
               removeWriterBeforeAdd, std::move(onComplete));
}

// A null element matches writers whose own element has been destroyed, since theirs reads as null
// too.
void TextWriterManager::RemoveWriter(const Text* uiText) {
    RemoveIf(_plain, [uiText](const TextWriterSingle& w) { return w.GetUIText() == uiText; });
}

void TextWriterManager::RemoveWriter(const TextMeshProUGUI* uiText) {
    RemoveIf(_mesh, [uiText](const TextMeshWriterSingle& w) { return w.GetUIText() == uiText; });
}

// Compares addresses and does not read through the pointer, so null matches nothing.
void TextWriterManager::RemoveWriter(const TextWriterSingle* writer) {
    RemoveIf(_plain, [writer](const TextWriterSingle& w) { return &w == writer; });
}

void TextWriterManager::RemoveWriter(const TextMeshWriterSingle* writer) {
    RemoveIf(_mesh, [writer](const TextMeshWriterSingle& w) { return &w == writer; });
}

void TextWriterManager::Update() {
    const float seconds = Time::unscaledDeltaTime();
    // The plain list goes first: a mesh writer added by a plain callback is in its list before
    // that list is copied, and so advances in this same frame.
    Advance(_plain, seconds);
    Advance(_mesh, seconds);
}

}  // namespace Loomkit::Assistants::Helper
