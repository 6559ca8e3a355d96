// Included before the program for node (--pre-js): the program sees the shell's environment, as
// the native program does (HOME and XDG_DATA_HOME for the player's save, the QUORVEL_* switches).
// Without it emscripten gives a made-up one (HOME=/home/web_user), which under node's own file
// system is a real folder of the host.
Module['preRun'] = [function() { Object.assign(ENV, process.env); }].concat(Module['preRun'] || []);
