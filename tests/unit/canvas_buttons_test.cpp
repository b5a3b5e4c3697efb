#include "lock/canvas_buttons.h"

#include "lock_fixture.h"

namespace {

using rt::ComponentKind;
using rt::ComponentRef;
using rt::ImageButtonState;

constexpr std::uint32_t kWindow = 90;
constexpr ComponentRef kCanvasA{kWindow, 1, ComponentKind::Canvas};
constexpr ComponentRef kCanvasB{kWindow, 2, ComponentKind::Canvas};
constexpr ComponentRef kWide{kWindow, 3, ComponentKind::ImageButton};   // 60 x 24
constexpr ComponentRef kSmall{kWindow, 4, ComponentKind::ImageButton};  // 40 x 16

// Both canvases are narrower than the 60-pixel button, so a full-width picture shows that its size
// comes from the button. The ids must match the ComponentRef constants above.
constexpr rt::ControlLayout kControls[] = {
    {.kind = ComponentKind::Canvas, .name = "画板1", .id = 1, .parent = {}, .left = 400, .top = 56, .width = 40, .height = 24},
    {.kind = ComponentKind::Canvas, .name = "画板2", .id = 2, .parent = {}, .left = 400, .top = 90, .width = 32, .height = 32},
    {.kind = ComponentKind::ImageButton, .name = "图形按钮1", .id = 3, .parent = {}, .left = 80, .top = 88, .width = 60, .height = 24},
    {.kind = ComponentKind::ImageButton, .name = "图形按钮2", .id = 4, .parent = {}, .left = 16, .top = 64, .width = 40, .height = 16},
};
constexpr rt::WindowLayout kLayout{.name = "w", .id = kWindow, .caption = "", .left = 0, .top = 0, .width = 500, .height = 200, .controls = kControls};

// Colours are 0xBBGGRR: kRed has its 0xFF in the lowest byte, and kOrange, 0x84CFFF, is red FF,
// green CF and blue 84.
constexpr rt::Colour kRed = 0x0000FF, kBlue = 0xC68200, kGrey = 0xDEDFDE, kGreyText = 0x848284,
                     kOrange = 0x84CFFF, kBeige = 0xC6D7DE, kWhite = 0xFFFFFF, kBlack = 0x000000;

class CanvasButtons : public lock_testing::LockTest {
 protected:
  CanvasButtons() { ui.LoadWindow(kLayout); }

