#include "content/course/CourseJson.h"

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Files.h"

namespace content {

namespace {

using Json = nlohmann::json;

constexpr std::array<std::pair<std::string_view, CarLineType>, 5> kLaneTypes{{
    {"Left", CarLineType::Left},
    {"Center", CarLineType::Center},
    {"Right", CarLineType::Right},
    {"Sidewalk", CarLineType::Sidewalk},
    {"Crossing", CarLineType::Crossing},
}};

constexpr std::array<std::pair<std::string_view, RoadLineType>, 7> kLineTypes{{
    {"DoubleYellow", RoadLineType::DoubleYellow},
    {"OneToTwe", RoadLineType::OneToTwe},
    {"TweToThere", RoadLineType::TweToThere},
    {"OutLine", RoadLineType::OutLine},
    {"StopLine", RoadLineType::StopLine},
    {"OneToTwe_Shi", RoadLineType::OneToTwe_Shi},
    {"TweToThere_Shi", RoadLineType::TweToThere_Shi},
}};

// Walks the document and records the first problem with the path of the field it is in.
class Reader {
  public:
    explicit Reader(std::string_view file) : file_(file) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    void Fail(const std::string& path, const std::string& problem) {
        if (failed()) return;
        error_ = std::string(file_) + ": " + (path.empty() ? "" : path + ": ") + problem;
    }

    // The object at `path`, checked to hold only `allowed` keys.
    bool Object(const Json& j, const std::string& path,
                std::initializer_list<std::string_view> allowed) {
        if (!j.is_object()) {
            Fail(path, "expected an object");
            return false;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (std::string_view k : allowed)
                known = known || it.key() == k;
            if (!known) {
                Fail(Field(path, it.key()), "unknown field");
                return false;
            }
        }
        return true;
    }

    static std::string Field(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    static std::string Item(const std::string& path, size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

    const Json* Get(const Json& obj, std::string_view key, const std::string& path, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) Fail(Field(path, key), "missing");
            return nullptr;
        }
        return &*it;
    }

    void String(const Json& obj, std::string_view key, const std::string& path, std::string& out) {
        const Json* v = Get(obj, key, path, true);
        if (!v) return;
        if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
            Fail(Field(path, key), "expected a non-empty string");
            return;
        }
        out = v->get<std::string>();
    }

    void Bool(const Json& obj, std::string_view key, const std::string& path, bool& out) {
        const Json* v = Get(obj, key, path, false);
        if (!v) return;
        if (!v->is_boolean()) {
            Fail(Field(path, key), "expected true or false");
            return;
        }
        out = v->get<bool>();
    }

    // A JSON number that stays finite as a float (a double past the float range would
    // become an infinity and build volumes at NaN).
    static bool FiniteFloat(const Json& v, float& out) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out = static_cast<float>(d);
        return true;
    }

    // An optional finite number; `positive` also rejects zero and below.
    void Number(const Json& obj, std::string_view key, const std::string& path, float& out,
                bool positive) {
        const Json* v = Get(obj, key, path, false);
        if (!v) return;
        float f = 0;
        if (!FiniteFloat(*v, f)) {
            Fail(Field(path, key), "expected a number");
            return;
        }
        if (positive && !(f > 0)) {
            Fail(Field(path, key), "must be greater than 0");
            return;
        }
        out = f;
    }

    void Vector(const Json& obj, std::string_view key, const std::string& path,
                engine::Vector3& out, bool required, bool positive) {
        const Json* v = Get(obj, key, path, required);
        if (!v) return;
        std::string field = Field(path, key);
        if (!v->is_array() || v->size() != 3) {
            Fail(field, "expected [x, y, z]");
            return;
        }
        float c[3];
        for (size_t i = 0; i < 3; ++i) {
            if (!FiniteFloat((*v)[i], c[i])) {
                Fail(Item(field, i), "expected a number");
                return;
            }
            if (positive && !(c[i] > 0)) {
                Fail(Item(field, i), "must be greater than 0");
                return;
            }
        }
        out = {c[0], c[1], c[2]};
    }

    template <typename E, size_t N>
    void Enum(const Json& obj, std::string_view key, const std::string& path,
              const std::array<std::pair<std::string_view, E>, N>& names, const char* what,
              E& out) {
        const Json* v = Get(obj, key, path, true);
        if (!v) return;
        if (!v->is_string()) {
            Fail(Field(path, key), std::string("expected a ") + what + " name");
            return;
        }
        const std::string& s = v->get_ref<const std::string&>();
        for (const auto& [name, value] : names) {
            if (s == name) {
                out = value;
                return;
            }
        }
        Fail(Field(path, key), std::string("unknown ") + what + " \"" + s + "\"");
    }

    // An optional array at `key`, each element read by `each(element, path)`.
    template <typename Fn>
    void Array(const Json& obj, std::string_view key, const std::string& path, Fn each) {
        const Json* v = Get(obj, key, path, false);
        if (!v) return;
        std::string field = Field(path, key);
        if (!v->is_array()) {
            Fail(field, "expected an array");
            return;
        }
        for (size_t i = 0; i < v->size() && !failed(); ++i)
            each((*v)[i], Item(field, i));
    }

  private:
    std::string_view file_;
    std::string error_;
};

void CheckLength(Reader& r, const std::string& path, engine::Vector3 from, engine::Vector3 to) {
    float dx = to.x - from.x, dz = to.z - from.z;
    if (std::sqrt(dx * dx + dz * dz) < 1e-3f)
        r.Fail(Reader::Field(path, "to"), "same place as from");
}

