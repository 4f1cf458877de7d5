#pragma once
// The reading side shared by the course file formats: walks a parsed JSON document field by
// field, checks each value, and keeps the first problem as "<file>: <path>: <problem>"
// (e.g. "k3.json: lanes[2].type: unknown lane type \"Middle\""). It knows no format.

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace content {

using Json = nlohmann::json;

// Walks the document and records the first problem with the path of the field it is in.
class CourseReader {
  public:
    explicit CourseReader(std::string_view file) : file_(file) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // The error carries keys and values from the file and is logged, so it stays one line.
    void Fail(const std::string& path, const std::string& problem) {
        if (failed()) return;
        error_ = engine::Log::Outside(std::string(file_) + ": " +
                                      (path.empty() ? "" : path + ": ") + problem);
    }

    // The object at `path`, checked to hold only `allowed` keys.
    bool Object(const Json& j, const std::string& path,
                std::initializer_list<std::string_view> allowed) {
        return Object(j, path, std::span<const std::string_view>(allowed.begin(), allowed.size()));
    }
    bool Object(const Json& j, const std::string& path, std::span<const std::string_view> allowed) {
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

    // No figure of a course (metres, degrees, grades) goes beyond this: far past any test
    // ground or road course, which span about a kilometre, yet near enough that the builders'
    // sums and products of figures stay finite and keep centimetres.
    static constexpr double kMaxFigure = 10000;

    // A JSON number within ±kMaxFigure, as a float (a double past the float range would become
    // an infinity, and one near it overflows in the builders: both build volumes at NaN).
    static bool FiniteFloat(const Json& v, float& out) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > kMaxFigure) return false;
        out = static_cast<float>(d);
        return true;
    }

    // A finite number (optional unless `required`); `positive` also rejects zero and below.
    void Number(const Json& obj, std::string_view key, const std::string& path, float& out,
                bool positive, bool required = false) {
        const Json* v = Get(obj, key, path, required);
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

    // Fails when `value`, read from `key`, lies below `min`.
    void AtLeast(const std::string& path, std::string_view key, float value, float min) {
        if (value < min) Fail(Field(path, key), "must be at least " + engine::FormatFloat(min));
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

    // An integer from `min` up.
    void Int(const Json& obj, std::string_view key, const std::string& path, int& out, int min,
             bool required) {
        const Json* v = Get(obj, key, path, required);
        if (!v) return;
        if (!v->is_number_integer() || v->get<long long>() < min ||
            v->get<long long>() > std::numeric_limits<int>::max()) {
            Fail(Field(path, key), "expected a whole number from " + std::to_string(min));
            return;
        }
        out = static_cast<int>(v->get<long long>());
    }

    // An optional [a, b] of numbers above 0.
    void Pair(const Json& obj, std::string_view key, const std::string& path,
              engine::Vector2& out) {
        const Json* v = Get(obj, key, path, false);
        if (!v) return;
        float c[2];
        if (!v->is_array() || v->size() != 2 || !FiniteFloat((*v)[0], c[0]) ||
            !FiniteFloat((*v)[1], c[1]) || !(c[0] > 0) || !(c[1] > 0)) {
            Fail(Field(path, key), "expected [across, along] above 0");
            return;
        }
        out = {c[0], c[1]};
    }

    // An optional array of finite numbers.
    void Numbers(const Json& obj, std::string_view key, const std::string& path,
                 std::vector<float>& out) {
        const Json* v = Get(obj, key, path, false);
        if (!v) return;
        if (!v->is_array()) {
            Fail(Field(path, key), "expected an array of numbers");
            return;
        }
        std::vector<float> got;
        for (size_t i = 0; i < v->size(); ++i) {
            float f = 0;
            if (!FiniteFloat((*v)[i], f)) {
                Fail(Item(Field(path, key), i), "expected a number");
                return;
            }
            got.push_back(f);
        }
        out = std::move(got);
    }

    // An optional array of strings.
    void Strings(const Json& obj, std::string_view key, const std::string& path,
                 std::vector<std::string>& out) {
        const Json* v = Get(obj, key, path, false);
        if (!v) return;
        if (!v->is_array()) {
            Fail(Field(path, key), "expected an array of strings");
            return;
        }
        std::vector<std::string> got;
        for (size_t i = 0; i < v->size(); ++i) {
            if (!(*v)[i].is_string()) {
                Fail(Item(Field(path, key), i), "expected a string");
                return;
            }
            got.push_back((*v)[i].get<std::string>());
        }
        out = std::move(got);
    }

    // An optional array of [x, y, z] points.
    void Points(const Json& obj, std::string_view key, const std::string& path,
                std::vector<engine::Vector3>& out) {
        const Json* v = Get(obj, key, path, false);
        if (!v) return;
        const std::string field = Field(path, key);
        if (!v->is_array()) {
            Fail(field, "expected an array of [x, y, z]");
            return;
        }
        std::vector<engine::Vector3> got;
        for (size_t i = 0; i < v->size(); ++i) {
            const Json& e = (*v)[i];
            float c[3];
            if (!e.is_array() || e.size() != 3 || !FiniteFloat(e[0], c[0]) ||
                !FiniteFloat(e[1], c[1]) || !FiniteFloat(e[2], c[2])) {
                Fail(Item(field, i), "expected [x, y, z]");
                return;
            }
            got.push_back({c[0], c[1], c[2]});
        }
        out = std::move(got);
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

// Parses `text` into `doc`; false (with "<file>: not valid JSON" in `r`) when it is not JSON.
bool ParseJsonDocument(std::string_view text, CourseReader& r, Json& doc);

// Reads the course file at `path`; `file` becomes its name for errors. False with the error.
bool ReadCourseFile(const std::string& path, std::string& text, std::string& file,
                    std::string& error);

}  // namespace content
