// Shared fixture of the parser tests: one parser object on a string sink,
// the settings put back afterwards, the log captured, and helpers that parse
// a text and write its tree as Lua.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "parser/Parser2.h"
#include "support/Logger.h"
#include "support/Settings.h"

namespace parser_test {

class ParserTest : public ::testing::Test {
protected:
    ParserTest() {
        _____LOGGER::GlobalLogger().CaptureInto(&logText);
        _____LOGGER::GlobalLogger().SetMinimumLevel(_____LOGGER::Debug);
        g_Settings.OutputNewLineType = 1;  // LF keeps expected texts short
        g_Settings.UseEmmyDocAnnotations = false;
        Recreate();
    }
    ~ParserTest() override {
        g_Settings = savedSettings;
        _____LOGGER::GlobalLogger().CaptureInto(nullptr);
    }

    // A new parser object, built from the settings as they are now.
    void Recreate() {
        parser = std::make_unique<cJass::Parser2>();
        parser->SetKind(OutputInterface::KindString);
        parser->SetTargetString(&lua);
    }

    // Parses the text and returns the Lua the tree writes.
    std::string Translate(const std::string& text) {
        parser->ParseContent(text, "test.j", nullptr);
        lua.clear();
        parser->Root().ToLua();
        return lua;
    }

    // The message of the error that parsing the text raises ("" if none).
    std::string ParseError(const std::string& text) {
        try {
            parser->ParseContent(text, "test.j", nullptr);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    bool Logged(const std::string& piece) const { return logText.find(piece) != std::string::npos; }

    SettingsRecord savedSettings = g_Settings;
    std::string logText;
    std::string lua;
    std::unique_ptr<cJass::Parser2> parser;
};

}  // namespace parser_test
