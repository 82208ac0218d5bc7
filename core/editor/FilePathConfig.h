// The project paths the code and asset generators write to. Each path is the root (the empty text, so the
// paths are relative to the project's content folder) followed by a folder and a file: ".cpp" for a
// template object (a prefab's builder), ".h" for a source, ".json" for a settings asset.
#pragma once

#include <string>

namespace Loomkit::Assistants::Helper {

class FilePathConfig {
public:
    static std::string FilePathRoot() { return ""; }

    static std::string AudioManagerPath() { return FilePathRoot() + "/Audio/AudioManager.cpp"; }
    static std::string AudioNamePath() { return FilePathRoot() + "/Audio/eAudioName.h"; }
    static std::string AudioTablePath() { return FilePathRoot() + "/Audio/AudioTable.json"; }
    static std::string AudioAssetPath() { return FilePathRoot() + "/Audio/AudioAsset.json"; }

    static std::string PoolingManagerPath() { return FilePathRoot() + "/Pooling/PoolingManager.cpp"; }
    static std::string PoolKeyPath() { return FilePathRoot() + "/Pooling/ePoolKey.h"; }
    static std::string PoolingTablePath() { return FilePathRoot() + "/Pooling/PoolingTable.json"; }
    static std::string PoolAssetPath() { return FilePathRoot() + "/Pooling/PoolAsset.json"; }

    static std::string CanvasPrefManagerPath() { return FilePathRoot() + "/Canvas/CanvasPrefManager.cpp"; }
    static std::string UINamePath() { return FilePathRoot() + "/Canvas/eUIName.h"; }
    static std::string CanvasPrefTablePath() { return FilePathRoot() + "/Canvas/CanvasPrefTable.json"; }
    static std::string CanvasPrefAssetsPath() { return FilePathRoot() + "/Canvas/CanvasPrefAssets.json"; }

    static std::string GameDataPath() { return FilePathRoot() + "/GameData/GameData.cpp"; }
    static std::string DataKeyPath() { return FilePathRoot() + "/GameData/Scripts/eData.h"; }
    static std::string GameDataControlPath() { return FilePathRoot() + "/GameData/Scripts/GameDataControl.h"; }

    static std::string SpineAnimationNamesPath() { return FilePathRoot() + "/SpineAnimation/SpineAnimationName.h"; }
    static std::string SpineNameSettingsPath() { return FilePathRoot() + "/SpineAnimation/SpineNameSettings.json"; }
};

}  // namespace Loomkit::Assistants::Helper
