// Component references, kinds and events: how the program names what the runtime shows.
#pragma once

#include <cstdint>

namespace rt {

enum class ComponentKind : std::uint8_t {
  Window,
  TabControl,
  PictureBox,
  GroupBox,
  Label,
  TransparentLabel,
  EditBox,
  IpBox,
  Button,
  StyledButton,
  ComboBox,
  ListBox,
  ListView,
  TreeView,
  Grid,
  ProgressBar,
  Timer,
  Menu,
  MenuItem,
  CheckBox,
  Canvas,       // a drawing surface
  ImageButton,  // a button drawn from four pictures (normal, hot, pressed, disabled)
  FileDialog,   // no window of its own until it is shown
};

// A window identifier and a control identifier (0 for the window itself), with the kind of the
// component. Identifiers are fixed 32-bit numbers given by the layouts.
struct ComponentRef {
  std::uint32_t window = 0;
  std::uint32_t control = 0;
  ComponentKind kind = ComponentKind::Window;
  friend constexpr bool operator==(const ComponentRef&, const ComponentRef&) = default;
};

enum class EventKind : std::uint8_t {
  WindowCreated,
  WindowClosing,
  WindowResized,
  TrayIconEvent,
  MenuChosen,
  ButtonClicked,
  SuperButtonClicked,
  ImageButtonClicked,
  ComboSelectionChanged,
  ListBoxSelectionChanged,
  ListViewSelectionChanged,
  TimerTick,
  KeyDown,
  MouseLeftDown,
};

// The numbered int properties of components.
enum class IntProperty : std::uint8_t {
  Left,
  Top,
  Width,
  Height,
  Visible,
  Disabled,
  WindowState,  // 0 normal, 1 maximised, 2 minimised
  ComboSelectedIndex,
  ListBoxSelectedIndex,
  ListViewSelectedIndex,
  TimerInterval,
  ProgressPosition,
  GridRowCount,
  CheckBoxChecked,
};

// The `shift` argument of KeyDown and the `keys` argument of MouseLeftDown: the modifier keys
// held, as bits.
inline constexpr int kShiftCtrl = 1;
inline constexpr int kShiftShift = 2;
inline constexpr int kShiftAlt = 4;

// Key codes the program tests in KeyDown (Windows's virtual-key codes).
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;

// Message-box flags and results as the program passes and tests them.
inline constexpr int kMessageOk = 0;
inline constexpr int kMessageYesNoQuestion = 0x24;
inline constexpr int kMessageExclamation = 0x30;
inline constexpr int kMessageInformation = 0x40;
inline constexpr int kMessageResultOk = 0;
inline constexpr int kMessageResultYes = 5;  // No is 6

}  // namespace rt
