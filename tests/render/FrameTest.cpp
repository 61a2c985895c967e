// Pictures of the cube drawn by real GL into the off-screen context, checked pixel by pixel.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/Cube.h"
#include "model/Palette.h"
#include "tests/render/Drawing.h"

namespace rendertest {
namespace {

using testsupport::Compare;
using testsupport::Distance;
using testsupport::SaveImage;

struct FaceInfo {
  const char* name;
  int axis;  // 0 x, 1 y, 2 z
  int sign;
  const float* plain;
  const float* lit;
};
// The solved colouring, face by face.
const FaceInfo kFaceInfo[6] = {
    {"ZZ", 2, +1, RED, REDS},    {"XX", 0, +1, GREEN, GREENS},   {"-ZZ", 2, -1, BLUE, BLUES},
    {"-XX", 0, -1, CYAN, CYANS}, {"YY", 1, +1, YELLOW, YELLOWS}, {"-YY", 1, -1, PURPLE, PURPLES},
};

struct Point {
  double v[3];
};

// The centres of a face's nine stickers, on the cube's surface at 152 units.
std::vector<Point> Stickers(const FaceInfo& face) {
  std::vector<Point> points;
  const int u = (face.axis + 1) % 3, w = (face.axis + 2) % 3;
  for (int a = -1; a <= 1; ++a)
    for (int b = -1; b <= 1; ++b) {
      Point p{};
      p.v[face.axis] = 152.0 * face.sign;
      p.v[u] = 102.0 * a;
      p.v[w] = 102.0 * b;
      points.push_back(p);
    }
  return points;
}

double Facing(float tilt, float spin, const FaceInfo& face) {
  double n[3] = {0, 0, 0};
  n[face.axis] = face.sign;
  return rendertest::Facing(tilt, spin, n[0], n[1], n[2]);
}

Rgb At(const Image& image, float tilt, float spin, const Point& p) {
  const Pixel px = Project(tilt, spin, p.v[0], p.v[1], p.v[2]);
  return image.At(px.x, px.y);
}

std::string Name(const Rgb& c) {
  char text[24];
  std::snprintf(text, sizeof text, "(%d, %d, %d)", c.r, c.g, c.b);
  return text;
}

// Faces turned this far toward the viewer show their sticker centres well inside the
// stickers, away from the outlines.
constexpr double kVisible = 0.3;

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCube(true);
    brightness = "";
  }
  void TearDown() override {
    InitCube(true);
    brightness = "ZZ";
  }
};

TEST_F(FrameTest, SquareOnViewShowsTheNineFrontStickersOnGrey) {
  brightness = "ZZ";
  const Image image = Frame(0, 0);
  const std::string path = SaveImage("square-on", image);
  SCOPED_TRACE(path);
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);

  // The cube is 304 units wide, 205.2 pixels; the outline, two pixels wide with a smooth
  // edge, adds up to two pixels on each side. The viewport is anchored at the lower left,
  // so the centre lies 202.5 pixels above the bottom edge and the viewport's top 19 rows
  // are cut off.
  const testsupport::Box box = Bounds(image, kGrey);
  for (int side : {box.Width(), box.Height()}) {
    EXPECT_GE(side, 205);
    EXPECT_LE(side, 210);
  }
  EXPECT_NEAR((box.left + box.right + 1) / 2.0, kCentreX, 1.0);
  EXPECT_NEAR(kHeight - (box.top + box.bottom + 1) / 2.0, kCentreUp, 1.0);

  for (const Point& p : Stickers(kFaceInfo[0]))
    EXPECT_LE(Distance(At(image, 0, 0, p), ToRgb(REDS)), 1) << p.v[0] << ", " << p.v[1];

  // Black lines between the stickers and around the square: the outline of each sticker
  // lies at 50 units from its centre, two pixels wide.
  for (double along : {-102.0, 0.0, 102.0})
    for (double across : {-152.0, -51.0, 51.0, 152.0}) {
      const Pixel vertical = Project(0, 0, across, along, 152);
      const Pixel horizontal = Project(0, 0, along, across, 152);
      EXPECT_EQ(image.At(vertical.x, vertical.y), kBlack) << across << ", " << along;
      EXPECT_EQ(image.At(horizontal.x, horizontal.y), kBlack) << along << ", " << across;
    }

  // Only the front shows: nothing but grey, lit red and black anywhere.
  const int total = image.width * image.height;
  EXPECT_EQ(Count(image, kGrey) + Count(image, ToRgb(REDS), 1) + Count(image, kBlack), total);
}

