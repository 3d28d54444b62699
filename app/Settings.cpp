// Moves the settings between the global record and the config file, with the shared config object
// in the middle of both directions. At start-up a file that is missing is first written with
// defaults, then loaded into the config object, copied into the record and checked. Loading the
// record also saves the file, so it is not a pure read. Saving copies from the record, so it
// belongs after a load; otherwise the record's initial values would replace the stored ones.
#define TARVELIN_LOG_SOURCE "main.cpp"
#include "app/Settings.h"

#include <stdexcept>

#include "platform/Platform.h"
#include "support/ConfigMgr.h"
#include "support/Logger.h"

SettingsRecord g_Settings;

namespace {

const char* kSettings = "Settings";
const char* kPathes = "Pathes";

const char* BoolText(bool value) { return value ? "TRUE" : "FALSE"; }

}  // namespace

void LoadSettings() {
    CConfigMgr& config = GlobalConfig();
    SettingsRecord& s = g_Settings;
    // The defaults appear here, in WriteDefaultSettings and in SettingsRecord, so a change to one
    // usually concerns all three.
    s.StrictMode = config.GetBool(kSettings, "StrictMode", false);
    s.IgnoreComments = config.GetBool(kSettings, "IgnoreComments", false);
    s.ConvertRawCodes = config.GetBool(kSettings, "ConvertRawCodes", false);
    s.ClearLogsOnNewTranslate = config.GetBool(kSettings, "ClearLogsOnNewTranslate", false);
    s.DoNotIncrementArrayIndexConstants = config.GetBool(kSettings, "DoNotIncrementArrayIndexConstants", true);
    s.UseEmmyDocAnnotations = config.GetBool(kSettings, "UseEmmyDocAnnotations", true);
    std::string newline = config.GetString(kSettings, "OutputNewLineType", "CRLF");
    s.OutputLanguage = config.GetString(kSettings, "OutputLanguage", "Lua");
    s.LogLevel = config.GetInt(kSettings, "LogLevel", 0);
    s.Input = config.GetString(kPathes, "Input", "");
    s.Output = config.GetString(kPathes, "Output", "");
    // The comparison is exact: a text such as "crlf" matches no branch and leaves the field as it
    // was, which is 2 in a fresh record.
    if (newline == "CR") s.OutputNewLineType = 0;
    else if (newline == "LF") s.OutputNewLineType = 1;
    else if (newline == "CRLF") s.OutputNewLineType = 2;
    config.Save(kConfigFileName);
}

// OutputNewLineType is not copied back, so a change to that field of the record alone is not
// stored by this call.
void SaveSettings() {
    CConfigMgr& config = GlobalConfig();
    const SettingsRecord& s = g_Settings;
    config.SetRaw(kSettings, "StrictMode", BoolText(s.StrictMode));
    config.SetRaw(kSettings, "IgnoreComments", BoolText(s.IgnoreComments));
    config.SetRaw(kSettings, "ConvertRawCodes", BoolText(s.ConvertRawCodes));
    config.SetRaw(kSettings, "ClearLogsOnNewTranslate", BoolText(s.ClearLogsOnNewTranslate));
    config.SetRaw(kSettings, "DoNotIncrementArrayIndexConstants", BoolText(s.DoNotIncrementArrayIndexConstants));
    config.SetRaw(kSettings, "UseEmmyDocAnnotations", BoolText(s.UseEmmyDocAnnotations));
    config.SetString(kSettings, "OutputLanguage", s.OutputLanguage);
    config.SetInt(kSettings, "LogLevel", s.LogLevel);
    config.SetString(kPathes, "Input", s.Input);
    config.SetString(kPathes, "Output", s.Output);
    config.Save(kConfigFileName);
}

// Fills the config object and the file but not the record; LoadSettings does that afterwards.
void WriteDefaultSettings() {
    CConfigMgr& config = GlobalConfig();
    config.SetRaw(kSettings, "StrictMode", "FALSE");
    config.SetRaw(kSettings, "IgnoreComments", "FALSE");
    config.SetRaw(kSettings, "ConvertRawCodes", "FALSE");
    config.SetRaw(kSettings, "ClearLogsOnNewTranslate", "FALSE");
    config.SetRaw(kSettings, "DoNotIncrementArrayIndexConstants", "TRUE");
    config.SetRaw(kSettings, "UseEmmyDocAnnotations", "TRUE");
    config.SetString(kSettings, "OutputNewLineType", "CRLF");
    config.SetString(kSettings, "OutputLanguage", "Lua");
    config.SetInt(kSettings, "LogLevel", 0);
    config.SetString(kPathes, "Input", "");
    config.SetString(kPathes, "Output", "");
    config.Save(kConfigFileName);
}

void RunConfigurationStartup() {
    // The defaults go to disk and are read back by the Load below, so a first run takes the same
    // path as later ones.
    if (platform::StatPath(kConfigFileName) != platform::PathType::Regular) WriteDefaultSettings();
    GlobalConfig().Load(kConfigFileName);
    LoadSettings();
    // Set right after the record is filled, so the configured level already holds when the
    // language check fails and the caller logs the error.
    _____LOGGER::GlobalLogger().SetMinimumLevel(g_Settings.LogLevel);
    if (g_Settings.OutputLanguage != "Lua")
        throw std::runtime_error("Error! Unsupported output language '" + g_Settings.OutputLanguage +
                                 "' in config file.");
    TLOG(_____LOGGER::Info, "main", "Config loaded");
}
