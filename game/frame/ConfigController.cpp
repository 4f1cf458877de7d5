/*
 * Keeps the settings of GameInfo in a text file of "key=value" lines. Two tables tie each key to a
 * field and its form, one in the order of writing and one in the order of reading, so a new
 * setting needs a row in both. LoadConfig reads the file, normalises its text and tries every row
 * on every line; Save turns the fields back into text and writes the whole file anew.
 */
#include "game/frame/ConfigController.h"

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "game/frame/GameInfo.h"

namespace {

constexpr std::string_view kFileName = "Config.txt";
// Describe spells this limit out as 64 KiB, so the two must change together.
constexpr size_t kMaxFileBytes = 64 * 1024;

enum class Form { Float, Int, Bool };

struct Setting {
    std::string_view key;
    Form form;
    // Exactly one of these names the field.
    float GameInfo::*f = nullptr;
    int GameInfo::*i = nullptr;
    bool GameInfo::*b = nullptr;
    int btn = -1;  // index into GameInfo::btnList
};

// These builders set the form together with its matching member pointer, which lets Apply and
// ValueText follow the form without a null check.
constexpr Setting F(std::string_view key, float GameInfo::*f) {
    return {key, Form::Float, f, nullptr, nullptr, -1};
}
constexpr Setting I(std::string_view key, int GameInfo::*i) {
    return {key, Form::Int, nullptr, i, nullptr, -1};
}
constexpr Setting B(std::string_view key, bool GameInfo::*b) {
    return {key, Form::Bool, nullptr, nullptr, b, -1};
}
// A button has no member pointer at all, so code handling Bool must test `btn` before it uses `b`.
constexpr Setting Btn(std::string_view key, int index) {
    return {key, Form::Bool, nullptr, nullptr, nullptr, index};
}

// The order in which the file is written.
const std::array<Setting, 22> kWriteOrder = {
    F("right_x", &GameInfo::right_x),
    F("right_y", &GameInfo::right_y),
    F("left_x", &GameInfo::left_x),
    F("left_y", &GameInfo::left_y),
    I("chair_x", &GameInfo::chair_x),
    I("chair_y", &GameInfo::chair_y),
    Btn("btn0", 0),
    Btn("btn1", 1),
    Btn("btn2", 2),
    Btn("btn3", 3),
    Btn("btn4", 4),
    Btn("btn5", 5),
    F("wheelSlider", &GameInfo::wheelSlider),
    F("gearsSlider", &GameInfo::gearsSlider),
    B("throttle", &GameInfo::throttle),
    B("Hand", &GameInfo::Hand),
    B("CarText", &GameInfo::CarText),
    B("TextView", &GameInfo::TextView),
    B("isC1", &GameInfo::isC1),
    I("carNumb", &GameInfo::carNumb),
    B("isPortrait", &GameInfo::bl_rotation),
    B("RotationView", &GameInfo::RotationView),
};

// The order in which the reader tests each line, and of the found-flags it logs.
const std::array<Setting, 22> kReadOrder = {
    F("right_x", &GameInfo::right_x),
    F("right_y", &GameInfo::right_y),
    F("left_x", &GameInfo::left_x),
    F("left_y", &GameInfo::left_y),
    Btn("btn0", 0),
    Btn("btn1", 1),
    Btn("btn2", 2),
    Btn("btn3", 3),
    Btn("btn4", 4),
    F("wheelSlider", &GameInfo::wheelSlider),
    F("gearsSlider", &GameInfo::gearsSlider),
    B("throttle", &GameInfo::throttle),
    B("Hand", &GameInfo::Hand),
    I("chair_x", &GameInfo::chair_x),
    I("chair_y", &GameInfo::chair_y),
    Btn("btn5", 5),
    B("isC1", &GameInfo::isC1),
    I("carNumb", &GameInfo::carNumb),
    B("CarText", &GameInfo::CarText),
    B("TextView", &GameInfo::TextView),
    B("isPortrait", &GameInfo::bl_rotation),
    B("RotationView", &GameInfo::RotationView),
};

std::string ConfigPath() {
    return engine::Files::Join(engine::Files::AppDataDir(), kFileName);
}

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Needed for the value as well as the line: CleanLine drops plain spaces everywhere but tabs only
// at the ends, so a tab right after "=" is still there.
std::string_view TrimAscii(std::string_view s) {
    while (!s.empty() && IsAsciiSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsAsciiSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsWhiteSpace(uint32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

// Trims white space of any script (a full-width space of a hand-edited file included).
std::string_view TrimWhiteSpace(std::string_view s) {
    for (;;) {
        uint32_t cp = 0;
        size_t n = s.empty() ? 0 : engine::DecodeUtf8At(s, 0, cp);
        // A length of 0 covers the empty string and ends the loop.
        if (n == 0 || !IsWhiteSpace(cp)) break;
        s.remove_prefix(n);
    }
    for (;;) {
        size_t start = s.size();
        // Walks back over at most three continuation bytes (10xxxxxx) to find where the last
        // character begins. The full-width space E3 80 80 is passed in two steps, and the
        // decrement below lands on E3.
        while (start > 0 && (static_cast<unsigned char>(s[start - 1]) & 0xC0) == 0x80 &&
               s.size() - start < 3)
            --start;
        if (start == 0) break;
        --start;
        uint32_t cp = 0;
        // The decoded character must fill the tail exactly; otherwise the bytes do not form one
        // character and trimming stops.
        if (engine::DecodeUtf8At(s, start, cp) != s.size() - start || !IsWhiteSpace(cp)) break;
        s.remove_suffix(s.size() - start);
    }
    return s;
}

// Lines end at "\n", "\r\n" or "\r"; a break at the very end opens no further line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        // Skips the second half of "\r\n", which would otherwise count as an extra empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Turns " left_x = 0.5 " into "left_x=0.5". It returns a string of its own because the trimmed
// view points into the local buffer.
std::string CleanLine(std::string_view line) {
    std::string noSpaces;
    noSpaces.reserve(line.size());
    for (char c : line)
        if (c != ' ') noSpaces += c;
    return std::string(TrimWhiteSpace(noSpaces));
}

// Parses `value` in the setting's form and stores it; false leaves the field as it was.
bool Apply(const Setting& s, std::string_view value, GameInfo& info) {
    value = TrimAscii(value);
    switch (s.form) {
        case Form::Float: {
            float v = 0;
            if (!engine::ParseFloat(value, v)) return false;
            info.*s.f = v;
            if (s.key == "right_x" || s.key == "right_y") engine::Log::Info(engine::FormatFloat(v));
            return true;
        }
        case Form::Int: {
            int v = 0;
            if (!engine::ParseInt(value, v)) return false;
            info.*s.i = v;
            return true;
        }
        case Form::Bool: {
            bool v = false;
            if (!engine::ParseBool(value, v)) return false;
            // The index is not checked against the list, so `btnList` must be set and hold at
            // least six entries, for btn0 to btn5.
            if (s.btn >= 0)
                (*info.btnList)[static_cast<size_t>(s.btn)] = v;
            else
                info.*s.b = v;
            return true;
        }
    }
    return false;
}

// The reverse of Apply: the text written for each form has to be readable by the parser used
// there.
std::string ValueText(const Setting& s, const GameInfo& info) {
    switch (s.form) {
        case Form::Float:
            return engine::FormatFloat(info.*s.f);
        case Form::Int:
            return std::to_string(info.*s.i);
        case Form::Bool:
            return engine::FormatBool(s.btn >= 0 ? (*info.btnList)[static_cast<size_t>(s.btn)]
                                                 : info.*s.b);
    }
    return {};
}

const char* Describe(engine::Files::ReadResult r) {
    switch (r) {
        case engine::Files::ReadResult::NotAFile:
            return "not a regular file";
        case engine::Files::ReadResult::TooLarge:
            return "larger than 64 KiB";
        default:
            return "unreadable";
    }
}

}  // namespace

engine::Ref<ConfigController> ConfigController::_instance;

ConfigController* ConfigController::Instance() {
    // Created on first use and kept across scene loads, so later calls get the same object.
    if (!_instance) {
        engine::GameObject* go = engine::GameObject::Create("ConfigController");
        _instance = go->AddComponent<ConfigController>();
        engine::DontDestroyOnLoad(go);
    }
    return _instance.get();
}

// True only if every setting was found and parsed. On false some fields may already hold values
// from the file, since each is stored as soon as its line is read; the rest keep what they had.
bool ConfigController::LoadConfig() {
    gameInfo = GameInfo::GetInstance();
    const std::string path = ConfigPath();
    engine::Log::Info(engine::Log::Outside(path));

    std::string bytes;
    auto result = engine::Files::ReadWholeFile(path, bytes, kMaxFileBytes);
    // A missing file is not logged as a problem; the caller just gets false and the fields stay
    // untouched.
    if (result == engine::Files::ReadResult::Missing) return false;
    if (result != engine::Files::ReadResult::Ok) {
        engine::Log::Warning("Settings file {0} is {1}", engine::Log::Outside(path),
                             Describe(result));
        return false;
    }

    std::string_view raw(bytes);
    if (raw.starts_with("\xEF\xBB\xBF")) raw.remove_prefix(3);
    // SplitLines returns views into this string, so it must stay alive and unchanged through the
    // loop.
    const std::string text = engine::ReplaceInvalidUtf8(raw);

    std::array<bool, kReadOrder.size()> found{};
    int number = 0;
    for (std::string_view line : SplitLines(text)) {
        const std::string clean = CleanLine(line);
        engine::Log::Info("{0}:{1}", ++number, engine::Log::Outside(clean));
        // The value begins after the last "=", so "left_x=1=2" yields "2".
        const size_t eq = clean.rfind('=');
        for (size_t k = 0; k < kReadOrder.size(); ++k) {
            const Setting& s = kReadOrder[k];
            // The key may stand anywhere in the line and its case counts. There is no break after
            // a match, so a key added later must not be contained in another one, or a single line
            // would set both.
            if (clean.find(s.key) == std::string::npos || eq == std::string::npos) continue;
            // With repeated keys the last value that parses wins. "left_x=1" followed by
            // "left_x=abc" keeps 1, and the setting still counts as found.
            if (Apply(s, std::string_view(clean).substr(eq + 1), *gameInfo)) found[k] = true;
        }
    }
    bool all = true;
    // The flags are logged without keys, so a false is matched to its setting by its position in
    // kReadOrder.
    for (bool f : found) {
        engine::Log::Info("bl_list:{0}", f);
        all = all && f;
    }
    return all;
}

void ConfigController::Save() {
    gameInfo = GameInfo::GetInstance();
    std::string text;
    for (const Setting& s : kWriteOrder) {
        text.append(s.key).append("=").append(ValueText(s, *gameInfo)).append("\n");
    }
    WriteIntoTxt(text);
}

void ConfigController::WriteIntoTxt(const std::string& message) {
    const std::string path = ConfigPath();
    std::string error;
    // Each setting already ends its own line, so the added break leaves one empty line at the end.
    // It has no "=" and LoadConfig passes over it. A failed write is logged but not reported to
    // the caller of Save.
    if (!engine::Files::WriteFileAtomic(path, message + "\n", &error)) {
        engine::Log::Error("Settings not saved to {0}: {1}", engine::Log::Outside(path), error);
    }
}