  // EXPECT is used because a fatal ASSERT cannot leave a function that returns a value. A missing
  // picture becomes an empty Pixels, so a caller that asserts the size stops before it reads a
  // pixel.
  rt::Pixels Picture(ComponentRef button, ImageButtonState state) {
    std::optional<rt::Pixels> p = canvas.ButtonPicture(button, state);
    EXPECT_TRUE(p.has_value());
    return p.value_or(rt::Pixels{});
  }
};

// "锁 定" at size 9 on 60 x 24: the headless font's cells are 12 high and 6 wide a byte, so the
// caption (30 x 12) goes to (15, 6); a character fills its cell less one pixel all round: "锁"
// covers x 16..25, y 7..16; the blank (x 27..32) stays ground.
TEST_F(CanvasButtons, TheFourPicturesOfASixtyByTwentyFourButton) {
  korvane::SelectCanvas(program, kCanvasA);
  korvane::PaintImageButton(program, kWide, "锁 定", 9);
  struct Pixel {
    ImageButtonState state;
    int x, y;
    rt::Colour colour;
  };
  // The probes sit on both sides of the edges. "定" follows three bytes of caption, so its cell
  // starts at 15 + 18 = 33 and its ink covers x 34..43: red at 34 and 43, ground at 44. The
  // pressed picture moves this by one, which makes 44 red.
  const Pixel table[] = {
      // normal: blue outline, grey ground, red caption at (15, 6)
      {ImageButtonState::Normal, 0, 0, kBlue}, {ImageButtonState::Normal, 59, 23, kBlue},
      {ImageButtonState::Normal, 59, 0, kBlue}, {ImageButtonState::Normal, 0, 23, kBlue},
      {ImageButtonState::Normal, 1, 1, kGrey}, {ImageButtonState::Normal, 58, 22, kGrey},
      {ImageButtonState::Normal, 15, 6, kGrey}, {ImageButtonState::Normal, 16, 7, kRed},
      {ImageButtonState::Normal, 25, 16, kRed}, {ImageButtonState::Normal, 26, 16, kGrey},
      {ImageButtonState::Normal, 30, 10, kGrey}, {ImageButtonState::Normal, 34, 7, kRed},
      {ImageButtonState::Normal, 43, 16, kRed}, {ImageButtonState::Normal, 44, 16, kGrey},
      // disabled: the same ground, grey caption
      {ImageButtonState::Disabled, 0, 0, kBlue}, {ImageButtonState::Disabled, 1, 1, kGrey},
      {ImageButtonState::Disabled, 16, 7, kGreyText}, {ImageButtonState::Disabled, 43, 16, kGreyText},
      // hot: black outline, orange ground, white top and left edges up to (not into) the corners
      {ImageButtonState::Hot, 0, 0, kWhite}, {ImageButtonState::Hot, 58, 0, kWhite},
      {ImageButtonState::Hot, 59, 0, kBlack}, {ImageButtonState::Hot, 0, 22, kWhite},
      {ImageButtonState::Hot, 0, 23, kBlack}, {ImageButtonState::Hot, 59, 23, kBlack},
      {ImageButtonState::Hot, 1, 1, kOrange}, {ImageButtonState::Hot, 16, 7, kRed},
      {ImageButtonState::Hot, 15, 6, kOrange},
      // pressed: white outline, beige ground, black edges, caption one pixel right and down
      {ImageButtonState::Pressed, 0, 0, kBlack}, {ImageButtonState::Pressed, 58, 0, kBlack},
      {ImageButtonState::Pressed, 59, 0, kWhite}, {ImageButtonState::Pressed, 0, 22, kBlack},
      {ImageButtonState::Pressed, 0, 23, kWhite}, {ImageButtonState::Pressed, 59, 23, kWhite},
      {ImageButtonState::Pressed, 1, 1, kBeige}, {ImageButtonState::Pressed, 16, 7, kBeige},
      {ImageButtonState::Pressed, 17, 8, kRed}, {ImageButtonState::Pressed, 26, 17, kRed},
      {ImageButtonState::Pressed, 27, 17, kBeige}, {ImageButtonState::Pressed, 44, 17, kRed},
  };
  for (const Pixel& p : table) {
    const rt::Pixels picture = Picture(kWide, p.state);
    ASSERT_EQ(picture.width, 60);
    ASSERT_EQ(picture.height, 24);
    EXPECT_EQ(picture.At(p.x, p.y), p.colour)
        << "state " << static_cast<int>(p.state) << " at " << p.x << "," << p.y;
  }
}

TEST_F(CanvasButtons, AnEmptyCaptionGivesPicturesWithoutText) {
  korvane::SelectCanvas(program, kCanvasA);
  korvane::PaintImageButton(program, kWide, "", 9);
  for (const auto& [state, ground] : {std::pair{ImageButtonState::Normal, kGrey},
                                      std::pair{ImageButtonState::Disabled, kGrey},
                                      std::pair{ImageButtonState::Hot, kOrange},
                                      std::pair{ImageButtonState::Pressed, kBeige}}) {
    const rt::Pixels picture = Picture(kWide, state);
    // Covers the inside only, x 1..58 and y 1..22, since the outermost pixels belong to the
    // outline and the edges.
    for (int y = 1; y < 23; ++y) {
      for (int x = 1; x < 59; ++x) ASSERT_EQ(picture.At(x, y), ground) << x << "," << y;
    }
  }
}

TEST_F(CanvasButtons, EachButtonGetsPicturesOfItsOwnSizeAndASwitchedCanvasLeavesThemAlone) {
  korvane::SelectCanvas(program, kCanvasA);
  korvane::PaintImageButton(program, kSmall, "全 选", 9);
  korvane::PaintImageButton(program, kWide, "锁 定", 9);
  // Read only after kWide was painted on the same canvas: the small button must have kept its own
  // 40 x 16 picture.
  const rt::Pixels small = Picture(kSmall, ImageButtonState::Normal);
  EXPECT_EQ(small.width, 40);
  EXPECT_EQ(small.height, 16);
  EXPECT_EQ(small.At(5, 2), kGrey);  // the caption at ((40 - 30) / 2, (16 - 12) / 2)
  EXPECT_EQ(small.At(6, 3), kRed);
  EXPECT_EQ(Picture(kWide, ImageButtonState::Normal).width, 60);

  korvane::SelectCanvas(program, kCanvasB);
  EXPECT_EQ(program.globals.currentCanvasControl, kCanvasB.control);
  // Repainting kSmall without a caption turns (6, 3) from red to ground, while kWide, painted on
  // the first canvas, keeps its red.
  korvane::PaintImageButton(program, kSmall, "", 11);  // another look on the other canvas
  EXPECT_EQ(Picture(kWide, ImageButtonState::Normal).At(16, 7), kRed);
  EXPECT_EQ(Picture(kSmall, ImageButtonState::Normal).At(6, 3), kGrey);
  EXPECT_EQ(canvas.State(kCanvasB).fontSize, 11);
}

TEST_F(CanvasButtons, SelectCanvasHidesItAndKeepsWhatIsDrawn) {
  korvane::SelectCanvas(program, kCanvasA);
  EXPECT_FALSE(ui.State(kCanvasA).visible);
  EXPECT_EQ(canvas.State(kCanvasA).autoRedraw, 1);
  EXPECT_EQ(program.globals.currentCanvasWindow, kWindow);
}

// The button shows the picture of its state: disabled above all, then held down, then hot.
TEST_F(CanvasButtons, TheButtonShowsThePictureOfItsState) {
  korvane::SelectCanvas(program, kCanvasA);
  korvane::PaintImageButton(program, kWide, "锁 定", 9);
  struct Case {
    bool disabled, over, held;
    rt::Colour ground;
  };
  // Each case adds one flag to the one before and so shows that the new flag outranks the earlier
  // ones. Normal and disabled share the grey ground; only the caption's colour tells them apart.
  for (const Case& c : {Case{false, false, false, kGrey}, Case{false, true, false, kOrange},
                        Case{false, true, true, kBeige}, Case{true, true, true, kGrey}}) {
    ui.SetInt(kWide, rt::IntProperty::Disabled, c.disabled ? 1 : 0);
    const std::optional<rt::Pixels> shown = canvas.ShownPicture(kWide, c.over, c.held);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->At(1, 1), c.ground);
    // The pressed caption starts its ink one pixel further right and down, at (17, 8), so (16, 7)
    // still shows the ground.
    EXPECT_EQ(shown->At(16, 7), c.disabled ? kGreyText : (c.held ? c.ground : kRed));
  }
}

