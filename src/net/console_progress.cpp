#include "net/console_progress.h"

#include "frame/program.h"

namespace korvane {

void SetConsoleColour(Program& p, std::optional<int> attribute) {
  Globals& g = p.globals;
  // The console and its default are taken at the first colour change that finds a console, so a
  // console attached later still gets its own default back.
  if (g.consoleHandle == 0) {
    g.consoleHandle = p.console.StandardOutputConsole();
    if (g.consoleHandle != 0) g.consoleDefaultAttribute = p.console.CurrentTextAttribute(g.consoleHandle);
  }
  p.console.SetConsoleTextAttribute(g.consoleHandle, attribute.value_or(g.consoleDefaultAttribute));
}

void WriteResult(Program& p, int colour, const rt::Text& text) {
  SetConsoleColour(p, colour);
  p.console.WriteStdout(text);
  SetConsoleColour(p);
}

}  // namespace korvane
