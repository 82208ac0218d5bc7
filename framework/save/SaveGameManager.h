// Removal of the save files.
#pragma once

namespace Loomkit::GameDataScripts {

class SaveGameManager {
public:
    /// Deletes every file directly in the data folder whose name ends in ".dat" (also ones the game
    /// data did not write); other files stay. A missing folder does nothing; a file that cannot be
    /// deleted is logged and the others are still deleted.
    static void DeleteAllSave();
};

}  // namespace Loomkit::GameDataScripts
