/*
 * Turns JSON text into animation clips and describes what it refuses by file and field path.
 * ParseClips checks the outer document, where a problem ends the parse, then gives each clip its
 * own reader, so a bad clip costs only itself. Inside a clip a failure travels back as null or
 * false to Read, which gives up the whole clip. LoadClips puts file reading in front and reports
 * read failures through the same result.
 */
#include "engine/anim/ClipJson.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr size_t kMaxClipFileBytes = 4 * 1024 * 1024;  // far above any authored clip file
// No time (seconds), position (metres) or angle (degrees) of a clip goes beyond this: far past
// any authored clip, yet near enough that sampling between two keys stays finite (a float
// near its range overflows there, and a double past it becomes an infinity).
constexpr double kMaxFigure = 10000;

bool Figure(const Json& v, float& out) {
    if (!v.is_number()) return false;
    // The range is tested as a double, before narrowing, and `out` is left untouched when the
    // figure is refused.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > kMaxFigure) return false;
    out = static_cast<float>(d);
    return true;
}

// Calls nest to build a full path, such as clips[2].tracks[0].position[1][3].
std::string Item(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Reads one clip; the first problem found is kept in `error` with its field path.
class ClipReader {
  public:
    ClipReader(std::span<const std::string> bones, std::string prefix)
        : bones_(bones), prefix_(std::move(prefix)) {}

    std::string error;

    std::shared_ptr<AnimationClip> Read(const Json& j, const std::string& path) {
        // This also establishes that the value is an object, which the lookups by key below depend
        // on.
        if (!OnlyFields(j, path, {"name", "length", "loop", "tracks"})) return nullptr;
        // All three are looked up before the test, but Fail keeps the first problem, so a clip
        // lacking both name and length reports the name.
        const Json* name = Need(j, "name", path);
        const Json* length = Need(j, "length", path);
        const Json* tracks = Need(j, "tracks", path);
        if (!name || !length || !tracks) return nullptr;
        if (!name->is_string() || name->get_ref<const std::string&>().empty())
            return Fail(path + ".name", "expected a name");
        float seconds = 0;
        // Tested after narrowing to float, so a length as small as 1e-60, which becomes 0, is
        // refused too.
        if (!Figure(*length, seconds) || !(seconds > 0))
            return Fail(path + ".length", "expected a length above 0 seconds");
        bool loop = false;
        // Optional: left out it means false, but a value that is present must be a boolean.
        if (auto it = j.find("loop"); it != j.end()) {
            if (!it->is_boolean()) return Fail(path + ".loop", "expected true or false");
            loop = it->get<bool>();
        }
        if (!tracks->is_array()) return Fail(path + ".tracks", "expected a list");
        // Made before its tracks are read because Track adds keys straight into it; if a track
        // fails, the half-filled clip is dropped with this pointer.
        auto clip = std::make_shared<AnimationClip>(name->get<std::string>(), seconds, loop);
        for (size_t i = 0; i < tracks->size(); ++i)
            if (!Track((*tracks)[i], Item(path + ".tracks", i), *clip)) return nullptr;
        return clip;
    }

  private:
    // Returning nullptr lets functions that give pointers return the call itself, while those that
    // give bool add `, false`. Later problems never replace the first.
    std::nullptr_t Fail(const std::string& path, const std::string& problem) {
        if (error.empty()) error = prefix_ + path + ": " + problem;
        return nullptr;
    }

    bool OnlyFields(const Json& j, const std::string& path,
                    std::initializer_list<std::string_view> allowed) {
        if (!j.is_object()) return Fail(path, "expected an object"), false;
        // A misspelt field is named as unknown here, before Need could call the proper one
        // missing.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
                return Fail(path + "." + it.key(), "unknown field"), false;
        return true;
    }

    const Json* Need(const Json& j, const char* key, const std::string& path) {
        auto it = j.find(key);
        if (it == j.end()) return Fail(path + "." + key, "missing");
        // Points into the parsed document, so it is good only while that document lives.
        return &*it;
    }

    bool Track(const Json& j, const std::string& path, AnimationClip& clip) {
        if (!OnlyFields(j, path, {"bone", "position", "rotation"})) return false;
        const Json* bone = Need(j, "bone", path);
        if (!bone) return false;
        if (!bone->is_string()) return Fail(path + ".bone", "expected a bone name"), false;
        const std::string& b = bone->get_ref<const std::string&>();
        // An empty bone list turns this check off and accepts any name.
        if (!bones_.empty() && std::find(bones_.begin(), bones_.end(), b) == bones_.end())
            return Fail(path + ".bone", "unknown bone \"" + b + "\""), false;
        // Earlier entries of the list have already put their keys into the clip, so a repeated
        // bone is found there.
        if (clip.FindTrack(b)) return Fail(path + ".bone", "bone \"" + b + "\" given twice"), false;
        auto pos = j.find("position");
        auto rot = j.find("rotation");
        // Either kind of key alone is enough, but a track must move its bone in some way.
        if (pos == j.end() && rot == j.end())
            return Fail(path, "needs \"position\" or \"rotation\" keys"), false;
        if (pos != j.end() && !Keys(*pos, path + ".position", clip, b, false)) return false;
        if (rot != j.end() && !Keys(*rot, path + ".rotation", clip, b, true)) return false;
        return true;
    }

    bool Keys(const Json& j, const std::string& path, AnimationClip& clip, const std::string& bone,
              bool rotation) {
        if (!j.is_array() || j.empty()) return Fail(path, "expected a list of keys"), false;
        // Below any allowed time, so a first key at 0 passes the rising test.
        float last = -1;
        for (size_t i = 0; i < j.size(); ++i) {
            const Json& k = j[i];
            const std::string at = Item(path, i);
            if (!k.is_array() || k.size() != 4) return Fail(at, "expected [time, x, y, z]"), false;
            float v[4];
            for (size_t n = 0; n < 4; ++n) {
                if (!Figure(k[n], v[n])) return Fail(Item(at, n), "expected a number"), false;
            }
            // Both ends are allowed: a 2 s clip takes keys at 0 and at 2.
            if (v[0] < 0 || v[0] > clip.length())
                return Fail(Item(at, 0), "time outside the clip's length"), false;
            // Equal times are refused as well, and since floats are compared, so are two times
            // that differ in the file but round to the same float.
            if (v[0] <= last) return Fail(Item(at, 0), "times must rise"), false;
            last = v[0];
            if (rotation)
                clip.AddRotationKey(bone, v[0], Vector3{v[1], v[2], v[3]});
            else
                clip.AddPositionKey(bone, v[0], Vector3{v[1], v[2], v[3]});
        }
        return true;
    }

    std::span<const std::string> bones_;
    std::string prefix_;
};

}  // namespace

