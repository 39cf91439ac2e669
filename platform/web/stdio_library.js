// Standard input and output in the page's terminal, for the programs that talk through
// stdio: output as a terminal in its usual modes shows it (a line feed returns the
// carriage too), input a line at a time from the page's line editor, waiting for it
// through Asyncify. Pages without a terminal keep emscripten's streams (print, printErr).
mergeInto(LibraryManager.library, {
  $webStream__deps: ['$SYSCALLS', '$FS'],
  $webStream: function (fd, iov, iovcnt, pnum, transfer) {
    try {
      HEAP32[pnum >> 2] = transfer(SYSCALLS.getStreamFromFD(fd), iov, iovcnt);
      return 0;
    } catch (e) {
      if (typeof FS === 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  },

  fd_read__deps: ['$webStream'],
  fd_read__sig: 'iiiii',
  fd_read: function (fd, iov, iovcnt, pnum) {
    if (fd !== 0 || !Module.web.readLine) return webStream(fd, iov, iovcnt, pnum, SYSCALLS.doReadv);
    return Asyncify.handleAsync(async () => {
      let capacity = 0;
      for (let i = 0; i < iovcnt; ++i) capacity += HEAP32[(iov >> 2) + 2 * i + 1];
      const bytes = await Module.web.readLine(capacity);
      // stdio reads into its caller's buffer first, then into its own.
      for (let i = 0, at = 0; i < iovcnt && at < bytes.length; ++i) {
        const length = Math.min(HEAP32[(iov >> 2) + 2 * i + 1], bytes.length - at);
        HEAPU8.set(bytes.subarray(at, at + length), HEAP32[(iov >> 2) + 2 * i]);
        at += length;
      }
      HEAP32[pnum >> 2] = bytes.length;
      return 0;
    });
  },

  fd_write__deps: ['$webStream'],
  fd_write__sig: 'iiiii',
  fd_write: function (fd, iov, iovcnt, pnum) {
    if ((fd !== 1 && fd !== 2) || !Module.web.writeText) return webStream(fd, iov, iovcnt, pnum, SYSCALLS.doWritev);
    let written = 0;
    for (let i = 0; i < iovcnt; ++i) {
      const start = HEAP32[(iov >> 2) + 2 * i];
      const length = HEAP32[(iov >> 2) + 2 * i + 1];
      Module.web.writeText(HEAPU8.slice(start, start + length));
      written += length;
    }
    HEAP32[pnum >> 2] = written;
    return 0;
  },
});
