#include "content/course/RoadLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content {

namespace {

using engine::Vector3;

constexpr float kLineWidth = 0.15f;
constexpr float kStopLineDepth = 0.3f;
// A double yellow: two lines a line's width apart, sensed as one strip over both.
constexpr float kDoubleYellowWidth = 3 * kLineWidth;
// Surface beyond the edge lines.
constexpr float kShoulder = 0.5f;
// Lane arrows stand this far before the stop line, and a second one farther back.
constexpr float kArrowNear = 8.0f, kArrowFar = 35.0f;
// Warning diamonds before a zebra.
constexpr float kDiamondWidth = 1.5f, kDiamondLength = 3.0f;

CarLineType LaneType(int lane, int lanes) {
    if (lane == 1) return CarLineType::Left;
    return lane == lanes ? CarLineType::Right : CarLineType::Center;
}

RoadLineType Divider(int k, bool solid) {
    if (k == 1) return solid ? RoadLineType::OneToTwe_Shi : RoadLineType::OneToTwe;
    return solid ? RoadLineType::TweToThere_Shi : RoadLineType::TweToThere;
}

// Where a direction's lanes meet a zebra: the zebra's span along the road and, for the lanes
// arriving at it, the stop line's far edge.
struct Stop {
    float zebra0, zebra1;  // along the road, from its start
    float stopLine;        // the stop line's edge towards the lanes arriving
    const RoadEndDesc* end;
};

class Road {
  public:
    Road(const RoadDesc& r, CourseDesc& out) : r_(r), out_(out) {
        Vector3 d{r.to.x - r.from.x, 0, r.to.z - r.from.z};
        length_ = d.magnitude();
        dir_ = length_ > 0 ? d / length_ : Vector3{0, 0, 1};
        right_ = {dir_.z, 0, -dir_.x};
        heading_ = std::atan2(dir_.x, dir_.z) * engine::Mathf::Rad2Deg;
        halfF_ = r.median * 0.5f + static_cast<float>(r.forwardLanes) * r.laneWidth;
        halfB_ = r.median * 0.5f + static_cast<float>(r.backwardLanes) * r.laneWidth;
    }

    void Expand() {
        if (length_ < 1e-3f) return;
        Stops();
        Lanes();
        Lines();
        Surface();
    }

  private:
    // A point `s` along the road, `offset` to its right (forward side).
    Vector3 At(float s, float offset) const {
        const float t = length_ > 0 ? s / length_ : 0;
        Vector3 p = r_.from + (r_.to - r_.from) * t;
        return p + right_ * offset;
    }

    void Stops() {
        const auto& e0 = r_.fromEnd;
        const auto& e1 = r_.toEnd;
        if (e1.zebra) {
            const float z0 = length_ - e1.zebraDepth;
            forward_.push_back({z0, length_, z0 - e1.stopGap, &e1});
        }
        if (e0.zebra) backward_.push_back({0, e0.zebraDepth, e0.zebraDepth + e0.stopGap, &e0});
        for (const CrosswalkDesc& c : r_.crosswalks) {
            const float z0 = c.at - c.end.zebraDepth * 0.5f, z1 = c.at + c.end.zebraDepth * 0.5f;
            forward_.push_back({z0, z1, z0 - c.end.stopGap, &c.end});
            backward_.push_back({z0, z1, z1 + c.end.stopGap, &c.end});
        }
        auto byStart = [](const Stop& a, const Stop& b) { return a.zebra0 < b.zebra0; };
        std::sort(forward_.begin(), forward_.end(), byStart);
        std::sort(backward_.begin(), backward_.end(), byStart);
        // Zebras of both directions, once each.
        for (const auto* list : {&forward_, &backward_})
            for (const Stop& s : *list) {
                bool seen = false;
                for (const auto& z : zebras_)
                    seen = seen || std::fabs(z.first - s.zebra0) < 1e-3f;
                if (!seen) zebras_.push_back({s.zebra0, s.zebra1});
            }
        std::sort(zebras_.begin(), zebras_.end());
    }

    void Lanes() {
        const float ov = r_.overlap;
        for (int i = 1; i <= r_.forwardLanes; ++i) {
            const float o = r_.median * 0.5f + (static_cast<float>(i) - 0.5f) * r_.laneWidth;
            out_.lanes.push_back({r_.name + "_F" + std::to_string(i), LaneType(i, r_.forwardLanes),
                                  At(-ov, o), At(length_ + ov, o), r_.laneWidth});
        }
        for (int i = 1; i <= r_.backwardLanes; ++i) {
            const float o = -(r_.median * 0.5f + (static_cast<float>(i) - 0.5f) * r_.laneWidth);
            out_.lanes.push_back({r_.name + "_B" + std::to_string(i), LaneType(i, r_.backwardLanes),
                                  At(length_ + ov, o), At(-ov, o), r_.laneWidth});
        }
    }

