// The sentence export of an edition folder: every library of its program
// folder as a text file (titles, each sentence with its translation, a size
// line) in the sibling folder whose name ends in "TXT".
#pragma once

// Exports the edition folder's libraries; 0 for the debug folder itself
// (after its box), a missing folder or one without an export folder.
int GnawOpusSentOutputTo_Text(const char* folder);
// One library "<sentence folder>\<name>" as "<export folder>\<name cut at
// its first '.'>.txt".
int GnawSentOutputTo_Text(const char* exportFolder, const char* sentFolder, const char* name);
