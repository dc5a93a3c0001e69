// What gameplay asks of cameras and renderers. None of it may need a context.

#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/PictureTest.h"
#include "engine/render/Renderer.h"

namespace Qel {
namespace {

// Counts the announcements made before drawing. The count is not reset, so the test compares it
// before and after a frame.
struct Watcher : Component, IAboutToDrawListener {
  void OnAboutToDraw(Camera&) override { ++calls; }
  int calls = 0;
};

// Checks after each test that nothing in it brought up a context along the way.
class WithoutAWindow : public PictureTest {
  void TearDown() override { EXPECT_FALSE(Window::Get().CanDraw()); }
};

TEST_F(WithoutAWindow, OnlyWhatACameraTakesInIsVisibleAndAnnounced) {
  Register<Watcher>();
  Load("- {name: Box, Renderer: {mesh: {box: 2}}, Watcher: {}}");
  // The bool is compared with a difference of counts, so a box that is seen must be announced
  // exactly once in the frame, and one that is not seen not at all.
  const auto expectSeen = [&](bool isSeen) {
    const int before = At<Watcher>("Box").calls;
    Frames();
    EXPECT_EQ(At<Renderer>("Box").IsVisible(), isSeen);
    EXPECT_EQ(At<Watcher>("Box").calls - before, isSeen);
  };
  // The box reaches 1 to each side: from 7.5 to 9.5 at the first place, which still counts as
  // seen, and from 10 to 12 at the second, which does not. The last place must be a visible one,
  // because the box stays there for the checks below and only the switch or the layer may hide it.
  const std::pair<Vec3, bool> places[] = {{{8.5f, 0, 0}, true},
                                          {{11, 0, 0}, false},
                                          {{0, 0, -12}, false},
                                          {{0, 0, 1000}, false},
                                          {VEC_ZERO, true}};
  for (const auto& [place, isSeen] : places) {
    At("Box").SetPosition(place);
    expectSeen(isSeen);
  }
  At<Renderer>("Box").SetEnabled(false);
  expectSeen(false);
  At<Renderer>("Box").SetEnabled(true);
  // The renderer is on again by now, so the missing layer 0 alone hides the box.
  Eye().layers = LayerMask::All().Without(0);
  expectSeen(false);
}

// The view is kept between moves, and whatever moves the camera, itself or what it hangs from,
// makes it anew, as does a change of what it sees through.
TEST_F(WithoutAWindow, AViewFollowsEveryMoveOfItsCameraAndOfWhatItHangsFrom) {
  Load("- {name: Rig}");
  Camera& camera = Eye();
  Object& eye = camera.GetObject();
  Object& rig = At("Rig");
  eye.SetParent(&rig);
  // Compares exactly with where the object is now. Each step below changes the pose, so a view
  // kept from before it would not match.
  const auto isFresh = [&] {
    const View& view = camera.GetView();
    return view.position == eye.Position() && view.rotation == eye.Rotation();
  };
  EXPECT_TRUE(isFresh());
  rig.SetPosition({1, 2, 3});
  EXPECT_TRUE(isFresh());
  rig.SetLocalRotation(Euler(0, 40, 0));
  EXPECT_TRUE(isFresh());
  eye.Rotate(Euler(10, 0, 0));
  EXPECT_TRUE(isFresh());
  eye.Move({0, 0, 4});
  EXPECT_TRUE(isFresh());
  // A camera that is switched off follows its rig too, and goes on following once it is on again.
  camera.SetEnabled(false);
  rig.Move({0, 5, 0});
  EXPECT_TRUE(isFresh());
  camera.SetEnabled(true);
  rig.Move({0, 5, 0});
  EXPECT_TRUE(isFresh());

  const Mat4 wide = camera.GetView().projection;
  // Nothing moves here: the changed field alone has to give a new projection. Below, a view asked
  // for with 1 must not be the one kept for 2.
  camera.fieldOfView = 30;
  EXPECT_NE(camera.GetView().projection, wide);
  const Mat4 broad = camera.GetView(2).projection;
  EXPECT_NE(camera.GetView(1).projection, broad);
}

TEST_F(WithoutAWindow, ViewportPointsAndRaysAgree) {
  LookFrom({3, 4, -5});
  // The origin lies in the middle of the view, at a distance of √(9 + 16 + 25) = √50. The next
  // point is twice the eye's position, thus behind the eye, and its depth is negative.
  EXPECT_TRUE(Near(Eye().WorldToViewport(VEC_ZERO), {0.5f, 0.5f, std::sqrt(50.0f)}));
  EXPECT_LT(Eye().WorldToViewport({6, 8, -10}).z, 0);
  const Vec3 point{1, 2, 3};
  for (const float orthographicSize : {0.0f, 6.0f}) {
    Eye().orthographicSize = orthographicSize;
    const Ray ray = Eye().ScreenRay(Eye().WorldToScreen(point));
    // Holds only if the ray passes through the point and its direction has length 1, wherever the
    // ray starts.
    EXPECT_TRUE(Near(ray.At(Distance(ray.origin, point)), point));
  }
}

TEST_F(WithoutAWindow, AMaterialIsSharedUntilARendererAsksForItsOwn) {
  Load("- {name: Box, Renderer: {mesh: {box: 1}, material: unlit}}");
  Renderer& box = At<Renderer>("Box");
  const std::shared_ptr<Material> shared = Material::Load("unlit");
  EXPECT_EQ(box.SharedMaterial(), shared);

  // The first call makes a copy and puts it in the renderer's place for the shared one; later
  // calls return that same copy. The red therefore shows through SharedMaterial, while the loaded
  // material stays white.
  const std::shared_ptr<Material> own = box.OwnMaterial();
  own->SetColor("_Color", RED);
  EXPECT_EQ(box.OwnMaterial(), own);
  EXPECT_EQ(box.SharedMaterial()->color, RED);
  EXPECT_EQ(shared->color, COLOR_WHITE);
  EXPECT_NE(Instantiate(box).OwnMaterial(), own);
  EXPECT_THROW(own->SetFloat("_Color", 1), std::invalid_argument);

  // Giving the shared material back must not make it the renderer's own: the next request has to
  // copy again, or a change would reach everyone who uses it.
  box.SetMaterial(shared);
  EXPECT_NE(box.OwnMaterial(), shared);
}

}  // namespace
}  // namespace Qel
