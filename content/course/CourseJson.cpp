/*
 * Turns the JSON text of a course into a CourseDesc, checking each field as it is read. One
 * CourseReader goes through all the helpers and holds any failure, so they return plain values,
 * perhaps half filled, and need not report errors themselves. ParseCourse reads lanes, lines,
 * check areas and junctions here, leaves the other sections to ReadCourseExtras, and asks the
 * reader at the end whether the whole may be handed out. LoadCourse only puts the reading of a
 * file in front of that.
 */
#include "content/course/CourseJson.h"

#include <array>
#include <cmath>
#include <utility>

#include "content/course/CourseJsonExtras.h"
#include "content/course/CourseReader.h"

namespace content {

namespace {

// These spellings are part of the file format: renaming one breaks the courses that use it. Keep
// the count in step with the entries, as a count too large leaves pairs with an empty name at the
// end.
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

// Measures on the ground only, so two points one above the other count as the same place: (0,0,0)
// to (0,5,0) is refused. Lines and lanes take their direction from the two points, and under a
// millimetre there is none to take.
void CheckLength(CourseReader& r, const std::string& path, engine::Vector3 from,
                 engine::Vector3 to) {
    float dx = to.x - from.x, dz = to.z - from.z;
    if (std::sqrt(dx * dx + dz * dz) < 1e-3f)
        r.Fail(CourseReader::Field(path, "to"), "same place as from");
}

// A lane area and a painted line are both strips between two points; only their kind differs.
template <typename Desc, typename Kind, size_t N>
Desc ReadStrip(CourseReader& r, const Json& j, const std::string& path, const char* kindField,
               const std::array<std::pair<std::string_view, Kind>, N>& kinds, const char* kindName,
               Kind Desc::*kind, std::initializer_list<std::string_view> more = {}) {
    Desc d;
    // The fields both kinds share; `more` adds those only the caller reads, since a name outside
    // this list is refused as unknown.
    std::vector<std::string_view> allowed{"name", kindField, "from", "to", "width", "height"};
    allowed.insert(allowed.end(), more.begin(), more.end());
    if (!r.Object(j, path, allowed)) return d;
    r.String(j, "name", path, d.name);
    // The member pointer picks the field to fill: `type` for a lane, `lineType` for a line.
    r.Enum(j, kindField, path, kinds, kindName, d.*kind);
    r.Vector(j, "from", path, d.from, true, false);
    r.Vector(j, "to", path, d.to, true, false);
    r.Number(j, "width", path, d.width, true);
    r.Number(j, "height", path, d.height, true);
    // Only measured when both ends were read, or a missing end would be reported as a strip
    // without length.
    if (!r.failed()) CheckLength(r, path, d.from, d.to);
    return d;
}

LaneAreaDesc ReadLane(CourseReader& r, const Json& j, const std::string& path) {
    return ReadStrip(r, j, path, "type", kLaneTypes, "lane type", &LaneAreaDesc::type);
}

LineStripDesc ReadLine(CourseReader& r, const Json& j, const std::string& path) {
    LineStripDesc d =
        ReadStrip(r, j, path, "lineType", kLineTypes, "line type", &LineStripDesc::lineType,
                  {"dash", "gap", "paintOnly", "noPaint", "twin"});
    // The fields below belong to lines alone and are pointless once the shared part has failed.
    if (r.failed()) return d;
    r.Number(j, "dash", path, d.dash, true);
    r.Number(j, "gap", path, d.gap, true);
    // 0 means a solid line and must pass, so the lower limit holds only for a dash that is set: 0
    // is accepted, 0.05 is refused, 0.1 is accepted.
    if (d.dash > 0) r.AtLeast(path, "dash", d.dash, kMinDashMetres);
    if (d.gap > 0) r.AtLeast(path, "gap", d.gap, kMinDashMetres);
    r.Bool(j, "paintOnly", path, d.paintOnly);
    r.Bool(j, "noPaint", path, d.noPaint);
    r.Bool(j, "twin", path, d.twin);
    // Together the two flags would leave a line with neither paint nor sensor.
    if (d.paintOnly && d.noPaint)
        r.Fail(CourseReader::Field(path, "noPaint"), "a line is painted, sensed or both");
    return d;
}

std::optional<ApproachDesc> ReadApproach(CourseReader& r, const Json& junction,
                                         std::string_view key, const std::string& path) {
    const Json* j = r.Get(junction, key, path, false);
    // A side without an approach is legal: a three-way junction simply leaves one out.
    if (!j) return std::nullopt;
    std::string field = CourseReader::Field(path, key);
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
    CourseReader r(file);
    Json doc;
    if (!ParseJsonDocument(text, r, doc)) {
        error = r.error();
        return false;
    }
    // Filled apart from `out`, so that a failure halfway leaves the caller's course untouched.
    CourseDesc d;
    if (r.Object(doc, "",
                 {"name", "lanes", "lines", "checkAreas", "junctions", "roads", "surfaces",
                  "markings", "props", "poses", "items"})) {
        // Asked for first, so that a course without a name keeps the default "Course".
        if (doc.contains("name")) r.String(doc, "name", "", d.name);
        r.Array(doc, "lanes", "",
                [&](const Json& j, const std::string& p) { d.lanes.push_back(ReadLane(r, j, p)); });
        r.Array(doc, "lines", "",
                [&](const Json& j, const std::string& p) { d.lines.push_back(ReadLine(r, j, p)); });
        r.Array(doc, "checkAreas", "", [&](const Json& j, const std::string& p) {
            CheckAreaSetDesc set;
            // Leaves only this entry's callback; the failure stays in the reader and is found at
            // the end.
            if (!r.Object(j, p, {"name", "left", "right"})) return;
            r.String(j, "name", p, set.name);
            r.Array(j, "left", p, [&](const Json& a, const std::string& ap) {
                set.left.push_back(ReadCheckArea(r, a, ap));
            });
            r.Array(j, "right", p, [&](const Json& a, const std::string& ap) {
                set.right.push_back(ReadCheckArea(r, a, ap));
            });
            // Moved only after both variants are read, as the inner callbacks fill `set` by
            // reference.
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
        ReadCourseExtras(r, doc, d);
    }
    // The one place where failures from all sections, the extras included, are turned into a
    // result.
    if (r.failed()) {
        error = r.error();
        return false;
    }
    out = std::move(d);
    return true;
}

bool LoadCourse(const std::string& path, CourseDesc& out, std::string& error) {
    std::string text, file;
    // The order matters: reading fills `text` and `file`, and && keeps the parser from running
    // when the file could not be read.
    return ReadCourseFile(path, text, file, error) && ParseCourse(text, file, out, error);
}

}  // namespace content
