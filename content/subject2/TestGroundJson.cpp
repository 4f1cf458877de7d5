/*
 * Parses the test ground JSON into a description that starts from the struct's defaults, so
 * optional fields left out keep them. One CourseReader goes through all the steps and holds the
 * error; the loops and later checks stop once it has failed. The items are read last, and the
 * result reaches the caller only if nothing failed.
 */
#include "content/subject2/TestGroundJson.h"

#include <cmath>

#include "content/course/CourseReader.h"

namespace content {

namespace {

// The arcs' centres lie one centre-line radius on each side of their meeting point.
constexpr float kCentresTolerance = 1e-3f;

void ReadHill(CourseReader& r, const Json& doc, TestGroundDesc::Hill& h) {
    const Json* j = r.Get(doc, "hill", "", false);
    // A missing "hill" is no error and leaves every default in place.
    if (!j || !r.Object(*j, "hill", {"grade", "up", "crest", "down", "approach", "runOut"})) return;
    r.Number(*j, "grade", "hill", h.grade, true);
    r.Number(*j, "up", "hill", h.up, true);
    r.Number(*j, "crest", "hill", h.crest, true);
    r.Number(*j, "down", "hill", h.down, true);
    r.Number(*j, "approach", "hill", h.approach, true);
    r.Number(*j, "runOut", "hill", h.runOut, true);
}

void ReadSCurve(CourseReader& r, const Json& doc, TestGroundDesc::SCurve& s) {
    const Json* j = r.Get(doc, "sCurve", "", false);
    if (!j || !r.Object(*j, "sCurve", {"innerRadius", "outerRadius", "centres", "arc"})) return;
    r.Number(*j, "innerRadius", "sCurve", s.innerRadius, true);
    r.Number(*j, "outerRadius", "sCurve", s.outerRadius, true);
    r.Number(*j, "centres", "sCurve", s.centres, true);
    r.Number(*j, "arc", "sCurve", s.arc, true);
    // The checks below compare several fields, so they wait until each has been read without
    // error.
    if (r.failed()) return;
    // Fields left out take part with their defaults. Giving only an outerRadius of 8 fails,
    // because centres stays 11.5 while the radii add up to 12.
    if (!(s.outerRadius > s.innerRadius))
        r.Fail("sCurve.outerRadius", "must be greater than innerRadius");
    else if (std::fabs(s.centres - (s.innerRadius + s.outerRadius)) > kCentresTolerance)
        r.Fail("sCurve.centres", "must equal innerRadius + outerRadius");
    else if (s.arc >= 180)
        r.Fail("sCurve.arc", "must be less than 180");
}

void ReadStep(CourseReader& r, const Json& j, const std::string& path, std::vector<RoadStep>& out) {
    // A step is an object with exactly one key, which names its kind and holds its length or
    // radius.
    if (!j.is_object() || j.size() != 1) {
        r.Fail(path, "expected one of straight, left, right");
        return;
    }
    RoadStep step;
    const std::string& key = j.begin().key();
    if (key == "straight")
        step.kind = RoadStep::Kind::Straight;
    else if (key == "left")
        step.kind = RoadStep::Kind::Left;
    else if (key == "right")
        step.kind = RoadStep::Kind::Right;
    else {
        r.Fail(path, "expected one of straight, left, right");
        return;
    }
    // The key found above doubles as the field name, so an error points at "straight", "left" or
    // "right" itself.
    r.Number(j, key, path, step.value, true, true);
    out.push_back(step);
}

void ReadItems(CourseReader& r, const Json& doc, TestGroundDesc& d) {
    const Json* items = r.Get(doc, "items", "", true);
    if (!items) return;
    if (!items->is_array() || items->size() != kTestGroundItemCount) {
        r.Fail("items", "expected the five items");
        return;
    }
    // Stops at the first failure, so the error reported is not followed by others from later
    // items.
    for (size_t i = 0; i < items->size() && !r.failed(); ++i) {
        const Json& j = (*items)[i];
        const std::string path = CourseReader::Item("items", i);
        const bool first = i == 0;
        if (!r.Object(j, path,
                      first ? std::initializer_list<std::string_view>{"item", "position", "heading"}
                            : std::initializer_list<std::string_view>{"item", "road"}))
            return;
        std::string key;
        r.String(j, "item", path, key);
        if (r.failed()) return;
        // Position in the array decides the item: the keys must come in exam order, and a swapped
        // or repeated one fails here.
        if (key != kTestGroundItemKeys[i]) {
            r.Fail(CourseReader::Field(path, "item"),
                   "expected \"" + std::string(kTestGroundItemKeys[i]) + "\"");
            return;
        }
        // The first item has a place instead of a road, so roads[0] stays empty.
        if (first) {
            r.Vector(j, "position", path, d.start, true, false);
            r.Number(j, "heading", path, d.startHeading, false);
            continue;
        }
        const Json* road = r.Get(j, "road", path, true);
        if (!road) return;
        const std::string roadPath = CourseReader::Field(path, "road");
        if (!road->is_array() || road->empty()) {
            r.Fail(roadPath, "expected an array of road steps");
            return;
        }
        for (size_t k = 0; k < road->size() && !r.failed(); ++k)
            ReadStep(r, (*road)[k], CourseReader::Item(roadPath, k), d.roads[i]);
    }
}

}  // namespace

bool ParseTestGround(std::string_view text, std::string_view file, TestGroundDesc& out,
                     std::string& error) {
    CourseReader r(file);
    Json doc;
    // Filled in place of `out`, which a failed read must leave untouched.
    TestGroundDesc d;
    if (ParseJsonDocument(text, r, doc) &&
        r.Object(doc, "",
                 {"name", "lineWidth", "roadWidth", "cornerRadius", "mirrorX", "hill", "sCurve",
                  "items"})) {
        // The name is read only when present, which keeps the default otherwise.
        if (doc.contains("name")) r.String(doc, "name", "", d.name);
        r.Number(doc, "lineWidth", "", d.lineWidth, true);
        r.Number(doc, "roadWidth", "", d.roadWidth, true);
        r.Number(doc, "cornerRadius", "", d.cornerRadius, true);
        r.Number(doc, "mirrorX", "", d.mirrorX, false);
        ReadHill(r, doc, d.hill);
        ReadSCurve(r, doc, d.sCurve);
        if (!r.failed()) ReadItems(r, doc, d);
    }
    if (r.failed()) {
        error = r.error();
        return false;
    }
    out = std::move(d);
    return true;
}

bool LoadTestGround(const std::string& path, TestGroundDesc& out, std::string& error) {
    std::string text, file;
    // Parsing runs only if the file could be read; either step leaves its message in `error`.
    return ReadCourseFile(path, text, file, error) && ParseTestGround(text, file, out, error);
}

}  // namespace content
