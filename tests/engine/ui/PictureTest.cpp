#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModelPicture.h"
#include "engine/ui/draw/PictureAtlas.h"
#include "engine/world/Object.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

// A face and, on it, a turned box behind a see-through one, whose colours the picture holds as
// they were blended.
constexpr const char* TILES = R"([{name: C, Canvas: {}, Image: {color: "#000"}, children: [
  {UIRect: {at: [-420, 0], size: 180}, repeat: {count: 6, step: [168, 0, 0]}, Image: {color: "#336"},
   children: [{name: Stage, ModelPicture: {}, children: [{name: Model, scale: 60, turn: [20, 30, 0], children: [
     {Renderer: {mesh: [{box: 1}], material: {shader: unlit, color: "#3c6"}}},
     {at: [0, 0, -0.7], scale: [1.2, 0.5, 0.2], Renderer: {mesh: [{box: 1}], material: {shader: unlit, color: "#ff000044"}}}]}]}]}]}])";

class PictureTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Load(TILES);
    Frames();
  }

  /// How many pictures a picture of the screen draws.
  int64_t Draw() {
    const int64_t before = PictureAtlas::PicturesDrawn();
    picture = Graphics::Capture(Window::Size());
    return PictureAtlas::PicturesDrawn() - before;
  }

  static std::vector<ModelPicture*> Pictures() { return FindAll<ModelPicture>(Inactive::Include); }
  static Object& ModelOf(int tile) { return Pictures().at(tile)->GetObject().Child(0); }

  Bitmap picture;
};

TEST_F(PictureTest, APictureShowsItsModelsAsTheyWouldBeDrawnAndIsDrawnOnceWhileTheyStandStill) {
  EXPECT_EQ(Draw(), 6);
  const Bitmap pictured = picture;
  EXPECT_EQ(Draw(), 0);
  Frames();
  EXPECT_EQ(Draw(), 0);
  EXPECT_EQ(picture.rgba, pictured.rgba);

  EXPECT_EQ(PictureAtlas::Bytes(), 1024 * 1024 * 8);
  // A list whose tiles are all swapped in one frame keeps it.
  for (ModelPicture* stage : Pictures()) stage->SetEnabled(false);
  Pictures().front()->SetEnabled(true);
  Frames();
  EXPECT_EQ(PictureAtlas::Bytes(), 1024 * 1024 * 8);
  Pictures().front()->SetEnabled(false);
  Frames();
  EXPECT_EQ(PictureAtlas::Bytes(), 0) << "let go a frame after the last picture";
  EXPECT_EQ(Draw(), 0);
  int differing = 0, largest = 0;
  for (size_t i = 0; i < picture.rgba.size(); ++i) {
    const int difference = std::abs(int(picture.rgba[i]) - int(pictured.rgba[i]));
    differing += difference > 0;
    largest = std::max(largest, difference);
  }
  // The see-through box is kept in 8 bits of colour already multiplied by its alpha.
  EXPECT_LE(largest, 2);
  EXPECT_LT(differing, 100);
}

// The boxes' corners lie about 60 pixels from the middle: a turn of a tenth of a degree moves them
// less than a quarter of a pixel, of half a degree by a half, of two degrees by two. Of those that
// have drifted by less than a pixel, one is drawn anew in a picture, the farthest first.
TEST_F(PictureTest, APictureIsDrawnAnewAsItsModelsDriftFromItAFewAFrameBeforeTheyMust) {
  Draw();
  const auto turnBy = [&](int count, float degrees) {
    for (int i = 0; i < count; ++i) {
      Object& model = ModelOf(i);
      model.SetLocalRotation(Euler(degrees, 0, 0) * model.LocalRotation());
    }
  };
  const std::tuple<int, float, int> steps[] = {{6, 0.1f, 0}, {6, 0.5f, 1}, {0, 0, 1}, {0, 0, 1},
                                               {0, 0, 1},    {0, 0, 1},    {0, 0, 1}, {0, 0, 0},
                                               {2, 2, 2},    {6, 2, 6}};
  for (const auto& [turned, degrees, drawn] : steps) {
    turnBy(turned, degrees);
    EXPECT_EQ(Draw(), drawn) << turned << " turned by " << degrees;
  }
}

TEST_F(PictureTest, APictureGrowsInPlaceOfItsModelsAndWhatAPictureCannotHoldIsDrawnAsItIs) {
  Draw();
  ModelPicture& first = *Pictures().front();
  const Vec2 middle = first.GetObject().Position();
  const auto at = [&](float x) { return picture.At(int(middle.x + x), 360).ToHex(); };
  const std::string model = at(25);
  EXPECT_NE(model, "#333366");

  first.scale = 0.3f;
  EXPECT_EQ(Draw(), 0);
  EXPECT_EQ(at(25), "#333366");
  EXPECT_NE(at(5), "#333366");

  // Swaying in the wind, it moves in the shader.
  Load(R"([{name: D, Canvas: {}, children: [{UIRect: {size: 180}, children: [{ModelPicture: {},
    children: [{scale: 60, Renderer: {mesh: [{box: 1}], material: {color: "#3c6", wind: 0.3}}}]}]}]}])");
  Frames();
  EXPECT_EQ(Draw(), 0);
  EXPECT_NE(picture.At(640, 360).ToHex(), "#000000");
}

TEST_F(PictureTest, TheAtlasIsEmptiedAFrameAfterItFillsAndGrowsWhenOneFrameFillsHalfOfIt) {
  for (ModelPicture* stage : Pictures()) stage->GetObject().SetActive(false);
  PictureAtlas::Join();
  PictureAtlas::BeginUse();
  const std::optional<PictureAtlas::Slot> first = PictureAtlas::Take({1000, 700});
  ASSERT_TRUE(first);
  PictureAtlas::GetTexture();
  EXPECT_EQ(PictureAtlas::Bytes(), 1024 * 1024 * 8);
  EXPECT_FALSE(PictureAtlas::Take({1000, 400}));
  EXPECT_FALSE(PictureAtlas::Take({10, 10})) << "until the next frame";
  EXPECT_TRUE(PictureAtlas::Holds(*first));

  Frames();
  PictureAtlas::BeginUse();
  EXPECT_FALSE(PictureAtlas::Holds(*first));
  const auto second = PictureAtlas::Take({1000, 700}), third = PictureAtlas::Take({1000, 700});
  ASSERT_TRUE(second && third);
  EXPECT_EQ(third->min, IVec2(1000, 0)) << "beside it, on one shelf";
  PictureAtlas::GetTexture();
  EXPECT_EQ(PictureAtlas::Bytes(), 2048 * 1024 * 8);
  PictureAtlas::Leave();
  Frames();
  EXPECT_EQ(PictureAtlas::Bytes(), 0);
}

}  // namespace
}  // namespace Qel