struct View {
  float tilt, spin;
};
void PrintTo(const View& v, std::ostream* os) { *os << "tilt " << v.tilt << ", spin " << v.spin; }
class FrameViewTest : public FrameTest, public ::testing::WithParamInterface<View> {};

// Every face that turns toward the viewer shows its nine stickers in its own colour; this
// ties the view rotations (order, sense), the scale and the face geometry together.
TEST_P(FrameViewTest, EachVisibleFaceShowsItsColour) {
  const auto [tilt, spin] = GetParam();
  const Image image = Frame(tilt, spin);
  char name[48];
  std::snprintf(name, sizeof name, "view_%g_%g", tilt, spin);
  const std::string path = SaveImage(name, image);
  SCOPED_TRACE(path);
  int seen = 0;
  for (const FaceInfo& face : kFaceInfo) {
    if (Facing(tilt, spin, face) < kVisible) continue;
    ++seen;
    for (const Point& p : Stickers(face)) {
      const Rgb got = At(image, tilt, spin, p);
      EXPECT_LE(Distance(got, ToRgb(face.plain)), 1)
          << face.name << " sticker at " << p.v[0] << ", " << p.v[1] << ", " << p.v[2] << " is "
          << Name(got);
    }
  }
  EXPECT_GE(seen, 1);
}

INSTANTIATE_TEST_SUITE_P(Angles, FrameViewTest,
                         ::testing::Values(View{0, 0}, View{20, -20}, View{90, 0}, View{90, 77},
                                           View{-90, 30}, View{0, 180}, View{0, -180}, View{0, 90},
                                           View{0, -90}, View{-20, 160}, View{45, 45},
                                           View{-120, -135}, View{120, 10}),
                         [](const auto& info) {
                           char name[40];
                           std::snprintf(
                               name, sizeof name, "tilt_%s%d_spin_%s%d",
                               info.param.tilt < 0 ? "m" : "", int(std::abs(info.param.tilt)),
                               info.param.spin < 0 ? "m" : "", int(std::abs(info.param.spin)));
                           return std::string(name);
                         });

struct Highlight {
  const char* brightness;
  const char* lit;  // the face drawn in its highlight colours, or "" for none
};
void PrintTo(const Highlight& h, std::ostream* os) {
  *os << "brightness '" << h.brightness << "', lit '" << h.lit << "'";
}
class FrameHighlightTest : public FrameTest, public ::testing::WithParamInterface<Highlight> {};

