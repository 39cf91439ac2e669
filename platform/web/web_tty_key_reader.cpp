#include "platform/terminal/tty_key_reader.h"
#include "platform/web/web_terminal_port.h"

namespace pc {

// The page's terminal has no modes to change: its bytes are raw whoever reads them.
std::unique_ptr<TerminalPort> keyReaderPort(int) { return std::make_unique<WebTerminalPort>(); }

}  // namespace pc
