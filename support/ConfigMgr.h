// An ini file held in memory: values and the comment lines that stood before
// a section or a key, typed accessors, and a writer that puts sections and
// keys out in sorted order.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "support/OutputInterface.h"

class CConfigMgr : public OutputInterface {
public:
    struct Entry {
        std::string value;
        std::string comment;  // inline comment, without its mark
    };
    using Section = std::map<std::string, Entry>;
    using CommentSection = std::map<std::string, std::string>;

    // With a path, loads it and throws the text "Unable to open the file
    // <path> in read mode." when that fails.
    explicit CConfigMgr(const std::string& path = "");
    ~CConfigMgr() override;

    bool Load(const std::string& path);
    bool Save(const std::string& path) const;

    std::string GetRaw(const std::string& section, const std::string& key,
                       const std::string& def) const;
    bool GetBool(const std::string& section, const std::string& key, bool def) const;
    std::int32_t GetInt(const std::string& section, const std::string& key, std::int32_t def) const;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& def) const;

    void SetRaw(const std::string& section, const std::string& key, const std::string& value);
    void SetInt(const std::string& section, const std::string& key, std::int32_t value);
    void SetString(const std::string& section, const std::string& key, const std::string& value);

    const std::map<std::string, Section>& Values() const { return values_; }

private:
    void ParseLine(std::string line, std::string& pending, std::string& section);

    std::map<std::string, Section> values_;
    std::map<std::string, CommentSection> comments_;
    std::string path_;
};

CConfigMgr& GlobalConfig();
