// The typewriter effect for UI texts: reveals a text a character at a time, on either text kind.
//
//   TextWriterManager::AddWriterStatic(caption, "Well done!", 0.05f, true, true, [] { ShowNext(); });
//
// The manager keeps one list of running writers per text kind and advances every writer each frame by the
// unscaled frame time; a writer that completes leaves its list. Writers are shared: the handle returned by
// AddWriterStatic stays valid after the writer has finished or been removed (it then reads as inactive).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/editor/TextWriterSingle.h"
#include "core/singletons/SingletonBehaviour.h"

namespace Loomkit::Assistants::Helper {

class TextWriterManager : public SingletonBehaviour<TextWriterManager> {
    ORCHARD_TYPE(TextWriterManager, "Loomkit.Assistants.Helper.TextWriterManager")
public:
    /// Through the instance: when `removeWriterBeforeAdd`, first removes the writers of the same text
    /// element; then adds a writer and returns it. A missing text element (or no manager, while quitting)
    /// logs an error and gives nullptr.
    static std::shared_ptr<TextWriterSingle> AddWriterStatic(Text* uiText, std::string textToWrite,
                                                             float timePerCharacter, bool invisibleCharacters,
                                                             bool removeWriterBeforeAdd,
                                                             std::function<void()> onComplete = nullptr);
    static std::shared_ptr<TextMeshWriterSingle> AddWriterStatic(
        TextMeshProUGUI* uiText, std::string textToWrite, float timePerCharacter, bool invisibleCharacters,
        bool removeWriterBeforeAdd, std::function<void()> onComplete = nullptr);
    /// Through the instance: removes the writers of that text element (they stop where they are, without
    /// completing). Nothing when there is no manager.
    static void RemoveWriterStatic(const Text* uiText);
    static void RemoveWriterStatic(const TextMeshProUGUI* uiText);

    std::shared_ptr<TextWriterSingle> AddWriter(Text* uiText, std::string textToWrite, float timePerCharacter,
                                                bool invisibleCharacters, bool removeWriterBeforeAdd,
                                                std::function<void()> onComplete);
    std::shared_ptr<TextMeshWriterSingle> AddWriter(TextMeshProUGUI* uiText, std::string textToWrite,
                                                    float timePerCharacter, bool invisibleCharacters,
                                                    bool removeWriterBeforeAdd,
                                                    std::function<void()> onComplete);
    void RemoveWriter(const Text* uiText);
    void RemoveWriter(const TextMeshProUGUI* uiText);
    /// Takes one writer out of its list (WriteAllAndDestroy uses it).
    void RemoveWriter(const TextWriterSingle* writer);
    void RemoveWriter(const TextMeshWriterSingle* writer);

    /// The running writers of each text kind, in the order they were added.
    const std::vector<std::shared_ptr<TextWriterSingle>>& textWriterSingleList() const { return _plain; }
    const std::vector<std::shared_ptr<TextMeshWriterSingle>>& textMeshWriterSingleList() const {
        return _mesh;
    }

protected:
    /// Advances every writer by the unscaled frame time; those that complete leave their list. Writers
    /// added during the walk start next frame.
    void Update() override;

private:
    std::vector<std::shared_ptr<TextWriterSingle>> _plain;
    std::vector<std::shared_ptr<TextMeshWriterSingle>> _mesh;
};

}  // namespace Loomkit::Assistants::Helper
