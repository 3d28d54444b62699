// The settings record: every user setting, named after its key in
// "config.ini", and the operations that move it to and from the file.
#pragma once

#include <cstdint>
#include <string>

struct SettingsRecord {
    bool StrictMode = false;
    bool IgnoreComments = false;
    bool ConvertRawCodes = false;
    bool ClearLogsOnNewTranslate = false;
    bool DoNotIncrementArrayIndexConstants = true;
    bool UseEmmyDocAnnotations = true;
    std::int32_t OutputNewLineType = 2;
    std::string OutputLanguage = "Lua";
    std::int32_t LogLevel = 1;
    std::string Input;
    std::string Output;
};

extern SettingsRecord g_Settings;

inline constexpr const char* kConfigFileName = "config.ini";

void LoadSettings();
void SaveSettings();
void WriteDefaultSettings();

// The start-up steps for the configuration: create "config.ini" when it is
// missing, load it, read the settings, apply the log level, check the output
// language (raises on anything but "Lua") and log "Config loaded".
void RunConfigurationStartup();
