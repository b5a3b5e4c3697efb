// Window layouts as data: what the runtime builds a window and its controls from.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/component.h"

namespace korvane {
struct Program;  // the program's state, passed to every handler
}

namespace rt {

using Handler = void (*)(korvane::Program&);
using ArgHandler = void (*)(korvane::Program&, int argument);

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
  Handler handler = nullptr;  // the one event the kind delivers (click, selection, tick)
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
  Handler onCreated = nullptr;
  Handler onClosing = nullptr;
  Handler onResized = nullptr;
  ArgHandler onTrayIcon = nullptr;
};

// The event each kind delivers to ControlLayout::handler.
constexpr bool DeliversEvent(ComponentKind kind, EventKind event) {
  switch (kind) {
    case ComponentKind::Button: return event == EventKind::ButtonClicked;
    case ComponentKind::StyledButton: return event == EventKind::SuperButtonClicked;
    case ComponentKind::ComboBox: return event == EventKind::ComboSelectionChanged;
    case ComponentKind::ListBox: return event == EventKind::ListBoxSelectionChanged;
    case ComponentKind::ListView: return event == EventKind::ListViewSelectionChanged;
    case ComponentKind::Timer: return event == EventKind::TimerTick;
    case ComponentKind::MenuItem: return event == EventKind::MenuChosen;
    default: return false;
  }
}

}  // namespace rt