// A lane area and a painted line are both strips between two points; only their kind differs.
template <typename Desc, typename Kind, size_t N>
Desc ReadStrip(Reader& r, const Json& j, const std::string& path, const char* kindField,
               const std::array<std::pair<std::string_view, Kind>, N>& kinds, const char* kindName,
               Kind Desc::*kind) {
    Desc d;
    if (!r.Object(j, path, {"name", kindField, "from", "to", "width", "height"})) return d;
    r.String(j, "name", path, d.name);
    r.Enum(j, kindField, path, kinds, kindName, d.*kind);
    r.Vector(j, "from", path, d.from, true, false);
    r.Vector(j, "to", path, d.to, true, false);
    r.Number(j, "width", path, d.width, true);
    r.Number(j, "height", path, d.height, true);
    if (!r.failed()) CheckLength(r, path, d.from, d.to);
    return d;
}

LaneAreaDesc ReadLane(Reader& r, const Json& j, const std::string& path) {
    return ReadStrip(r, j, path, "type", kLaneTypes, "lane type", &LaneAreaDesc::type);
}

LineStripDesc ReadLine(Reader& r, const Json& j, const std::string& path) {
    return ReadStrip(r, j, path, "lineType", kLineTypes, "line type", &LineStripDesc::lineType);
}

CheckAreaDesc ReadArea(Reader& r, const Json& j, const std::string& path) {
    CheckAreaDesc d;
    if (!r.Object(j, path, {"center", "yaw", "size", "solid"})) return d;
    r.Vector(j, "center", path, d.center, true, false);
    r.Number(j, "yaw", path, d.yaw, false);
    r.Vector(j, "size", path, d.size, false, true);
    r.Bool(j, "solid", path, d.solid);
    return d;
}

std::optional<ApproachDesc> ReadApproach(Reader& r, const Json& junction, std::string_view key,
                                         const std::string& path) {
    const Json* j = r.Get(junction, key, path, false);
    if (!j) return std::nullopt;
    std::string field = Reader::Field(path, key);
    ApproachDesc d;
    if (!r.Object(*j, field, {"stopLine", "heading", "width", "zoneLength", "height"}))
        return std::nullopt;
    r.Vector(*j, "stopLine", field, d.stopLine, true, false);
    r.Number(*j, "heading", field, d.heading, false);
    r.Number(*j, "width", field, d.width, true);
    r.Number(*j, "zoneLength", field, d.zoneLength, true);
    r.Number(*j, "height", field, d.height, true);
    return d;
}

}  // namespace

bool ParseCourse(std::string_view text, std::string_view file, CourseDesc& out,
                 std::string& error) {
    Reader r(file);
    Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        r.Fail("", "not valid JSON");
        error = r.error();
        return false;
    }
    CourseDesc d;
    if (r.Object(doc, "", {"name", "lanes", "lines", "checkAreas", "junctions"})) {
        if (doc.contains("name")) r.String(doc, "name", "", d.name);
        r.Array(doc, "lanes", "",
                [&](const Json& j, const std::string& p) { d.lanes.push_back(ReadLane(r, j, p)); });
        r.Array(doc, "lines", "",
                [&](const Json& j, const std::string& p) { d.lines.push_back(ReadLine(r, j, p)); });
        r.Array(doc, "checkAreas", "", [&](const Json& j, const std::string& p) {
            CheckAreaSetDesc set;
            if (!r.Object(j, p, {"name", "left", "right"})) return;
            r.String(j, "name", p, set.name);
            r.Array(j, "left", p, [&](const Json& a, const std::string& ap) {
                set.left.push_back(ReadArea(r, a, ap));
            });
            r.Array(j, "right", p, [&](const Json& a, const std::string& ap) {
                set.right.push_back(ReadArea(r, a, ap));
            });
            d.checkAreas.push_back(std::move(set));
        });
        r.Array(doc, "junctions", "", [&](const Json& j, const std::string& p) {
            JunctionDesc junction;
            if (!r.Object(j, p, {"name", "isCrossing", "up", "down", "left", "right"})) return;
            r.String(j, "name", p, junction.name);
            r.Bool(j, "isCrossing", p, junction.isCrossing);
            junction.up = ReadApproach(r, j, "up", p);
            junction.down = ReadApproach(r, j, "down", p);
            junction.left = ReadApproach(r, j, "left", p);
            junction.right = ReadApproach(r, j, "right", p);
            d.junctions.push_back(std::move(junction));
        });
    }
    if (r.failed()) {
        error = r.error();
        return false;
    }
    out = std::move(d);
    return true;
}

bool LoadCourse(const std::string& path, CourseDesc& out, std::string& error) {
    std::string_view file = path;
    if (size_t slash = file.find_last_of('/'); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    std::string text;
    switch (engine::Files::ReadWholeFile(path, text, 16 * 1024 * 1024)) {
        case engine::Files::ReadResult::Ok:
            return ParseCourse(text, file, out, error);
        case engine::Files::ReadResult::Missing:
            error = std::string(file) + ": no such file";
            return false;
        case engine::Files::ReadResult::TooLarge:
            error = std::string(file) + ": too large";
            return false;
        default:
            error = std::string(file) + ": cannot be read";
            return false;
    }
}

}  // namespace content
