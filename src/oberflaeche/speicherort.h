// Where the save dialogs of all windows open: in the folder of the last save
// of this run. Tormelin keeps no settings, so the next run starts afresh.
#pragma once

class QFileDialog;

namespace tormelin {

// Opens `dialog` modally in the folder of the last accepted save dialog, if
// there was one, and remembers the folder it is accepted in: the chosen
// folder itself when it chooses folders, else the chosen file's folder.
// Returns what exec() returned.
int FrageMitLetztemOrdner(QFileDialog& dialog);

} // namespace tormelin
