// Window layouts as data: what the runtime builds a window and its controls from.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/component.h"

namespace korvane {
struct Program;  // the program's state, passed to every handler
}

namespace rt {

// Handlers, one type per shape of event: most events carry nothing; TrayIconEvent carries a code;
// KeyDown the key code and the modifier keys held (kShiftCtrl ...); MouseLeftDown the point in
// the component's client area and the modifier keys held. Handlers that carry arguments return
// no verdict: the runtime's own handling of the key or click goes on after them.
using Handler = void (*)(korvane::Program&);
using ArgHandler = void (*)(korvane::Program&, int argument);
using KeyHandler = void (*)(korvane::Program&, int key, int shift);
using MouseHandler = void (*)(korvane::Program&, int x, int y, int keys);

// A picture given with a layout: the bytes of an image file (JPEG, BMP, ICO ...), empty for none.
using PictureBytes = std::span<const std::uint8_t>;

// A colour as 0x00BBGGRR; kDefaultColour leaves the runtime's own.
using Colour = std::uint32_t;
inline constexpr Colour kDefaultColour = 0xFFFFFFFFu;
constexpr Colour Rgb(int r, int g, int b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}

struct FontLayout {
  const char* face = nullptr;  // nullptr: the default face
  int height = 0;              // character height in pixels; 0: the runtime's default font
  bool bold = false;
  int charset = 1;             // 1 default, 134 GB2312
};

// An item a control holds at creation: a tab page, a tree item, a list-view column.
struct ItemLayout {
  const char* caption;
  int width = 0;  // list-view columns only
};

// A component's container: a window (control 0), a control, or a page of a tab control.
struct ParentRef {
  std::uint32_t control = 0;
  int page = -1;  // page index when `control` is a tab control
};

struct ControlLayout {
  ComponentKind kind;
  const char* name;  // GBK, unique within the window
  std::uint32_t id;
  ParentRef parent;
  int left, top, width, height;
  const char* caption = "";
  std::span<const ItemLayout> items = {};
  Colour textColour = kDefaultColour;
  Colour backColour = kDefaultColour;
  FontLayout font = {};
  bool multiLine = false;
  bool verticalScroll = false;
  int iconId = 0;          // resource of a styled button's icon
  bool password = false;   // edit box: the input shows as "*"
  int typingLimit = 0;     // edit box: the most bytes the user may type; 0 no limit
  bool bordered = false;   // picture box: a border around it
  PictureBytes picture = {};  // picture box: the picture it shows
  int timerInterval = 0;   // timer: running from the window's creation at this interval (ms)
  Handler handler = nullptr;  // the one event the kind delivers (click, selection, tick)
  KeyHandler onKeyDown = nullptr;          // edit box: before dialog navigation sees the key
  MouseHandler onMouseLeftDown = nullptr;  // transparent label (and label)
};

struct MenuItemLayout {
  const char* caption;
  std::uint32_t id;
  Handler handler = nullptr;
};

struct MenuLayout {
  const char* caption;
  std::uint32_t id;
  std::span<const MenuItemLayout> items;
};

struct WindowLayout {
  const char* name;
  std::uint32_t id;
  const char* caption;
  int left, top, width, height;  // outer rectangle on the screen
  int iconId = 0;
  std::span<const ControlLayout> controls = {};
  std::span<const MenuLayout> menus = {};
  bool borderless = false;  // no border and no title bar
  bool topMost = false;     // stays above windows that are not top-most
  PictureBytes backgroundPicture = {};  // drawn under the controls, stretched to the client area
  Handler onCreated = nullptr;
  // The user closes the window by its frame: the handler runs, then the window is destroyed.
  Handler onClosing = nullptr;
  Handler onResized = nullptr;
  ArgHandler onTrayIcon = nullptr;
  MouseHandler onMouseLeftDown = nullptr;  // a press on the window's own client area
};

// The event each kind delivers to ControlLayout::handler.
constexpr bool DeliversEvent(ComponentKind kind, EventKind event) {
  switch (kind) {
    case ComponentKind::Button: return event == EventKind::ButtonClicked;
    case ComponentKind::StyledButton: return event == EventKind::SuperButtonClicked;
    case ComponentKind::ImageButton: return event == EventKind::ImageButtonClicked;
    case ComponentKind::ComboBox: return event == EventKind::ComboSelectionChanged;
    case ComponentKind::ListBox: return event == EventKind::ListBoxSelectionChanged;
    case ComponentKind::ListView: return event == EventKind::ListViewSelectionChanged;
    case ComponentKind::Timer: return event == EventKind::TimerTick;
    case ComponentKind::MenuItem: return event == EventKind::MenuChosen;
    default: return false;
  }
}

}  // namespace rt
