// Writing an output file so that nothing is lost: the file is replaced only
// once every byte has reached the disk, and only a regular file that the user
// may write is replaced.
// Every file Tormelin writes goes through here: card pictures, PDF sheets,
// decks and the folders of card files.
#pragma once

#include "ausgabe/schreibfehler.h"

#include <QByteArray>
#include <optional>

namespace tormelin::ausgabe {

// Writes `inhalt` to `pfad`, the path's bytes as the file system takes them
// (QFile::encodeName for a QString; Qt cannot hold every byte string). A
// name that exists as anything but a regular file (a folder, a device, a
// dangling link) is refused, and so is a file the user may not write (root
// may write any); a link to a regular file is written through unless
// `verknuepfung` refuses it, and a file replaced keeps its rights.
// On failure no temporary file is left and an earlier file of that name
// stays as it was; on success the folder is synced too.
std::optional<Schreibfehler> SchreibeDatei(const QByteArray& pfad, const QByteArray& inhalt,
                                           Verknuepfung verknuepfung = Verknuepfung::Folgen);

} // namespace tormelin::ausgabe

namespace tormelin::ausgabe {

// Gives the finished file `fertig` the name `pfad` in the same file system,
// refusing a name as SchreibeDatei does and keeping the rights of a file it
// replaces. On failure `fertig` stays where it is. The caller syncs the
// folder once all its names are given.
std::optional<Schreibfehler> SetzeEin(const QByteArray& fertig, const QByteArray& pfad,
                                      Verknuepfung verknuepfung = Verknuepfung::Folgen);

// Brings the folder's names to the disk, so that a file renamed into it
// keeps its name after a power cut. A file system that cannot sync a folder
// has nothing to sync.
void SynchronisiereOrdner(const QByteArray& ordner);

} // namespace tormelin::ausgabe
