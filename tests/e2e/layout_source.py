"""The windows' layouts as src/ui/ gives them (the main window's in main_window.cpp), read from
the source, so that the end-to-end tests expect what the program declares."""

import re
from dataclasses import dataclass, field
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]

# A designated initializer's value: a string, a braced list, a call such as rt::Rgb(0, 96, 192),
# or a plain word.
_VALUE = r'"(?:[^"\\]|\\.)*"|\{[^{}]*\}|[\w:]+\([^()]*\)|[^,{}]+'
_MEMBER = re.compile(r"\.(\w+)\s*=\s*(" + _VALUE + ")")


@dataclass
class Control:
    kind: str
    name: str
    id: int
    parent: int      # the container's id; 0 for the window
    page: int        # the tab page when the container is a tab control, else -1
    left: int
    top: int
    width: int
    height: int
    caption: str = ""
    items: list = field(default_factory=list)  # [(caption, width)]


@dataclass
class Layout:
    caption: str
    rect: tuple
    controls: list
    menus: list      # [(caption, [(item caption, id)])]

    def control(self, name):
        return next(c for c in self.controls if c.name == name)

    def descendants(self, container_id):
        """The controls inside the container, at any depth."""
        found, ids = [], {container_id}
        for c in self.controls:   # containers come before what they hold
            if c.parent in ids:
                found.append(c)
                ids.add(c.id)
        return found


def _strings(source):
    return {m[1]: m[2] for m in re.finditer(
        r'constexpr\s+const\s+char\s*\*\s*(\w+)\s*=\s*"((?:[^"\\]|\\.)*)"', source)}


def _arrays(source, element_type):
    return {m[1]: m[2] for m in re.finditer(
        r"constexpr\s+rt::" + element_type + r"\s+(\w+)\[\]\s*=\s*\{(.*?)\};", source, re.S)}


def load(stem="main_window"):
    """The layout of the window whose sources are src/ui/<stem>.h and .cpp."""
    source = "\n".join(p.read_text(encoding="utf-8")
                       for p in (REPO / f"src/ui/{stem}.h", REPO / f"src/ui/{stem}.cpp"))
    strings = _strings(source)

    def text(value):
        value = value.strip()
        return value[1:-1] if value.startswith('"') else strings[value]

    item_lists = {name: [(m[1], int(m[2] or 0)) for m in re.finditer(r'\{"([^"]*)"(?:,\s*(\d+))?\}', body)]
                  for name, body in _arrays(source, "ItemLayout").items()}
    menu_items = {name: [(m[1], int(m[2])) for m in re.finditer(r'\{"([^"]*)",\s*(\d+)', body)]
                  for name, body in _arrays(source, "MenuItemLayout").items()}
    menus = [(m[1], menu_items[m[3]]) for m in re.finditer(
        r'\{"([^"]*)",\s*(\d+),\s*(\w+)\}', _arrays(source, "MenuLayout").get("kMenus", ""))]

    controls = []
    for line in re.findall(r"^\s*\{(\.kind\s*=.*)\},?\s*$", _arrays(source, "ControlLayout")["kControls"], re.M):
        members = dict(_MEMBER.findall(line))
        parent = [int(n) for n in re.findall(r"\d+", members.get("parent", "{}"))]
        controls.append(Control(
            kind=members["kind"].split("::")[-1], name=text(members["name"]), id=int(members["id"]),
            parent=parent[0] if parent else 0, page=parent[1] if len(parent) > 1 else -1,
            left=int(members["left"]), top=int(members["top"]),
            width=int(members["width"]), height=int(members["height"]),
            caption=text(members["caption"]) if "caption" in members else "",
            items=item_lists.get(members.get("items", "").strip(), [])))

    window = dict(_MEMBER.findall(re.search(r"rt::WindowLayout\s+k\w+\s*\{(.*?)\};", source, re.S)[1]))
    return Layout(caption=text(window["caption"]),
                  rect=tuple(int(window[k]) for k in ("left", "top", "width", "height")),
                  controls=controls, menus=menus)
