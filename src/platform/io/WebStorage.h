// Where a browser keeps the game's files. In a web build the data folder is a mount of the browser's
// persistent storage (IndexedDB, filled before the game starts); the files written there reach the disk
// only when the mount is synced, so every finished save asks for a sync. Elsewhere these do nothing.
#pragma once

namespace Engine::WebStorage {

// The data folder in a web build ("/persist"); empty elsewhere, where the platform's folder is used.
const char* DataFolder();

// Starts writing the in-memory files of the data folder to persistent storage (web builds only). Saves
// are tiny and a sync is asynchronous, so this returns at once; a failed sync is logged by the page.
void Persist();

} // namespace Engine::WebStorage
