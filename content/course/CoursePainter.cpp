/*
 * Draws a course from its description, without colliders or sensors. Road surfaces, lines and
 * markings are gathered as quads and strips in one PaintBatch, sorted by paint, and become part of
 * the scene when Build is called. Text, signs, shelters and buildings are scene objects made at
 * once, under parents created on first use. Nearly everything is placed through a Frame, which
 * turns local metres, right and ahead, into world positions. The Painter lives only for one call
 * of Paint, while the objects it made stay under the given parent.
 */
#include "content/course/CoursePainter.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/course/CourseSolids.h"
#include "content/course/PaintBatch.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"

namespace content {

namespace {

using engine::Quaternion;
using engine::Vector3;

// Stripes of a zebra, across the road.
constexpr float kZebraStripe = 0.4f, kZebraGap = 0.6f;
// Lines of diamonds, outlines and hatching.
constexpr float kThinLine = 0.15f;
// Measured along the edge of the area. As the lines run at 45 degrees, they lie about 0.71 m apart
// across.
constexpr float kHatchSpacing = 1.0f;
// Lane arrows: length of the shaft and the head, their widths.
constexpr float kArrowShaft = 3.0f, kArrowShaftWidth = 0.3f, kArrowHead = 1.5f,
                kArrowHeadWidth = 0.9f, kArrowBranch = 1.4f;
// Text on the road lies just above the paint.
constexpr float kTextLift = 0.03f;
constexpr int kTextPixels = 96;
// Signs: post height, board size.
constexpr float kPostHeight = 2.2f, kBoard = 0.9f;

const engine::Color kWhite{0.94f, 0.94f, 0.92f, 1};
const engine::Color kYellow{0.96f, 0.78f, 0.10f, 1};

// Local ground axes for one heading. At 0 degrees ahead is (0,0,1) and right is (1,0,0); at 90
// degrees ahead is (1,0,0) and right is (0,0,-1). Height is that of `at`.
struct Frame {
    Vector3 at, ahead, right;
    Frame(Vector3 p, float heading) : at(p) {
        const float a = heading * engine::Mathf::Deg2Rad;
        ahead = {std::sin(a), 0, std::cos(a)};
        right = {ahead.z, 0, -ahead.x};
    }
    Vector3 P(float x, float z) const { return at + right * x + ahead * z; }
};

class Painter {
  public:
    explicit Painter(engine::Transform* parent) : parent_(parent) {
        // AddPaint returns the number by which later strips and quads choose their paint, so all
        // three must be set up before anything is drawn.
        asphalt_ = batch_.AddPaint("Asphalt", engine::Color::FromBytes(0x4A, 0x4C, 0x50), 0.006f);
        white_ = batch_.AddPaint("White", kWhite, 0.012f);
        yellow_ = batch_.AddPaint("Yellow", kYellow, 0.014f);
    }

    void Surfaces(const CourseDesc& d) {
        for (const SurfaceDesc& s : d.surfaces) {
            // Four corners win over a strip. A surface with neither four corners nor a width draws
            // nothing.
            if (s.corners.size() == 4)
                batch_.Quad(asphalt_, s.corners[0], s.corners[1], s.corners[2], s.corners[3]);
            else if (s.width > 0)
                batch_.Strip(asphalt_, s.from, s.to, s.width);
        }
    }

    void Lines(const CourseDesc& d) {
        for (const LineStripDesc& l : d.lines) {
            // The sensor still exists; some other marking draws this line.
            if (l.noPaint) continue;
            const int p = l.lineType == RoadLineType::DoubleYellow ? yellow_ : white_;
            // Comes before the dash test, so a twin line is painted solid even when `dash` is set.
            if (l.twin) {
                Vector3 dir{l.to.x - l.from.x, 0, l.to.z - l.from.z};
                const float len = dir.magnitude();
                // Too short to have a direction, and dividing by its length would spoil the
                // points.
                if (len < 1e-4f) continue;
                dir = dir / len;
                // Thirds of the width: line, gap, line. With a width of 0.15 the two strips are
                // 0.05 wide with their middles 0.05 either side of the centre, so they fill -0.075
                // to 0.075 and leave the middle 0.05 bare.
                const Vector3 side = Vector3{dir.z, 0, -dir.x} * (l.width / 3);
                for (float s : {-1.0f, 1.0f})
                    batch_.Strip(p, l.from + side * s, l.to + side * s, l.width / 3);
            } else if (l.dash > 0) {
                batch_.Dashed(p, l.from, l.to, l.width, l.dash, l.gap);
            } else {
                batch_.Strip(p, l.from, l.to, l.width);
            }
        }
    }

