// Shared fixture of the node tests: a string sink with CRLF line ends, a
// root on it, the tree-building calls the parser makes, the settings put
// back after each test, and the log captured into a list of entries.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nodes/ClassNodes.h"
#include "nodes/Declarations.h"
#include "nodes/FunctionNodes.h"
#include "nodes/OperationObject.h"
#include "nodes/RootNode.h"
#include "nodes/TreePreparation.h"
#include "support/Logger.h"
#include "support/Settings.h"

namespace nodes_test {

using cJass::Args;
using cJass::Node;
using cJass::NodePtr;

class NodesTest : public ::testing::Test {
protected:
    NodesTest() {
        sink.SetKind(OutputInterface::KindString);
        sink.SetTargetString(&out);
        _____LOGGER::GlobalLogger().CaptureInto(&logText);
        _____LOGGER::GlobalLogger().SetMinimumLevel(_____LOGGER::Debug);
    }
    ~NodesTest() override {
        g_Settings = savedSettings;
        cJass::indentOffset = 0;
        _____LOGGER::GlobalLogger().CaptureInto(nullptr);
    }

    // CreateNode, InitData (only with a non-empty list), AddSubnode: what
    // the parser's _addNode does.
    NodePtr Add(Node* parent, int kind, const Args& args = {}) {
        NodePtr node = cJass::CreateNode(kind, parent, &sink);
        if (!args.empty()) node->InitData(args);
        parent->AddSubnode(node);
        return node;
    }
    NodePtr Add(const NodePtr& parent, int kind, const Args& args = {}) { return Add(parent.get(), kind, args); }
    NodePtr Op(Node* parent, const Args& args) { return Add(parent, cJass::KindOperation, args); }
    NodePtr Op(const NodePtr& parent, const Args& args) { return Op(parent.get(), args); }

    // A top-level function without parameters returning nothing.
    NodePtr Func(const std::string& name = "f") {
        return Add(&root, cJass::KindFunction, {"nothing", name});
    }
    // A statement that calls a function: the line "name()".
    NodePtr CallStatement(Node* parent, const std::string& name) {
        NodePtr wrapper = Op(parent, {"W"});
        Op(wrapper, {"I", name})->InitData({"c", name});
        return wrapper;
    }
    NodePtr CallStatement(const NodePtr& parent, const std::string& name) {
        return CallStatement(parent.get(), name);
    }

    // The tree is prepared for writing as after a parse; nodes added since
    // the last write are prepared too.
    std::string Written(Node& node) {
        cJass::PrepareTree(node.Root() ? *node.Root() : root);
        out.clear();
        node.ToLua();
        return out;
    }
    std::string Written(const NodePtr& node) { return Written(*node); }

    // The log entries so far, each as "function [Level] pieces" (pieces
    // keep their trailing blanks), after checking the source name.
    std::vector<std::string> LogEntries() const {
        std::vector<std::string> entries;
        std::size_t at = 0;
        while (at < logText.size()) {
            // An entry ends with "\r\n" followed by the next stamp or the end;
            // a line break piece inside an entry is followed by a blank.
            std::size_t end = at;
            do {
                end = logText.find("\r\n", end);
                if (end == std::string::npos) end = logText.size();
                else end += 2;
            } while (end < logText.size() && logText[end] != '[');
            std::string line = logText.substr(at, end - at);
            at = end;
            EXPECT_NE(line.find("][cJassNodes.cpp:"), std::string::npos) << line;
            std::size_t open = line.find(" (");
            std::size_t close = line.find(")] [", open);
            std::size_t levelEnd = line.find("]:\t", close);
            if (open == std::string::npos || close == std::string::npos || levelEnd == std::string::npos) {
                entries.push_back("malformed: " + line);
                continue;
            }
            std::string text = line.substr(levelEnd + 3);
            if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
            entries.push_back(line.substr(open + 2, close - open - 2) + " [" +
                              line.substr(close + 4, levelEnd - close - 4) + "] " + text);
        }
        return entries;
    }

    std::string out;
    OutputInterface sink{OutputInterface::NewLineCRLF, OutputInterface::ModeCreate};
    cJass::RootNode root{&sink};
    std::string logText;
    SettingsRecord savedSettings = g_Settings;
};

inline cJass::OperationObject& AsOp(const NodePtr& node) { return *static_cast<cJass::OperationObject*>(node.get()); }

}  // namespace nodes_test
