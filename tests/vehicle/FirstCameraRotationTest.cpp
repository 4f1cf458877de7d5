/*
 * Checks the head of the driver-view camera frame by frame on a real rig: automatic looks to one
 * side, and mouse drags that turn it a step at a time. A test builds a DriverView, starts a look
 * or a drag, steps the runtime and compares index, yaw and isAuto at chosen frames. With isKeEr
 * set, a look moves index through its steps and reaches 50 degrees; without it, the look swings to
 * 90 degrees and index stays 0. One turn takes 40 frames, so frame 80 means two finished turns.
 */
#include "CarRigTestKit.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/FirstCameraRotation.h"

namespace rigtest {
namespace {

// The driver-view camera on the real rig, in the subject given.
struct DriverView : RigKit {
    CarCamera* rig = nullptr;
    FirstCameraRotation* head = nullptr;

    explicit DriverView(bool isKeEr) {
        // The subject is set before the rig is built and gets its first frame, so nothing in the
        // rig runs under the other setting.
        Info().isKeEr = isKeEr;
        rig = content::BuildCarCameraRig(car->transform(), content::CarRigDimensions{});
        head = rig->firstRotation;
        rt.Step();
    }
    float Yaw() const { return LocalYaw(head->transform()); }

    // Per frame after the call: the index and the yaw.
    struct Sample {
        int index;
        float yaw;
        bool isAuto;
    };
    std::vector<Sample> Run(int frames) {
        std::vector<Sample> out;
        // The state right after the call goes in first: s[0] is before any frame, s[n] after n
        // frames, and the result holds frames + 1 samples.
        out.push_back({head->index, Yaw(), head->isAuto});
        for (int i = 0; i < frames; ++i) {
            rt.Step();
            out.push_back({head->index, Yaw(), head->isAuto});
        }
        return out;
    }
    // First frame (from 0) at which isAuto reads false, or -1.
    static int LookEnds(const std::vector<Sample>& s) {
        // The index found is also the number of frames the look lasted; 0 means it was over before
        // the first frame.
        for (size_t i = 0; i < s.size(); ++i)
            if (!s[i].isAuto) return static_cast<int>(i);
        return -1;
    }
};

TEST(FirstCameraLook, SubjectTwoLookLeftReturnsToCentreTurnsAndComesBack) {
    DriverView v(true);
    // Starting at step 1 gives the look a way back to the centre to make first, so it needs three
    // turns instead of two.
    v.head->Move(1);
    v.Frames(40);
    ASSERT_EQ(v.head->index, 1);
    ASSERT_NEAR(v.Yaw(), 50.0f, 1e-3f);
    // Drops what the first move logged, so that the counts at the end belong to the look alone.
    v.log.Clear();

    v.head->LookAtLeft();
    ASSERT_TRUE(v.head->isAuto);
    EXPECT_EQ(v.head->index, 0);  // the first step back starts at once
    std::vector<DriverView::Sample> s;
    s.push_back({v.head->index, v.Yaw(), v.head->isAuto});
    for (int f = 1; f <= 130; ++f) {
        v.rt.Step();
        if (f == 10) v.head->LookAtRight();  // ignored while the look runs
        s.push_back({v.head->index, v.Yaw(), v.head->isAuto});
    }
    // 0.8 s per turn: back to 0, out to -1, back to 0.
    EXPECT_EQ(s[39].index, 0);
    EXPECT_NEAR(s[39].yaw, 0.0f, 0.1f);
    // The frame that completes a turn also starts the next: at 39 the yaw is just short of 0, at
    // 40 index is already -1. Turns start at 0, 40 and 80, and the last ends at 120.
    EXPECT_EQ(s[40].index, -1);
    EXPECT_EQ(s[79].index, -1);
    EXPECT_NEAR(s[79].yaw, -50.0f, 0.1f);
    EXPECT_EQ(s[80].index, 0);
    EXPECT_NEAR(s[120].yaw, 0.0f, 1e-3f);
    EXPECT_EQ(DriverView::LookEnds(s), 120);
    EXPECT_EQ(v.log.Count("ReTurnStop"), 1);
    EXPECT_EQ(v.log.Count("LookAtLeftIEStop"), 1);
    EXPECT_EQ(v.log.Count("LookAtRightIEStop"), 0);
}

TEST(FirstCameraLook, SubjectTwoLookRightGoesToTheRangeEnd) {
    DriverView v(true);
    v.head->LookAtRight();
    const auto s = v.Run(90);
    // index names the step being turned to, so it reads 1 before a frame has run. From the centre
    // there are only two turns, out and back, hence the end at 80.
    EXPECT_EQ(s[0].index, 1);
    EXPECT_NEAR(s[39].yaw, 50.0f, 0.1f);
    EXPECT_EQ(s[40].index, 0);
    EXPECT_EQ(DriverView::LookEnds(s), 80);
    EXPECT_EQ(v.log.Count("LookAtRightIEStop"), 1);
}

TEST(FirstCameraLook, SubjectTwoLookLeftWithTheRightRangeEndsAtOnce) {
    DriverView v(true);
    v.head->SetModel(FirstCameraRotModel::Right);
    EXPECT_EQ(v.head->indexMin, 0);
    EXPECT_EQ(v.head->indexMax, 1);
    // With the range 0 to 1 the left end is 0, where the head already stands. No turn is needed,
    // so the look ends inside the call and still logs both stops.
    v.head->LookAtLeft();
    EXPECT_FALSE(v.head->isAuto);
    EXPECT_EQ(v.head->index, 0);
    EXPECT_EQ(v.log.Count("ReTurnStop"), 1);
    EXPECT_EQ(v.log.Count("LookAtLeftIEStop"), 1);
}

TEST(FirstCameraLook, SetModelRangesAndIgnoresOtherValues) {
    DriverView v(true);
    struct Case {
        FirstCameraRotModel m;
        int min, max;
    };
    // The order matters: the unknown value 9 comes after Right and has to leave Right's 0 to 1 in
    // place.
    for (const Case& c :
         {Case{FirstCameraRotModel::Left, -1, 0}, Case{FirstCameraRotModel::All, -1, 1},
          Case{FirstCameraRotModel::Right, 0, 1},
          Case{static_cast<FirstCameraRotModel>(9), 0, 1}}) {
        v.head->SetModel(c.m);
        EXPECT_EQ(v.head->indexMin, c.min);
        EXPECT_EQ(v.head->indexMax, c.max);
    }
}

TEST(FirstCameraLook, SubjectThreeLookRightFromTheLeftTurnsToCentreThenOutAndBack) {
    DriverView v(false);
    // The yaw is set on the transform directly and index stays 0, so the centring here has to go
    // by the head's actual angle.
    v.head->transform()->SetLocalEulerAngles(Vector3(0, -90.0f, 0));
    v.head->LookAtRight();
    const auto s = v.Run(130);
    EXPECT_NEAR(s[39].yaw, 0.0f, 0.1f);
    EXPECT_NEAR(s[79].yaw, 90.0f, 0.1f);
    // The look is over as the way back starts; the head is still turning.
    EXPECT_EQ(DriverView::LookEnds(s), 80);
    // Halfway through the way back, 20 frames after isAuto fell, the yaw is still well off 0; it
    // arrives at 120.
    EXPECT_GT(s[100].yaw, 1.0f);
    EXPECT_NEAR(s[120].yaw, 0.0f, 1e-3f);
    for (const auto& x : s)
        EXPECT_EQ(x.index, 0);
}

TEST(FirstCameraLook, SubjectThreeLookLeftFromStraightAheadSkipsTheCentring) {
    DriverView v(false);
    v.head->LookAtLeft();
    const auto s = v.Run(90);
    // With no centring the first turn goes straight out: -90 at frame 40, where the look ends, and
    // 0 again at 80.
    EXPECT_NEAR(s[39].yaw, -90.0f, 0.2f);
    EXPECT_EQ(DriverView::LookEnds(s), 40);
    EXPECT_NEAR(s[80].yaw, 0.0f, 1e-3f);
}

TEST(FirstCameraLook, SwitchingTheViewOffMidLookFreesTheLookButtons) {
    for (bool isKeEr : {true, false}) {
        DriverView v(isKeEr);
        v.head->LookAtLeft();
        // Half of the first 40-frame turn, so the switch has a running turn to cut off.
        v.Frames(20);
        ASSERT_TRUE(v.head->isAuto);
        v.rig->SetCameraType(CarCameraType::Fllow);
        EXPECT_FALSE(v.head->isAuto) << "Subject 2: " << isKeEr;
        EXPECT_FALSE(v.head->running) << "Subject 2: " << isKeEr;
        // The head faces its step (Subject 2 was on its way to -1, Subject 3 keeps 0) and
        // nothing turns it any more.
        const int step = isKeEr ? -1 : 0;
        EXPECT_EQ(v.head->index, step);
        // values starts at step -2, so a step is found at step + 2: -1 reads values[1], 0 reads
        // values[2].
        const float yaw = v.head->values[static_cast<size_t>(step + 2)];
        EXPECT_NEAR(v.Yaw(), yaw, 1e-3f);
        v.Frames(100);
        EXPECT_NEAR(v.Yaw(), yaw, 1e-3f);
        EXPECT_EQ(v.head->index, step);
        // A look that is cut off never reaches its stop entry, not even 100 frames later.
        EXPECT_EQ(v.log.CountContaining("IEStop"), 0);

        v.rig->SetCameraType(CarCameraType::Default);
        v.head->LookAtLeft();
        EXPECT_TRUE(v.head->isAuto) << "Subject 2: " << isKeEr;
        // More than the 120 frames that three turns take, so the new look must be over.
        v.Frames(200);
        EXPECT_FALSE(v.head->isAuto);
    }
}

TEST(FirstCameraLook, LookWhileAnotherViewIsOnDoesNothing) {
    DriverView v(false);
    v.rig->SetCameraType(CarCameraType::Second);
    v.head->LookAtLeft();
    EXPECT_FALSE(v.head->isAuto);
    EXPECT_TRUE(v.log.errors().empty());
}

TEST(FirstCameraDrag, HorizontalDragTurnsOneStepAgainstTheDrag) {
    DriverView v(false);
    v.input->MouseMove({900, 500});
    v.input->MouseDown(0);
    v.rt.Step();

    // Closed: no turn.
    v.input->MouseMove({880, 500});
    v.rt.Step();
    EXPECT_EQ(v.head->index, 0);

    v.head->isOpen = true;
    v.input->MouseMove({860, 500});  // left drag: view turns right
    v.rt.Step();
    EXPECT_EQ(v.head->index, 1);
    EXPECT_TRUE(v.head->running);
    v.input->MouseMove({840, 500});  // refused while the turn runs
    v.rt.Step();
    EXPECT_EQ(v.head->index, 1);
    v.Frames(40);
    EXPECT_FALSE(v.head->running);
    EXPECT_NEAR(v.Yaw(), 50.0f, 1e-3f);

    // A small drag stays under the threshold.
    v.input->MouseMove({844, 500});
    v.rt.Step();
    EXPECT_EQ(v.head->index, 1);
    // 36 pixels to the right, against 4 before, is enough for a step down from 1 to 0.
    v.input->MouseMove({880, 500});
    v.rt.Step();
    EXPECT_EQ(v.head->index, 0);
    v.Frames(40);
    // Three moves of 100 pixels, each given 40 frames to finish its turn, go from 0 to -1 to -2
    // and then no further.
    v.input->MouseMove({980, 500});
    v.rt.Step();
    v.Frames(40);
    v.input->MouseMove({1080, 500});
    v.rt.Step();
    v.Frames(40);
    v.input->MouseMove({1180, 500});  // stops at the range end
    v.rt.Step();
    EXPECT_EQ(v.head->index, -2);
    v.Frames(40);
    EXPECT_NEAR(v.Yaw(), -90.0f, 1e-3f);

    // Released: no turn.
    v.input->MouseUp(0);
    v.rt.Step();
    // 280 pixels to the left would turn the head back from -2 if the button were still held.
    v.input->MouseMove({900, 500});
    v.rt.Step();
    EXPECT_EQ(v.head->index, -2);
}

}  // namespace
}  // namespace rigtest
