// helppages <content folder> <qvhelp folder>: writes the game program's help pages, index.html and
// scenario.html, as UTF-8 HTML.
//
// The pages' text is content/help/index.txt and scenario.txt (UTF-8, a small markup described in
// content/README.md); the scenario page adds one section for each map of the start screen's
// catalogue (content/scenario_maps.csv), taken from the map and scenario sources that the map
// tool builds the maps from, so that what the page says is what the game plays.
//
// The markup is read as UTF-8, where no byte of a Japanese character can look like a mark; the
// catalogue and the map sources come as code page 932 from their readers and are turned back
// into UTF-8 before they go into a page.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/masterdata/table.h"
#include "tools/scenario/map_source.h"

namespace {

[[noreturn]] void Stop(const std::string& message)
{
    std::fprintf(stderr, "helppages: %s\n", message.c_str());
    std::exit(1);
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Stop(path + " cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// @p text (UTF-8) with the characters HTML gives a meaning escaped.
std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

/// One line of text (UTF-8): escaped, with its [[page|label]] links made links.
std::string Inline(const std::string& text, const std::string& where)
{
    std::string out;
    size_t at = 0;
    while (true) {
        const size_t open = text.find("[[", at);
        if (open == std::string::npos) {
            return out + Escape(text.substr(at));
        }
        const size_t close = text.find("]]", open);
        const size_t bar = text.find('|', open);
        if (close == std::string::npos || bar == std::string::npos || bar > close) {
            Stop(where + ": a link is [[page|label]]");
        }
        out += Escape(text.substr(at, open - at));
        out += "<a href=\"" + Escape(text.substr(open + 2, bar - open - 2)) + "\">" +
               Escape(text.substr(bar + 1, close - bar - 1)) + "</a>";
        at = close + 2;
    }
}

/// A value of a source: code page 932 with "\n" for its line breaks, as UTF-8 HTML.
std::string SourceText(const std::string& cp932)
{
    std::string text = masterdata::Utf8(cp932);
    std::string out;
    size_t at = 0;
    for (size_t i; (i = text.find("\\n", at)) != std::string::npos; at = i + 2) {
        out += Escape(text.substr(at, i - at)) + "<br>";
    }
    return out + Escape(text.substr(at));
}

/// A Japanese word of this file (code page 932, as the compiler writes it) as UTF-8.
std::string Word(const char* cp932)
{
    return masterdata::Utf8(cp932);
}

/// The page's head and style; @p title UTF-8.
std::string PageStart(const std::string& title)
{
    return "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           Escape(title) +
           "</title>\n<style>\n"
           "body { font-family: \"MS UI Gothic\", \"IPAGothic\", sans-serif; margin: 0; "
           "background: #e9ecef; color: #1d2733; line-height: 1.7; }\n"
           "main { max-width: 52em; margin: 0 auto; padding: 1.5em 2em 3em; background: #fbfbf8; "
           "box-shadow: 0 0 12px #9aa5b1; }\n"
           "h1 { font-size: 1.7em; color: #fbfbf8; background: #2f4f3a; margin: -0.9em -1.2em "
           "1em; padding: 0.6em 1.2em; border-bottom: 4px solid #b59a3c; }\n"
           "h2 { font-size: 1.25em; color: #2f4f3a; border-left: 6px solid #b59a3c; "
           "padding-left: 0.5em; margin-top: 1.8em; }\n"
           "h3 { font-size: 1.1em; color: #2f4f3a; margin-bottom: 0.3em; }\n"
           "table { border-collapse: collapse; margin: 0.6em 0; }\n"
           "th, td { border: 1px solid #b8c0c8; padding: 0.25em 0.8em; text-align: left; "
           "vertical-align: top; }\n"
           "th { background: #dfe6dc; white-space: nowrap; }\n"
           "td:first-child { white-space: nowrap; }\n"
           "ul { padding-left: 1.4em; }\n"
           ".map { border: 1px solid #b8c0c8; background: #ffffff; padding: 0.2em 1.2em 0.8em; "
           "margin: 1.2em 0; }\n"
           ".stars { color: #b58a1c; letter-spacing: 0.1em; }\n"
           "a { color: #2a5d8f; }\n"
           "</style>\n</head>\n<body>\n<main>\n";
}

const char kPageEnd[] = "</main>\n</body>\n</html>\n";

/// The page of @p path in the markup: "= " the title, "== " and "=== " headings, "- " list
/// items, "| a | b" table rows (the first of a table its header), empty lines between paragraphs,
/// and "# " comment lines. Gives the title.
std::string RenderMarkup(const std::string& path, std::string& body)
{
    std::istringstream in(ReadText(path));
    std::string title;
    std::string paragraph;
    bool inList = false;
    bool inTable = false;
    auto close = [&] {
        if (!paragraph.empty()) {
            body += "<p>" + paragraph + "</p>\n";
            paragraph.clear();
        }
        if (inList) {
            body += "</ul>\n";
            inList = false;
        }
        if (inTable) {
            body += "</table>\n";
            inTable = false;
        }
    };
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = path + ":" + std::to_string(number);
        const std::string text = Trim(line);
        if (text.rfind("# ", 0) == 0 || text == "#") {
            continue;
        }
        if (text.empty()) {
            close();
            continue;
        }
        if (text.rfind("=== ", 0) == 0) {
            close();
            body += "<h3>" + Inline(text.substr(4), where) + "</h3>\n";
        } else if (text.rfind("== ", 0) == 0) {
            close();
            body += "<h2>" + Inline(text.substr(3), where) + "</h2>\n";
        } else if (text.rfind("= ", 0) == 0) {
            close();
            title = text.substr(2);
            body += "<h1>" + Inline(title, where) + "</h1>\n";
        } else if (text.rfind("- ", 0) == 0) {
            if (!inList) {
                close();
                body += "<ul>\n";
                inList = true;
            }
            body += "<li>" + Inline(text.substr(2), where) + "</li>\n";
        } else if (text[0] == '|') {
            const bool header = !inTable;
            if (!inTable) {
                close();
                body += "<table>\n";
                inTable = true;
            }
            body += "<tr>";
            std::string rest = text.substr(1);
            for (size_t bar; !rest.empty(); rest = bar == std::string::npos ? "" : rest.substr(bar + 1)) {
                bar = rest.find('|');
                const std::string cell = Trim(rest.substr(0, bar));
                body += header ? "<th>" + Inline(cell, where) + "</th>"
                               : "<td>" + Inline(cell, where) + "</td>";
            }
            body += "</tr>\n";
        } else {
            if (inList || inTable) {
                close();
            }
            paragraph += (paragraph.empty() ? "" : "<br>\n") + Inline(text, where);
        }
    }
    close();
    if (title.empty()) {
        Stop(path + " has no title line (\"= ...\")");
    }
    return title;
}

/// The key=value lines of a section of a map source (code page 932).
std::map<std::string, std::string> KeyValues(const scenario::SourceSection* section)
{
    std::map<std::string, std::string> values;
    if (section == nullptr) {
        return values;
    }
    for (const scenario::SourceLine& line : section->lines) {
        const size_t equals = line.text.find('='); // never a trail byte of code page 932
        if (equals != std::string::npos) {
            values[Trim(line.text.substr(0, equals))] = Trim(line.text.substr(equals + 1));
        }
    }
    return values;
}

/// The rows of a table section of a map source, by column (code page 932).
std::vector<std::map<std::string, std::string>> TableRows(const scenario::SourceSection* section)
{
    std::vector<std::map<std::string, std::string>> rows;
    if (section == nullptr || section->lines.empty()) {
        return rows;
    }
    auto split = [](const std::string& text) {
        std::vector<std::string> fields;
        std::string field;
        std::istringstream in(text);
        while (std::getline(in, field, ',')) { // ',' is never a trail byte either
            fields.push_back(Trim(field));
        }
        return fields;
    };
    const std::vector<std::string> header = split(section->lines[0].text);
    for (size_t i = 1; i < section->lines.size(); ++i) {
        const std::vector<std::string> fields = split(section->lines[i].text);
        std::map<std::string, std::string> row;
        for (size_t c = 0; c < header.size() && c < fields.size(); ++c) {
            row[header[c]] = fields[c];
        }
        rows.push_back(row);
    }
    return rows;
}

std::string Get(const std::map<std::string, std::string>& values, const char* key)
{
    const auto found = values.find(key);
    return found != values.end() ? found->second : "";
}

/// The difficulty 0-5 as filled and empty stars.
std::string Stars(const std::string& difficulty)
{
    const int value = difficulty.empty() ? 0 : std::stoi(difficulty);
    std::string stars;
    for (int i = 0; i < 5; ++i) {
        stars += i < value ? "\xe2\x98\x85" : "\xe2\x98\x86"; // ★ ☆
    }
    return stars;
}

/// The section of one catalogue entry: @p name and @p description from the catalogue, the rest
/// from the source of @p file.
std::string MapSection(const std::string& content, const std::string& name, const std::string& file,
                       const std::string& description)
{
    const std::filesystem::path mapFile(file);
    const std::string extension = mapFile.extension().string();
    const std::string stem = mapFile.stem().string();
    // A tutorial is a campaign of one map whose scenario source has the campaign's name.
    const bool isTutorial = extension == ".n7c";
    const bool isScenario = extension == ".n7s" || isTutorial;
    if (!isScenario && extension != ".n7m") {
        Stop("the catalogue names " + file + ", which is neither a map nor a scenario");
    }
    const scenario::MapSource source(content + "maps/" + stem + (isScenario ? ".scn" : ".map"));
    const auto map = KeyValues(source.Find("地図"));
    const auto story = KeyValues(source.Find("シナリオ"));

    std::string out = "<section class=\"map\">\n<h2>" + SourceText(name) + "</h2>\n";
    out += "<p>" + SourceText(description) + "</p>\n<table>\n";
    auto row = [&](const char* label, const std::string& value) {
        out += "<tr><th>" + Word(label) + "</th><td>" + value + "</td></tr>\n";
    };
    row("ファイル", Escape(file) + (isTutorial   ? Word("（チュートリアル）")
                                   : isScenario ? Word("（シナリオ）")
                                                : Word("（地図）")));
    row("大きさ", Escape(masterdata::Utf8(Get(map, "幅"))) + Word(" × ") +
                    Escape(masterdata::Utf8(Get(map, "高さ"))) + Word(" ヘックス"));
    if (!Get(map, "ターン制限").empty()) {
        row("ターン制限", Escape(masterdata::Utf8(Get(map, "ターン制限"))) + Word(" ターン"));
    }
    row("難易度", "<span class=\"stars\">" + Stars(Get(map, "難易度")) + "</span>");
    if (Get(map, "夜で開始") == "1") {
        row("開始", Word("夜から始まります"));
    }
    std::string camps;
    for (const auto& camp : TableRows(source.Find("陣営"))) {
        const std::string who = Get(camp, "参加");
        if (who.empty() || who == "不参加") {
            continue;
        }
        camps += (camps.empty() ? "" : "<br>") + SourceText(Get(camp, "名前")) + Word("（") +
                 SourceText(who == "人" ? "プレイヤー" : who) + Word("）");
    }
    row("陣営", camps);
    std::string targets;
    for (const auto& label : TableRows(source.Find("ラベル"))) {
        if (!Get(label, "勝利目標").empty()) {
            targets += (targets.empty() ? "" : Word("、")) + SourceText(Get(label, "名前"));
        }
    }
    if (!targets.empty()) {
        row("重要拠点", targets);
    }
    out += "</table>\n";
    if (!story.empty()) {
        if (!Get(story, "作戦名").empty()) {
            out += "<h3>" + SourceText(Get(story, "作戦名")) + "</h3>\n";
        }
        if (!Get(story, "記事").empty()) {
            out += "<p>" + SourceText(Get(story, "記事")) + "</p>\n";
        }
        if (!Get(story, "作戦").empty()) {
            out += "<p>" + SourceText(Get(story, "作戦")) + "</p>\n";
        }
        if (!Get(story, "勝利条件").empty()) {
            out += "<h3>" + Word("勝利条件") + "</h3>\n<p>" + SourceText(Get(story, "勝利条件")) +
                   "</p>\n";
        }
    }
    return out + "</section>\n";
}

void WritePage(const std::string& path, const std::string& page)
{
    masterdata::WriteFile(path, page);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        Stop("usage: helppages <content folder> <qvhelp folder>");
    }
    const std::string content = std::string(argv[1]) + "/";
    const std::string out = std::string(argv[2]) + "/";

    std::string body;
    std::string title = RenderMarkup(content + "help/index.txt", body);
    WritePage(out + "index.html", PageStart(title) + body + kPageEnd);

    body.clear();
    title = RenderMarkup(content + "help/scenario.txt", body);
    const masterdata::Table catalogue = masterdata::ReadTable(content + "scenario_maps.csv", 10);
    for (const masterdata::Row& entry : catalogue.rows) {
        body += MapSection(content, entry.fields[0], entry.fields[1], entry.fields[9]);
    }
    WritePage(out + "scenario.html", PageStart(title) + body + kPageEnd);
    return 0;
}
