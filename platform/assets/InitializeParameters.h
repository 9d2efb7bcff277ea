#pragma once
#include <memory>
#include <string>

#include "platform/assets/IBuildinQueryServices.h"
#include "platform/assets/IDecryptionServices.h"
#include "platform/assets/IRemoteServices.h"

namespace platform {

/// Where a package's files come from.
enum class PlayMode {
    /// Loose files of the data folder, grouped as the package build groups them.
    EditorSimulate = 0,
    /// Only the built-in package shipped with the app.
    Offline = 1,
    /// Server root, local cache, built-in files; bundles through the decryption hook.
    Host = 2,
    /// Like Host, except that downloaded bundles load as served (plain);
    /// built-in ones still go through the decryption hook.
    Web = 3,
};

/// Options of ResourcePackage::InitializeAsync; empty folders take the defaults.
struct InitializeParameters {
    PlayMode mode = PlayMode::Offline;
    /// EditorSimulate: the content folder (default dataPath()/res).
    std::string simulateFolder;
    /// The built-in package folder (default Application::builtinPackagePath()).
    std::string builtinFolder;
    /// Host/Web: the download cache (default persistentDataPath()/Packages/<name>).
    std::string cacheFolder;
    /// Restores stored bundles: the built-in ones in every mode, downloaded
    /// ones in host mode; null loads them as stored.
    std::shared_ptr<IDecryptionServices> decryptionServices;
    /// Host/Web: which files ship inside the app; null: none do.
    std::shared_ptr<IBuildinQueryServices> buildinQueryServices;
    /// Host/Web: required.
    std::shared_ptr<IRemoteServices> remoteServices;
};

}  // namespace platform
