#pragma once
// The settings file Config.txt in the app's data directory: read into the store at the start of
// the menu and of each drive scene, rewritten whole from the store when the learner confirms
// settings. Values are stored as read; whoever indexes with one (car model, seat steps) checks
// its range there.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameInfo;

class ConfigController : public engine::Component {
  public:
    // Created on first use on the object "ConfigController" that survives scene loads.
    static ConfigController* Instance();
    static ConfigController* GetInstance() { return Instance(); }

    // Reads the file into the store; true only when all 22 keys were found. Values found are
    // stored even when the result is false.
    bool LoadConfig();
    // Writes the store's settings to the file. On failure the old file stays as it was and the
    // settings stay in memory.
    void Save();
    // Replaces the file by `message` and one line break.
    void WriteIntoTxt(const std::string& message);

    GameInfo* gameInfo = nullptr;

  private:
    static engine::Ref<ConfigController> _instance;
};
