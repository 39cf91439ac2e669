#pragma once
#include <array>
#include <cstdint>
#include <string>

class Canvas;
class Interactor;

namespace test {

// The 80 x 25 cells of the colour text page, characters and attributes.
using Screen = std::array<uint8_t, 4000>;
Screen screenCells();
// The screen as text and attribute rows, for failure messages.
std::string describeScreen();

// "left,top widthxheight" of a canvas, and of the frame or the client of an
// interactor's window.
std::string placeOf(const Canvas* c);
std::string frameOf(const Interactor* i);
std::string clientOf(const Interactor* i);

// Whether a stepped script is done as soon as its last line is read, or only after
// idle polls that give the last step's effects time to be read too.
enum class ScriptEnd { kAtLastLine, kAfterIdle };

// Queues input script lines with idle polls between them, so that every step is seen
// on its own however many input queries the code between them makes.
void queueSteppedScript(const std::string& lines, ScriptEnd scriptEnd);

}  // namespace test