// At the start angles the front, top and right faces show; the one that brightness names
// exactly takes its highlight colours.
TEST_P(FrameHighlightTest, NamedFaceShowsItsHighlightColours) {
  const Highlight& c = GetParam();
  brightness = c.brightness;
  const Image image = Frame(20, -20);
  const std::string path = SaveImage(std::string("highlight_") + c.brightness, image);
  SCOPED_TRACE(path);
  for (const FaceInfo& face : kFaceInfo) {
    if (Facing(20, -20, face) < kVisible) continue;
    const bool lit = std::string(face.name) == c.lit;
    for (const Point& p : Stickers(face)) {
      const Rgb got = At(image, 20, -20, p);
      EXPECT_LE(Distance(got, ToRgb(lit ? face.lit : face.plain)), 1)
          << face.name << (lit ? " lit" : " plain") << " sticker is " << Name(got);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Names, FrameHighlightTest,
                         ::testing::Values(Highlight{"ZZ", "ZZ"}, Highlight{"XX", "XX"},
                                           Highlight{"YY", "YY"}, Highlight{"-ZZ", ""},
                                           Highlight{"-YY", ""}, Highlight{"", ""},
                                           Highlight{"zz", ""}, Highlight{"ZZ ", ""},
                                           Highlight{"Z", ""}),
                         [](const auto& info) {
                           std::string name = "case" + std::to_string(info.index) + "_";
                           for (char c : std::string(info.param.brightness))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// The highlight goes with a face's row in the record, not with where it points: turning
// the right layer by -90 about X carries the lit front stickers of its column to the top.
TEST_F(FrameTest, HighlightStaysWithTheFaceRowOnATurningLayer) {
  brightness = "ZZ";
  const Image image = Frame(20, -20, "XX", true, true, -90);
  const std::string path = SaveImage("highlight_turning", image);
  SCOPED_TRACE(path);
  for (double z : {-102.0, 0.0, 102.0}) {  // top of the right column
    const Rgb got = At(image, 20, -20, {{102, 152, z}});
    EXPECT_LE(Distance(got, ToRgb(REDS)), 1) << "top, z " << z << ": " << Name(got);
  }
  for (double y : {-102.0, 0.0, 102.0}) {  // front of the right column: the old bottom
    const Rgb got = At(image, 20, -20, {{102, y, 152}});
    EXPECT_LE(Distance(got, ToRgb(PURPLE)), 1) << "front, y " << y << ": " << Name(got);
  }
  for (double y : {-102.0, 0.0, 102.0})  // the rest of the front stays lit red
    for (double x : {-102.0, 0.0}) {
      const Rgb got = At(image, 20, -20, {{x, y, 152}});
      EXPECT_LE(Distance(got, ToRgb(REDS)), 1) << "front " << x << ", " << y << ": " << Name(got);
    }
}

struct Turn {
  const char* axis;
  bool layer;
  bool where;
};
const Turn kTurns[] = {
    {"ZZ", true, true}, {"ZZ", true, false}, {"ZZ", false, true}, {"ZZ", false, false},
    {"XX", true, true}, {"XX", true, false}, {"XX", false, true}, {"XX", false, false},
    {"YY", true, true}, {"YY", true, false}, {"YY", false, true}, {"YY", false, false},
};
// Two views that between them show all six faces.
const View kBothSides[] = {{20, -20}, {-25, 155}};

std::string TurnName(const Turn& t, const View& v) {
  char text[64];
  std::snprintf(text, sizeof text, "%s_%s_%s_%g_%g", t.axis, t.layer ? "pos" : "neg",
                t.where ? "cw" : "ccw", v.tilt, v.spin);
  return text;
}

void Scramble() {
  // Mixed stickers on every face, so that a layer in the wrong place shows.
  TurnCube("XX", true, true);
  TurnCube("YY", false, false);
  TurnCube("ZZ", true, false);
  TurnCube("XX", false, true);
  TurnCube("YY", true, true);
  TurnCube("ZZ", false, true);
}

// The last animated frame of a turn and the first frame after it look alike: a layer drawn
// at -90 (clockwise) or +90 matches the still cube after the same turn of the records.
//
// They are not always equal bit for bit: glRotatef by 90 degrees computes cos 90 in float,
// about 4e-8 rather than 0, so the turned corners sit a rounding error away from the still
// ones. A pixel whose centre lies on an edge can then fall on the other side, and where an
// outline lies in its face's plane the depth test may keep a different pixel of the line.
// Such differences can only be on edges, so every differing pixel must have another colour
// somewhere in its 3 x 3 neighbourhood; a wrong sticker or layer differs inside a sticker.
TEST_F(FrameTest, LayerAtNinetyDegreesMatchesTheTurnedRecords) {
  int most = 0;
  for (const Turn& t : kTurns)
    for (const View& v : kBothSides) {
      SCOPED_TRACE(TurnName(t, v));
      InitCube(true);
      Scramble();
      const Image still = Frame(v.tilt, v.spin);
      const Image turning = Frame(v.tilt, v.spin, t.axis, t.layer, t.where, t.where ? -90 : 90);
      TurnCube(t.axis, t.layer, t.where);
      const Image turned = Frame(v.tilt, v.spin);

      const auto c = Compare(turning, turned);
      most = std::max(most, c.differing);
      RecordProperty(TurnName(t, v), c.differing);
      if (c.inner != 0 || c.differing > 60) {
        ADD_FAILURE() << c.differing << " pixels differ, " << c.inner << " inside a sticker; see "
                      << SaveImage("turn_" + TurnName(t, v) + "_turning", turning) << ", "
                      << SaveImage("turn_" + TurnName(t, v) + "_turned", turned) << ", "
                      << SaveImage("turn_" + TurnName(t, v) + "_diff",
                                   DifferenceImage(turning, turned));
      }
      // The turn shows: the turned cube is not the one before the turn.
      EXPECT_GT(Compare(still, turned).inner, 100);
    }
  std::printf("turned layer against turned records: at most %d pixels differ\n", most);
  SaveImage("turn_example_turning", Frame(20, -20, "XX", false, true, -45));
}

// -90 and 270 put the layer in the same place, up to the rounding of the rotation.
TEST_F(FrameTest, MinusNinetyAndTwoSeventyDrawTheSamePicture) {
  Scramble();
  for (const Turn& t : kTurns) {
    if (!t.where) continue;  // the sense does not change the drawing
    SCOPED_TRACE(t.axis + std::string(t.layer ? " +" : " -"));
    const Image minus = Frame(20, -20, t.axis, t.layer, true, -90);
    const Image plus = Frame(20, -20, t.axis, t.layer, true, 270);
    const auto c = Compare(minus, plus);
    EXPECT_EQ(c.inner, 0) << c.differing << " pixels differ";
    EXPECT_LE(c.differing, 60);
  }
}

// With the angle at 0 the turning layer lands on its still place, whatever the axis name
// and the layer flag say: the picture is the same to the bit.
TEST_F(FrameTest, AngleZeroDrawsTheStillCubeForEveryAxisAndLayer) {
  Scramble();
  const Image still = Frame(20, -20);
  for (const char* axis : {"ZZ", "XX", "YY", "", "yy", "zz", "-ZZ", "X"})
    for (bool layer : {true, false}) {
      SCOPED_TRACE(std::string("axis '") + axis + "' layer " + (layer ? "+" : "-"));
      EXPECT_EQ(Frame(20, -20, axis, layer, true, 0), still);
    }
}

// Any axis name but "ZZ" and "XX" turns about Y; the sense flag never changes anything.
TEST_F(FrameTest, AxisNamesAndTheSenseFlag) {
  Scramble();
  for (bool layer : {true, false})
    for (float angle : {35.0f, -120.0f}) {
      const Image y = Frame(20, -20, "YY", layer, true, angle);
      for (const char* axis : {"", "yy", "zz", "-ZZ", "XXX", "Y"}) {
        SCOPED_TRACE(std::string("axis '") + axis + "'");
        EXPECT_EQ(Frame(20, -20, axis, layer, true, angle), y);
      }
      for (const char* axis : {"ZZ", "XX", "YY"}) {
        SCOPED_TRACE(std::string("sense, axis ") + axis);
        EXPECT_EQ(Frame(20, -20, axis, layer, false, angle),
                  Frame(20, -20, axis, layer, true, angle));
      }
    }
  // And the three axes do differ, so the comparisons above can fail.
  EXPECT_NE(Frame(20, -20, "ZZ", true, true, 35), Frame(20, -20, "XX", true, true, 35));
  EXPECT_NE(Frame(20, -20, "XX", true, true, 35), Frame(20, -20, "YY", true, true, 35));
}

// Nothing of one frame carries into the next: redrawing gives the same pixels, also after
// other frames in between.
TEST_F(FrameTest, RedrawWithNothingChangedIsIdentical) {
  brightness = "ZZ";
  const Image first = Frame(20, -20);
  EXPECT_EQ(Frame(20, -20), first);
  Frame(-75, 130, "XX", false, true, 45);
  Frame(0, 0, "ZZ", true, true, -90);
  EXPECT_EQ(Frame(20, -20), first);
}

// The cube's farthest corner is 263.3 units from its centre, 177.7 pixels. The outline
// reaches a pixel beyond it, its smooth edge one more, and a pixel's centre may lie 0.7
// beyond that. Nothing may land farther out, so nothing reaches the image's edges (the
// nearest, the top, is 183.5 pixels from the centre).
TEST_F(FrameTest, CubeStaysInsideTheBoxAtAnyAngles) {
  Scramble();
  const double limit = 152 * std::sqrt(3.0) * kPixelsPerUnit + 2.75;
  double farthest = 0;
  int frames = 0;
  const char* axes[] = {"ZZ", "XX", "YY"};
  for (int tilt = -120; tilt <= 120; tilt += 15)
    for (int spin = -180; spin <= 180; spin += 20) {
      const int i = frames++;
      const Image image =
          Frame(float(tilt), float(spin), axes[i % 3], i % 2 == 0, true, float(i % 7) * 30 - 90);
      bool drawn = false;
      for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
          if (image.At(x, y) == kGrey) continue;
          drawn = true;
          const double dx = x + 0.5 - kCentreX, dy = (kHeight - y - 0.5) - kCentreUp;
          farthest = std::max(farthest, std::hypot(dx, dy));
        }
      ASSERT_TRUE(drawn) << tilt << ", " << spin;
      ASSERT_LE(farthest, limit) << tilt << ", " << spin << ": " << SaveImage("outside", image);
    }
  std::printf("%d frames: farthest drawn pixel %.1f px from the centre (limit %.1f)\n", frames,
              farthest, limit);
}

// The frame sets only the state it names and leaves the matrices as it found them.
TEST_F(FrameTest, FrameLeavesOnlyItsOwnState) {
  Frame(20, -20, "XX", true, true, -30);
  Context().Lock();
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
  for (GLenum off : {GL_BLEND, GL_LIGHTING, GL_CULL_FACE, GL_POLYGON_OFFSET_FILL,
                     GL_POLYGON_OFFSET_LINE, GL_ALPHA_TEST, GL_STENCIL_TEST, GL_FOG, GL_TEXTURE_2D})
    EXPECT_FALSE(glIsEnabled(off)) << std::hex << off;
  GLint shade = 0, mode = 0, depth = 0, func = 0, viewport[4] = {};
  glGetIntegerv(GL_SHADE_MODEL, &shade);
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  glGetIntegerv(GL_DEPTH_FUNC, &func);
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(shade, GL_FLAT);
  EXPECT_EQ(mode, GL_MODELVIEW);
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(func, GL_LESS);
  EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, 405, 405}));

  GLfloat width = 0, colour[4] = {}, clear[4] = {}, modelview[16] = {}, projection[16] = {};
  glGetFloatv(GL_LINE_WIDTH, &width);
  glGetFloatv(GL_CURRENT_COLOR, colour);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  EXPECT_EQ(width, 2.0f);
  EXPECT_EQ(std::vector<float>(colour, colour + 4), (std::vector<float>{0, 0, 0, 1}));
  EXPECT_EQ(std::vector<float>(clear, clear + 4), (std::vector<float>{0.9f, 0.9f, 0.9f, 0.0f}));
  const float third = 1.0f / 300;
  const std::vector<float> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const std::vector<float> ortho{third, 0, 0, 0, 0, third, 0, 0, 0, 0, -third, 0, 0, 0, 0, 1};
  EXPECT_EQ(std::vector<float>(modelview, modelview + 16), identity);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(projection[i], ortho[i], 1e-9) << i;
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  Context().Unlock();
}

}  // namespace
}  // namespace rendertest
