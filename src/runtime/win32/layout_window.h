// A top-level window built from a WindowLayout: its controls (real Win32 controls whose control
// ids are the layout ids), tab pages, menus and timers; it translates their messages into the
// program's events and carries out the property operations on them.
//
// Everything here runs on the user-interface thread (Win32Windows sees to it).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/component.h"
#include "runtime/layout.h"
#include "runtime/text.h"
#include "runtime/win32/canvas_surface.h"
#include "runtime/win32/event_sink.h"
#include "runtime/win32/fonts.h"
#include "runtime/win32/handles.h"
#include "runtime/win32/image_button.h"
#include "runtime/win32/pictures.h"

namespace rt::win32 {

class LayoutWindow {
 public:
  // Registers the window classes this file uses; false when Windows refuses.
  static bool RegisterClasses(HINSTANCE instance);

  LayoutWindow(HINSTANCE instance, const WindowLayout& layout, EventSink& events, FontCache& fonts);
  LayoutWindow(const LayoutWindow&) = delete;
  LayoutWindow& operator=(const LayoutWindow&) = delete;
  ~LayoutWindow();

  // Creates the window (hidden) and the controls the user sees first: all but those on tab pages
  // that are not current, which Show makes. `owner`, when given, owns the window (it stays above
  // it and goes with it). False when the window itself could not be created. A control that
  // cannot be created is left out (its operations then do nothing).
  bool Create(HWND owner = nullptr);
  // Shows the window and paints it, then makes the controls of the pages that are not current
  // (hidden), so that the window appears complete at once; every control exists when it returns.
  // A resize meanwhile reaches the program's handler only then.
  void Show();
  // Destroys the window and its controls and timers; operations then do nothing.
  void Destroy();
  // Destroys one control (its timer, for a timer); its operations then do nothing.
  void DestroyControl(std::uint32_t control);

  // The handlers of an input message posted to `target` (this window or one of its controls):
  // KeyDown of an edit box, MouseLeftDown of the window or a label. Null when there is none.
  KeyHandler KeyHandlerOf(HWND target) const;
  MouseHandler MouseHandlerOf(HWND target) const;

  HWND Handle() const { return window_; }
  const WindowLayout& Layout() const { return layout_; }
  // The pop-up of one of the menu bar's menus; null for any other id.
  HMENU SubMenu(std::uint32_t menu) const;
  std::uint32_t Id() const { return layout_.id; }
  // True when this window's destruction ends the message loop.
  void SetQuitsOnDestroy(bool quits) { quitsOnDestroy_ = quits; }

  Text GetText(std::uint32_t control);
  void SetText(std::uint32_t control, const Text& text);
  int GetInt(std::uint32_t control, IntProperty property);
  void SetInt(std::uint32_t control, IntProperty property, int value);
  void Focus(std::uint32_t control);
  void EditAppendText(std::uint32_t control, const Text& text);
  // A control's own window, for the control families that drive it directly; null for the
  // window itself, a timer, or a control that is not there or could not be made.
  HWND ControlWindow(std::uint32_t control) { return control == 0 ? nullptr : WindowOf(control); }

  // A canvas's image, sized to the canvas window; null when the control is not a canvas that is
  // there. An image button; null likewise. (picture_controls.cpp)
  CanvasSurface* CanvasOf(std::uint32_t control);
  ImageButton* ImageButtonOf(std::uint32_t control);

  void ComboClear(std::uint32_t control);
  void ComboAddItem(std::uint32_t control, const Text& text);
  int ComboItemCount(std::uint32_t control);
  Text ComboItemText(std::uint32_t control, int index);
  void ComboSelectByText(std::uint32_t control, const Text& text);

  // List boxes (defined in list_box_win32.cpp).
  void ListBoxClear(std::uint32_t control);
  void ListBoxAddItem(std::uint32_t control, const Text& text, int value);
  Text ListBoxItemText(std::uint32_t control, int index);

  // List views (defined in list_view_win32.cpp).
  void ListViewClear(std::uint32_t control);
  int ListViewInsertItem(std::uint32_t control, const Text& title, int position);
  void ListViewSetCellText(std::uint32_t control, int index, int column, const Text& text);

  // File dialogs (defined in file_dialog_win32.cpp). Showing one runs its own message loop.
  bool ShowOpenFileDialog(std::uint32_t control);
  Text FileDialogFileName(std::uint32_t control) const;

