// Shared by the saved-record tests: the errors the log received, a stored document
// turned into a tree to look things up with XPath, and a record's text edited.
#pragma once

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/record/RecordXml.h"

namespace record_test {

/// Captures the log's errors for the life of the test.
class LogCapture : public ::testing::Test {
protected:
    void SetUp() override {
        _previousSink = engine::Log::SetSink([this](engine::LogLevel level, const std::string& m) {
            if (level == engine::LogLevel::Error) errors.push_back(m);
        });
    }
    void TearDown() override { engine::Log::SetSink(std::move(_previousSink)); }
    bool ErrorMentions(const std::string& text) const {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> errors;

private:
    engine::Log::Sink _previousSink;
};

/// A stored document as a tree.
inline pugi::xml_document Tree(const std::string& text) {
    pugi::xml_document doc;
    const auto result = doc.load_string(text.c_str());
    EXPECT_TRUE(result) << result.description();
    return doc;
}

/// The text of the first node at `xpath`, or "<none>".
inline std::string At(const pugi::xml_document& doc, const char* xpath) {
    const auto node = doc.select_node(xpath);
    return node ? node.node().text().get() : "<none>";
}

/// A record's document with the element at `xpath` removed.
inline std::string Without(const game::DataGame& record, const char* xpath) {
    auto doc = Tree(game::RecordXml::Write(record));
    for (const auto& n : doc.select_nodes(xpath)) n.node().parent().remove_child(n.node());
    std::ostringstream out;
    doc.save(out);
    return out.str();
}

/// Replaces the first `from` in `text` by `to` (the test fails when it is not there).
inline std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace record_test
