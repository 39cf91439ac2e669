// Standard input as a terminal's line discipline gives it: typed bytes are echoed and
// kept until Enter; Backspace takes one character back; Ctrl-D on an empty line is the
// end of input. A line longer than a read is handed out over several reads.
// input is the run's queue of typed bytes (items, next()); write echoes to the terminal.
export function lineEditor(input, write) {
  let ready = [];
  return async (max) => {
    const line = [];
    while (!ready.length) {
      if (!input.items.length) {
        await input.next();
        continue;
      }
      const byte = input.items.shift();
      if (byte === 0x0d || byte === 0x0a) {
        write('\r\n');
        ready = [...line, 0x0a];
      } else if (byte === 0x7f || byte === 0x08) {
        while (line.length && (line[line.length - 1] & 0xc0) === 0x80) line.pop();
        if (line.length) {
          line.pop();
          write('\b \b');
        }
      } else if (byte === 0x04 && !line.length) {
        return new Uint8Array(0);
      } else if (byte >= 0x20) {
        line.push(byte);
        write(Uint8Array.of(byte));
      }
    }
    return Uint8Array.from(ready.splice(0, max));
  };
}
