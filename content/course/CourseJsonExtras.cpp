/*
 * Reads the sections of a course file that describe roads, surfaces, markings, props, start poses
 * and item areas. ReadCourseExtras walks the arrays and gives each entry to a reader that checks
 * its field names, fills a description whose defaults stand for absent fields, and then tests what
 * one field alone cannot show, such as lane limits, arrow names or duplicates. Failures gather in
 * the shared CourseReader. Entries are appended even after some failures, so the caller must look
 * at r.failed() before using the result.
 */
#include "content/course/CourseJsonExtras.h"

#include <array>
#include <set>
#include <string_view>
#include <utility>

namespace content {

namespace {

constexpr std::array<std::pair<std::string_view, MarkingDesc::Kind>, 6> kMarkingKinds{{
    {"zebra", MarkingDesc::Kind::Zebra},
    {"arrow", MarkingDesc::Kind::Arrow},
    {"diamond", MarkingDesc::Kind::Diamond},
    {"text", MarkingDesc::Kind::Text},
    {"outline", MarkingDesc::Kind::Outline},
    {"hatch", MarkingDesc::Kind::Hatch},
}};

constexpr std::array<std::pair<std::string_view, PropDesc::Kind>, 3> kPropKinds{{
    {"sign", PropDesc::Kind::Sign},
    {"shelter", PropDesc::Kind::Shelter},
    {"building", PropDesc::Kind::Building},
}};

// Serves both the arrows at road ends and arrow markings. The painter compares the same words, so
// a new shape needs a branch in its Arrow as well; without one only the shaft is drawn.
constexpr std::array<std::string_view, 7> kArrowShapes{
    "left", "straight", "right", "straightLeft", "straightRight", "uturn", "leftUturn"};

// Maps straight to the `yellow` flag of a marking, so a third colour would need another field type
// there.
constexpr std::array<std::pair<std::string_view, bool>, 2> kColours{{
    {"white", false},
    {"yellow", true},
}};

// Items are named by their numbers.
constexpr int kFirstItem = 302, kLastItem = 316;

// Fills `e` in place, so a field missing from the file keeps what the caller put there. Crosswalks
// rely on this: theirs starts with the zebra already on.
void ReadEndFields(CourseReader& r, const Json& j, const std::string& path, RoadEndDesc& e) {
    r.Bool(j, "zebra", path, e.zebra);
    r.Number(j, "zebraDepth", path, e.zebraDepth, true);
    r.Number(j, "stopGap", path, e.stopGap, true);
    r.Number(j, "solidBefore", path, e.solidBefore, false);
    r.Numbers(j, "diamonds", path, e.diamonds);
    r.Strings(j, "arrows", path, e.arrows);
    // Stops at the first unknown name, so the error points at that arrow's index.
    for (size_t i = 0; i < e.arrows.size() && !r.failed(); ++i) {
        // An empty string is a lane without an arrow. It holds the lane's place in the list, which
        // runs from the inner lane outwards.
        bool known = e.arrows[i].empty();
        for (std::string_view s : kArrowShapes)
            known = known || e.arrows[i] == s;
        if (!known)
            r.Fail(CourseReader::Item(CourseReader::Field(path, "arrows"), i),
                   "unknown arrow \"" + e.arrows[i] + "\"");
    }
}

// Shared by road ends and crosswalks, so both accept the same fields. A field added to
// ReadEndFields must be listed here too, or files using it are refused.
constexpr std::array<std::string_view, 6> kEndFields{"zebra",       "zebraDepth", "stopGap",
                                                     "solidBefore", "diamonds",   "arrows"};

void ReadEnd(CourseReader& r, const Json& road, std::string_view key, const std::string& path,
             RoadEndDesc& e) {
    const Json* j = r.Get(road, key, path, false);
    // Without this end in the file the road keeps the defaults: no zebra and no arrows.
    if (!j) return;
    const std::string field = CourseReader::Field(path, key);
    if (!r.Object(*j, field, std::span<const std::string_view>(kEndFields))) return;
    ReadEndFields(r, *j, field, e);
}

RoadDesc ReadRoad(CourseReader& r, const Json& j, const std::string& path) {
    RoadDesc d;
    if (!r.Object(j, path,
                  {"name", "from", "to", "forwardLanes", "backwardLanes", "laneWidth", "median",
                   "dash", "gap", "edgeLines", "overlap", "fromEnd", "toEnd", "crosswalks"}))
        return d;
    r.String(j, "name", path, d.name);
    r.Vector(j, "from", path, d.from, true, false);
    r.Vector(j, "to", path, d.to, true, false);
    // At least one lane each way is asked for here; the upper limit follows separately.
    r.Int(j, "forwardLanes", path, d.forwardLanes, 1, false);
    r.Int(j, "backwardLanes", path, d.backwardLanes, 1, false);
    // A direction has only the lane types Left, Center and Right to give out. If both counts are
    // too high the error names forwardLanes; with 2 forward and 4 backward it names backwardLanes.
    if (d.forwardLanes > 3 || d.backwardLanes > 3)
        r.Fail(CourseReader::Field(path, d.forwardLanes > 3 ? "forwardLanes" : "backwardLanes"),
               "at most 3 lanes each way");
    r.Number(j, "laneWidth", path, d.laneWidth, true);
    r.Number(j, "median", path, d.median, false);
    // 0 is a valid median, parting the directions by a double yellow line, so only values below it
    // are refused.
    if (d.median < 0) r.Fail(CourseReader::Field(path, "median"), "must not be below 0");
    r.Number(j, "dash", path, d.dash, true);
    r.Number(j, "gap", path, d.gap, true);
    // Checked without exception, unlike for a single line: a road's dividers are dashed, so 0 does
    // not mean solid here and is refused.
    r.AtLeast(path, "dash", d.dash, kMinDashMetres);
    r.AtLeast(path, "gap", d.gap, kMinDashMetres);
    r.Bool(j, "edgeLines", path, d.edgeLines);
    r.Number(j, "overlap", path, d.overlap, false);
    ReadEnd(r, j, "fromEnd", path, d.fromEnd);
    ReadEnd(r, j, "toEnd", path, d.toEnd);
    r.Array(j, "crosswalks", path, [&](const Json& c, const std::string& p) {
        CrosswalkDesc cw;
        // A crosswalk is written flat, with the fields of a road end beside its own `at`, so the
        // two lists are joined.
        std::vector<std::string_view> allowed{"at"};
        allowed.insert(allowed.end(), kEndFields.begin(), kEndFields.end());
        if (!r.Object(c, p, allowed)) return;
        r.Number(c, "at", p, cw.at, true, true);
        // `cw.end` comes from ZebraEnd, so a crosswalk has its zebra unless the file says "zebra":
        // false.
        ReadEndFields(r, c, p, cw.end);
        d.crosswalks.push_back(cw);
    });
    if (!r.failed()) {
        const float dx = d.to.x - d.from.x, dz = d.to.z - d.from.z;
        // Squared length against a squared limit: 1e-6 is one millimetre, the same limit as for
        // lanes and lines. Height does not count.
        if (dx * dx + dz * dz < 1e-6f)
            r.Fail(CourseReader::Field(path, "to"), "same place as from");
    }
    return d;
}

SurfaceDesc ReadSurface(CourseReader& r, const Json& j, const std::string& path) {
    SurfaceDesc d;
    if (!r.Object(j, path, {"from", "to", "width", "corners"})) return d;
    // The presence of `corners` decides the form. With it, `from`, `to` and `width` are not read;
    // without it, both ends and the width are needed.
    if (j.contains("corners")) {
        r.Points(j, "corners", path, d.corners);
        // The painter takes exactly four corners as a quad, and tries the strip form for any other
        // number.
        if (!r.failed() && d.corners.size() != 4)
            r.Fail(CourseReader::Field(path, "corners"), "expected four corners");
        return d;
    }
    r.Vector(j, "from", path, d.from, true, false);
    r.Vector(j, "to", path, d.to, true, false);
    r.Number(j, "width", path, d.width, true, true);
    return d;
}

MarkingDesc ReadMarking(CourseReader& r, const Json& j, const std::string& path) {
    MarkingDesc d;
    if (!r.Object(j, path, {"kind", "at", "heading", "size", "shape", "text", "points", "color"}))
        return d;
    r.Enum(j, "kind", path, kMarkingKinds, "marking kind", d.kind);
    // The kind decides which fields are needed, so nothing more can be judged once it is unknown.
    if (r.failed()) return d;
    const bool outline = d.kind == MarkingDesc::Kind::Outline;
    // An outline is placed by its own points in world metres; each other kind needs a middle to be
    // laid out around.
    r.Vector(j, "at", path, d.at, !outline, false);
    r.Number(j, "heading", path, d.heading, false);
    r.Pair(j, "size", path, d.size);
    if (d.kind == MarkingDesc::Kind::Arrow) {
        r.String(j, "shape", path, d.shape);
        // Unlike at a road end, an empty shape is refused, as an arrow marking without an arrow
        // has no use.
        bool known = false;
        for (std::string_view s : kArrowShapes)
            known = known || d.shape == s;
        if (!r.failed() && !known)
            r.Fail(CourseReader::Field(path, "shape"), "unknown arrow \"" + d.shape + "\"");
    }
    if (d.kind == MarkingDesc::Kind::Text) r.String(j, "text", path, d.text);
    if (outline) {
        r.Points(j, "points", path, d.points);
        // The painter closes the outline from the last point back to the first, and two points
        // would only give one line drawn twice.
        if (!r.failed() && d.points.size() < 3)
            r.Fail(CourseReader::Field(path, "points"), "expected at least three points");
    }
    if (j.contains("color")) {
        r.Enum(j, "color", path, kColours, "colour", d.yellow);
    }
    return d;
}

PropDesc ReadProp(CourseReader& r, const Json& j, const std::string& path) {
    PropDesc d;
    if (!r.Object(j, path, {"kind", "at", "heading", "size", "text"})) return d;
    r.Enum(j, "kind", path, kPropKinds, "prop kind", d.kind);
    r.Vector(j, "at", path, d.at, true, false);
    r.Number(j, "heading", path, d.heading, false);
    r.Vector(j, "size", path, d.size, false, true);
    // Optional: the painter skips empty text, so a blank sign is allowed.
    if (j.contains("text")) r.String(j, "text", path, d.text);
    return d;
}

}  // namespace

// Used for the numbered check areas in ParseCourse as well as for the exam and teacher areas
// below, so a change to its fields affects all three.
CheckAreaDesc ReadCheckArea(CourseReader& r, const Json& j, const std::string& path) {
    CheckAreaDesc d;
    if (!r.Object(j, path, {"center", "yaw", "size", "solid", "active"})) return d;
    r.Vector(j, "center", path, d.center, true, false);
    r.Number(j, "yaw", path, d.yaw, false);
    r.Vector(j, "size", path, d.size, false, true);
    r.Bool(j, "solid", path, d.solid);
    r.Bool(j, "active", path, d.active);
    return d;
}

void ReadCourseExtras(CourseReader& r, const Json& doc, CourseDesc& d) {
    r.Array(doc, "roads", "",
            [&](const Json& j, const std::string& p) { d.roads.push_back(ReadRoad(r, j, p)); });
    r.Array(doc, "surfaces", "", [&](const Json& j, const std::string& p) {
        d.surfaces.push_back(ReadSurface(r, j, p));
    });
    r.Array(doc, "markings", "", [&](const Json& j, const std::string& p) {
        d.markings.push_back(ReadMarking(r, j, p));
    });
    r.Array(doc, "props", "",
            [&](const Json& j, const std::string& p) { d.props.push_back(ReadProp(r, j, p)); });
    // Lives across the whole array, as a duplicate shows only when compared with the poses before
    // it.
    std::set<int> indices;
    r.Array(doc, "poses", "", [&](const Json& j, const std::string& p) {
        PoseDesc pose;
        if (!r.Object(j, p, {"index", "position", "heading"})) return;
        r.Int(j, "index", p, pose.index, 0, true);
        r.Vector(j, "position", p, pose.position, true, false);
        r.Number(j, "heading", p, pose.heading, false);
        // insert().second is false when the index was already there. An entry that failed is left
        // out, since its index may be just the default 0.
        if (!r.failed() && !indices.insert(pose.index).second)
            r.Fail(CourseReader::Field(p, "index"),
                   "index " + std::to_string(pose.index) + " twice");
        d.poses.push_back(pose);
    });
    std::set<std::string> items;
    r.Array(doc, "items", "", [&](const Json& j, const std::string& p) {
        ItemAreasDesc item;
        if (!r.Object(j, p, {"item", "exam", "teacher"})) return;
        r.String(j, "item", p, item.item);
        if (r.failed()) return;
        // The order of the tests matters. Length and digits come before std::stoi, which throws on
        // text without a leading number. "K30" falls at the length, "K3x5" at the digits, "K317"
        // at the range, and "K302" passes.
        const bool named = item.item.size() == 4 && item.item[0] == 'K' &&
                           item.item.find_first_not_of("0123456789", 1) == std::string::npos &&
                           std::stoi(item.item.substr(1)) >= kFirstItem &&
                           std::stoi(item.item.substr(1)) <= kLastItem;
        if (!named) {
            r.Fail(CourseReader::Field(p, "item"),
                   "expected K302 to K316, not \"" + item.item + "\"");
            return;
        }
        // An item may appear once, so all its areas have to stand in that one entry.
        if (!items.insert(item.item).second) {
            r.Fail(CourseReader::Field(p, "item"), item.item + " twice");
            return;
        }
        r.Array(j, "exam", p, [&](const Json& a, const std::string& ap) {
            item.exam.push_back(ReadCheckArea(r, a, ap));
        });
        r.Array(j, "teacher", p, [&](const Json& a, const std::string& ap) {
            item.teacher.push_back(ReadCheckArea(r, a, ap));
        });
        // Moved last, once both area lists have been filled through the reference.
        d.items.push_back(std::move(item));
    });
}

}  // namespace content