    LineStripDesc Strip(const std::string& name, RoadLineType type, float s0, float s1,
                        float offset, bool forward) const {
        LineStripDesc l;
        l.name = name;
        l.lineType = type;
        l.from = forward ? At(s0, offset) : At(s1, offset);
        l.to = forward ? At(s1, offset) : At(s0, offset);
        l.width = kLineWidth;
        return l;
    }

    // The stretches of road between zebras, each with the stop lines that bound it.
    struct Stretch {
        float s0, s1;
    };
    std::vector<Stretch> Open() const {
        std::vector<Stretch> out;
        float s = 0;
        for (const auto& z : zebras_) {
            if (z.first > s) out.push_back({s, z.first});
            s = std::max(s, z.second);
        }
        if (s < length_) out.push_back({s, length_});
        return out;
    }

    // Stop lines a direction meets within [s0, s1]: forward ones end a stretch, backward ones
    // begin it.
    const Stop* StopIn(const std::vector<Stop>& list, float s0, float s1) const {
        for (const Stop& s : list)
            if (s.stopLine >= s0 - 1e-3f && s.stopLine <= s1 + 1e-3f) return &s;
        return nullptr;
    }

    void Lines() {
        const std::vector<Stretch> open = Open();
        int piece = 0;
        for (const Stretch& st : open) {
            std::string tag = "_";  // built in two steps: GCC 12 warns wrongly on "_" + string
            tag += std::to_string(++piece);
            const Stop* fStop = StopIn(forward_, st.s0, st.s1);
            const Stop* bStop = StopIn(backward_, st.s0, st.s1);
            // Lines run to the stop lines of the lanes arriving, up to the zebra otherwise.
            const float f1 = fStop ? fStop->stopLine : st.s1;
            const float b0 = bStop ? bStop->stopLine : st.s0;
            const float c0 = b0, c1 = f1;
            // Centre.
            if (r_.median <= 0) {
                LineStripDesc c =
                    Strip(r_.name + "_Centre" + tag, RoadLineType::DoubleYellow, c0, c1, 0, true);
                c.width = kDoubleYellowWidth;
                c.twin = true;
                out_.lines.push_back(c);
            } else {
                const float o = r_.median * 0.5f - kLineWidth * 0.5f;
                out_.lines.push_back(
                    Strip(r_.name + "_CentreF" + tag, RoadLineType::DoubleYellow, c0, c1, o, true));
                out_.lines.push_back(Strip(r_.name + "_CentreB" + tag, RoadLineType::DoubleYellow,
                                           c0, c1, -o, false));
            }
            // Dividers: forward ones solid before a forward stop line, backward ones before a
            // backward stop line (at the stretch's start).
            for (int k = 1; k < r_.forwardLanes; ++k) {
                const float o = r_.median * 0.5f + static_cast<float>(k) * r_.laneWidth;
                const std::string n =
                    r_.name + "_F" + std::to_string(k) + std::to_string(k + 1) + tag;
                Divide(n, k, st.s0, f1, o, true, fStop ? fStop->end->solidBefore : 0);
            }
            for (int k = 1; k < r_.backwardLanes; ++k) {
                const float o = -(r_.median * 0.5f + static_cast<float>(k) * r_.laneWidth);
                const std::string n =
                    r_.name + "_B" + std::to_string(k) + std::to_string(k + 1) + tag;
                Divide(n, k, b0, st.s1, o, false, bStop ? bStop->end->solidBefore : 0);
            }
            if (fStop) StopLine(*fStop, true);
            if (bStop) StopLine(*bStop, false);
        }
        if (r_.edgeLines) {
            out_.lines.push_back(Strip(r_.name + "_EdgeR", RoadLineType::OutLine, 0, length_,
                                       halfF_ + kLineWidth * 0.5f, true));
            out_.lines.push_back(Strip(r_.name + "_EdgeL", RoadLineType::OutLine, 0, length_,
                                       -(halfB_ + kLineWidth * 0.5f), false));
        }
        for (const auto& z : zebras_) {
            MarkingDesc m;
            m.kind = MarkingDesc::Kind::Zebra;
            m.at = At((z.first + z.second) * 0.5f, (halfF_ - halfB_) * 0.5f);
            m.heading = heading_;
            m.size = {halfF_ + halfB_, z.second - z.first};
            out_.markings.push_back(m);
        }
    }