    void Markings(const CourseDesc& d) {
        for (const MarkingDesc& m : d.markings) {
            const int p = m.yellow ? yellow_ : white_;
            const Frame f(m.at, m.heading);
            switch (m.kind) {
                case MarkingDesc::Kind::Zebra: {
                    const float across = m.size.x, depth = m.size.y;
                    // `x` is the left edge of a stripe, and a stripe that would pass the right
                    // edge is left out. Across 10 m it runs from -4.7 to 4.3 in steps of 1, giving
                    // ten stripes with 0.3 m free at either side.
                    for (float x = -across * 0.5f + kZebraGap * 0.5f;
                         x + kZebraStripe <= across * 0.5f; x += kZebraStripe + kZebraGap)
                        batch_.Strip(p, f.P(x + kZebraStripe * 0.5f, -depth * 0.5f),
                                     f.P(x + kZebraStripe * 0.5f, depth * 0.5f), kZebraStripe);
                    break;
                }
                case MarkingDesc::Kind::Diamond: {
                    const float w = m.size.x * 0.5f, l = m.size.y * 0.5f;
                    // The corners are the middles of the box's four sides, so `size` is the full
                    // width and length of the diamond.
                    const Vector3 c[4] = {f.P(0, l), f.P(w, 0), f.P(0, -l), f.P(-w, 0)};
                    for (int i = 0; i < 4; ++i)
                        batch_.Strip(p, c[i], c[(i + 1) % 4], kThinLine);
                    break;
                }
                case MarkingDesc::Kind::Arrow:
                    Arrow(p, f, m.shape);
                    break;
                case MarkingDesc::Kind::Outline:
                    // The remainder joins the last point to the first. Points are world positions,
                    // so `at` and `heading` play no part.
                    for (size_t i = 0; i < m.points.size(); ++i)
                        batch_.Strip(p, m.points[i], m.points[(i + 1) % m.points.size()],
                                     kThinLine);
                    break;
                case MarkingDesc::Kind::Hatch: {
                    const float w = m.size.x * 0.5f, l = m.size.y * 0.5f;
                    const Vector3 c[4] = {f.P(-w, -l), f.P(-w, l), f.P(w, l), f.P(w, -l)};
                    for (int i = 0; i < 4; ++i)
                        batch_.Strip(p, c[i], c[(i + 1) % 4], kThinLine);
                    // Diagonals at 45 degrees, cut to the area.
                    for (float z = -l; z < l; z += kHatchSpacing) {
                        // A diagonal starts on the left edge at `z` and ends at the right edge or
                        // the far edge, whichever it meets first. For 3.5 by 5 m, z = -2.5 runs to
                        // z1 = 1 and x1 = 1.75, the right edge; z = -0.5 would reach 3, so it is
                        // cut to z1 = 2.5 and x1 = 1.25.
                        const float z1 = std::min(z + 2 * w, l);
                        const float x1 = -w + (z1 - z);
                        batch_.Strip(p, f.P(-w, z), f.P(x1, z1), kThinLine);
                    }
                    break;
                }
                case MarkingDesc::Kind::Text:
                    // The length of the marking serves as the character size. The default is 5, so
                    // 1.5 applies only where the file gives 0 or less.
                    Text(m.text, f, m.size.y > 0 ? m.size.y : 1.5f, m.yellow ? kYellow : kWhite);
                    break;
            }
        }
    }

