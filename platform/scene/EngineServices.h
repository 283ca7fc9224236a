#pragma once
// What the platform lends the game: the stores, the assets and the tables. The app (or a test)
// makes them and hands them to the engine by reference; the game reaches them through its
// components.
namespace platform {

class PreferenceStore;
class DataFolder;
class AssetLoader;
class LocalizationTable;
class AudioDevice;

struct EngineServices {
    PreferenceStore* preferences = nullptr;
    DataFolder* dataFolder = nullptr;
    AssetLoader* assets = nullptr;
    LocalizationTable* localization = nullptr;
    AudioDevice* audio = nullptr;  // none: the game runs silent

    PreferenceStore& Preferences() const;
    DataFolder& Data() const;
    AssetLoader& Assets() const;
    LocalizationTable& Localization() const;
};

}  // namespace platform
