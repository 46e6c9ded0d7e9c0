#pragma once
// What every start does once before the login: the hand-shake with an outside program that waits for
// the program's process id, and a drawing-line deletion the user asked for at the previous run; and,
// once the settings are up, the program's full path kept in the registry store for outside programs.
// Failures are passed over: the start goes on.

// "Quillmere.ini" [Live]: a "Click" or "Start" of "1" gets the own process id under "ProcessId" or
// "ProcessNew" and is reset to "0".
void StartEmbeddedBrowser();
// "FileOperation.ini" [Line] delete = 1 empties and deletes every file of the drawing-line folder
// whose name holds ".dawline", then writes "0"; any other value changes nothing.
void ApplyDrawLineDeletion();
// The running program's full path as "FileFullPath" of the company key's "FilePath".
void RegisterProgramPath();
// Ends the browser helpers a run before left behind: this user's processes of the helper program
// in the program folder, never this process. A process that cannot be opened is passed over.
void EndBrowserHelpers();
