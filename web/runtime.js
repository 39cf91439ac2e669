// The one runtime of the site's twenty programs: it fetches a program's module, gives it
// its imports (the page's, the C library's system calls, WASI's), runs main and tells how
// it ended. A wait of the program unwinds its stack (Asyncify) and rewinds it when the
// page wakes it: nothing runs and no timer is set meanwhile, unless the program asked
// for a time. The file system holds the few read-only files the page gives it.

const kErrno = { EACCES: 2, EBADF: 8, EINVAL: 28, EISDIR: 31, ENOENT: 44, ENOTDIR: 54, ENOTTY: 59, ESPIPE: 70 };
const kRegularFile = 0o100444;
const kDirectory = 0o40555;
const kAsyncifyStackBytes = 65536;
const kOpenWriting = 3 | 64 | 512; // O_WRONLY, O_RDWR, O_CREAT, O_TRUNC
const kOpenDirectory = 0o200000;

// How a program left: exit() and a fatal trap both end its run.
class ProgramExit extends Error {
  constructor(status) {
    super(`exit(${status})`);
    this.status = status;
  }
}

// Fetches url (or takes the response of a fetch of it already under way), calling
// onBytes(received, total) as bytes come; the body, or an Error whose message says what
// went wrong.
export async function fetchWithProgress(url, onBytes, started = null) {
  let response;
  try {
    response = await (started || fetch(url));
  } catch {
    throw new Error(`${url} could not be fetched (is the server still running?)`);
  }
  if (!response.ok) throw new Error(`${url} is missing on the server (${response.status} ${response.statusText})`);
  const total = Number(response.headers.get('Content-Length')) || 0;
  if (!response.body) return new Uint8Array(await response.arrayBuffer());
  const reader = response.body.getReader();
  const chunks = [];
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    received += value.length;
    onBytes(received, total);
  }
  const body = new Uint8Array(received);
  let at = 0;
  for (const chunk of chunks) {
    body.set(chunk, at);
    at += chunk.length;
  }
  return body;
}

// A file system of read-only files: path to bytes, directories implied by the paths.
function fileSystem(files) {
  const isDirectory = (path) => path === '/' || [...files.keys()].some((name) => name.startsWith(`${path}/`));
  const normal = (path) => `/${path.split('/').filter((part) => part && part !== '.').join('/')}`;
  const open = new Map(); // descriptor to { path, bytes, position, entries }
  let nextFd = 3;
  return {
    stat(path) {
      const name = normal(path);
      if (files.has(name)) return { mode: kRegularFile, size: files.get(name).length, ino: name.length };
      if (isDirectory(name)) return { mode: kDirectory, size: 4096, ino: 1 };
      return null;
    },
    open(path, flags) {
      const name = normal(path);
      if (flags & kOpenWriting) return -kErrno.EACCES;
      if (files.has(name)) {
        if (flags & kOpenDirectory) return -kErrno.ENOTDIR;
        open.set(nextFd, { path: name, bytes: files.get(name), position: 0 });
      } else if (isDirectory(name)) {
        const prefix = name === '/' ? '/' : `${name}/`;
        const entries = new Set(['.', '..']);
        for (const file of files.keys()) if (file.startsWith(prefix)) entries.add(file.slice(prefix.length).split('/')[0]);
        open.set(nextFd, { path: name, bytes: null, position: 0, entries: [...entries] });
      } else {
        return -kErrno.ENOENT;
      }
      return nextFd++;
    },
    file: (fd) => open.get(fd),
    close: (fd) => open.delete(fd),
  };
}

// Asyncify's side in JavaScript: an import calls suspend(start) to stop the program until
// start(resume) calls resume(value); the rewound import then returns value.
function suspender(exports, memory) {
  const data = exports.malloc(8 + kAsyncifyStackBytes);
  let rewinding = false;
  let resumeValue = 0;
  let pending = null;
  return {
    suspend(start) {
      if (rewinding) {
        rewinding = false;
        exports.asyncify_stop_rewind();
        return resumeValue;
      }
      const header = new Int32Array(memory.buffer, data, 2);
      header[0] = data + 8;
      header[1] = data + 8 + kAsyncifyStackBytes;
      exports.asyncify_start_unwind(data);
      pending = start;
      return 0;
    },
    // Runs call() (an export) to its end across suspensions; then(result) gets its result.
    run(call, then, fail) {
      const step = () => {
        let result;
        try {
          result = call();
        } catch (error) {
          fail(error);
          return;
        }
        if (!pending) {
          then(result);
          return;
        }
        exports.asyncify_stop_unwind();
        const start = pending;
        pending = null;
        start((value) => {
          resumeValue = value | 0;
          rewinding = true;
          exports.asyncify_start_rewind(data);
          step();
        });
      };
      step();
    },
  };
}

