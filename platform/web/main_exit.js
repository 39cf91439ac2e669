// Appended to every program's module (--post-js). This emscripten drops the return of
// a main that has waited through Asyncify: the rewound main returns to the wake-up,
// not to callMain. Once such a main returns at last, exit with its status, so that
// the atexit handlers run and the page hears the status through onExit.
const callMainOnce = callMain;
callMain = (args) => {
  const status = callMainOnce(args);
  if (Asyncify.currData) {
    Asyncify.whenDone()
      .then((returned) => exit(returned))
      .catch((error) => {
        if (!(error instanceof ExitStatus)) throw error;  // exit's own way of leaving
      });
  }
  return status;
};
