// Where the save dialogs of all windows open: in the folder of the last save
// of this run. Tormelin keeps no settings, so the next run starts afresh.
#pragma once

#include <QString>

class QFileDialog;

namespace tormelin {

// Opens `dialog` modally in the folder of the last accepted save dialog, if
// there was one, with the file `name` proposed if one is given, and
// remembers the folder it is accepted in: the chosen folder itself when it
// chooses folders, else the chosen file's folder. Returns what exec()
// returned.
int FrageMitLetztemOrdner(QFileDialog& dialog, const QString& name = {});

} // namespace tormelin