  // Tree views (defined in tree_view_win32.cpp).
  int TreeItemCount(std::uint32_t control);
  int TreeAddItem(std::uint32_t control, int parent, const Text& caption);

 private:
  struct Control {
    const ControlLayout* layout = nullptr;
    HWND window = nullptr;      // null for a timer, or when creation failed
    bool visible = true;        // the program's Visible property, whatever page is shown
    std::uint32_t tab = 0;      // the tab control whose page holds the control, or 0
    int page = -1;
    bool attempted = false;     // creation was tried (it is tried once)
    int timerInterval = 0;
    UniqueBrush backBrush;      // the back colour of an edit box
    UniqueIcon icon;            // a styled button's icon
    std::unique_ptr<CanvasSurface> canvas;
    std::unique_ptr<ImageButton> imageButton;
    Bitmap picture;             // a picture box's picture
    Text fileName;              // a file dialog's file chosen last
  };
  struct MenuEntry {
    HMENU menu;                 // the menu that holds the item
    UINT position;
    const MenuItemLayout* item; // null for a top-level menu
  };

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK TabProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static WNDPROC tabClassProc_;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_COMMAND, WM_NOTIFY and WM_CTLCOLOR* from a control, whichever container it sits in.
  // False when the message is not one of the program's events or colours.
  bool HandleControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool OnCommand(WPARAM wParam, LPARAM lParam);
  bool OnNotify(const NMHDR& header);
  bool OnControlColour(UINT message, HDC dc, HWND from, LRESULT& result);
  void OnTimer(UINT_PTR id);
  // The frame and caption of a group box; a picture box's picture; a canvas's image.
  void PaintContainer(HWND container, HDC dc);

  // picture_controls.cpp
  // The parts of image buttons, canvases, picture boxes and check boxes that their creation adds.
  void PrepareLockKinds(Control& control);
  bool OnDrawItem(const DRAWITEMSTRUCT& item);
  // The window's background picture over its client area; false when it has none.
  bool PaintBackground(HDC dc);
  // Starts the timers the layout gives an interval.
  void StartLayoutTimers();

  // controls_create.cpp
  // The layout's menus into `bar` (left empty when the layout has none or Windows refuses).
  void BuildMenuBar(UniqueMenu& bar);
  // The current page of each tab control, asked of it once while controls are made.
  using CurrentPages = std::unordered_map<std::uint32_t, int>;
  // Makes every control not tried yet; with `shownOnly`, only those that are not on (or inside) a
  // tab page that is not current.
  void CreateControls(bool shownOnly);
  void CreateControl(std::size_t index, CurrentPages& pages);
  // Moves a control made after some of its siblings to its place in their Z order.
  void PlaceAmongSiblings(std::size_t index);
  bool OnHiddenPage(const Control& control, CurrentPages& pages) const;
  HWND CreateControlWindow(const Control& control, HWND parent, bool visible);
  void FillItems(Control& control);
  void ShowPage(std::uint32_t tab, int page);
  bool InstallTabProc(HWND tab);
  static const wchar_t* ContainerClassName();

  Control* Find(std::uint32_t id);
  const Control* Find(std::uint32_t id) const;
  const Control* FindByHandle(HWND handle) const;
  HWND WindowOf(std::uint32_t control);
  // With `pages`, the current pages are taken from there (and the ones asked are kept there).
  bool ShownOnItsPage(const Control& control, CurrentPages* pages = nullptr) const;
  int CurrentPage(std::uint32_t tab) const;

  HINSTANCE instance_;
  const WindowLayout& layout_;
  EventSink& events_;
  FontCache& fonts_;
  HWND window_ = nullptr;
  bool quitsOnDestroy_ = false;
  // Ready: all controls made, WM_SIZE is the program's WindowResized from now on. Showing: a
  // WM_SIZE waits (resizeWaiting_) until then.
  enum class Stage { Building, Showing, Ready };
  Stage stage_ = Stage::Building;
  bool resizeWaiting_ = false;
  std::vector<Control> controls_;
  std::unordered_map<std::uint32_t, std::size_t> controlIndex_;
  std::unordered_map<std::uint32_t, MenuEntry> menuIndex_;
  Bitmap background_;
  UniqueIcon bigIcon_;
  UniqueIcon smallIcon_;
};

}  // namespace rt::win32