    void Props(const CourseDesc& d) {
        // Made once and shared by all props of the course, instead of one material for each box.
        auto post = SolidPaint("SignPost", engine::Color{0.55f, 0.56f, 0.58f, 1});
        auto board = SolidPaint("SignBoard", engine::Color{0.95f, 0.95f, 0.95f, 1});
        auto roof = SolidPaint("ShelterRoof", engine::Color{0.20f, 0.42f, 0.62f, 1});
        for (const PropDesc& pr : d.props) {
            const Frame f(pr.at, pr.heading);
            // The same heading as the frame, so that boxes stand parallel to the axes their
            // positions are measured along.
            const Quaternion turn = Quaternion::Euler(0, pr.heading, 0);
            switch (pr.kind) {
                case PropDesc::Kind::Sign: {
                    // Boxes are placed by their centre, so the post is raised by half its height
                    // to stand on the ground.
                    Box("SignPost", f.P(0, 0) + Vector3{0, kPostHeight * 0.5f, 0},
                        {0.08f, kPostHeight, 0.08f}, turn, post);
                    // The board sits on top of the post: its centre is at 2.2 + 0.45 = 2.65 m and
                    // it covers 2.2 to 3.1 m.
                    const Vector3 c = f.P(0, 0) + Vector3{0, kPostHeight + kBoard * 0.5f, 0};
                    // The board is 0.05 deep, so its near face lies 0.025 before its centre. The
                    // text is set 0.04 before it and so stands 0.015 clear; closer in it would
                    // sink into the board.
                    Box("SignBoard", c, {kBoard, kBoard, 0.05f}, turn, board);
                    // The board faces the drivers coming along `heading`: its text towards them.
                    Upright(pr.text, c - f.ahead * 0.04f, pr.heading, kBoard * 0.32f,
                            engine::Color{0.75f, 0.08f, 0.08f, 1});
                    break;
                }
                case PropDesc::Kind::Shelter: {
                    const float w = pr.size.x, h = pr.size.y, dp = pr.size.z;
                    Box("ShelterRoof", f.P(0, 0) + Vector3{0, h, 0}, {w, 0.12f, dp}, turn, roof);
                    Box("ShelterBack", f.P(dp * 0.5f, 0) + Vector3{0, h * 0.5f, 0}, {0.06f, h, dp},
                        turn, post);
                    for (float z : {-dp * 0.45f, dp * 0.45f})
                        Box("ShelterPost", f.P(-w * 0.45f, z) + Vector3{0, h * 0.5f, 0},
                            {0.08f, h, 0.08f}, turn, post);
                    // Turned a quarter, so it is read by someone looking towards the frame's
                    // right, from the side where the posts stand. It hangs 0.07 outside the roof's
                    // edge and 0.35 below the roof's height.
                    Upright(pr.text, f.P(-w * 0.5f - 0.07f, 0) + Vector3{0, h - 0.35f, 0},
                            pr.heading + 90, 0.35f, kWhite);
                    break;
                }
                case PropDesc::Kind::Building: {
                    const int n = static_cast<int>(buildingPaints_.size());
                    // The colours are made at the first building, so a course without buildings
                    // makes none of them.
                    if (n == 0) {
                        for (engine::Color c : {engine::Color::FromBytes(0xC8, 0xB0, 0x88),
                                                engine::Color::FromBytes(0xA8, 0x5A, 0x48),
                                                engine::Color::FromBytes(0x9A, 0xA0, 0xA8),
                                                engine::Color::FromBytes(0xE4, 0xDC, 0xC4),
                                                engine::Color::FromBytes(0x5A, 0x8A, 0x8C)})
                            buildingPaints_.push_back(SolidPaint("Building", c));
                    }
                    // Buildings take the colours in turn, in file order, and the sixth has the
                    // first again. Inserting one therefore recolours those after it.
                    Box("Building", pr.at + Vector3{0, pr.size.y * 0.5f, 0}, pr.size, turn,
                        buildingPaints_[static_cast<size_t>(building_++) % buildingPaints_.size()]);
                    break;
                }
            }
        }
    }

    // To be called once, after the last strip or quad has been added.
    void Build() { batch_.Build(engine::GameObject::Create("Paint", parent_)->transform()); }

  private:
    // A drawn box without a collider.
    void Box(const char* name, Vector3 centre, Vector3 size, Quaternion turn,
             const std::shared_ptr<engine::Material>& m) {
        // Props() without an argument is the private parent for props, not the public method that
        // draws them.
        engine::GameObject* go = engine::CreatePrimitive(engine::PrimitiveType::Box, name, Props());
        go->transform()->SetPositionAndRotation(centre, turn);
        go->transform()->SetLocalScale(size);
        go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
    }