const utf8 = new TextDecoder();
const encoder = new TextEncoder();

// Starts the program of module (a WebAssembly.Module) with the page's host:
//   wait(ms, wake): calls wake once input is there or ms have passed (negative: no timer);
//   takeInput(max), write(bytes), size(), takeResize(): the terminal;
//   takeEvent(), paint(rgba, left, top, width, height): the canvas;
//   writeText(bytes), readLine(max) (a promise of bytes): standard output and input.
// files maps paths to bytes; onExit(status) is told how it ended, onFault(message) of a trap.
// Resolves, once the program runs, to stop(), which abandons the run where it waits.
export async function startProgram(module, { name, args, files, host, onExit, onFault }) {
  let memory;
  let exports;
  let asyncify;
  let stopped = false;
  const fs = fileSystem(files);
  const bytes = () => new Uint8Array(memory.buffer);
  const words = () => new Int32Array(memory.buffer);
  const string = (at) => {
    const heap = bytes();
    let end = at;
    while (heap[end]) ++end;
    return utf8.decode(heap.subarray(at, end));
  };
  // Writes encoded (UTF-8 bytes) and a NUL at address at; the bytes written.
  const putString = (at, encoded) => {
    const heap = bytes();
    heap.set(encoded, at);
    heap[at + encoded.length] = 0;
    return encoded.length + 1;
  };
  const environment = ['LANG=C.UTF-8', 'HOME=/home', 'PATH=/', 'PWD=/home', 'USER=web', 'TERM=xterm-256color'];
  const vectors = (iov, count) => {
    const w = words();
    return Array.from({ length: count }, (_, i) => ({ at: w[(iov >> 2) + 2 * i], length: w[(iov >> 2) + 2 * i + 1] }));
  };

  function writeStat(buffer, stat) {
    const w = words();
    w.fill(0, buffer >> 2, (buffer >> 2) + 22);
    w[(buffer + 8) >> 2] = stat.ino;
    w[(buffer + 12) >> 2] = stat.mode;
    w[(buffer + 16) >> 2] = 1;
    w[(buffer + 40) >> 2] = stat.size;
    w[(buffer + 48) >> 2] = 4096;
    w[(buffer + 52) >> 2] = Math.ceil(stat.size / 512);
    w[(buffer + 80) >> 2] = stat.ino;
    return 0;
  }
  const statPath = (path, buffer) => {
    const stat = fs.stat(string(path));
    return stat ? writeStat(buffer, stat) : -kErrno.ENOENT;
  };

  // Copies source into the vectors in turn, as far as it goes; the bytes copied.
  function scatter(source, pieces) {
    let copied = 0;
    for (const { at, length } of pieces) {
      const part = source.subarray(copied, copied + length);
      bytes().set(part, at);
      copied += part.length;
    }
    return copied;
  }

  // Reads into the vectors from offset of the file (its position when offset is null).
  function readFile(file, iov, count, countOut, offset = null) {
    if (!file.bytes) return kErrno.EISDIR;
    const start = offset ?? file.position;
    const total = scatter(file.bytes.subarray(start), vectors(iov, count));
    if (offset === null) file.position = start + total;
    words()[countOut >> 2] = total;
    return 0;
  }

  // Standard input, a line at a time from the page, waiting for it.
  function readStandardInput(iov, count, countOut) {
    const pieces = vectors(iov, count);
    return asyncify.suspend((resume) => {
      const capacity = pieces.reduce((sum, piece) => sum + piece.length, 0);
      host.readLine(capacity).then((line) => {
        scatter(line, pieces);
        words()[countOut >> 2] = line.length;
        resume(0);
      });
    });
  }

  function writeOut(iov, count, countOut) {
    let total = 0;
    for (const { at, length } of vectors(iov, count)) {
      host.writeText(bytes().slice(at, at + length));
      total += length;
    }
    words()[countOut >> 2] = total;
    return 0;
  }

  function directoryEntries(file, buffer, capacity) {
    const kEntry = 280;
    let written = 0;
    const heap = bytes();
    const view = new DataView(memory.buffer);
    while (file.position < file.entries.length && written + kEntry <= capacity) {
      const name = file.entries[file.position++];
      const at = buffer + written;
      view.setBigInt64(at, BigInt(file.position), true);
      view.setBigInt64(at + 8, BigInt(file.position * kEntry), true);
      view.setUint16(at + 16, kEntry, true);
      const stat = fs.stat(`${file.path}/${name}`);
      heap[at + 18] = stat && stat.mode === kRegularFile ? 8 : 4;
      const encoded = encoder.encode(name).subarray(0, 255);
      heap.set(encoded, at + 19);
      heap[at + 19 + encoded.length] = 0;
      written += kEntry;
    }
    return written;
  }

  function exitProgram(status) {
    exports.__funcs_on_exit?.();
    exports.__stdio_exit?.();
    throw new ProgramExit(status);
  }

  const page = {
    wait: (ms) => asyncify.suspend((resume) => host.wait(ms, () => resume(0))),
    take_input: (buffer, capacity) => {
      const input = host.takeInput(capacity);
      bytes().set(input, buffer);
      return input.length;
    },
    write: (at, length) => {
      host.write(bytes().slice(at, at + length));
    },
    columns: () => host.size()[0],
    rows: () => host.size()[1],
    take_resize: () => (host.takeResize() ? 1 : 0),
    take_event: (values, key, capacity) => {
      const event = host.takeEvent();
      if (!event) return 0;
      const w = words();
      w.set([event.x | 0, event.y | 0, event.button | 0, event.modifiers | 0], values >> 2);
      putString(key, encoder.encode(event.key || '').subarray(0, capacity - 1));
      return event.kind;
    },
    paint: (picture, left, top, width, height) => {
      host.paint(new Uint8ClampedArray(memory.buffer, picture, 640 * 480 * 4), left, top, width, height);
    },
  };

  const env = {
    __syscall_open: (path, flags) => fs.open(string(path), flags),
    __syscall_fcntl64: () => 0,
    __syscall_ioctl: () => -kErrno.ENOTTY,
    __syscall_stat64: statPath,
    __syscall_lstat64: statPath,
    __syscall_fstatat64: (dirfd, path, buffer) => statPath(path, buffer),
    __syscall_fstat64: (fd, buffer) => {
      const file = fs.file(fd);
      return file ? writeStat(buffer, fs.stat(file.path)) : -kErrno.EBADF;
    },
    __syscall_faccessat: (dirfd, path) => (fs.stat(string(path)) ? 0 : -kErrno.ENOENT),
    __syscall_readlink: () => -kErrno.ENOENT,
    __syscall_getdents64: (fd, buffer, capacity) => {
      const file = fs.file(fd);
      if (!file) return -kErrno.EBADF;
      return file.entries ? directoryEntries(file, buffer, capacity) : -kErrno.ENOTDIR;
    },
    _localtime_js: (time, tm) => {
      const date = new Date(words()[time >> 2] * 1000);
      const start = new Date(date.getFullYear(), 0, 1);
      words().set(
        [date.getSeconds(), date.getMinutes(), date.getHours(), date.getDate(), date.getMonth(),
          date.getFullYear() - 1900, date.getDay(), Math.floor((date - start) / 86400000), 0,
          -date.getTimezoneOffset() * 60],
        tm >> 2,
      );
    },
    _tzset_js: () => {},
    abort: () => {
      throw new Error('the program aborted');
    },
    __cxa_allocate_exception: () => {
      throw new Error('the program ran out of memory');
    },
    __cxa_throw: () => {
      throw new Error('the program ran out of memory');
    },
    emscripten_get_now: () => performance.now(),
    emscripten_memcpy_big: (target, source, count) => {
      bytes().copyWithin(target, source, source + count);
      return target;
    },
    emscripten_resize_heap: (wanted) => {
      const pages = Math.ceil(((wanted >>> 0) - memory.buffer.byteLength) / 65536);
      try {
        memory.grow(Math.max(pages, memory.buffer.byteLength / 65536 / 4) | 0);
        return 1;
      } catch {
        return 0;
      }
    },
    exit: exitProgram,
    setTempRet0: () => {},
    _emscripten_get_progname: (buffer, capacity) => {
      putString(buffer, encoder.encode(name).subarray(0, capacity - 1));
    },
  };

  const wasi = {
    environ_sizes_get: (countOut, sizeOut) => {
      words()[countOut >> 2] = environment.length;
      words()[sizeOut >> 2] = environment.reduce((sum, entry) => sum + encoder.encode(entry).length + 1, 0);
      return 0;
    },
    environ_get: (list, buffer) => {
      let at = buffer;
      environment.forEach((entry, i) => {
        words()[(list >> 2) + i] = at;
        at += putString(at, encoder.encode(entry));
      });
      return 0;
    },
    fd_close: (fd) => (fs.close(fd) || fd <= 2 ? 0 : kErrno.EBADF),
    fd_fdstat_get: (fd, out) => {
      bytes().fill(0, out, out + 24);
      bytes()[out] = fd <= 2 ? 2 : fs.file(fd)?.entries ? 3 : 4; // character device, directory, file
      return 0;
    },
    fd_read: (fd, iov, count, countOut) => {
      if (fd === 0) return readStandardInput(iov, count, countOut);
      const file = fs.file(fd);
      return file ? readFile(file, iov, count, countOut) : kErrno.EBADF;
    },
    fd_pread: (fd, iov, count, offsetLow, offsetHigh, countOut) => {
      const file = fs.file(fd);
      return file ? readFile(file, iov, count, countOut, offsetHigh * 2 ** 32 + (offsetLow >>> 0)) : kErrno.EBADF;
    },
    fd_seek: (fd, offsetLow, offsetHigh, whence, out) => {
      const file = fs.file(fd);
      if (!file) return fd <= 2 ? kErrno.ESPIPE : kErrno.EBADF;
      const offset = offsetHigh * 2 ** 32 + (offsetLow >>> 0);
      const base = [0, file.position, file.bytes ? file.bytes.length : file.entries.length][whence];
      if (base === undefined || base + offset < 0) return kErrno.EINVAL;
      file.position = base + offset;
      const view = new DataView(memory.buffer);
      view.setBigInt64(out, BigInt(file.position), true);
      return 0;
    },
    // _exit: the end without the exit handlers.
    proc_exit: (status) => {
      throw new ProgramExit(status);
    },
    fd_write: (fd, iov, count, countOut) => (fd === 1 || fd === 2 ? writeOut(iov, count, countOut) : kErrno.EBADF),
  };

  const guard = (imports) =>
    Object.fromEntries(
      Object.entries(imports).map(([name, f]) => [name, (...a) => {
        if (stopped) throw new ProgramExit(-1);
        return f(...a);
      }]),
    );
  const instance = await WebAssembly.instantiate(module, {
    page: guard(page),
    env: guard(env),
    wasi_snapshot_preview1: guard(wasi),
  });
  exports = instance.exports;
  memory = exports.memory;
  asyncify = suspender(exports, memory);

  const finish = (error) => {
    if (stopped) return;
    stopped = true;
    if (error instanceof ProgramExit) onExit(error.status);
    else onFault(error instanceof Error ? error.message : String(error));
  };
  const run = () => {
    exports.__wasm_call_ctors();
    const argv = [name, ...args].map((arg) => {
      const encoded = encoder.encode(arg);
      const at = exports.malloc(encoded.length + 1);
      putString(at, encoded);
      return at;
    });
    const list = exports.malloc(4 * (argv.length + 1));
    words().set([...argv, 0], list >> 2);
    return exports.main(argv.length, list);
  };
  let started = false;
  asyncify.run(
    () => {
      if (started) return exports.main(0, 0); // a rewind re-enters main where it waited
      started = true;
      return run();
    },
    (status) => {
      try {
        exitProgram(status);
      } catch (error) {
        finish(error);
      }
    },
    finish,
  );
  return () => {
    stopped = true;
  };
}