    // A divider from s0 to s1 (along the road) in one direction; its last `solid` metres
    // before the stop line the direction arrives at are solid.
    void Divide(const std::string& name, int k, float s0, float s1, float offset, bool forward,
                float solid) {
        if (s1 - s0 < 1e-3f) return;
        solid = std::min(solid, s1 - s0);
        // Forward lanes arrive at s1, backward ones at s0.
        const float cut = forward ? s1 - solid : s0 + solid;
        const float d0 = forward ? s0 : cut, d1 = forward ? cut : s1;
        if (d1 - d0 > 1e-3f) {
            LineStripDesc l = Strip(name, Divider(k, false), d0, d1, offset, forward);
            l.dash = r_.dash;
            l.gap = r_.gap;
            out_.lines.push_back(l);
        }
        if (solid > 1e-3f) {
            const float q0 = forward ? cut : s0, q1 = forward ? s1 : cut;
            out_.lines.push_back(Strip(name + "_Solid", Divider(k, true), q0, q1, offset, forward));
        }
    }

    void StopLine(const Stop& s, bool forward) {
        // The strip lies on the lanes' side of the stop line's edge, across the arriving lanes.
        const float mid =
            forward ? s.stopLine - kStopLineDepth * 0.5f : s.stopLine + kStopLineDepth * 0.5f;
        const float inner = r_.median * 0.5f, outer = forward ? halfF_ : halfB_;
        const float sign = forward ? 1.0f : -1.0f;
        LineStripDesc l;
        l.name =
            r_.name + (forward ? "_StopF_" : "_StopB_") + std::to_string(static_cast<int>(mid));
        l.lineType = RoadLineType::StopLine;
        l.from = At(mid, sign * inner);
        l.to = At(mid, sign * outer);
        l.width = kStopLineDepth;
        out_.lines.push_back(l);
        const int lanes = forward ? r_.forwardLanes : r_.backwardLanes;
        const float travel = forward ? heading_ : heading_ + 180;
        for (int i = 1; i <= lanes; ++i) {
            const float o =
                sign * (r_.median * 0.5f + (static_cast<float>(i) - 0.5f) * r_.laneWidth);
            const float before = forward ? -1.0f : 1.0f;  // towards the arriving traffic
            for (float d : s.end->diamonds) {
                const float along = (forward ? s.zebra0 : s.zebra1) + before * d;
                if (along < kDiamondLength || along > length_ - kDiamondLength) continue;
                MarkingDesc m;
                m.kind = MarkingDesc::Kind::Diamond;
                m.at = At(along, o);
                m.heading = travel;
                m.size = {kDiamondWidth, kDiamondLength};
                out_.markings.push_back(m);
            }
            const size_t a = static_cast<size_t>(i - 1);
            if (a < s.end->arrows.size() && !s.end->arrows[a].empty()) {
                for (float d : {kArrowNear, kArrowFar}) {
                    MarkingDesc m;
                    m.kind = MarkingDesc::Kind::Arrow;
                    m.at = At(s.stopLine + before * d, o);
                    m.heading = travel;
                    m.shape = s.end->arrows[a];
                    out_.markings.push_back(m);
                }
            }
        }
    }

    void Surface() {
        SurfaceDesc s;
        const float centre = (halfF_ - halfB_) * 0.5f;
        s.from = At(0, centre);
        s.to = At(length_, centre);
        s.width = halfF_ + halfB_ + 2 * (kLineWidth + kShoulder);
        out_.surfaces.push_back(s);
    }

    const RoadDesc& r_;
    CourseDesc& out_;
    float length_ = 0, heading_ = 0, halfF_ = 0, halfB_ = 0;
    Vector3 dir_, right_;
    std::vector<Stop> forward_, backward_;
    std::vector<std::pair<float, float>> zebras_;
};

}  // namespace

void RoadLayout::Expand(CourseDesc& desc) {
    const std::vector<RoadDesc> roads = desc.roads;
    for (const RoadDesc& r : roads)
        ExpandRoad(r, desc);
}

void RoadLayout::ExpandRoad(const RoadDesc& road, CourseDesc& out) {
    Road(road, out).Expand();
}

}  // namespace content