ClipFile ParseClips(std::string_view text, std::string_view file,
                    std::span<const std::string> bones) {
    ClipFile out;
    const std::string prefix = std::string(file) + ": ";
    // Errors carry names and keys from the file: they are logged, so they stay one line.
    auto report = [&out](const std::string& error) { out.errors.push_back(Log::Outside(error)); };
    // The last two arguments mean no callback and no exceptions: bad text gives a discarded value,
    // tested next.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        report(prefix + "not valid JSON");
        return out;
    }
    if (!doc.is_object()) {
        report(prefix + "expected an object");
        return out;
    }
    // Runs before any clip is read, so one unknown top-level field leaves the result without
    // clips.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "clips") {
            report(prefix + it.key() + ": unknown field");
            return out;
        }
    }
    auto clips = doc.find("clips");
    if (clips == doc.end() || !clips->is_array()) {
        report(prefix + "clips: expected a list");
        return out;
    }
    for (size_t i = 0; i < clips->size(); ++i) {
        const std::string path = Item("clips", i);
        // A fresh reader for each clip, since a reader keeps its first error for good.
        ClipReader reader(bones, prefix);
        std::shared_ptr<AnimationClip> clip = reader.Read((*clips)[i], path);
        if (clip) {
            // Only accepted clips are compared: the first of a name stays and later ones are
            // reported, while a clip that failed leaves its name free.
            const bool twice = std::any_of(out.clips.begin(), out.clips.end(), [&](const auto& c) {
                return c->name() == clip->name();
            });
            if (twice) {
                report(prefix + path + ".name: clip \"" + clip->name() + "\" given twice");
                continue;
            }
            out.clips.push_back(std::move(clip));
        } else {
            report(reader.error);
        }
    }
    return out;
}

ClipFile LoadClips(const std::string& path, std::span<const std::string> bones) {
    const size_t slash = path.find_last_of('/');
    // Messages carry only the part after the last slash, so "anim/walk.json" is reported as
    // "walk.json".
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string text;
    switch (Files::ReadWholeFile(path, text, kMaxClipFileBytes)) {
        case Files::ReadResult::Ok:
            return ParseClips(text, file, bones);
        case Files::ReadResult::Missing:
            // No clips and one error, the same shape ParseClips gives, so callers have a single
            // list to look at.
            return ClipFile{{}, {file + ": missing"}};
        case Files::ReadResult::TooLarge:
            return ClipFile{{}, {file + ": too large"}};
        default:
            return ClipFile{{}, {file + ": unreadable"}};
    }
}

}  // namespace engine
