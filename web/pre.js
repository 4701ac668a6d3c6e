// Runs before the game's main: mounts the browser's persistent storage where the game keeps its data
// folder and waits until the stored files are read in, so the game finds last session's saves.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/persist');
  FS.mount(IDBFS, {}, '/persist');
  addRunDependency('orvane-storage');
  FS.syncfs(true, function (err) {
    if (err) console.error('orvane: cannot read the stored files: ' + err);
    removeRunDependency('orvane-storage');
  });
  // One sync at a time; a save during a sync asks for one more afterwards.
  var syncing = false, again = false;
  Module.orvanePersist = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('orvane: cannot store the saved files: ' + err);
      if (again) { again = false; Module.orvanePersist(); }
    });
  };
});