    void Arrow(int p, const Frame& f, const std::string& shape) {
        // The shape is split into separate strokes, so combined arrows share code: "straightLeft"
        // gets the head ahead and the left branch, "leftUturn" the left branch and the turn back.
        const bool straight =
            shape == "straight" || shape == "straightLeft" || shape == "straightRight";
        const bool left = shape == "left" || shape == "straightLeft" || shape == "leftUturn";
        const bool right = shape == "right" || shape == "straightRight";
        // Centres the straight arrow on `at`: the shaft runs from -2.25 to 0.75 and the head ends
        // at 2.25.
        const float z0 = -(kArrowShaft + kArrowHead) * 0.5f, z1 = z0 + kArrowShaft;
        batch_.Strip(p, f.P(0, z0), f.P(0, z1), kArrowShaftWidth);
        if (straight) Head(p, f.P(0, z1), f.ahead, f.right);
        for (int side : {-1, 1}) {
            if ((side < 0 && !left) || (side > 0 && !right)) continue;
            const float s = static_cast<float>(side);
            // Half a shaft width short of the end, so that the branch's far edge is flush with the
            // end of the shaft: its middle is at 0.6 and it covers 0.45 to 0.75.
            const Vector3 bend = f.P(0, z1 - kArrowShaftWidth * 0.5f);
            const Vector3 tip = bend + f.right * (s * kArrowBranch);
            batch_.Strip(p, bend, tip, kArrowShaftWidth);
            // `dir` and `side` are turned together from the straight head's ahead and right.
            // Changing the sign of only one would reverse the corner order and turn the triangle's
            // face over.
            Head(p, tip, f.right * s, f.ahead * -s);
        }
        if (shape == "uturn" || shape == "leftUturn") {
            // The turn goes to the left: across by 1.4 m, then back 1.8 m against the direction of
            // travel, ending in a head that points backwards.
            const Vector3 top = f.P(0, z1), back = f.P(-kArrowBranch, z1);
            batch_.Strip(p, top, back, kArrowShaftWidth);
            batch_.Strip(p, back, back - f.ahead * kArrowShaft * 0.6f, kArrowShaftWidth);
            Head(p, back - f.ahead * kArrowShaft * 0.6f, f.ahead * -1, f.right * -1);
        }
    }

    // A triangle pointing along `dir` from its base at `base`.
    void Head(int p, Vector3 base, Vector3 dir, Vector3 side) {
        const Vector3 a = base + side * (kArrowHeadWidth * 0.5f),
                      b = base - side * (kArrowHeadWidth * 0.5f);
        const Vector3 tip = base + dir * kArrowHead;
        // The tip is given twice, which folds one side of the quad to nothing and leaves a
        // triangle.
        batch_.Quad(p, a, tip, tip, b);
    }

    // Text lying on the road, read by a driver travelling along the frame's heading.
    void Text(const std::string& text, const Frame& f, float size, engine::Color color) {
        engine::GameObject* go = engine::GameObject::Create("RoadText", Markings());
        // Forward points down and up points along the heading, so the text lies flat with the tops
        // of its letters away from the driver.
        go->transform()->SetPositionAndRotation(f.at + Vector3{0, kTextLift, 0},
                                                Quaternion::LookRotation(Vector3::down(), f.ahead));
        auto* t = go->AddComponent<engine::TextMesh>();
        t->SetFontSize(kTextPixels);
        t->SetCharacterSize(size);
        t->SetColor(color);
        t->SetText(text);
    }

    // Text standing upright, read by someone looking along `heading`.
    void Upright(const std::string& text, Vector3 at, float heading, float size,
                 engine::Color color) {
        // Signs and shelters may have no text; no object is made for them then.
        if (text.empty()) return;
        engine::GameObject* go = engine::GameObject::Create("SignText", Props());
        go->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, heading, 0));
        auto* t = go->AddComponent<engine::TextMesh>();
        t->SetFontSize(kTextPixels);
        t->SetCharacterSize(size);
        t->SetColor(color);
        t->SetText(text);
    }

    // Created on first use, so a course without props gets no empty parent object.
    engine::Transform* Props() {
        if (!props_) props_ = engine::GameObject::Create("Props", parent_)->transform();
        return props_;
    }
    // The same for road text only; the other markings go into the paint batch.
    engine::Transform* Markings() {
        if (!markings_) markings_ = engine::GameObject::Create("Markings", parent_)->transform();
        return markings_;
    }

    engine::Transform* parent_;
    engine::Transform* props_ = nullptr;
    engine::Transform* markings_ = nullptr;
    PaintBatch batch_;
    int asphalt_, white_, yellow_;
    std::vector<std::shared_ptr<engine::Material>> buildingPaints_;
    // Counts the buildings drawn so far, to choose the next colour.
    int building_ = 0;
};

}  // namespace

// The first three steps add to the batch, so Build has to follow them. Calling Paint again adds a
// second set of objects under `parent`, as nothing earlier is removed.
void CoursePainter::Paint(const CourseDesc& desc, engine::Transform* parent) {
    Painter p(parent);
    p.Surfaces(desc);
    p.Lines(desc);
    p.Markings(desc);
    p.Props(desc);
    p.Build();
}

}  // namespace content
