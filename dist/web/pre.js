// The page's part of the program, run before its main: where the program lies in the page's file
// system (the game finds its help file from there), and the wake of the loop's wait on the
// player's events (platform/sdl/web/WebPage.cpp).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdirTree('/bin');
  FS.writeFile('/bin/vantorel', '');
  try {
    FS.mkdirTree('/proc/self');
  } catch (e) {}
  FS.symlink('/bin/vantorel', '/proc/self/exe');
  Object.assign(ENV, Module.vantorelEnv || {});
});
(function () {
  const wake = function () {
    if (Module.wakeLoop) Module.wakeLoop();
  };
  const types = ['keydown', 'keyup', 'mousedown', 'mouseup', 'mousemove', 'wheel', 'resize', 'blur',
    'focus', 'gamepadconnected', 'gamepaddisconnected', 'touchstart', 'touchend'];
  for (const type of types) window.addEventListener(type, wake, true);
  document.addEventListener('visibilitychange', wake, true);
})();