// The rule both backends show pictures by, for every combination of the three conditions.
TEST(ImageButtonStates, DisabledAboveAllThenHeldDownThenPointerOver) {
  using S = ImageButtonState;
  const struct {
    bool disabled, heldDown, pointerOver;
    S shown;
  } cases[] = {
      {false, false, false, S::Normal},   {false, false, true, S::Hot},
      {false, true, false, S::Pressed},   {false, true, true, S::Pressed},
      {true, false, false, S::Disabled},  {true, false, true, S::Disabled},
      {true, true, false, S::Disabled},   {true, true, true, S::Disabled},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::ShownButtonState(c.disabled, c.heldDown, c.pointerOver), c.shown)
        << c.disabled << c.heldDown << c.pointerOver;
  }
}

TEST(Pictures, EncodeAndDecodeKeepEveryPixel) {
  // The first five colours use the bytes 01 to 0F once each, so a swapped channel, column or row
  // would show.
  rt::Pixels pixels{3, 2, {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0xFFFFFF}};
  const std::optional<rt::Pixels> back = rt::DecodePicture(rt::EncodePicture(pixels));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rows, pixels.rows);
  // Four bytes hold the bitmap signature but no complete header, so decoding gives an empty
  // result.
  EXPECT_FALSE(rt::DecodePicture(rt::ByteArray{'B', 'M', 0, 0}).has_value());
}

}  // namespace
